#pragma once
// Independent checks of spelled texts, for the whole-range tests and the
// fuzzers. Nothing here calls the converter or shares its code:
//
// - SpellByPlaces writes a number the way the rules describe it, walking the
//   twenty places one at a time (the converter works in groups of four);
// - CivilFromDayNumber turns a day number into a Gregorian date by the
//   Fliegel-Van Flandern formula (the converter uses std::chrono);
// - ReadDate, ReadTime and ReadAmount take a text apart the way a reader of a
//   cheque would, recover its parts with cnreader::ReadNumber and refuse any
//   text that is not written in its one correct form (a missing or extra 零,
//   a 壹拾 where 拾 belongs, 两 in a digit-by-digit year...).
// All texts are UTF-8.

#include "CnNumeralReader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cnchecks {

inline std::string ToUtf8(std::u32string_view Text) {
  std::string Out;
  for (const char32_t C : Text) {
    if (C < 0x80) {
      Out += static_cast<char>(C);
    } else if (C < 0x800) {
      Out += static_cast<char>(0xC0 | (C >> 6));
      Out += static_cast<char>(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
      Out += static_cast<char>(0xE0 | (C >> 12));
      Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
      Out += static_cast<char>(0x80 | (C & 0x3F));
    } else {
      Out += static_cast<char>(0xF0 | (C >> 18));
      Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
      Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
      Out += static_cast<char>(0x80 | (C & 0x3F));
    }
  }
  return Out;
}

inline std::uint64_t Magnitude(std::int64_t Value) {
  return Value < 0 ? 0 - static_cast<std::uint64_t>(Value) : static_cast<std::uint64_t>(Value);
}

/// The spelling of Value, place by place from 10^19 down to the ones; nullopt
/// beyond 8×10^18 in magnitude. EveryZero: a 零 after a zero place before a
/// thousands digit too (the guarded amounts' yuan), where it may be left out.
inline std::optional<std::u32string> SpellByPlaces(bool UseLiang, bool ShortTens, std::int64_t Value,
                                                   bool EveryZero = false) {
  static constexpr std::u32string_view kDigit = U"零壹贰叁肆伍陆柒捌玖";
  static constexpr std::u32string_view kUnit = U" 拾佰仟万拾佰仟亿拾佰仟万拾佰仟兆拾佰仟";
  const std::uint64_t M = Magnitude(Value);
  if (M > 8'000'000'000'000'000'000ULL) return std::nullopt;
  int Digit[20];
  std::uint64_t Rest = M;
  for (int& D : Digit) {
    D = static_cast<int>(Rest % 10);
    Rest /= 10;
  }
  std::u32string Out = Value < 0 ? U"负" : U"";
  bool Written = false;
  int Above = -1;  // no place above 10^19: not a zero
  int Last = 0;
  for (int D = 19; D >= 0; --D) {
    const int C = Digit[D];
    if (C != 0) {
      if (Written && Above == 0 && (D % 4 != 3 || EveryZero)) Out += U'零';
      Written = true;
      if (!(ShortTens && D % 4 == 1 && C == 1 && Above == 0)) Out += kDigit[static_cast<std::size_t>(C)];
      if (D > 0) Out += kUnit[static_cast<std::size_t>(D)];
      Last = D;
    } else if (Written && D > 0 && D % 4 == 0) {
      const int Reach = D % 8 == 0 ? 8 : 4;  // 亿 and 兆 look over two groups, 万 over its own
      if (Last - D < Reach) Out += kUnit[static_cast<std::size_t>(D)];
    }
    Above = C;
  }
  if (M == 0) return std::u32string(1, U'零');
  if (UseLiang && M / 1000 == 2) Out[Value < 0 ? 1 : 0] = U'两';
  return Out;
}

inline std::optional<std::string> SpellByPlacesUtf8(bool UseLiang, bool ShortTens, std::int64_t Value,
                                                    bool EveryZero = false) {
  const auto Text = SpellByPlaces(UseLiang, ShortTens, Value, EveryZero);
  if (!Text) return std::nullopt;
  return ToUtf8(*Text);
}

/// Reads a whole number that must be written in its one correct form.
inline std::optional<std::int64_t> ReadExactNumber(std::u32string_view Text, bool UseLiang, bool ShortTens) {
  const auto Value = cnreader::ReadNumber(Text);
  if (!Value) return std::nullopt;
  const auto Canonical = SpellByPlaces(UseLiang, ShortTens, *Value);
  if (!Canonical || *Canonical != Text) return std::nullopt;
  return Value;
}

struct TYmd {
  int Year = 0, Month = 0, Day = 0;
  friend bool operator==(const TYmd&, const TYmd&) = default;
};

/// Day 0 is 1899-12-30 (Julian day 2415019); proleptic Gregorian calendar.
inline TYmd CivilFromDayNumber(std::int64_t DayNumber) {
  std::int64_t L = DayNumber + 2415019 + 68569;
  const std::int64_t N = 4 * L / 146097;
  L -= (146097 * N + 3) / 4;
  const std::int64_t I = 4000 * (L + 1) / 1461001;
  L = L - 1461 * I / 4 + 31;
  const std::int64_t J = 80 * L / 2447;
  const std::int64_t Day = L - 2447 * J / 80;
  L = J / 11;
  const std::int64_t Month = J + 2 - 12 * L;
  const std::int64_t Year = 100 * (N - 49) + I + L;
  return {static_cast<int>(Year), static_cast<int>(Month), static_cast<int>(Day)};
}

/// Splits Text at Mark; false when Mark is missing.
inline bool TakeUntil(std::u32string_view& Text, char32_t Mark, std::u32string_view& Part) {
  const auto At = Text.find(Mark);
  if (At == std::u32string_view::npos) return false;
  Part = Text.substr(0, At);
  Text.remove_prefix(At + 1);
  return true;
}

/// The bank style puts 零 before months 1, 2 and 10 (and 0) ...
inline bool BankMarksMonth(int Month) { return Month <= 2 || Month == 10; }
/// ... and before days 1 to 9 (and 0), 10, 20 and 30.
inline bool BankMarksDay(int Day) { return Day < 10 || Day % 10 == 0; }

/// A month or a day: an exact number, led by 零 exactly where the bank style marks it.
inline std::optional<int> ReadDatePart(std::u32string_view Part, bool Bank, bool (*Marked)(int)) {
  bool Led = false;
  if (Bank && Part.size() > 1 && Part.front() == U'零') {
    Led = true;
    Part.remove_prefix(1);
  }
  const auto Value = ReadExactNumber(Part, false, false);
  if (!Value || *Value < 0 || *Value > 31) return std::nullopt;
  const int N = static_cast<int>(*Value);
  if (Led != (Bank && Marked(N))) return std::nullopt;
  return N;
}

/// Recovers year, month and day from a date text (…年…月…日); nullopt for a
/// text not written in the form that the options ask for.
inline std::optional<TYmd> ReadDate(std::string_view Utf8, bool DigitByDigitYear, bool Bank) {
  const auto Decoded = cnreader::DecodeUtf8(Utf8);
  if (!Decoded) return std::nullopt;
  std::u32string_view Text = *Decoded;
  std::u32string_view YearText, MonthText, DayText;
  if (!TakeUntil(Text, U'年', YearText) || !TakeUntil(Text, U'月', MonthText) || !TakeUntil(Text, U'日', DayText) ||
      !Text.empty() || YearText.empty())
    return std::nullopt;

  TYmd Out;
  if (DigitByDigitYear) {
    // One numeral per decimal digit, no leading 零, never 两.
    if (YearText.size() > 1 && YearText.front() == U'零') return std::nullopt;
    for (const char32_t C : YearText) {
      const int D = cnreader::DigitOf(C);
      if (D < 0 || C == U'两') return std::nullopt;
      Out.Year = Out.Year * 10 + D;
    }
  } else {
    const auto Year = ReadExactNumber(YearText, true, false);
    if (!Year || *Year < 0) return std::nullopt;
    Out.Year = static_cast<int>(*Year);
  }
  const auto Month = ReadDatePart(MonthText, Bank, BankMarksMonth);
  const auto Day = ReadDatePart(DayText, Bank, BankMarksDay);
  if (!Month || !Day) return std::nullopt;
  Out.Month = *Month;
  Out.Day = *Day;
  return Out;
}

struct THms {
  int Hour = 0, Minute = 0, Second = 0;
  friend bool operator==(const THms&, const THms&) = default;
};

/// Recovers hour, minute and (WithSeconds) second from …时…分[…秒]; each part an
/// exact number with short tens (拾, 拾壹 … 拾玖), 零 for zero, nothing before it.
inline std::optional<THms> ReadTime(std::string_view Utf8, bool WithSeconds) {
  const auto Decoded = cnreader::DecodeUtf8(Utf8);
  if (!Decoded) return std::nullopt;
  std::u32string_view Text = *Decoded;
  std::u32string_view H, M, S;
  if (!TakeUntil(Text, U'时', H) || !TakeUntil(Text, U'分', M)) return std::nullopt;
  if (WithSeconds && !TakeUntil(Text, U'秒', S)) return std::nullopt;
  if (!Text.empty()) return std::nullopt;
  const auto Hour = ReadExactNumber(H, false, true);
  const auto Minute = ReadExactNumber(M, false, true);
  const auto Second = WithSeconds ? ReadExactNumber(S, false, true) : std::optional<std::int64_t>(0);
  if (!Hour || !Minute || !Second || *Hour < 0 || *Hour > 23 || *Minute < 0 || *Minute > 59 || *Second < 0 ||
      *Second > 59)
    return std::nullopt;
  return THms{static_cast<int>(*Hour), static_cast<int>(*Minute), static_cast<int>(*Second)};
}

struct TAmount {
  bool Negative = false;
  std::uint64_t Fen = 0;  // the magnitude in fen
  friend bool operator==(const TAmount&, const TAmount&) = default;
};

/// Recovers an amount from its text, to the fen: [负] yuan 元, then the jiao
/// and fen, 整 when no fen follow. Refuses a text that breaks the 零 rules: 零
/// between 元 and the jiao only after whole yuan ending in 0, 零 before the
/// fen only when yuan stand before it and the jiao are 0, never 零元 before
/// jiao or fen, no 整 after fen.
inline std::optional<TAmount> ReadAmount(std::string_view Utf8) {
  const auto Decoded = cnreader::DecodeUtf8(Utf8);
  if (!Decoded) return std::nullopt;
  std::u32string_view Text = *Decoded;
  TAmount Out;
  if (!Text.empty() && Text.front() == U'负') {
    Out.Negative = true;
    Text.remove_prefix(1);
  }
  std::uint64_t Yuan = 0;
  bool HasYuan = false;
  if (Text.find(U'元') != std::u32string_view::npos) {
    std::u32string_view YuanText;
    TakeUntil(Text, U'元', YuanText);
    const auto Value = ReadExactNumber(YuanText, false, false);
    if (!Value || *Value < 0) return std::nullopt;
    Yuan = static_cast<std::uint64_t>(*Value);
    HasYuan = true;
  }
  const auto Zero = [&Text] {
    if (Text.empty() || Text.front() != U'零') return false;
    Text.remove_prefix(1);
    return true;
  };
  const auto Digit = [&Text](char32_t Unit) -> int {
    if (Text.size() < 2 || Text[1] != Unit) return 0;
    const int D = cnreader::DigitOf(Text[0]);
    if (D < 1 || Text[0] == U'两') return -1;
    Text.remove_prefix(2);
    return D;
  };
  const bool ZeroBeforeJiao = Zero();
  const int Jiao = Digit(U'角');
  const bool ZeroBeforeFen = Zero();
  const int Fen = Digit(U'分');
  const bool Whole = !Text.empty() && Text.front() == U'整';
  if (Whole) Text.remove_prefix(1);
  if (!Text.empty() || Jiao < 0 || Fen < 0) return std::nullopt;
  if (Whole != (Fen == 0)) return std::nullopt;  // 整 closes exactly the amounts without fen
  if (!HasYuan && Jiao == 0 && Fen == 0) return std::nullopt;
  if (HasYuan && Yuan == 0 && (Jiao != 0 || Fen != 0)) return std::nullopt;  // never 零元 before jiao or fen
  // One 零 at most, read before the jiao place even when it stands before the
  // fen; it belongs after whole yuan ending in 0 when jiao follow, and after
  // any whole yuan when the jiao are 0 and fen follow.
  if (ZeroBeforeFen) return std::nullopt;
  const bool ZeroBelongs = Jiao != 0 ? Yuan > 0 && Yuan % 10 == 0 : Fen != 0 && Yuan > 0;
  if (ZeroBeforeJiao != ZeroBelongs) return std::nullopt;
  Out.Fen = Yuan * 100 + static_cast<std::uint64_t>(Jiao) * 10 + static_cast<std::uint64_t>(Fen);
  return Out;
}

}  // namespace cnchecks
