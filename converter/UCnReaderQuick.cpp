#include "UCnReaderInternal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "UCnDigits.h"
#include "UCnDigitsInternal.h"
#include "UCnRules.h"

// Most texts read are exactly what the converter writes. For those a quick
// pass over the UTF-8 bytes takes the digits and units at face value, then
// has the converter spell that value again (with 两 and ShortTens where the
// text has them; a spelling costs less than the reading), or takes the
// spelling of a part below 100 or of a year from a table the converter made,
// and holds the text to it byte for byte. A text that matches to the last byte is its value: the
// full reading gives every spelling back its value (the round-trip tests hold
// it to that), so the quick pass can only agree with it. Any other text, and
// the spellings the full reading cautions about (a 兆 without its 万亿 group),
// go the full way.

namespace cnreader_internal {
namespace {

/// The class of the three-byte UTF-8 character at P (which has three bytes
/// left). The bytes are not checked: bytes that are no such character give
/// some class, and the comparison with the spelling refuses the text anyway.
inline const TClass& ClassOfUtf8(const unsigned char* P) {
  return kClassEntries[kClassTable.Ids[(P[0] & 0x0Fu) << 12 | (P[1] & 0x3Fu) << 6 | (P[2] & 0x3Fu)]].Class;
}

/// What the quick pass does with a character: take a digit (qaDigit plus its
/// value, 零 … 玖, so qaDigit + 0 … qaDigit + 9), 两, a place unit or a group
/// unit, or stop (qaStop: every other character, the everyday numerals
/// included). The order lets one comparison tell the digits, the place units
/// and the group units apart.
enum TQuickAction : std::uint8_t {
  qaStop = 0,
  qaDigit = 1,  // to qaDigit + 9
  qaLiang = 11,
  qaTen = 12,
  qaHundred = 13,
  qaThousand = 14,
  qaWan = 15,
  qaYi = 16,
  qaZhao = 17,
};

/// The action of each character class, by its id.
constexpr auto kQuickActions = [] {
  std::array<std::uint8_t, std::size(kClassEntries)> Actions{};
  for (std::size_t I = 1; I < Actions.size(); ++I) {
    const TClass& Class = kClassEntries[I].Class;
    if (Class.Everyday) continue;
    switch (Class.Kind) {
      case TKind::Digit:
        Actions[I] = static_cast<std::uint8_t>(Class.Liang ? qaLiang : qaDigit + Class.Digit);
        break;
      case TKind::Ten:
        Actions[I] = qaTen;
        break;
      case TKind::Hundred:
        Actions[I] = qaHundred;
        break;
      case TKind::Thousand:
        Actions[I] = qaThousand;
        break;
      case TKind::Wan:
        Actions[I] = qaWan;
        break;
      case TKind::Yi:
        Actions[I] = qaYi;
        break;
      case TKind::Zhao:
        Actions[I] = qaZhao;
        break;
      default:
        break;
    }
  }
  return Actions;
}();

/// kQuickActions by character, in one step.
constexpr auto kQuickActionOf = [] {
  std::array<std::uint8_t, 0x10000> Actions{};
  for (std::size_t C = 0; C < Actions.size(); ++C) Actions[C] = kQuickActions[kClassTable.Ids[C]];
  return Actions;
}();

/// The index of a three-byte UTF-8 character among kQuickActionBySuffix: its
/// last two bytes, which tell apart every numeral the converter writes.
inline unsigned SuffixOf(const unsigned char* P) { return P[1] | static_cast<unsigned>(P[2]) << 8; }
constexpr unsigned SuffixOf(char16_t C) { return (0x80u | (C >> 6 & 0x3Fu)) | (0x80u | (C & 0x3Fu)) << 8; }

/// kQuickActions for the numerals the converter writes (零 … 玖, 两, 拾 佰 仟
/// 万 亿 兆) by SuffixOf, 0 for every other pair of bytes. Another character
/// with a numeral's last two bytes is taken for that numeral; the comparison
/// with the spelling refuses it, as it refuses the traditional forms.
constexpr auto kQuickActionBySuffix = [] {
  std::array<std::uint8_t, 0x10000> Actions{};
  for (const std::u16string_view Chars :
       {CnDigitChars.substr(0, 11), CnUnitChars.substr(1, 3), CnUnitChars.substr(4, 1), CnUnitChars.substr(8, 1),
        CnUnitChars.substr(16, 1)})
    for (const char16_t C : Chars) Actions[SuffixOf(C)] = kQuickActionOf[C];
  return Actions;
}();

/// No two of those numerals share their last two bytes, and the marks the
/// quick passes stop at are none of them.
constexpr bool SuffixesApart() {
  for (const char16_t C : std::u16string_view(u"零壹贰叁肆伍陆柒捌玖两拾佰仟万亿兆"))
    if (kQuickActionBySuffix[SuffixOf(C)] != kQuickActionOf[C] || kQuickActionOf[C] == 0) return false;
  for (const char16_t C : std::u16string_view(u"元圆角分整正年月日时秒"))
    if (kQuickActionBySuffix[SuffixOf(C)] != 0) return false;
  return true;
}
static_assert(SuffixesApart());

/// A number's groups of four places as the quick pass takes them, G[0] the
/// ones up to G[4] before 兆; a group of a text as written lies below 10000.
struct TGroups {
  std::uint64_t G[5] = {};
  bool Liang = false;    // 两 stood for a 2
  bool BareTen = false;  // a 拾 without a digit before it
  /// The value the groups stand for (unsigned arithmetic: never undefined behaviour).
  std::uint64_t Value() const { return (((G[4] * 10'000 + G[3]) * 10'000 + G[2]) * 10'000 + G[1]) * 10'000 + G[0]; }
  bool Small() const { return G[0] < 10'000 && G[1] < 10'000 && G[2] < 10'000 && G[3] < 10'000 && G[4] < 10'000; }
};

/// Takes the numerals from Cursor on at face value, group by group, and
/// stops at the first character that is no numeral. A 万 is the 万亿 group's
/// once a 亿 follows it. A wrong text may give wrong groups (the comparison
/// with the written spelling then refuses it), never undefined behaviour.
/// Options: 两 is a 2 and a 拾 with no digit before it a 10, both noted;
/// without, 两 is no numeral and such a 拾 adds nothing, for the spellings
/// with neither, in fewer steps a character.
template <bool Options = true>
[[gnu::always_inline]] inline TGroups ScanGroups(const unsigned char*& Cursor, const unsigned char* End) {
  // Locals only in the loop: a store to the caller's object could otherwise
  // be taken to change the cursor.
  const unsigned char* P = Cursor;
  bool Liang = false, BareTen = false;
  std::uint64_t G4 = 0, G3 = 0, G2 = 0, Wan = 0, Section = 0, Digit = 0;
  const unsigned char* const Last = P + (End - P) / 3 * 3;  // past the last whole character
  for (; P != Last; P += 3) {
    const unsigned Action = kQuickActionBySuffix[SuffixOf(P)];
    if constexpr (Options) {
      if (Action - qaDigit <= qaLiang - qaDigit) {  // a digit (零 is 0), or 两
        Liang = Liang || Action == qaLiang;
        Digit = Action == qaLiang ? 2 : Action - qaDigit;
        continue;
      }
    } else if (Action - qaDigit <= 9) {  // a digit (零 is 0)
      Digit = Action - qaDigit;
      continue;
    }
    if (Action - qaTen <= qaThousand - qaTen) {  // 拾 佰 仟; no digit before it (or 零) is a bare 拾
      static constexpr std::uint64_t kUnits[3] = {10, 100, 1000};
      if constexpr (Options) {
        BareTen = BareTen || Digit == 0;
        Section += (Digit == 0 ? 1 : Digit) * kUnits[Action - qaTen];
      } else {
        Section += Digit * kUnits[Action - qaTen];
      }
      Digit = 0;
      continue;
    }
    if (Action == qaWan) {
      Wan = Wan * 10'000 + Section + Digit;  // a second 万 makes the group too big
    } else if (Action == qaYi) {
      G3 = G3 * 10'000 + Wan;  // so does a second 亿
      G2 = Section + Digit;
      Wan = 0;
    } else if (Action == qaZhao) {
      G4 = (G4 + G3 + G2 + Wan) * 10'000 + Section + Digit;  // anything but one group before 兆 too
      G3 = G2 = Wan = 0;
    } else {
      break;
    }
    Section = Digit = 0;
  }
  Cursor = P;
  TGroups Out;
  Out.G[4] = G4, Out.G[3] = G3, Out.G[2] = G2, Out.G[1] = Wan, Out.G[0] = Section + Digit;
  Out.Liang = Liang;
  Out.BareTen = BareTen;
  return Out;
}

/// SuffixOf and the quick pass's action of the three-byte character at
/// Offset of [P, P + Left); 0 and qaStop past the end.
inline unsigned SuffixAt(const unsigned char* P, std::size_t Left, std::size_t Offset) {
  static constexpr unsigned char kNoChar[3] = {};
  return SuffixOf(Left >= Offset + 3 ? P + Offset : kNoChar);
}
inline unsigned ActionAt(const unsigned char* P, std::size_t Left, std::size_t Offset) {
  return kQuickActionBySuffix[SuffixAt(P, Left, Offset)];
}

/// 零 … 玖 as 0 … 9 and 两 as 2; every other character as 0.
inline unsigned DigitOf(unsigned Action) {
  return Action - qaDigit <= 9 ? Action - qaDigit : Action == qaLiang ? 2 : 0;
}

/// True when the character at P is Char (its three UTF-8 bytes).
inline bool At(const unsigned char* P, const unsigned char* End, std::string_view Char) {
  return End - P >= 3 && P[0] == static_cast<unsigned char>(Char[0]) && P[1] == static_cast<unsigned char>(Char[1]) &&
         P[2] == static_cast<unsigned char>(Char[2]);
}

/// True when [P, End) is the Length bytes of Spelled.
inline bool SpelledAs(const unsigned char* P, const unsigned char* End, const char* Spelled, std::size_t Length) {
  return Length != 0 && static_cast<std::size_t>(End - P) == Length && std::memcmp(P, Spelled, Length) == 0;
}

}  // namespace

namespace {

/// QuickNumber with Options as ScanGroups takes them: without, for the
/// spellings with neither 两 nor ShortTens alone, in fewer steps.
template <bool Options>
std::optional<std::int64_t> QuickNumberOf(std::string_view Text) {
  const auto* Begin = reinterpret_cast<const unsigned char*>(Text.data());
  const auto* const End = Begin + Text.size();
  const bool Negative = At(Begin, End, "负");
  const unsigned char* const Start = Begin + (Negative ? 3 : 0);
  const unsigned char* P = Start;
  const TGroups Groups = ScanGroups<Options>(P, End);
  // Beyond the limit the groups' value would wrap (肆仟兆 is 4×10^19): never taken here.
  if (P != End || !Groups.Small() || Groups.G[4] > cnrules::kNumberLimit / cnrules::kZhao) return std::nullopt;
  const std::uint64_t M = Groups.Value();
  if (M > cnrules::kNumberLimit || (Negative && M == 0)) return std::nullopt;  // 负零 is never written
  // A 兆 alone: the full way reads it with its caution.
  if (cnrules::ZhaoWithoutWanYi(M)) return std::nullopt;
  char Spelled[TCnDigits::CnMaxUtf8Bytes];
  const std::size_t Length =
      TCnDigits::NumberToCnUpperTo(Spelled, Groups.Liang, Groups.BareTen, static_cast<std::int64_t>(M));
  if (!SpelledAs(Start, End, Spelled, Length)) return std::nullopt;
  return Negative ? static_cast<std::int64_t>(0 - M) : static_cast<std::int64_t>(M);
}

}  // namespace

std::optional<std::int64_t> QuickNumber(std::string_view Text) {
  // Most numbers are written with neither option; the others fail the first
  // pass (两 stops it, a 拾 with no digit is missing its 10) and take the second.
  if (const auto Value = QuickNumberOf<false>(Text)) return Value;
  return QuickNumberOf<true>(Text);
}

std::optional<Currency> QuickAmount(std::string_view Text) {
  if (Text.substr(0, 9) == "人民币") Text.remove_prefix(9);
  const auto* Begin = reinterpret_cast<const unsigned char*>(Text.data());
  const auto* const End = Begin + Text.size();
  const bool Negative = At(Begin, End, "负");
  const unsigned char* const Start = Begin + (Negative ? 3 : 0);
  const unsigned char* P = Start;
  // If there are any; an amount is never written with 两 or a 拾 with no digit.
  const TGroups YuanGroups = ScanGroups<false>(P, End);
  // No amount reaches 兆: such yuan are never multiplied out.
  if (YuanGroups.Liang || YuanGroups.BareTen || YuanGroups.G[4] != 0 || End - P < 3) return std::nullopt;
  const std::uint64_t Yuan = YuanGroups.Value();
  const bool HasYuan = At(P, End, "元");
  if (HasYuan) {
    if (Yuan > cnrules::kGreatestYuan) return std::nullopt;
    P += 3;
  } else {
    // No yuan: what was read is the jiao or fen digit, read again below.
    P = Start;
  }
  // [零] then X角整, X角Y分, Y分 or 整, taken at face value with no jump on
  // which of them it is.
  const std::size_t Left = static_cast<std::size_t>(End - P);
  const std::size_t Zero = At(P, End, "零") ? 3 : 0;
  const auto DigitAt = [P, Left](std::size_t Offset) { return DigitOf(ActionAt(P, Left, Offset)); };
  const auto MarkAt = [P, Left](std::size_t Offset, char16_t Mark) {
    return SuffixAt(P, Left, Offset) == SuffixOf(Mark);
  };
  const unsigned Fraction = (MarkAt(Zero + 3, u'角')   ? 10
                             : MarkAt(Zero + 3, u'分') ? 1
                                                       : 0) *
                                DigitAt(Zero) +
                            MarkAt(Zero + 9, u'分') * DigitAt(Zero + 6);
  const std::uint64_t Fen = (HasYuan ? Yuan * 100 : 0) + Fraction;
  if (Fen > cnrules::kGreatestFen || (Negative && Fen == 0)) return std::nullopt;
  // The text as written: the converter's spelling of the amount, sign aside.
  const std::uint64_t Scaled = Fen * 100;
  char Spelled[TCnDigits::CnMaxUtf8Bytes];
  const std::size_t Length =
      TCnDigits::CurrencyToCnUpperTo(Spelled, Currency::FromScaled(static_cast<std::int64_t>(Scaled)));
  if (!SpelledAs(Start, End, Spelled, Length)) return std::nullopt;
  return Currency::FromScaled(Negative ? static_cast<std::int64_t>(0 - Scaled) : static_cast<std::int64_t>(Scaled));
}

namespace {

/// The UTF-8 bytes of the characters the quick passes of dates and times compare.
constexpr std::string_view kUtf8Digits = "零壹贰叁肆伍陆柒捌玖";  // three bytes each

/// The converter's spelling of a number below 100, without 两.
struct TSmallSpelling {
  char Bytes[16] = {};
  std::size_t Length = 0;
};

/// The spellings of 0 … 99, with or without ShortTens, made on first use.
const std::array<TSmallSpelling, 100>& SmallSpellings(bool ShortTens) {
  static const auto Make = [](bool Short) {
    std::array<TSmallSpelling, 100> Out{};
    for (std::size_t N = 0; N < Out.size(); ++N)
      Out[N].Length = TCnDigits::NumberToCnUpperTo(Out[N].Bytes, false, Short, static_cast<std::int64_t>(N));
    return Out;
  };
  static const std::array<TSmallSpelling, 100> Plain = Make(false), Short = Make(true);
  return ShortTens ? Short : Plain;
}

/// A little-endian word of the eight bytes at P.
inline std::uint64_t Word(const unsigned char* P) {
  std::uint64_t W;
  std::memcpy(&W, P, 8);
  if constexpr (std::endian::native == std::endian::big) W = __builtin_bswap64(W);
  return W;
}

/// The three bytes of C as a little-endian number.
constexpr std::uint32_t Utf8Of(char16_t C) {
  return (0xE0u | C >> 12) | (0x80u | (C >> 6 & 0x3Fu)) << 8 | (0x80u | (C & 0x3Fu)) << 16;
}

/// Masks of the first 3 × Chars bytes of three words, by Chars.
constexpr auto kSpellingMasks = [] {
  std::array<std::array<std::uint64_t, 3>, 8> Out{};
  for (std::size_t Chars = 0; Chars < Out.size(); ++Chars)
    for (std::size_t K = 0; K < 3; ++K) {
      const std::size_t Bytes = 3 * Chars > 8 * K ? std::min<std::size_t>(3 * Chars - 8 * K, 8) : 0;
      Out[Chars][K] = Bytes == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * Bytes)) - 1;
    }
  return Out;
}();

/// A year spelled as a whole number at P (up to 两仟, with 两), exactly as the
/// converter spells it, then 年; false for anything else. Moves P past the 年.
bool QuickYear(const unsigned char*& P, const unsigned char* End, std::uint64_t& Value) {
  const unsigned char* const From = P;
  const TGroups Groups = ScanGroups(P, End);
  Value = Groups.G[0];
  if (P == From || !At(P, End, "年") || (Groups.G[1] | Groups.G[2] | Groups.G[3] | Groups.G[4]) != 0 || Value > 9999)
    return false;
  const auto Given = static_cast<std::size_t>(P - From);
  if (Value != 0 && End - From >= 24) {
    // One group: held to the speller's own spelling of it, three words at a
    // time, with 两 in place of the 贰 of 2000 … 2999.
    const cndigits_internal::TGroupSpelling Spelling = cndigits_internal::GroupSpelling(static_cast<unsigned>(Value));
    const auto* const Bytes = reinterpret_cast<const unsigned char*>(Spelling.Bytes);
    if (Spelling.Length != Given) return false;  // so at most seven characters (a year may be longer at face value)
    const std::uint64_t Liang = Value - 2000 < 1000 ? 0xFF'FFFFu : 0;
    const auto& Mask = kSpellingMasks[Given / 3];
    const std::uint64_t First = (Word(Bytes) & ~Liang) | (Utf8Of(u'两') & Liang);
    if ((((Word(From) ^ First) & Mask[0]) | ((Word(From + 8) ^ Word(Bytes + 8)) & Mask[1]) |
         ((Word(From + 16) ^ Word(Bytes + 16)) & Mask[2])) != 0)
      return false;
  } else {
    char Spelled[TCnDigits::CnMaxUtf8Bytes];
    const std::size_t Length = TCnDigits::NumberToCnUpperTo(Spelled, true, false, static_cast<std::int64_t>(Value));
    if (Length != Given || std::memcmp(Spelled, From, Length) != 0) return false;
  }
  P += 3;
  return true;
}

/// A part below 100 of a date or a time (a month, a day, an hour, a minute, a
/// second) at P, exactly as the converter spells it, then the character Mark;
/// false for anything else. Moves P past the mark. Such a part is one to
/// three numerals (伍, 拾伍 or 壹拾伍, 贰拾伍): its value comes from the first
/// three characters with no jump on which they are, and the converter's
/// spelling of it then holds the text to the last byte.
bool QuickSmallPart(const unsigned char*& P, const unsigned char* End, bool ShortTens, std::string_view Mark,
                    std::uint64_t& Value) {
  const std::size_t Left = static_cast<std::size_t>(End - P);
  unsigned Code[3];
  for (std::size_t K = 0; K < 3; ++K) Code[K] = ActionAt(P, Left, 3 * K);
  const std::size_t Numerals = Code[0] == qaStop ? 0 : Code[1] == qaStop ? 1 : Code[2] == qaStop ? 2 : 3;
  Value = Code[0] == qaTen   ? 10 + DigitOf(Code[1])
          : Code[1] == qaTen ? 10 * DigitOf(Code[0]) + DigitOf(Code[2])
                             : DigitOf(Code[0]);
  const TSmallSpelling& Small = SmallSpellings(ShortTens)[Value];
  const std::size_t Given = 3 * Numerals;
  if (Numerals == 0 || Small.Length != Given || std::memcmp(Small.Bytes, P, Given) != 0 || !At(P + Given, End, Mark))
    return false;
  P += Given + Mark.size();
  return true;
}

/// True when P begins with the bank style's 零 before a month or day: 零, then no mark.
bool QuickBankZero(const unsigned char* P, const unsigned char* End) {
  return At(P, End, "零") && !At(P + 3, End, "月") && !At(P + 3, End, "日");
}

}  // namespace

std::optional<TCnDate> QuickDate(std::string_view Text) {
  const auto* P = reinterpret_cast<const unsigned char*>(Text.data());
  const auto* const End = P + Text.size();
  // The year digit by digit (贰零壹贰: no unit, no leading 零) or as the
  // converter spells a whole year, with 两.
  std::uint64_t Year = 0;
  const unsigned char* Q = P;
  int Digits = 0;
  for (; Digits < 5 && End - Q >= 3; Q += 3, ++Digits) {
    const unsigned Action = kQuickActionBySuffix[SuffixOf(Q)];  // the bytes are then compared
    if (Action - qaDigit > 9 || std::memcmp(Q, kUtf8Digits.data() + 3 * (Action - qaDigit), 3) != 0) break;
    Year = Year * 10 + (Action - qaDigit);
  }
  if (Digits >= 2 && At(Q, End, "年")) {
    if (Digits > 4 || At(P, End, "零")) return std::nullopt;
    P = Q + 3;
  } else if (!QuickYear(P, End, Year)) {
    return std::nullopt;
  }
  const bool MonthMarked = QuickBankZero(P, End);
  if (MonthMarked) P += 3;
  std::uint64_t Month = 0, Day = 0;
  if (!QuickSmallPart(P, End, false, "月", Month)) return std::nullopt;
  const bool DayMarked = QuickBankZero(P, End);
  if (DayMarked) P += 3;
  if (!QuickSmallPart(P, End, false, "日", Day) || P != End) return std::nullopt;
  // Only real dates, with the bank style's 零 as the full reading takes it.
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1) return std::nullopt;
  const int Y = static_cast<int>(Year), M = static_cast<int>(Month), D = static_cast<int>(Day);
  const bool MonthMarks = cnrules::BankMarksMonth(static_cast<unsigned>(M));
  const bool DayMarks = cnrules::BankMarksDay(static_cast<unsigned>(D));
  if ((MonthMarked && !MonthMarks) || (DayMarked && !DayMarks) ||
      (MonthMarks && DayMarks && MonthMarked != DayMarked) || D > cnrules::DaysInMonth(Y, M))
    return std::nullopt;
  return TCnDate{Y, M, D};
}

std::optional<TCnTimeOfDay> QuickTime(std::string_view Text) {
  const auto* P = reinterpret_cast<const unsigned char*>(Text.data());
  const auto* const End = P + Text.size();
  std::uint64_t Hour = 0, Minute = 0, Second = 0;
  if (!QuickSmallPart(P, End, true, "时", Hour) || !QuickSmallPart(P, End, true, "分", Minute)) return std::nullopt;
  const bool WithSeconds = P != End;
  if (WithSeconds && (!QuickSmallPart(P, End, true, "秒", Second) || P != End)) return std::nullopt;
  if (Hour > 23 || Minute > 59 || Second > 59) return std::nullopt;
  return TCnTimeOfDay{static_cast<int>(Hour), static_cast<int>(Minute), static_cast<int>(Second), WithSeconds};
}

}  // namespace cnreader_internal
