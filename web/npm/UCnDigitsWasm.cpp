// The npm package's WebAssembly side: JavaScript writes the figure or text
// (UTF-8) into CnIn, calls one function with its length, and reads the answer
// from CnOut, so a call crosses into WebAssembly once and allocates nothing on
// the JavaScript side. An answer is the text itself; an error is
// "\x01POSITION\x01REASON", which no spelled text begins with. index.js
// turns it into a ReadError.

#include <emscripten/emscripten.h>

#include <cstring>
#include <string>
#include <string_view>

#include "UCnBindings.h"

namespace {

std::string Failure(const TCnReadError& Error) {
  return "\x01" + std::to_string(Error.Position) + "\x01" + Error.Message;
}

/// The text, with "\x02POSITION\x02REASON" after it when it comes with a caution.
std::string Answer(const TCnReadResult<std::string>& Result) {
  if (!Result) return Failure(Result.Error());
  if (!Result.HasCaution()) return Result.Value();
  return Result.Value() + '\x02' + std::to_string(Result.Caution().Position) + '\x02' + Result.Caution().Message;
}

constexpr std::size_t kInSize = std::size_t{1} << 20;
constexpr std::size_t kOutSize = std::size_t{1} << 16;
char CnIn[kInSize];
char CnOut[kOutSize];

std::string_view Given(int Length) {
  return {CnIn, Length < 0                                   ? 0
                : static_cast<std::size_t>(Length) < kInSize ? static_cast<std::size_t>(Length)
                                                             : kInSize};
}

/// The answer into CnOut; its length. An answer never comes near the size of CnOut.
int Put(const std::string& Answer) {
  const std::size_t Length = Answer.size() < kOutSize ? Answer.size() : kOutSize;
  std::memcpy(CnOut, Answer.data(), Length);
  return static_cast<int>(Length);
}

// Flags: 1 liang, 2 short tens, 4 traditional characters, 8 lower case, 16 guarded.
TCnOptions Options(int Flags) {
  return {(Flags & 4) != 0 ? TCnScript::Traditional : TCnScript::Simplified,
          (Flags & 8) != 0 ? TCnCase::Lower : TCnCase::Upper};
}

std::string Number(std::string_view Figure, int Flags) {
  return Answer(TCnBindings::Number(Figure, (Flags & 1) != 0, (Flags & 2) != 0, Options(Flags)));
}

std::string Digits(std::string_view Text, int Flags) { return Answer(TCnBindings::Digits(Text, Options(Flags))); }

/// Year: 0 as the style has it, 1 whole, 2 digit by digit.
std::string Date(std::string_view Figure, bool Bank, int Year, int Flags) {
  const std::optional<bool> Digit = Year == 0 ? std::nullopt : std::optional<bool>(Year == 2);
  return Answer(TCnBindings::Date(Figure, Bank, Digit, Options(Flags)));
}

std::string Time(std::string_view Figure, bool Style2, int Flags) {
  return Answer(TCnBindings::Time(Figure, Style2, Options(Flags)));
}

std::string Amount(std::string_view Figure, int Flags) {
  return Answer(TCnBindings::Amount(Figure, (Flags & 16) != 0, Options(Flags).Script));
}

/// As: "" for what the text's marks say. "KIND\x02VALUE", with
/// "\x02POSITION\x02REASON" after it when the reading comes with a caution.
std::string Read(std::string_view Text, std::string_view As) {
  std::optional<TCnKind> Kind;
  if (!As.empty()) {
    Kind = TCnBindings::KindOfName(As);
    if (!Kind) return Failure({0, "no such kind '" + std::string(As) + "': number, amount, date or time"});
  }
  const auto Result = TCnBindings::Read(Text, Kind);
  if (!Result) return Failure(Result.Error());
  std::string Out = TCnBindings::KindName(Result.Value().Kind);
  Out += '\x02';
  Out += Result.Value().Value;
  if (Result.HasCaution()) {
    Out += '\x02' + std::to_string(Result.Caution().Position) + '\x02' + Result.Caution().Message;
  }
  return Out;
}

/// "1" the same amount, "0" another, followed by "\x02POSITION\x02REASON" when
/// the text read with a caution; an error "\x01" as above, with the argument
/// at fault first: "\x01amount\x01POSITION\x01REASON" or "\x01text\x01...".
std::string Check(std::string_view AmountFigure, std::string_view Text) {
  std::optional<TCnCheckFault> Fault;
  std::optional<TCnReadError> Caution;
  const bool Same = TCnBindings::Check(AmountFigure, Text, Fault, Caution);
  if (Fault) return std::string("\x01") + (Fault->InText ? "text" : "amount") + Failure(Fault->Error);
  std::string Out = Same ? "1" : "0";
  if (Caution) Out += '\x02' + std::to_string(Caution->Position) + '\x02' + Caution->Message;
  return Out;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* cn_in() { return CnIn; }
EMSCRIPTEN_KEEPALIVE char* cn_out() { return CnOut; }
EMSCRIPTEN_KEEPALIVE int cn_in_size() { return static_cast<int>(kInSize); }

EMSCRIPTEN_KEEPALIVE int cn_number(int Length, int Flags) { return Put(Number(Given(Length), Flags)); }
EMSCRIPTEN_KEEPALIVE int cn_digits(int Length, int Flags) { return Put(Digits(Given(Length), Flags)); }
EMSCRIPTEN_KEEPALIVE int cn_date(int Length, int Bank, int Year, int Flags) {
  return Put(Date(Given(Length), Bank != 0, Year, Flags));
}
EMSCRIPTEN_KEEPALIVE int cn_time(int Length, int Style2, int Flags) {
  return Put(Time(Given(Length), Style2 != 0, Flags));
}
EMSCRIPTEN_KEEPALIVE int cn_amount(int Length, int Flags) { return Put(Amount(Given(Length), Flags)); }
/// CnIn holds the text, then the kind's name (empty: what the marks say).
EMSCRIPTEN_KEEPALIVE int cn_read(int Length, int AsLength) {
  const std::string_view Both = Given(Length + AsLength);
  return Put(Read(Both.substr(0, static_cast<std::size_t>(Length)), Both.substr(static_cast<std::size_t>(Length))));
}
/// CnIn holds the amount figure, then the text.
EMSCRIPTEN_KEEPALIVE int cn_check(int AmountLength, int TextLength) {
  const std::string_view Both = Given(AmountLength + TextLength);
  return Put(Check(Both.substr(0, static_cast<std::size_t>(AmountLength)),
                   Both.substr(static_cast<std::size_t>(AmountLength))));
}

}  // extern "C"
