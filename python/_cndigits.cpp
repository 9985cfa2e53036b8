// The Python package's extension module _cndigits: the converter's calls on
// figure texts (str in, str out). A call gives the text, or, when the figure
// or text does not read, a tuple (position, reason) that cndigits/__init__.py
// raises as a ReadError; a reading is a tuple (kind, value) or (kind, value,
// position, reason) when it comes with a caution.

#include <pybind11/pybind11.h>

#include <optional>
#include <string>

#include "UCnBindings.h"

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

}  // namespace

PYBIND11_MODULE(_cndigits, m) {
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
  // As: "" for what the text's marks say.
  m.def("read", [](const py::str& Given, const std::string& As) -> py::object {
    const TUtf8 Text(Given);
    if (!Text.Ok()) return Text.Fault();
    std::optional<TCnKind> Kind;
    if (!As.empty()) Kind = TCnBindings::KindOfName(As);
    const auto Result = TCnBindings::Read(Text.View(), Kind);
    if (!Result) return py::make_tuple(Result.Error().Position, Result.Error().Message);
    const char* Name = TCnBindings::KindName(Result.Value().Kind);
    if (Result.HasCaution())
      return py::make_tuple(Name, Result.Value().Value, Result.Caution().Position, Result.Caution().Message);
    return py::make_tuple(Name, Result.Value().Value);
  });
  // True or False, or (True or False, position, reason) when the text read with a
  // caution; a tuple (field, position, reason) when either does not read.
  m.def("check", [](const py::str& AmountGiven, const py::str& TextGiven) -> py::object {
    const TUtf8 AmountFigure(AmountGiven), Text(TextGiven);
    if (!AmountFigure.Ok()) return AmountFigure.Fault("amount");
    if (!Text.Ok()) return Text.Fault("text");
    std::optional<TCnCheckFault> Fault;
    std::optional<TCnReadError> Caution;
    const bool Same = TCnBindings::Check(AmountFigure.View(), Text.View(), Fault, Caution);
    if (Fault) return py::make_tuple(Fault->InText ? "text" : "amount", Fault->Error.Position, Fault->Error.Message);
    if (Caution) return py::make_tuple(py::bool_(Same), Caution->Position, Caution->Message);
    return py::bool_(Same);
  });
}
