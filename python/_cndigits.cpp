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

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

/// A spelled text (UTF-8) as a new str. Its characters, all of U+0800..U+FFFF
/// in three bytes each, are written straight into a two-byte str, which is
/// then the str's canonical form; any other text is decoded as UTF-8.
PyObject* SpelledStr(std::string_view Text) {
  const auto* P = reinterpret_cast<const unsigned char*>(Text.data());
  const std::size_t Count = Text.size() / 3;
  bool ThreeBytes = Text.size() % 3 == 0 && Count > 0;
  for (std::size_t I = 0; ThreeBytes && I < Text.size(); I += 3)
    ThreeBytes = (P[I] & 0xF0) == 0xE0 && (P[I + 1] & 0xC0) == 0x80 && (P[I + 2] & 0xC0) == 0x80 && P[I] != 0xED &&
                 (P[I] != 0xE0 || P[I + 1] >= 0xA0);  // no surrogate, no overlong form
  if (!ThreeBytes) return PyUnicode_DecodeUTF8(Text.data(), static_cast<Py_ssize_t>(Text.size()), "strict");
  PyObject* S = PyUnicode_New(static_cast<Py_ssize_t>(Count), 0xFFFF);
  if (S == nullptr) return nullptr;
  Py_UCS2* Units = PyUnicode_2BYTE_DATA(S);
  for (std::size_t I = 0; I < Count; ++I, P += 3)
    Units[I] = static_cast<Py_UCS2>((P[0] & 0x0Fu) << 12 | (P[1] & 0x3Fu) << 6 | (P[2] & 0x3Fu));
  return S;
}

/// What a batch makes of one value before it is spelled.
enum class TCnBatchKind { Number, Amount, Date, Time };

/// The figure of Item when the batch makes it itself, as the single call
/// would: false for a value that goes through the package's own function.
/// Decimal is the decimal.Decimal type; Seconds the time call's option. A str
/// with a lone surrogate gives Fault, (position, reason), as the single call.
bool OwnFigure(TCnBatchKind Kind, PyObject* Item, PyObject* Decimal, bool Seconds, std::string& Figure,
               py::object& Fault) {
  char Text[32];
  const auto Utf8 = [&Figure, &Fault](PyObject* S) {
    Py_ssize_t Size = 0;
    const char* Bytes = S == nullptr ? nullptr : PyUnicode_AsUTF8AndSize(S, &Size);
    if (Bytes != nullptr) {
      Figure.assign(Bytes, static_cast<std::size_t>(Size));
      return true;
    }
    if (S == nullptr) return false;
    // Surrogates: an escape as its byte (os.fsdecode's), any other refused where it stands.
    PyErr_Clear();
    const TUtf8 Given(py::reinterpret_borrow<py::str>(S));
    if (Given.Ok()) {
      Figure.assign(Given.View());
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
        const py::object S = py::reinterpret_steal<py::object>(PyObject_Str(Item));
        if (S && Utf8(S.ptr())) return true;
        PyErr_Clear();
      }
      return false;
    case TCnBatchKind::Date:
      if (!PyDate_Check(Item)) return false;  // a datetime too: its calendar date
      std::snprintf(Text, sizeof Text, "%04d-%02d-%02d", PyDateTime_GET_YEAR(Item), PyDateTime_GET_MONTH(Item),
                    PyDateTime_GET_DAY(Item));
      Figure = Text;
      return true;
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
      if (Seconds) {
        std::snprintf(Text, sizeof Text, "%02d:%02d:%02d", Hour, Minute, Second);
      } else {
        std::snprintf(Text, sizeof Text, "%02d:%02d", Hour, Minute);
      }
      Figure = Text;
      return true;
    }
  }
  return false;
}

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
  std::vector<std::string> Figures(Count);
  std::vector<py::object> Failed(Count);  // the exception of a figure not made, or a str's fault
  for (std::size_t I = 0; I < Count; ++I) {
    if (OwnFigure(Kind, Item[I], Decimal.ptr(), Seconds, Figures[I], Failed[I])) continue;
    try {
      Figures[I] = py::cast<std::string>(Figure(py::handle(Item[I])));
    } catch (py::error_already_set& Error) {
      Failed[I] = Error.value();
    }
  }
  // The plain texts one after the other in Texts; any other answer whole.
  struct TPlace {
    std::size_t At = 0, Length = 0;
    std::optional<TCnReadResult<std::string>> Answer;
  };
  std::vector<TPlace> Places(Count);
  std::string Texts;
  {
    const py::gil_scoped_release Released;
    Texts.reserve(Count * 48);
    char Buffer[TCnDigits::CnMaxUtf8Bytes];
    for (std::size_t I = 0; I < Count; ++I) {
      if (Failed[I]) continue;
      const int Length = SpellTo(Buffer, Figures[I]);
      Places[I].At = Texts.size();
      if (Length >= 0) {
        Texts.append(Buffer, static_cast<std::size_t>(Length));
        Places[I].Length = static_cast<std::size_t>(Length);
        continue;
      }
      TCnReadResult<std::string> Answer = Spell(Figures[I]);
      if (Answer && !Answer.HasCaution()) {
        Texts += Answer.Value();
        Places[I].Length = Answer.Value().size();
      } else {
        Places[I].Answer = std::move(Answer);
      }
    }
  }
  py::list Out(Count);
  py::list Odd;
  for (std::size_t I = 0; I < Count; ++I) {
    TPlace& Place = Places[I];
    if (!Failed[I] && Place.Answer && Kind == TCnBatchKind::Amount &&
        Py_TYPE(Item[I]) == reinterpret_cast<PyTypeObject*>(Decimal.ptr())) {
      try {
        Place.Answer = Spell(py::cast<std::string>(Figure(py::handle(Item[I]))));
      } catch (py::error_already_set& Error) {
        Failed[I] = Error.value();
      }
    }
    const auto At = static_cast<Py_ssize_t>(I);
    if (Failed[I]) {
      Out[At] = Failed[I];
      Odd.append(I);
    } else if (!Place.Answer || (*Place.Answer && !Place.Answer->HasCaution())) {
      PyObject* S = SpelledStr(Place.Answer ? std::string_view(Place.Answer->Value())
                                            : std::string_view(Texts).substr(Place.At, Place.Length));
      if (S == nullptr) throw py::error_already_set();
      PyList_SET_ITEM(Out.ptr(), At, S);  // the list's new item: its reference goes to the list
    } else {
      Out[At] = Answer(*Place.Answer);
      Odd.append(I);
    }
  }
  if (Odd.empty()) return std::move(Out);
  return py::make_tuple(Out, Odd);
}

/// No buffer form: every value through the whole answer.
constexpr auto kNoSpellTo = [](std::span<char>, const std::string&) { return -1; };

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
  // The batch calls: values, the single call's options, and the package's own
  // function that makes a figure of a value (for amounts also decimal.Decimal).
  m.def("numbers", [](const py::object& Values, bool UseLiang, bool ShortTens, int Forms, const py::object& Figure) {
    return Batch(
        TCnBatchKind::Number, Values, Figure, py::none(), false,
        [&](std::span<char> Out, const std::string& F) {
          return TCnBindings::NumberTo(Out, F, UseLiang, ShortTens, Options(Forms));
        },
        [&](const std::string& F) { return TCnBindings::Number(F, UseLiang, ShortTens, Options(Forms)); });
  });
  m.def("amounts",
        [](const py::object& Values, bool Guarded, int Forms, const py::object& Figure, const py::object& Decimal) {
          return Batch(
              TCnBatchKind::Amount, Values, Figure, Decimal, false,
              [&](std::span<char> Out, const std::string& F) {
                return TCnBindings::AmountTo(Out, F, Guarded, Options(Forms).Script);
              },
              [&](const std::string& F) { return TCnBindings::Amount(F, Guarded, Options(Forms).Script); });
        });
  m.def("dates", [](const py::object& Values, bool Bank, int Year, int Forms, const py::object& Figure) {
    return Batch(TCnBatchKind::Date, Values, Figure, py::none(), false, kNoSpellTo,
                 [&](const std::string& F) { return TCnBindings::Date(F, Bank, YearOption(Year), Options(Forms)); });
  });
  m.def("times", [](const py::object& Values, bool Style2, bool Seconds, int Forms, const py::object& Figure) {
    return Batch(TCnBatchKind::Time, Values, Figure, py::none(), Seconds, kNoSpellTo,
                 [&](const std::string& F) { return TCnBindings::Time(F, Style2, Options(Forms)); });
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
