// The Python package's extension module _cndigits: the converter's calls on
// figure texts (str in, str out). A call gives the text, or, when the figure
// or text does not read, a tuple (position, reason) that cndigits/__init__.py
// raises as a ReadError; a reading is a tuple (kind, value) or (kind, value,
// position, reason) when it comes with a caution.
//
// The batch calls (numbers, amounts, dates, times) take any iterable and
// answer each value as the single call does: its figure is made under the
// GIL (a str as it is, an int, Decimal, date or time by the rules of the
// single call, anything else by the package's own function for it), all are
// spelled with the GIL released, and the list is made of str objects made
// directly from the UTF-8 texts.

#include <pybind11/pybind11.h>
// pybind11's own header for the datetime C API (PyDateTime_IMPORT and the field macros).
#include <datetime.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "UCnBindings.h"
#include "UCnDigits.h"

namespace py = pybind11;

namespace {

/// The text; (text, position, reason) when it comes with a caution.
py::object Answer(const TCnReadResult<std::string>& Result) {
  if (!Result) return py::make_tuple(Result.Error().Position, Result.Error().Message);
  if (Result.HasCaution()) return py::make_tuple(Result.Value(), Result.Caution().Position, Result.Caution().Message);
  return py::str(Result.Value());
}

std::optional<bool> YearOption(int Year) {
  if (Year == 0) return std::nullopt;
  return Year == 2;
}

/// A str argument's UTF-8 bytes, without a copy in the usual case. A str made
/// by os.fsdecode from bytes that are not UTF-8 holds surrogate escapes
/// (U+DC80..U+DCFF): those become their bytes again, which the converter then
/// refuses where they stand, as the command line refuses the bytes. Any other
/// lone surrogate is no character: Fault is set to (position, reason) at it.
class TUtf8 {
 public:
  explicit TUtf8(const py::str& Text) {
    Py_ssize_t Size = 0;
    if (const char* Data = PyUnicode_AsUTF8AndSize(Text.ptr(), &Size)) {
      FView = {Data, static_cast<std::size_t>(Size)};
      return;
    }
    PyErr_Clear();
    if (PyObject* Bytes = PyUnicode_AsEncodedString(Text.ptr(), "utf-8", "surrogateescape")) {
      FKeep = py::reinterpret_steal<py::object>(Bytes);
      FView = {PyBytes_AS_STRING(Bytes), static_cast<std::size_t>(PyBytes_GET_SIZE(Bytes))};
      return;
    }
    PyErr_Clear();
    const Py_ssize_t Length = PyUnicode_GET_LENGTH(Text.ptr());
    for (Py_ssize_t I = 0; I < Length; ++I) {
      const Py_UCS4 C = PyUnicode_READ_CHAR(Text.ptr(), I);
      if (C >= 0xD800 && C <= 0xDFFF && !(C >= 0xDC80 && C <= 0xDCFF)) {
        static const char kHex[] = "0123456789ABCDEF";
        std::string Name = "U+";
        for (int Shift = 12; Shift >= 0; Shift -= 4) Name += kHex[(C >> Shift) & 15];
        FFault = py::make_tuple(I + 1, "unexpected " + Name + ": a lone surrogate is no character");
        return;
      }
    }
    FFault = py::make_tuple(1, "the text is not Unicode");
  }
  bool Ok() const { return !FFault; }
  std::string_view View() const { return FView; }
  /// The bytes the view is into when they are not the str's own UTF-8; null otherwise.
  const py::object& Held() const { return FKeep; }
  /// (position, reason), or (Field, position, reason) when Field is given.
  py::object Fault(const char* Field = nullptr) const {
    if (Field == nullptr) return FFault;
    return py::make_tuple(Field, FFault[py::int_(0)], FFault[py::int_(1)]);
  }

 private:
  std::string_view FView;
  py::object FKeep;
  py::object FFault;  // null while the text is whole
};

/// Forms: 1 traditional characters, 2 lower case.
TCnOptions Options(int Forms) {
  return {(Forms & 1) != 0 ? TCnScript::Traditional : TCnScript::Simplified,
          (Forms & 2) != 0 ? TCnCase::Lower : TCnCase::Upper};
}

/// Most characters a spelled text has: CnMaxUtf8Bytes of three-byte characters.
constexpr std::size_t kMaxUnits = TCnDigits::CnMaxUtf8Bytes / 3;

#if defined(__x86_64__) && defined(__GNUC__)
/// Eight characters from P (24 bytes) as ToUcs2 takes them, into Units[0..8),
/// with SSSE3's byte shuffle: false when one of them is no such character.
[[gnu::target("ssse3")]] bool EightToUcs2(const char* P, Py_UCS2* Units) {
  const __m128i Lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));      // characters 0..4
  const __m128i Hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P + 8));  // 5..7 at bytes 7..15
  // Lane K: Lead its first byte above its second, Last its third; -1 takes a zero.
  const __m128i Lead =
      _mm_or_si128(_mm_shuffle_epi8(Lo, _mm_setr_epi8(1, 0, 4, 3, 7, 6, 10, 9, 13, 12, -1, -1, -1, -1, -1, -1)),
                   _mm_shuffle_epi8(Hi, _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 8, 7, 11, 10, 14, 13)));
  const __m128i Last =
      _mm_or_si128(_mm_shuffle_epi8(Lo, _mm_setr_epi8(2, -1, 5, -1, 8, -1, 11, -1, 14, -1, -1, -1, -1, -1, -1, -1)),
                   _mm_shuffle_epi8(Hi, _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 9, -1, 12, -1, 15, -1)));
  const auto Is = [](__m128i V, int Mask, int Want) {
    return _mm_cmpeq_epi16(_mm_and_si128(V, _mm_set1_epi16(static_cast<short>(Mask))),
                           _mm_set1_epi16(static_cast<short>(Want)));
  };
  // 1110xxxx 10xxxxxx 10xxxxxx, the first byte neither E0 nor ED.
  const __m128i Good = _mm_andnot_si128(_mm_or_si128(Is(Lead, 0xFF00, 0xE000), Is(Lead, 0xFF00, 0xED00)),
                                        _mm_and_si128(Is(Lead, 0xF0C0, 0xE080), Is(Last, 0xFFC0, 0x0080)));
  const __m128i Unit = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(_mm_and_si128(Lead, _mm_set1_epi16(0x0F00)), 4),
                                                 _mm_slli_epi16(_mm_and_si128(Lead, _mm_set1_epi16(0x003F)), 6)),
                                    _mm_and_si128(Last, _mm_set1_epi16(0x003F)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(Units), Unit);
  return _mm_movemask_epi8(Good) == 0xFFFF;
}

bool HasSsse3() {
  static const bool Has = (__builtin_cpu_init(), __builtin_cpu_supports("ssse3"));
  return Has;
}
#endif

/// Text (UTF-8) written into Units as UTF-16 when every character is one of
/// U+1000..U+CFFF or U+E000..U+FFFF in three bytes, as the converter's are
/// (the CJK characters and their units): such a text is the canonical form
/// of a two-byte str. False (and Units garbage) for any other text, which is
/// then decoded in full. The characters are checked all together, so that
/// the loop has no jump but its end; eight at a time where the processor
/// has SSSE3, the last eight overlapping the ones before.
bool ToUcs2(std::string_view Text, Py_UCS2* Units) {
  const char* P = Text.data();
  const std::size_t Count = Text.size() / 3;
  if (Text.size() % 3 != 0 || Count == 0) return false;
#if defined(__x86_64__) && defined(__GNUC__)
  if (Count >= 8 && HasSsse3()) {
    bool Good = true;
    for (std::size_t I = 0; I + 8 < Count; I += 8) Good &= EightToUcs2(P + 3 * I, Units + I);
    return EightToUcs2(P + 3 * (Count - 8), Units + Count - 8) && Good;
  }
#endif
  std::uint32_t Bad = 0;
  // W: a character's bytes, the first lowest: 1110xxxx 10xxxxxx 10xxxxxx, its
  // first four bits neither 0 (U+0FFF and below, overlong forms) nor D (U+D000
  // up, the surrogates); a fourth byte above them is not looked at.
  const auto Put = [&Bad](std::uint32_t W) {
    Bad |= ((W & 0xC0C0F0u) ^ 0x8080E0u) | (0x2001u >> (W & 0x0Fu) & 1u);
    return static_cast<Py_UCS2>((W & 0x0Fu) << 12 | (W >> 2 & 0x0FC0u) | (W >> 16 & 0x3Fu));
  };
  const auto Bytes = [](const char* C) {  // a character's three bytes alone
    const auto* U = reinterpret_cast<const unsigned char*>(C);
    return U[0] | std::uint32_t{U[1]} << 8 | std::uint32_t{U[2]} << 16;
  };
  std::size_t I = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; I + 1 < Count; ++I) {  // all but the last, four bytes at a time
      std::uint32_t W;
      std::memcpy(&W, P + 3 * I, sizeof W);
      Units[I] = Put(W);
    }
  }
  for (; I < Count; ++I) Units[I] = Put(Bytes(P + 3 * I));
  return Bad == 0;
}

/// A two-byte str of Count units.
PyObject* Ucs2Str(const Py_UCS2* Units, std::size_t Count) {
  PyObject* S = PyUnicode_New(static_cast<Py_ssize_t>(Count), 0xFFFF);
  if (S != nullptr) std::memcpy(PyUnicode_2BYTE_DATA(S), Units, Count * sizeof(Py_UCS2));
  return S;
}

/// A spelled text (UTF-8) as a new str: made directly from its characters
/// (see ToUcs2), any other text decoded as UTF-8.
PyObject* SpelledStr(std::string_view Text) {
  Py_UCS2 Units[kMaxUnits];
  if (Text.size() <= TCnDigits::CnMaxUtf8Bytes && ToUcs2(Text, Units)) return Ucs2Str(Units, Text.size() / 3);
  return PyUnicode_DecodeUTF8(Text.data(), static_cast<Py_ssize_t>(Text.size()), "strict");
}

/// What a batch makes of one value before it is spelled.
enum class TCnBatchKind { Number, Amount, Date, Time };

/// The figure of one value of a batch: a view of the UTF-8 of the value
/// itself (a str), of Keep (the text made of it: an int's or a Decimal's own
/// text, a str's bytes with its surrogate escapes), or of Made (a date's or
/// a time's figure).
struct TCnFigure {
  std::string_view Text;
  py::object Keep;
  char Made[12];
};

/// V, 0..99, as two digits at P.
char* TwoDigits(char* P, int V) {
  P[0] = static_cast<char>('0' + V / 10), P[1] = static_cast<char>('0' + V % 10);
  return P + 2;
}

/// Makes the figure of Item when the batch makes it itself, as the single
/// call would: false for a value that goes through the package's own
/// function. Decimal is the decimal.Decimal type; Seconds the time call's
/// option. A str with a lone surrogate gives Fault, (position, reason), as
/// the single call.
bool OwnFigure(TCnBatchKind Kind, PyObject* Item, PyObject* Decimal, bool Seconds, TCnFigure& Figure,
               py::object& Fault) {
  const auto Utf8 = [&Figure, &Fault](PyObject* S) {  // S's text, S alive while the figure is
    Py_ssize_t Size = 0;
    if (const char* Bytes = PyUnicode_AsUTF8AndSize(S, &Size)) {
      Figure.Text = {Bytes, static_cast<std::size_t>(Size)};
      return true;
    }
    // Surrogates: an escape as its byte (os.fsdecode's), any other refused where it stands.
    PyErr_Clear();
    const TUtf8 Given(py::reinterpret_borrow<py::str>(S));
    if (Given.Ok()) {
      Figure.Text = Given.View();
      Figure.Keep = Given.Held();
    } else {
      Fault = Given.Fault();
    }
    return true;
  };
  if (PyUnicode_CheckExact(Item)) return Utf8(Item);
  switch (Kind) {
    case TCnBatchKind::Number:
    case TCnBatchKind::Amount:
      // An int's digits, a Decimal's own text (the single call tries that first).
      if (PyLong_CheckExact(Item) ||
          (Kind == TCnBatchKind::Amount && Py_TYPE(Item) == reinterpret_cast<PyTypeObject*>(Decimal))) {
        // The type's own str(), which both are: PyObject_Str's checks are for any object.
        Figure.Keep = py::reinterpret_steal<py::object>(Py_TYPE(Item)->tp_str(Item));
        if (Figure.Keep && PyUnicode_CheckExact(Figure.Keep.ptr())) return Utf8(Figure.Keep.ptr());
        Figure.Keep = py::object();
        PyErr_Clear();
      }
      return false;
    case TCnBatchKind::Date: {
      if (!PyDate_Check(Item)) return false;       // a datetime too: its calendar date
      const int Year = PyDateTime_GET_YEAR(Item);  // 1..9999
      char* P = TwoDigits(TwoDigits(Figure.Made, Year / 100), Year % 100);
      *P++ = '-', P = TwoDigits(P, PyDateTime_GET_MONTH(Item));
      *P++ = '-', P = TwoDigits(P, PyDateTime_GET_DAY(Item));
      Figure.Text = {Figure.Made, static_cast<std::size_t>(P - Figure.Made)};
      return true;
    }
    case TCnBatchKind::Time: {
      int Hour = 0, Minute = 0, Second = 0;
      if (PyDateTime_Check(Item)) {
        Hour = PyDateTime_DATE_GET_HOUR(Item), Minute = PyDateTime_DATE_GET_MINUTE(Item);
        Second = PyDateTime_DATE_GET_SECOND(Item);
      } else if (PyTime_Check(Item)) {
        Hour = PyDateTime_TIME_GET_HOUR(Item), Minute = PyDateTime_TIME_GET_MINUTE(Item);
        Second = PyDateTime_TIME_GET_SECOND(Item);
      } else {
        return false;
      }
      char* P = TwoDigits(Figure.Made, Hour);
      *P++ = ':', P = TwoDigits(P, Minute);
      if (Seconds) *P++ = ':', P = TwoDigits(P, Second);
      Figure.Text = {Figure.Made, static_cast<std::size_t>(P - Figure.Made)};
      return true;
    }
  }
  return false;
}

/// Values a batch takes at a time: their figures made, then spelled with the
/// GIL released, then made str objects, all within the caches.
constexpr std::size_t kChunk = 256;

/// Spells every value of Values (any iterable) as its single call: a list of
/// the texts when every one is plain; otherwise (list, indexes) where indexes
/// lists, in order, the values whose answer is no plain text: at those places
/// the list holds the single call's tuple, or the exception that making the
/// value's figure raised. Figure(item) is the package's own function for a
/// value the batch does not make a figure of itself. SpellTo writes a plain
/// text into a buffer (-1: no plain text, or no such form), Spell gives the
/// whole answer. An amount given as a Decimal whose own text gives no plain
/// answer is tried once more with the figure Figure makes of it, as the
/// single call does.
template <class TSpellTo, class TSpell>
py::object Batch(TCnBatchKind Kind, const py::object& Values, const py::object& Figure, const py::object& Decimal,
                 bool Seconds, TSpellTo&& SpellTo, TSpell&& Spell) {
  const py::object Items =
      py::reinterpret_steal<py::object>(PySequence_Fast(Values.ptr(), "a batch takes an iterable"));
  if (!Items) throw py::error_already_set();
  const auto Count = static_cast<std::size_t>(PySequence_Fast_GET_SIZE(Items.ptr()));
  PyObject** const Item = PySequence_Fast_ITEMS(Items.ptr());
  py::list Out(Count);
  py::list Odd;
  // One chunk at a time: its figures in Figures, those made by the package's
  // function in Owned; the exception of a figure not made, or a str's fault,
  // in Failed. Its plain texts one after the other in Units, each ending at
  // UnitEnd; any other answer, and a plain text not made of the converter's
  // characters, whole in Answers, by the place in the chunk.
  TCnFigure Figures[kChunk];
  std::deque<std::string> Owned;  // whose strings stay where they are as it grows
  py::object Failed[kChunk];
  std::vector<Py_UCS2> Units(kChunk * kMaxUnits);
  std::size_t UnitEnd[kChunk];
  std::vector<std::pair<std::size_t, TCnReadResult<std::string>>> Answers;
  for (std::size_t Begin = 0; Begin < Count; Begin += kChunk) {
    const std::size_t Size = std::min(kChunk, Count - Begin);
    Owned.clear();
    for (std::size_t J = 0; J < Size; ++J) {
      PyObject* const Value = Item[Begin + J];
      Figures[J].Keep = py::object();
      if (!OwnFigure(Kind, Value, Decimal.ptr(), Seconds, Figures[J], Failed[J])) {
        try {
          Figures[J].Text = Owned.emplace_back(py::cast<std::string>(Figure(py::handle(Value))));
        } catch (py::error_already_set& Error) {
          Failed[J] = Error.value();
        }
      }
    }
    Answers.clear();
    {
      const py::gil_scoped_release Released;
      char Buffer[TCnDigits::CnMaxUtf8Bytes];
      std::size_t Used = 0;
      for (std::size_t J = 0; J < Size; ++J) {
        const std::string_view Given = Figures[J].Text;
        UnitEnd[J] = Used;
        if (Failed[J]) continue;
        const int Length = SpellTo(Buffer, Given);
        if (Length >= 0) {
          const std::string_view Text(Buffer, static_cast<std::size_t>(Length));
          if (ToUcs2(Text, Units.data() + Used)) {
            UnitEnd[J] = Used += Text.size() / 3;
          } else {
            Answers.emplace_back(J, TCnReadResult<std::string>::Success(std::string(Text)));
          }
          continue;
        }
        TCnReadResult<std::string> Got = Spell(Given);
        if (Got && !Got.HasCaution() && Got.Value().size() <= TCnDigits::CnMaxUtf8Bytes &&
            ToUcs2(Got.Value(), Units.data() + Used)) {
          UnitEnd[J] = Used += Got.Value().size() / 3;
        } else {
          Answers.emplace_back(J, std::move(Got));
        }
      }
    }
    std::size_t Next = 0;  // in Answers
    for (std::size_t J = 0; J < Size; ++J) {
      const std::size_t I = Begin + J;
      const auto At = static_cast<Py_ssize_t>(I);
      PyObject* S = nullptr;
      if (Next < Answers.size() && Answers[Next].first == J) {
        TCnReadResult<std::string>& Got = Answers[Next++].second;
        if ((!Got || Got.HasCaution()) && Kind == TCnBatchKind::Amount &&
            Py_TYPE(Item[I]) == reinterpret_cast<PyTypeObject*>(Decimal.ptr())) {
          try {
            Got = Spell(py::cast<std::string>(Figure(py::handle(Item[I]))));
          } catch (py::error_already_set& Error) {
            Failed[J] = Error.value();
          }
        }
        if (!Failed[J]) {
          if (!Got || Got.HasCaution()) {
            PyList_SET_ITEM(Out.ptr(), At, Answer(Got).release().ptr());
            Odd.append(I);
            continue;
          }
          S = SpelledStr(Got.Value());
        }
      } else if (!Failed[J]) {
        const std::size_t From = J == 0 ? 0 : UnitEnd[J - 1];
        S = Ucs2Str(Units.data() + From, UnitEnd[J] - From);
      }
      if (Failed[J]) {
        PyList_SET_ITEM(Out.ptr(), At, Failed[J].release().ptr());
        Odd.append(I);
        continue;
      }
      if (S == nullptr) throw py::error_already_set();
      PyList_SET_ITEM(Out.ptr(), At, S);  // the list's new item: its reference goes to the list
    }
  }
  if (Odd.empty()) return Out;
  return py::make_tuple(Out, Odd);
}

}  // namespace

PYBIND11_MODULE(_cndigits, m) {
  PyDateTime_IMPORT;
  if (PyDateTimeAPI == nullptr) throw py::error_already_set();
  m.doc() = "Chinese financial numerals: daxie's converter on figure texts";
  // Forms, the last argument of each: 0 the financial numerals, 1 traditional, 2 lower case.
  m.def("number", [](const py::str& Figure, bool UseLiang, bool ShortTens, int Forms) {
    const TUtf8 Text(Figure);
    if (!Text.Ok()) return Text.Fault();
    return Answer(TCnBindings::Number(Text.View(), UseLiang, ShortTens, Options(Forms)));
  });
  m.def("digits", [](const py::str& Given, int Forms) {
    const TUtf8 Text(Given);
    if (!Text.Ok()) return Text.Fault();
    return Answer(TCnBindings::Digits(Text.View(), Options(Forms)));
  });
  // Year: 0 as the style has it, 1 whole, 2 digit by digit.
  m.def("date", [](const py::str& Figure, bool Bank, int Year, int Forms) {
    const TUtf8 Text(Figure);
    if (!Text.Ok()) return Text.Fault();
    return Answer(TCnBindings::Date(Text.View(), Bank, YearOption(Year), Options(Forms)));
  });
  m.def("time", [](const py::str& Figure, bool Style2, int Forms) {
    const TUtf8 Text(Figure);
    if (!Text.Ok()) return Text.Fault();
    return Answer(TCnBindings::Time(Text.View(), Style2, Options(Forms)));
  });
  m.def("amount", [](const py::str& Figure, bool Guarded, int Forms) {
    const TUtf8 Text(Figure);
    if (!Text.Ok()) return Text.Fault();
    return Answer(TCnBindings::Amount(Text.View(), Guarded, Options(Forms).Script));
  });
  // The str a batch makes of a spelled text (UTF-8 bytes), for the tests.
  m.def("_spelled_str", [](const py::bytes& Text) {
    PyObject* S = SpelledStr(std::string_view(Text));
    if (S == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(S);
  });
  // The batch calls: values, the single call's options, and the package's own
  // function that makes a figure of a value (for amounts also decimal.Decimal).
  m.def("numbers", [](const py::object& Values, bool UseLiang, bool ShortTens, int Forms, const py::object& Figure) {
    return Batch(
        TCnBatchKind::Number, Values, Figure, py::none(), false,
        [&](std::span<char> Out, std::string_view F) {
          return TCnBindings::NumberTo(Out, F, UseLiang, ShortTens, Options(Forms));
        },
        [&](std::string_view F) { return TCnBindings::Number(F, UseLiang, ShortTens, Options(Forms)); });
  });
  m.def("amounts",
        [](const py::object& Values, bool Guarded, int Forms, const py::object& Figure, const py::object& Decimal) {
          return Batch(
              TCnBatchKind::Amount, Values, Figure, Decimal, false,
              [&](std::span<char> Out, std::string_view F) {
                return TCnBindings::AmountTo(Out, F, Guarded, Options(Forms).Script);
              },
              [&](std::string_view F) { return TCnBindings::Amount(F, Guarded, Options(Forms).Script); });
        });
  m.def("dates", [](const py::object& Values, bool Bank, int Year, int Forms, const py::object& Figure) {
    return Batch(
        TCnBatchKind::Date, Values, Figure, py::none(), false,
        [&](std::span<char> Out, std::string_view F) {
          return TCnBindings::DateTo(Out, F, Bank, YearOption(Year), Options(Forms));
        },
        [&](std::string_view F) { return TCnBindings::Date(F, Bank, YearOption(Year), Options(Forms)); });
  });
  m.def("times", [](const py::object& Values, bool Style2, bool Seconds, int Forms, const py::object& Figure) {
    return Batch(
        TCnBatchKind::Time, Values, Figure, py::none(), Seconds,
        [&](std::span<char> Out, std::string_view F) { return TCnBindings::TimeTo(Out, F, Style2, Options(Forms)); },
        [&](std::string_view F) { return TCnBindings::Time(F, Style2, Options(Forms)); });
  });
  // As: "" for what the text's marks say.
  // Traditional: the text read in traditional units (兆 10^12) whatever its characters.
  m.def("read", [](const py::str& Given, const std::string& As, bool Traditional) -> py::object {
    const TUtf8 Text(Given);
    if (!Text.Ok()) return Text.Fault();
    std::optional<TCnKind> Kind;
    if (!As.empty()) Kind = TCnBindings::KindOfName(As);
    const auto Result =
        TCnBindings::Read(Text.View(), Kind, Traditional ? TCnScript::Traditional : TCnScript::Simplified);
    if (!Result) return py::make_tuple(Result.Error().Position, Result.Error().Message);
    const char* Name = TCnBindings::KindName(Result.Value().Kind);
    if (Result.HasCaution())
      return py::make_tuple(Name, Result.Value().Value, Result.Caution().Position, Result.Caution().Message);
    return py::make_tuple(Name, Result.Value().Value);
  });
  // True or False, or (True or False, position, reason) when the text read with a
  // caution; a tuple (field, position, reason) when either does not read.
  m.def("check", [](const py::str& AmountGiven, const py::str& TextGiven, bool Traditional) -> py::object {
    const TUtf8 AmountFigure(AmountGiven), Text(TextGiven);
    if (!AmountFigure.Ok()) return AmountFigure.Fault("amount");
    if (!Text.Ok()) return Text.Fault("text");
    std::optional<TCnCheckFault> Fault;
    std::optional<TCnReadError> Caution;
    const bool Same = TCnBindings::Check(AmountFigure.View(), Text.View(), Fault, Caution,
                                         Traditional ? TCnScript::Traditional : TCnScript::Simplified);
    if (Fault) return py::make_tuple(Fault->InText ? "text" : "amount", Fault->Error.Position, Fault->Error.Message);
    if (Caution) return py::make_tuple(py::bool_(Same), Caution->Position, Caution->Message);
    return py::bool_(Same);
  });
}
