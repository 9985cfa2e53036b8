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

/// Forms: 1 traditional characters, 2 lower case.
TCnOptions Options(int Forms) {
  return {(Forms & 1) != 0 ? TCnScript::Traditional : TCnScript::Simplified,
          (Forms & 2) != 0 ? TCnCase::Lower : TCnCase::Upper};
}

}  // namespace

PYBIND11_MODULE(_cndigits, m) {
  m.doc() = "Chinese financial numerals: daxie's converter on figure texts";
  // Forms, the last argument of each: 0 the financial numerals, 1 traditional, 2 lower case.
  m.def("number", [](const std::string& Figure, bool UseLiang, bool ShortTens, int Forms) {
    return Answer(TCnBindings::Number(Figure, UseLiang, ShortTens, Options(Forms)));
  });
  m.def("digits", [](const std::string& Text, int Forms) { return Answer(TCnBindings::Digits(Text, Options(Forms))); });
  // Year: 0 as the style has it, 1 whole, 2 digit by digit.
  m.def("date", [](const std::string& Figure, bool Bank, int Year, int Forms) {
    return Answer(TCnBindings::Date(Figure, Bank, YearOption(Year), Options(Forms)));
  });
  m.def("time", [](const std::string& Figure, bool Style2, int Forms) {
    return Answer(TCnBindings::Time(Figure, Style2, Options(Forms)));
  });
  m.def("amount", [](const std::string& Figure, bool Guarded, int Forms) {
    return Answer(TCnBindings::Amount(Figure, Guarded, Options(Forms).Script));
  });
  // As: "" for what the text's marks say.
  m.def("read", [](const std::string& Text, const std::string& As) -> py::object {
    std::optional<TCnKind> Kind;
    if (!As.empty()) Kind = TCnBindings::KindOfName(As);
    const auto Result = TCnBindings::Read(Text, Kind);
    if (!Result) return py::make_tuple(Result.Error().Position, Result.Error().Message);
    const char* Name = TCnBindings::KindName(Result.Value().Kind);
    if (Result.HasCaution())
      return py::make_tuple(Name, Result.Value().Value, Result.Caution().Position, Result.Caution().Message);
    return py::make_tuple(Name, Result.Value().Value);
  });
  // True or False, or (True or False, position, reason) when the text read with a
  // caution; a tuple (field, position, reason) when either does not read.
  m.def("check", [](const std::string& AmountFigure, const std::string& Text) -> py::object {
    std::optional<TCnCheckFault> Fault;
    std::optional<TCnReadError> Caution;
    const bool Same = TCnBindings::Check(AmountFigure, Text, Fault, Caution);
    if (Fault) return py::make_tuple(Fault->InText ? "text" : "amount", Fault->Error.Position, Fault->Error.Message);
    if (Caution) return py::make_tuple(py::bool_(Same), Caution->Position, Caution->Message);
    return py::bool_(Same);
  });
}
