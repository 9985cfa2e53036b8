// The traditional and lower-case forms. Each is the simplified upper-case
// spelling, written by the operations of UCnDigits.cpp with all their rules,
// with its characters exchanged for those of the chosen set, one table look-up
// a character, into the string handed out. Three things are more than an
// exchange:
// - traditional script names 10^12 兆 and 10^16 京: the 万 of the 万亿 group
//   becomes 兆, and a 亿 that follows it at once (the 亿 of a zero 亿 group,
//   壹万亿 = 壹兆) goes;
// - lower case drops the 壹 of a 壹拾 that begins a number (十二, 十万, a
//   month 十月), never of a later one (一百一十二, 一千零一十);
// - lower case writes the 0 of a digit string and a digit-by-digit year as 〇.
// Every character the spellings use takes three bytes in UTF-8, in every set,
// so a text never grows.

#include "UCnDigits.h"

#include "TextEncoding.h"

#include <array>
#include <cstring>

namespace {

// The spellings come in the characters of the tables of UCnDigits.h.
static_assert(CnSimplifiedUpperChars.Digits == CnDigitChars && CnSimplifiedUpperChars.Units == CnUnitChars &&
              CnSimplifiedUpperChars.Money == CnMoneyChars && CnSimplifiedUpperChars.DateTime == CnDateTimeChars);

constexpr bool SameShape(const TCnCharSet& Set) {
  return Set.Digits.size() == CnDigitChars.size() && Set.Units.size() == CnUnitChars.size() &&
         Set.Money.size() == CnMoneyChars.size() && Set.DateTime.size() == CnDateTimeChars.size();
}
static_assert(SameShape(CnTraditionalUpperChars) && SameShape(CnSimplifiedLowerChars) &&
              SameShape(CnTraditionalLowerChars));

/// The places whose unit is a character of its own in the simplified table:
/// 点 拾 佰 仟 万 亿 兆. (万 at 10^12 is the 万 of 10^4; see OwnTenTo12.)
constexpr std::array<std::size_t, 7> kUnitPlaces = {0, 1, 2, 3, 4, 8, 16};

/// Every distinct character that a simplified upper-case spelling holds.
constexpr std::array<char16_t, 28> SourceChars() {
  std::array<char16_t, 28> Out{};
  std::size_t N = 0;
  const auto Add = [&](char16_t C) {
    for (std::size_t I = 0; I < N; ++I)
      if (Out[I] == C) return;
    Out[N++] = C;  // a 29th character fails the constant evaluation
  };
  for (const char16_t C : CnDigitChars) Add(C);
  for (const std::size_t P : kUnitPlaces) Add(CnUnitChars[P]);
  for (const char16_t C : CnMoneyChars) Add(C);
  for (const char16_t C : CnDateTimeChars) Add(C);
  return Out;
}
constexpr std::array<char16_t, 28> kSourceChars = SourceChars();

/// A character's slot: the low twelve bits of its code point and bit 12,
/// read straight from its UTF-8 bytes (the last bit of the lead byte and the
/// six of each of the others). The numerals fall into distinct slots.
constexpr std::size_t SlotOf(char16_t C) { return C & 0x1FFFu; }
inline std::size_t SlotAt(const char* Text) {
  const auto B = reinterpret_cast<const unsigned char*>(Text);
  return (B[0] & 1u) << 12 | (B[1] & 0x3Fu) << 6 | (B[2] & 0x3Fu);
}

constexpr bool DistinctSlots() {
  for (std::size_t I = 0; I < kSourceChars.size(); ++I)
    for (std::size_t J = I + 1; J < kSourceChars.size(); ++J)
      if (SlotOf(kSourceChars[I]) == SlotOf(kSourceChars[J])) return false;
  return true;
}
static_assert(DistinctSlots());

/// For each slot, 1 + the index of its numeral in kSourceChars; 0 for a slot
/// that holds none.
struct TSlots {
  std::uint8_t Index[0x2000];
};
constexpr TSlots MakeSlots() {
  TSlots Out{};
  for (std::size_t I = 0; I < kSourceChars.size(); ++I)
    Out.Index[SlotOf(kSourceChars[I])] = static_cast<std::uint8_t>(I + 1);
  return Out;
}
constexpr TSlots kSlots = MakeSlots();

/// What a numeral needs beyond its exchange.
enum TKind : char {
  kPlain,          // only exchanged
  kKeep,           // not a numeral: kept as it is
  kBegins,         // 负, 年, 月, 时, 分: a number begins after it (lower case)
  kOneAtTen,       // 壹, which a 拾 after it silences at a number's front (lower case)
  kMaybeTrillion,  // 万, which may be the 万 of the 万亿 group (traditional script)
};

/// A character of the target set in UTF-8, and its kind.
struct TTarget {
  char Utf8[3];
  TKind Kind;
};

constexpr TTarget InUtf8(char16_t C, TKind Kind = kPlain) {
  return {{static_cast<char>(0xE0 | (C >> 12)), static_cast<char>(0x80 | ((C >> 6) & 0x3F)),
           static_cast<char>(0x80 | (C & 0x3F))},
          Kind};
}

constexpr bool TakesThreeBytes(std::u16string_view Text) {
  for (const char16_t C : Text)
    if (C < 0x800 || (C >= 0xD800 && C <= 0xDFFF)) return false;
  return true;
}
constexpr bool TakesThreeBytes(const TCnCharSet& Set) {
  return TakesThreeBytes(Set.Digits) && TakesThreeBytes(Set.Units) && TakesThreeBytes(Set.Money) &&
         TakesThreeBytes(Set.DateTime) && TakesThreeBytes({&Set.DigitZero, 1});
}
static_assert(TakesThreeBytes(CnTraditionalUpperChars) && TakesThreeBytes(CnSimplifiedLowerChars) &&
              TakesThreeBytes(CnTraditionalLowerChars) && TakesThreeBytes(CnSimplifiedUpperChars));

constexpr char16_t kZero = CnDigitChars[0], kOne = CnDigitChars[1], kMinus = CnDigitChars[11];
constexpr char16_t kTen = CnUnitChars[1], kWan = CnUnitChars[4], kYi = CnUnitChars[8];
constexpr char16_t kYear = CnDateTimeChars[0], kMonth = CnDateTimeChars[1];
constexpr char16_t kHour = CnDateTimeChars[3], kMinute = CnDateTimeChars[4];

/// One set's exchange, indexed as kSlots gives it; and its digits for digit strings.
struct TExchange {
  TTarget To[kSourceChars.size() + 1];
  TTarget TenTo12;    // 兆, the unit of 10^12 when it has one of its own
  TTarget Digit[10];  // the digits of digit strings and digit-by-digit years
  TTarget Point;      // 点 or 點
};

constexpr TExchange MakeExchange(const TCnCharSet& Set) {
  const bool Lower = Set.Digits[1] != CnDigitChars[1];
  const bool OwnTenTo12 = Set.Units[12] != Set.Units[4];
  TExchange Out{};
  Out.To[0] = {{}, kKeep};
  const auto Put = [&Out, Lower, OwnTenTo12](char16_t From, char16_t To) {
    TKind Kind = kPlain;
    if (Lower && (From == kMinus || From == kYear || From == kMonth || From == kHour || From == kMinute))
      Kind = kBegins;
    if (Lower && From == kOne) Kind = kOneAtTen;
    if (OwnTenTo12 && From == kWan) Kind = kMaybeTrillion;
    Out.To[kSlots.Index[SlotOf(From)]] = InUtf8(To, Kind);
  };
  for (std::size_t I = 0; I < CnDigitChars.size(); ++I) Put(CnDigitChars[I], Set.Digits[I]);
  for (const std::size_t P : kUnitPlaces) Put(CnUnitChars[P], Set.Units[P]);
  for (std::size_t I = 0; I < CnMoneyChars.size(); ++I) Put(CnMoneyChars[I], Set.Money[I]);
  for (std::size_t I = 0; I < CnDateTimeChars.size(); ++I) Put(CnDateTimeChars[I], Set.DateTime[I]);
  Out.TenTo12 = InUtf8(Set.Units[12]);
  Out.Digit[0] = InUtf8(Set.DigitZero);
  for (std::size_t D = 1; D < 10; ++D) Out.Digit[D] = InUtf8(Set.Digits[D]);
  Out.Point = InUtf8(Set.Units[0]);
  return Out;
}

/// The characters that a set must write alike wherever they stand in the
/// simplified tables (拾 at every tens place, 分 of money and of time).
constexpr bool Consistent(const TCnCharSet& Set) {
  for (std::size_t P = 1; P < CnUnitChars.size(); ++P) {
    if (P % 4 == 0) continue;
    if (Set.Units[P] != Set.Units[P % 4]) return false;
  }
  return Set.Money[2] == Set.DateTime[4] || CnMoneyChars[2] != CnDateTimeChars[4];
}
static_assert(Consistent(CnTraditionalUpperChars) && Consistent(CnSimplifiedLowerChars) &&
              Consistent(CnTraditionalLowerChars));

constexpr TExchange kSimplifiedUpper = MakeExchange(CnSimplifiedUpperChars);
constexpr TExchange kTraditionalUpper = MakeExchange(CnTraditionalUpperChars);
constexpr TExchange kSimplifiedLower = MakeExchange(CnSimplifiedLowerChars);
constexpr TExchange kTraditionalLower = MakeExchange(CnTraditionalLowerChars);

/// The exchange for Options; nullptr for the simplified upper case, which needs none.
constexpr const TExchange* ExchangeFor(TCnOptions Options) {
  if (Options.Script == TCnScript::Traditional)
    return Options.Case == TCnCase::Lower ? &kTraditionalLower : &kTraditionalUpper;
  return Options.Case == TCnCase::Lower ? &kSimplifiedLower : nullptr;
}

inline bool IsAt(const char* Text, char16_t C) { return SlotAt(Text) == SlotOf(C); }

/// Rewrites the simplified upper-case spelling In[0, Length) into Out, in the
/// characters of Exchange, and returns its length there (at most Length;
/// Out holds Length + 1 bytes, and does not overlap In). TenTo12Group: the
/// number spelled has a 万亿 group, whose 万 is then the first 万 of the text
/// (a number's group units stand from the highest down).
std::size_t Rewrite(const char* In, std::size_t Length, char* Out, const TExchange& Exchange,
                    bool TenTo12Group = false) {
  std::size_t Written = 0;
  std::size_t Begins = 0;  // where the latest number begins
  bool WanSeen = !TenTo12Group;
  for (std::size_t At = 0; At < Length; At += 3) {
    const TTarget& To = Exchange.To[kSlots.Index[SlotAt(In + At)]];
    if (To.Kind != kPlain) [[unlikely]] {
      if (To.Kind == kKeep) {
        std::memcpy(Out + Written, In + At, 3);
        Written += 3;
        continue;
      }
      if (To.Kind == kBegins) Begins = At + 3;
      // 壹拾 at a number's front: 十.
      if (To.Kind == kOneAtTen && At == Begins && At + 3 < Length && IsAt(In + At + 3, kTen)) continue;
      if (To.Kind == kMaybeTrillion && !WanSeen) {
        WanSeen = true;
        std::memcpy(Out + Written, Exchange.TenTo12.Utf8, 3);
        Written += 3;
        if (At + 3 < Length && IsAt(In + At + 3, kYi)) At += 3;  // 壹万亿: 壹兆
        continue;
      }
    }
    std::memcpy(Out + Written, &To, 4);  // its fourth byte is overwritten next, or not counted
    Written += 3;
  }
  return Written;
}

/// The longest text rewritten on the stack: a date, a time, an amount.
constexpr std::size_t kShortText = 2 * TCnDigits::CnMaxUtf8Bytes;

/// Text (a UTF-8 spelling of at most kShortText bytes) rewritten for Options,
/// in the string it came in.
std::string Rewritten(std::string Text, TCnOptions Options, bool TenTo12Group = false) {
  const TExchange* Exchange = ExchangeFor(Options);
  if (Exchange == nullptr || Text.size() > kShortText) return Text;
  char Out[kShortText + 1];
  Text.assign(Out, Rewrite(Text.data(), Text.size(), Out, *Exchange, TenTo12Group));  // never longer
  return Text;
}

/// True when the magnitude of Value has a 万亿 group (places 10^12 to 10^15).
constexpr bool HasTenTo12Group(std::uint64_t Magnitude) { return Magnitude / 1'000'000'000'000 % 10'000 != 0; }

std::uint64_t MagnitudeOf(std::int64_t Value) {
  return Value < 0 ? 0 - static_cast<std::uint64_t>(Value) : static_cast<std::uint64_t>(Value);
}

/// UTF-8 as narrow text of the calling thread's locale.
std::string ToNarrow(std::string Utf8) {
  const TNarrowEncoding Encoding = ThreadNarrowEncoding();
  if (Encoding.Utf8 || Utf8.empty()) return Utf8;
  return WideToNarrow(Utf8ToWide(Utf8), Encoding);
}

constexpr std::uint64_t kNumberLimit = 8'000'000'000'000'000'000ULL;

}  // namespace

std::string TCnDigits::NumberToCnUtf8(TCnOptions Options, bool UseLiang, bool ShortTens, std::int64_t Value) {
  const TExchange* Exchange = ExchangeFor(Options);
  if (Exchange == nullptr) return NumberToCnUpperUtf8(UseLiang, ShortTens, Value);
  char Buffer[CnMaxUtf8Bytes];
  const std::size_t Length = NumberToCnUpperTo(Buffer, UseLiang, ShortTens, Value);
  if (Length == 0) return {};
  std::string Out(Length + 1, '\0');
  Out.resize(Rewrite(Buffer, Length, Out.data(), *Exchange, HasTenTo12Group(MagnitudeOf(Value))));
  return Out;
}

std::string TCnDigits::DecimalToCnUtf8(TCnOptions Options, std::string_view Text) {
  // [-]digits[.digits], the whole part at most the limit.
  const bool Negative = !Text.empty() && Text.front() == '-';
  const std::string_view Digits = Text.substr(Negative ? 1 : 0);
  const std::size_t Point = Digits.find('.');
  const std::string_view Whole = Digits.substr(0, Point);
  const std::string_view Fraction = Point == std::string_view::npos ? std::string_view() : Digits.substr(Point + 1);
  const auto IsDigits = [](std::string_view Part) {
    if (Part.empty()) return false;
    for (const char C : Part)
      if (C < '0' || C > '9') return false;
    return true;
  };
  if (!IsDigits(Whole) || (Point != std::string_view::npos && !IsDigits(Fraction))) return {};
  std::uint64_t Magnitude = 0;
  for (const char C : Whole) {
    Magnitude = 10 * Magnitude + static_cast<std::uint64_t>(C - '0');
    if (Magnitude > kNumberLimit) return {};
  }
  bool Zero = Magnitude == 0;
  for (const char C : Fraction) Zero = Zero && C == '0';

  // The whole part as the simplified upper case spells it, rewritten; then
  // the decimals straight in the set's characters (0 is 零 there).
  const TExchange* Exchange = ExchangeFor(Options);
  char Buffer[CnMaxUtf8Bytes + 3];
  std::size_t Length = 0;
  if (Negative && !Zero) {
    std::memcpy(Buffer, InUtf8(kMinus).Utf8, 3);
    Length = 3;
  }
  Length += NumberToCnUpperTo({Buffer + Length, CnMaxUtf8Bytes}, false, false, static_cast<std::int64_t>(Magnitude));
  std::string Out(Length + 1 + (Point == std::string_view::npos ? 0 : 3 + 3 * Fraction.size()), '\0');
  if (Exchange != nullptr) {
    Length = Rewrite(Buffer, Length, Out.data(), *Exchange, HasTenTo12Group(Magnitude));
  } else {
    std::memcpy(Out.data(), Buffer, Length);
    Exchange = &kSimplifiedUpper;
  }
  Out.resize(Length + (Point == std::string_view::npos ? 0 : 3 + 3 * Fraction.size()));
  if (Point != std::string_view::npos) {
    char* P = Out.data() + Length;
    std::memcpy(P, Exchange->Point.Utf8, 3);
    for (const char C : Fraction) {
      P += 3;
      const auto D = static_cast<std::size_t>(C - '0');
      std::memcpy(P, (D == 0 ? Exchange->To[kSlots.Index[SlotOf(kZero)]] : Exchange->Digit[D]).Utf8, 3);
    }
  }
  return Out;
}

std::string TCnDigits::DigitsToCnUtf8(TCnOptions Options, std::string_view Text) {
  const TExchange* Exchange = ExchangeFor(Options);
  if (Exchange == nullptr) return DigitsToCnUpperUtf8(Text);
  std::string Out(3 * Text.size(), '\0');  // any length: one numeral per byte
  char* P = Out.data();
  for (const char Byte : Text) {
    if (Byte >= '0' && Byte <= '9') {
      std::memcpy(P, Exchange->Digit[static_cast<std::size_t>(Byte - '0')].Utf8, 3);
    } else if (Byte == '.') {
      std::memcpy(P, Exchange->Point.Utf8, 3);
    } else {
      return {};
    }
    P += 3;
  }
  return Out;
}

std::string TCnDigits::DateToCnUtf8(TCnOptions Options, bool DigitByDigitYear, TDateTime Value) {
  std::string Out = Rewritten(DateToCnUpperUtf8(DigitByDigitYear, Value), Options);
  if (DigitByDigitYear && Options.Case == TCnCase::Lower) {
    // The year's digits are a digit string's: 0 is 〇 there (二〇二六年).
    const TExchange& Exchange = *ExchangeFor(Options);
    for (std::size_t At = 0; At + 3 <= Out.size() && !IsAt(Out.data() + At, kYear); At += 3)
      if (IsAt(Out.data() + At, kZero)) std::memcpy(Out.data() + At, Exchange.Digit[0].Utf8, 3);
  }
  return Out;
}

std::string TCnDigits::DateToCnBankUtf8(TCnScript Script, bool DigitByDigitYear, TDateTime Value) {
  return Rewritten(DateToCnBankUtf8(DigitByDigitYear, Value), {Script, TCnCase::Upper});
}

std::string TCnDigits::TimeToCnUtf8(TCnOptions Options, bool WithSeconds, TDateTime Value) {
  return Rewritten(TimeToCnUpperUtf8(WithSeconds, Value), Options);
}

std::string TCnDigits::CurrencyToCnUtf8(TCnScript Script, Currency Value) {
  // The yuan (to the fen, as the amount is spelled) decide whether it has a 万亿 group.
  const std::uint64_t Yuan = (MagnitudeOf(Value.Scaled()) + 50) / 10'000;
  return Rewritten(CurrencyToCnUpperUtf8(Value), {Script, TCnCase::Upper}, HasTenTo12Group(Yuan));
}

std::string TCnDigits::NumberToCn(TCnOptions Options, bool UseLiang, bool ShortTens, std::int64_t Value) {
  if (ExchangeFor(Options) == nullptr) return NumberToCnUpper(UseLiang, ShortTens, Value);
  return ToNarrow(NumberToCnUtf8(Options, UseLiang, ShortTens, Value));
}

std::string TCnDigits::DecimalToCn(TCnOptions Options, std::string_view Text) {
  return ToNarrow(DecimalToCnUtf8(Options, Text));
}

std::string TCnDigits::DigitsToCn(TCnOptions Options, std::string_view Text) {
  return ToNarrow(DigitsToCnUtf8(Options, Text));
}

std::string TCnDigits::DateToCn(TCnOptions Options, bool DigitByDigitYear, TDateTime Value) {
  return ToNarrow(DateToCnUtf8(Options, DigitByDigitYear, Value));
}

std::string TCnDigits::DateToCnBank(TCnScript Script, bool DigitByDigitYear, TDateTime Value) {
  return ToNarrow(DateToCnBankUtf8(Script, DigitByDigitYear, Value));
}

std::string TCnDigits::TimeToCn(TCnOptions Options, bool WithSeconds, TDateTime Value) {
  return ToNarrow(TimeToCnUtf8(Options, WithSeconds, Value));
}

std::string TCnDigits::CurrencyToCn(TCnScript Script, Currency Value) {
  return ToNarrow(CurrencyToCnUtf8(Script, Value));
}
