// The npm package's WebAssembly side: JavaScript writes the figure or text
// (UTF-8) into CnIn, calls one function with its length, and reads the answer
// from CnOut, in UTF-16, so a call crosses into WebAssembly once and
// allocates nothing on the JavaScript side beyond the string it returns. An
// answer is the text itself; an error is "\x01POSITION\x01REASON", which no
// spelled text begins with. index.js turns it into a ReadError.
//
// A batch call spells many values in one crossing: CnIn holds them with a
// NUL after each, and each answer, the single call's own, goes into CnOut
// one after the other, its length in CnLengths. Whole numbers and amounts
// that index.js read itself come as doubles in CnValues instead (a whole
// number, or an amount in fen), a NaN for a value it leaves to its single call.

#include <emscripten/emscripten.h>
#include <wasm_simd128.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "UCnBindings.h"
#include "UCnDigits.h"
#include "Utf8Char.h"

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
constexpr std::size_t kOutSize = std::size_t{1} << 18;  // UTF-16 units
constexpr std::size_t kBatchSize = 4096;                // values in one batch call at most
char CnIn[kInSize];
char16_t CnOut[kOutSize];
std::uint32_t CnLengths[kBatchSize];
double CnValues[kBatchSize];

std::string_view Given(int Length) {
  return {CnIn, Length < 0                                   ? 0
                : static_cast<std::size_t>(Length) < kInSize ? static_cast<std::size_t>(Length)
                                                             : kInSize};
}

/// Text (UTF-8) in UTF-16 at Out, which has room for Room units: the units
/// written, or none when they do not fit. A byte that does not decode is U+FFFD.
std::size_t PutText(std::string_view Text, char16_t* Out, std::size_t Room) {
  if (Text.size() > Room) return 0;  // never more units than bytes
  const auto* P = reinterpret_cast<const unsigned char*>(Text.data());
  const unsigned char* const End = P + Text.size();
  char16_t* Q = Out;
  while (P != End) {
    if (P[0] >= 0xE0 && P[0] < 0xF0 && End - P >= 3 && (P[1] & 0xC0) == 0x80 && (P[2] & 0xC0) == 0x80) {
      // The characters of every spelled text: three bytes, one unit.
      *Q++ = static_cast<char16_t>((P[0] & 0x0Fu) << 12 | (P[1] & 0x3Fu) << 6 | (P[2] & 0x3Fu));
      P += 3;
      continue;
    }
    char32_t C = 0;
    std::size_t Length = DecodeUtf8Char(P, static_cast<std::size_t>(End - P), C);
    if (Length == 0) C = 0xFFFD, Length = 1;
    char16_t Units[2];
    const std::size_t Count = PutUtf16(C, Units);
    for (std::size_t K = 0; K < Count; ++K) *Q++ = Units[K];
    P += Length;
  }
  return static_cast<std::size_t>(Q - Out);
}

/// The answer of Result in UTF-16 at Out (Room units): its length, negative
/// when it is no plain text (an error, or a text with a caution, which
/// index.js reads apart); 0 and Fits false when it does not fit.
int PutAnswer(const TCnReadResult<std::string>& Result, char16_t* Out, std::size_t Room, bool& Fits) {
  if (Result && !Result.HasCaution()) {
    const std::size_t Length = PutText(Result.Value(), Out, Room);
    Fits = Length != 0 || Result.Value().empty();
    return static_cast<int>(Length);
  }
  const std::string Text = Answer(Result);
  const std::size_t Length = PutText(Text, Out, Room);
  Fits = Length != 0;
  return -static_cast<int>(Length);
}

/// The answer into CnOut: its length, negative when it is no plain text.
int Put(const TCnReadResult<std::string>& Result) {
  bool Fits = true;
  return PutAnswer(Result, CnOut, kOutSize, Fits);
}

/// Units that Widen writes, and bytes that it reads, past the text.
constexpr std::size_t kWidenSlack = 16;

/// A buffer form's text (Length bytes at Bytes, room for kWidenSlack more) in
/// UTF-16 at Out (room for kWidenSlack units more than the text's). Such a
/// text is the converter's own characters, three bytes each, all below
/// U+10000: five of them a step, each of 16 bytes read and 8 units written,
/// which the next step or the next answer writes over.
void Widen(char* Bytes, std::size_t Length, char16_t* Out) {
  wasm_v128_store(Bytes + Length, wasm_i64x2_splat(0));  // the bytes read past the text
  // Lanes of units: the first byte of each character high, the second low; the third alone.
  const v128_t FirstTwo = wasm_i8x16_make(1, 0, 4, 3, 7, 6, 10, 9, 13, 12, -1, -1, -1, -1, -1, -1);
  const v128_t Third = wasm_i8x16_make(2, -1, 5, -1, 8, -1, 11, -1, 14, -1, -1, -1, -1, -1, -1, -1);
  for (std::size_t At = 0, Unit = 0; At < Length; At += 15, Unit += 5) {
    const v128_t V = wasm_v128_load(Bytes + At);
    const v128_t X = wasm_i8x16_swizzle(V, FirstTwo);
    const v128_t Z = wasm_i8x16_swizzle(V, Third);
    const v128_t U = wasm_v128_or(wasm_v128_or(wasm_i16x8_shl(wasm_v128_and(X, wasm_i16x8_splat(0x0F00)), 4),
                                               wasm_i16x8_shl(wasm_v128_and(X, wasm_i16x8_splat(0x003F)), 6)),
                                  wasm_v128_and(Z, wasm_i16x8_splat(0x003F)));
    wasm_v128_store(Out + Unit, U);
  }
}

/// The answer of a call with a buffer form (TCnBindings::NumberTo, AmountTo):
/// SpellTo's plain text when it gives one, otherwise Spell's whole answer;
/// into Out (Room units) as PutAnswer puts it.
template <class TSpellTo, class TSpell>
int PutSpelled(TSpellTo&& SpellTo, TSpell&& Spell, char16_t* Out, std::size_t Room, bool& Fits) {
  char Buffer[TCnDigits::CnMaxUtf8Bytes + kWidenSlack];  // room for Widen's reads past the text
  const int Length = SpellTo(std::span<char>(Buffer, TCnDigits::CnMaxUtf8Bytes));
  if (Length < 0) return PutAnswer(Spell(), Out, Room, Fits);
  const std::size_t Units = static_cast<std::size_t>(Length) / 3;
  Fits = Units + kWidenSlack <= Room;
  if (!Fits) return 0;
  Widen(Buffer, static_cast<std::size_t>(Length), Out);
  return static_cast<int>(Units);
}

/// An answer that index.js reads apart (read's, check's) into CnOut: its length.
int PutMarked(const std::string& Answer) { return static_cast<int>(PutText(Answer, CnOut, kOutSize)); }

/// A batch: Count values in CnIn (Length bytes), each followed by a NUL, each
/// answered by PutOne(value, out, room, fits) into CnOut, one answer after the other, with its length
/// (negative as Put's) in CnLengths. The total of the units written; -1 when
/// CnIn does not hold Count values (a value with a NUL in it) or the answers
/// do not fit, and then the caller spells the values one by one.
template <class TPut>
int Batch(int Length, int Count, TPut&& PutOne) {
  if (Count < 0 || static_cast<std::size_t>(Count) > kBatchSize) return -1;
  const std::string_view In = Given(Length);
  std::size_t At = 0, Written = 0;
  for (int I = 0; I < Count; ++I) {
    const std::size_t End = In.find('\0', At);
    if (End == std::string_view::npos) return -1;
    bool Fits = true;
    const int Answer = PutOne(In.substr(At, End - At), CnOut + Written, kOutSize - Written, Fits);
    if (!Fits) return -1;
    CnLengths[I] = static_cast<std::uint32_t>(Answer);
    Written += static_cast<std::size_t>(Answer < 0 ? -Answer : Answer);
    At = End + 1;
  }
  return At == In.size() ? static_cast<int>(Written) : -1;
}

// Flags: 1 liang, 2 short tens, 4 traditional characters, 8 lower case, 16 guarded.
TCnOptions Options(int Flags) {
  return {(Flags & 4) != 0 ? TCnScript::Traditional : TCnScript::Simplified,
          (Flags & 8) != 0 ? TCnCase::Lower : TCnCase::Upper};
}

TCnReadResult<std::string> Number(std::string_view Figure, int Flags) {
  return TCnBindings::Number(Figure, (Flags & 1) != 0, (Flags & 2) != 0, Options(Flags));
}

TCnReadResult<std::string> Digits(std::string_view Text, int Flags) {
  return TCnBindings::Digits(Text, Options(Flags));
}

/// Year: 0 as the style has it, 1 whole, 2 digit by digit.
std::optional<bool> DigitByDigit(int Year) { return Year == 0 ? std::nullopt : std::optional<bool>(Year == 2); }

TCnReadResult<std::string> Date(std::string_view Figure, bool Bank, int Year, int Flags) {
  return TCnBindings::Date(Figure, Bank, DigitByDigit(Year), Options(Flags));
}

TCnReadResult<std::string> Time(std::string_view Figure, bool Style2, int Flags) {
  return TCnBindings::Time(Figure, Style2, Options(Flags));
}

TCnReadResult<std::string> Amount(std::string_view Figure, int Flags) {
  return TCnBindings::Amount(Figure, (Flags & 16) != 0, Options(Flags).Script);
}

// Whole numbers and amounts through their buffer forms first (no string made).
int PutNumber(std::string_view Figure, int Flags, char16_t* Out, std::size_t Room, bool& Fits) {
  return PutSpelled(
      [&](std::span<char> To) {
        return TCnBindings::NumberTo(To, Figure, (Flags & 1) != 0, (Flags & 2) != 0, Options(Flags));
      },
      [&] { return Number(Figure, Flags); }, Out, Room, Fits);
}

int PutAmount(std::string_view Figure, int Flags, char16_t* Out, std::size_t Room, bool& Fits) {
  return PutSpelled(
      [&](std::span<char> To) { return TCnBindings::AmountTo(To, Figure, (Flags & 16) != 0, Options(Flags).Script); },
      [&] { return Amount(Figure, Flags); }, Out, Room, Fits);
}

/// Whether Value is a whole number exact in a double below 10^15 in magnitude, the only doubles index.js sends.
bool ExactWhole(double Value) { return std::fabs(Value) < 1e15 && std::trunc(Value) == Value; }

/// A whole number index.js read itself, spelled as PutNumber spells its figure.
int PutWhole(double Value, int Flags, char16_t* Out, std::size_t Room, bool& Fits) {
  if (!ExactWhole(Value)) return PutAnswer(Number("", Flags), Out, Room, Fits);
  const auto Whole = static_cast<std::int64_t>(Value);
  return PutSpelled(
      [&](std::span<char> To) {
        if ((Flags & 12) != 0) return -1;  // the other character sets go through Number
        const std::size_t Length = TCnDigits::NumberToCnUpperTo(To, (Flags & 1) != 0, (Flags & 2) != 0, Whole);
        return Length == 0 ? -1 : static_cast<int>(Length);
      },
      [&] { return Number(std::to_string(Whole), Flags); }, Out, Room, Fits);
}

/// An amount in fen (today's characters) index.js read itself, spelled as PutAmount spells its figure.
int PutFen(double Fen, int Flags, char16_t* Out, std::size_t Room, bool& Fits) {
  if (!ExactWhole(Fen) || (Flags & 4) != 0) return PutAnswer(Amount("", Flags), Out, Room, Fits);
  const Currency Value = Currency::FromScaled(static_cast<std::int64_t>(Fen) * 100);
  return PutSpelled(
      [&](std::span<char> To) {
        return static_cast<int>(
            TCnDigits::CurrencyToCnUpperTo(To, (Flags & 16) != 0, Value));  // every such amount is spelled
      },
      [&] { return Amount("", Flags); }, Out, Room, Fits);
}

/// A batch of Count doubles in CnValues, each answered by PutOne(value, out,
/// room, fits) as Batch answers its values; a NaN gets the length kLeftOut
/// (index.js spells that value with its single call). The total of the units
/// written; -1 when the answers do not fit.
constexpr std::uint32_t kLeftOut = 0x80000000u;
template <class TPut>
int Values(int Count, TPut&& PutOne) {
  if (Count < 0 || static_cast<std::size_t>(Count) > kBatchSize) return -1;
  std::size_t Written = 0;
  for (int I = 0; I < Count; ++I) {
    const double Value = CnValues[I];
    if (std::isnan(Value)) {
      CnLengths[I] = kLeftOut;
      continue;
    }
    bool Fits = true;
    const int Answer = PutOne(Value, CnOut + Written, kOutSize - Written, Fits);
    if (!Fits) return -1;
    CnLengths[I] = static_cast<std::uint32_t>(Answer);
    Written += static_cast<std::size_t>(Answer < 0 ? -Answer : Answer);
  }
  return static_cast<int>(Written);
}

/// A buffer form's length when its text is whole characters of three bytes, the only ones Widen takes; -1 otherwise.
int ThreeByteChars(int Length) { return Length % 3 == 0 ? Length : -1; }

// Plain dates and times through their buffer forms first, as numbers and amounts.
int PutDate(std::string_view Figure, int Bank, int Year, int Flags, char16_t* Out, std::size_t Room, bool& Fits) {
  return PutSpelled(
      [&](std::span<char> To) {
        return ThreeByteChars(TCnBindings::DateTo(To, Figure, Bank != 0, DigitByDigit(Year), Options(Flags)));
      },
      [&] { return Date(Figure, Bank != 0, Year, Flags); }, Out, Room, Fits);
}

int PutTime(std::string_view Figure, int Style2, int Flags, char16_t* Out, std::size_t Room, bool& Fits) {
  return PutSpelled(
      [&](std::span<char> To) { return ThreeByteChars(TCnBindings::TimeTo(To, Figure, Style2 != 0, Options(Flags))); },
      [&] { return Time(Figure, Style2 != 0, Flags); }, Out, Room, Fits);
}

/// As: "" for what the text's marks say. "KIND\x02VALUE", with
/// "\x02POSITION\x02REASON" after it when the reading comes with a caution.
std::string Read(std::string_view Text, std::string_view As, TCnScript Script) {
  std::optional<TCnKind> Kind;
  if (!As.empty()) {
    Kind = TCnBindings::KindOfName(As);
    if (!Kind) return Failure({0, "no such kind '" + std::string(As) + "': number, amount, date or time"});
  }
  const auto Result = TCnBindings::Read(Text, Kind, Script);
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
std::string Check(std::string_view AmountFigure, std::string_view Text, TCnScript Script) {
  std::optional<TCnCheckFault> Fault;
  std::optional<TCnReadError> Caution;
  const bool Same = TCnBindings::Check(AmountFigure, Text, Fault, Caution, Script);
  if (Fault) return std::string("\x01") + (Fault->InText ? "text" : "amount") + Failure(Fault->Error);
  std::string Out = Same ? "1" : "0";
  if (Caution) Out += '\x02' + std::to_string(Caution->Position) + '\x02' + Caution->Message;
  return Out;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* cn_in() { return CnIn; }
EMSCRIPTEN_KEEPALIVE char16_t* cn_out() { return CnOut; }
EMSCRIPTEN_KEEPALIVE std::uint32_t* cn_lengths() { return CnLengths; }
EMSCRIPTEN_KEEPALIVE double* cn_values() { return CnValues; }
EMSCRIPTEN_KEEPALIVE int cn_in_size() { return static_cast<int>(kInSize); }
EMSCRIPTEN_KEEPALIVE int cn_batch_size() { return static_cast<int>(kBatchSize); }

// The single calls: the answer's length in CnOut, negative when it is no plain text.

EMSCRIPTEN_KEEPALIVE int cn_number(int Length, int Flags) {
  bool Fits = true;
  return PutNumber(Given(Length), Flags, CnOut, kOutSize, Fits);
}
/// A whole number that index.js read from its figure itself (at most 15
/// digits, so exact in a double): spelled with no figure to read again, as
/// cn_number spells the figure. index.js sends no other double; one gets the
/// empty figure's error.
EMSCRIPTEN_KEEPALIVE int cn_whole(double Value, int Flags) {
  bool Fits = true;
  return PutWhole(Value, Flags, CnOut, kOutSize, Fits);
}
/// An amount in fen that index.js read from its figure itself (at most 13
/// digits of yuan and two of fen, so exact in a double), in today's
/// characters: spelled as cn_amount spells the figure.
EMSCRIPTEN_KEEPALIVE int cn_fen(double Fen, int Flags) {
  bool Fits = true;
  return PutFen(Fen, Flags, CnOut, kOutSize, Fits);
}
EMSCRIPTEN_KEEPALIVE int cn_digits(int Length, int Flags) { return Put(Digits(Given(Length), Flags)); }
EMSCRIPTEN_KEEPALIVE int cn_date(int Length, int Bank, int Year, int Flags) {
  bool Fits = true;
  return PutDate(Given(Length), Bank, Year, Flags, CnOut, kOutSize, Fits);
}
EMSCRIPTEN_KEEPALIVE int cn_time(int Length, int Style2, int Flags) {
  bool Fits = true;
  return PutTime(Given(Length), Style2, Flags, CnOut, kOutSize, Fits);
}
EMSCRIPTEN_KEEPALIVE int cn_amount(int Length, int Flags) {
  bool Fits = true;
  return PutAmount(Given(Length), Flags, CnOut, kOutSize, Fits);
}

// The batch calls, Count values each with the flags of the single call (Batch).
/// CnValues' whole numbers and amounts in fen, as cn_whole and cn_fen spell each (Values).
EMSCRIPTEN_KEEPALIVE int cn_wholes(int Count, int Flags) {
  return Values(Count, [Flags](double V, char16_t* Out, std::size_t Room, bool& Fits) {
    return PutWhole(V, Flags, Out, Room, Fits);
  });
}
EMSCRIPTEN_KEEPALIVE int cn_fens(int Count, int Flags) {
  return Values(Count, [Flags](double V, char16_t* Out, std::size_t Room, bool& Fits) {
    return PutFen(V, Flags, Out, Room, Fits);
  });
}
EMSCRIPTEN_KEEPALIVE int cn_dates(int Length, int Count, int Bank, int Year, int Flags) {
  return Batch(Length, Count, [=](std::string_view V, char16_t* Out, std::size_t Room, bool& Fits) {
    return PutDate(V, Bank, Year, Flags, Out, Room, Fits);
  });
}
EMSCRIPTEN_KEEPALIVE int cn_times(int Length, int Count, int Style2, int Flags) {
  return Batch(Length, Count, [=](std::string_view V, char16_t* Out, std::size_t Room, bool& Fits) {
    return PutTime(V, Style2, Flags, Out, Room, Fits);
  });
}

// read and check: the answer's length in CnOut, its marks read apart by index.js.
/// CnIn holds the text, then the kind's name (empty: what the marks say).
/// Traditional: the text is read in traditional units (兆 10^12) whatever its characters.
EMSCRIPTEN_KEEPALIVE int cn_read(int Length, int AsLength, int Traditional) {
  const std::string_view Both = Given(Length + AsLength);
  return PutMarked(Read(Both.substr(0, static_cast<std::size_t>(Length)), Both.substr(static_cast<std::size_t>(Length)),
                        Traditional != 0 ? TCnScript::Traditional : TCnScript::Simplified));
}
/// CnIn holds the amount figure, then the text.
EMSCRIPTEN_KEEPALIVE int cn_check(int AmountLength, int TextLength, int Traditional) {
  const std::string_view Both = Given(AmountLength + TextLength);
  return PutMarked(Check(Both.substr(0, static_cast<std::size_t>(AmountLength)),
                         Both.substr(static_cast<std::size_t>(AmountLength)),
                         Traditional != 0 ? TCnScript::Traditional : TCnScript::Simplified));
}

}  // extern "C"
