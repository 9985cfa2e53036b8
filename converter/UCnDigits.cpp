#include "UCnDigits.h"

#include "TextEncoding.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <iterator>
#include <optional>

namespace {

// --- Characters and group spellings --------------------------------------

/// True when every character of Table takes three bytes in UTF-8: it lies in
/// U+0800..U+FFFF and is not a surrogate.
constexpr bool TakesThreeUtf8Bytes(std::u16string_view Table) {
  for (const char16_t C : Table)
    if (C < 0x800 || (C >= 0xD800 && C <= 0xDFFF)) return false;
  return true;
}
// So a text composed in UTF-8 has three bytes for each character, and 两 can
// take the place of 贰 byte for byte.
static_assert(TakesThreeUtf8Bytes(CnDigitChars) && TakesThreeUtf8Bytes(CnUnitChars) &&
              TakesThreeUtf8Bytes(CnMoneyChars) && TakesThreeUtf8Bytes(CnDateTimeChars));

/// Byte K (0, 1 or 2) of the three-byte UTF-8 form of C.
constexpr std::size_t Utf8Byte(char16_t C, std::size_t K) {
  const std::size_t U = C;
  return K == 0 ? 0xE0u | (U >> 12) : 0x80u | ((U >> (6 * (2 - K))) & 0x3Fu);
}

/// A character of the tables in both forms: UTF-16, and UTF-8 padded to four
/// bytes so that it is appended with one fixed-size copy.
struct TCnChar {
  char16_t Wide;
  char Utf8[4];
};

template <std::size_t N>
struct TCnChars {
  TCnChar Chars[N];
  constexpr const TCnChar& operator[](std::size_t I) const { return Chars[I]; }
};

template <std::size_t N>
constexpr TCnChars<N> InBothForms(std::u16string_view Table) {
  TCnChars<N> Out{};
  for (std::size_t I = 0; I < N; ++I) {
    Out.Chars[I].Wide = Table[I];
    for (std::size_t K = 0; K < 3; ++K) Out.Chars[I].Utf8[K] = static_cast<char>(Utf8Byte(Table[I], K));
  }
  return Out;
}

// The four tables in both forms, indexed as the tables are.
constexpr auto kDigitChars = InBothForms<CnDigitChars.size()>(CnDigitChars);
constexpr auto kUnitChars = InBothForms<CnUnitChars.size()>(CnUnitChars);
constexpr auto kMoneyChars = InBothForms<CnMoneyChars.size()>(CnMoneyChars);
constexpr auto kDateTimeChars = InBothForms<CnDateTimeChars.size()>(CnDateTimeChars);

constexpr std::uint64_t kNumberLimit = 8'000'000'000'000'000'000ULL;

/// The spelling of one group of four places (thousands down to ones) standing
/// on its own: its digits with 拾佰仟 and the 零 between them, but neither a
/// 零 before it nor its group unit. 0 spells as nothing; 1010 as 壹仟零壹拾,
/// or 壹仟零拾 with ShortTens, whose silent 1 depends only on the hundreds
/// digit of the same group.
struct TCnGroup {
  char16_t Chars[8];  // at most 7 (壹仟壹佰壹拾壹), padded for a fixed-size copy
  std::uint8_t Length;
};

constexpr TCnGroup SpellGroup(int Value, bool ShortTens) {
  TCnGroup Out{};
  const int Digits[4] = {Value / 1000, Value / 100 % 10, Value / 10 % 10, Value % 10};
  bool Written = false;
  int Above = 0;
  for (int I = 0; I < 4; ++I) {
    const int Place = 3 - I;  // 3 thousands, 2 hundreds, 1 tens, 0 ones
    const int C = Digits[I];
    if (C != 0) {
      if (Written && Above == 0 && Place != 3) Out.Chars[Out.Length++] = CnDigitChars[0];
      Written = true;
      if (!(ShortTens && Place == 1 && C == 1 && Above == 0))
        Out.Chars[Out.Length++] = CnDigitChars[static_cast<std::size_t>(C)];
      if (Place > 0) Out.Chars[Out.Length++] = CnUnitChars[static_cast<std::size_t>(Place)];
    }
    Above = C;
  }
  return Out;
}

/// A group spelling in UTF-8, in three words so that it is appended with one
/// fixed-size copy: bytes 0..20 hold at most 7 characters of three bytes (the
/// rest zeros), byte 23 the length in bytes. Words rather than bytes keep its
/// derivation cheap for the compiler.
struct TCnGroupUtf8 {
  std::uint64_t Words[3];
};

static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);

constexpr std::size_t kGroupLengthByte = 23;

/// Byte K of a TCnGroupUtf8, wherever the machine keeps it in its word.
constexpr std::uint64_t GroupByte(const TCnGroupUtf8& Group, std::size_t K) {
  const std::size_t Shift = 8 * (std::endian::native == std::endian::little ? K % 8 : 7 - K % 8);
  return (Group.Words[K / 8] >> Shift) & 0xFF;
}

/// Group in UTF-8: its characters' bytes laid out in order from the first
/// byte of the first word.
constexpr TCnGroupUtf8 InUtf8(const TCnGroup& Group) {
  std::uint64_t Bits[3] = {};  // the bytes in order, least significant first
  for (std::size_t I = 0; I < Group.Length; ++I) {
    const std::uint64_t C = Group.Chars[I];
    const std::uint64_t Three = (0xE0 | C >> 12) | (0x80 | (C >> 6 & 0x3F)) << 8 | (0x80 | (C & 0x3F)) << 16;
    const std::size_t Bit = 24 * I;
    Bits[Bit / 64] |= Three << (Bit % 64);
    if (Bit % 64 > 40) Bits[Bit / 64 + 1] |= Three >> (64 - Bit % 64);
  }
  Bits[2] |= static_cast<std::uint64_t>(3 * Group.Length) << (8 * (kGroupLengthByte % 8));
  TCnGroupUtf8 Out{};
  for (std::size_t W = 0; W < 3; ++W) {
    if constexpr (std::endian::native == std::endian::little) {
      Out.Words[W] = Bits[W];
    } else {
      for (std::size_t K = 0; K < 8; ++K) Out.Words[W] |= (Bits[W] >> (8 * K) & 0xFF) << (8 * (7 - K));
    }
  }
  return Out;
}

/// The group spellings, fixed at build time. ShortTens changes a group only
/// where it silences a 1 in the tens place after a 0 hundreds digit (X01Y:
/// 拾 for 壹拾), so those hundred groups are kept apart and the rest serve both.
struct TCnGroupTables {
  TCnGroup Wide[10000];         // [value of the group], without ShortTens
  TCnGroupUtf8 Utf8[10000];     // the same spellings in UTF-8
  TCnGroup ShortWide[100];      // with ShortTens, the groups X01Y at X * 10 + Y
  TCnGroupUtf8 ShortUtf8[100];  // the same spellings in UTF-8
};

/// Where the group Value is found: Index in the ShortTens part when Short.
struct TCnGroupIndex {
  bool Short;
  std::size_t Index;
};

constexpr TCnGroupIndex GroupIndex(bool ShortTens, int Value) {
  const auto V = static_cast<unsigned>(Value);
  if (ShortTens) {
    const unsigned Low = V % 1000;  // X01Y: Low is 10..19
    if (Low - 10 < 10) return {true, (V - Low) / 100 + (Low - 10)};
  }
  return {false, V};
}

/// Every group spelling, and its UTF-8 form encoded from it, so the two can
/// never disagree.
constexpr TCnGroupTables MakeGroupTables() {
  TCnGroupTables Tables{};
  for (int V = 0; V < 10000; ++V) {
    const TCnGroup Group = SpellGroup(V, false);
    Tables.Wide[V] = Group;
    Tables.Utf8[V] = InUtf8(Group);
  }
  for (int X = 0; X < 10; ++X) {
    for (int Y = 0; Y < 10; ++Y) {
      const TCnGroup Group = SpellGroup(X * 1000 + 10 + Y, true);
      Tables.ShortWide[X * 10 + Y] = Group;
      Tables.ShortUtf8[X * 10 + Y] = InUtf8(Group);
    }
  }
  return Tables;
}

constexpr TCnGroupTables kGroupTables = MakeGroupTables();

// Groups on either side of the line (the tests try every group with every option).
static_assert(GroupIndex(true, 1010).Short && GroupIndex(true, 17).Short && !GroupIndex(true, 110).Short &&
              !GroupIndex(true, 1000).Short && !GroupIndex(false, 10).Short);

// --- Texts under construction --------------------------------------------

// A spelled text is composed on the stack, in UTF-16 (TCnText16, for a narrow
// encoding other than UTF-8) or straight in UTF-8 (TCnText8). Both take the
// same appends, so every spelling rule below is written once for both. The
// longest spelling (a 19-digit number with its units and zero words, or a
// date) stays far below the capacity; an append beyond it is dropped.

class TCnText16 {
 public:
  static constexpr std::size_t kCapacity = 96;
  void Append(const TCnChar& C) {
    if (Length < kCapacity) Chars[Length++] = C.Wide;
  }
  /// The spelling of the group Value (1..9999), from the group table.
  template <bool ShortTens>
  void AppendGroup(int Value) {
    const TCnGroupIndex At = GroupIndex(ShortTens, Value);
    const TCnGroup& Group = At.Short ? kGroupTables.ShortWide[At.Index] : kGroupTables.Wide[At.Index];
    if (Length + std::size(Group.Chars) > kCapacity) return;
    std::copy_n(Group.Chars, std::size(Group.Chars), Chars + Length);  // a fixed-size copy; only Length count
    Length += Group.Length;
  }
  /// Puts C in place of the character that begins at At, a Size() taken before it was appended.
  void Replace(std::size_t At, const TCnChar& C) { Chars[At] = C.Wide; }
  std::size_t Size() const { return Length; }
  std::u16string_view View() const { return {Chars, Length}; }

 private:
  char16_t Chars[kCapacity];
  std::size_t Length = 0;
};

class TCnText8 {
 public:
  static constexpr std::size_t kCapacity = 3 * TCnText16::kCapacity;
  /// The text is written into Buffer, which holds Capacity bytes; an append
  /// that would write past them is dropped, and the text is then cut.
  explicit TCnText8(char* Buffer, std::size_t Capacity = kCapacity) : Bytes(Buffer), Room(Capacity) {}
  void Append(const TCnChar& C) {
    if (Length + sizeof C.Utf8 > Room) {
      Cut = true;
      return;
    }
    std::memcpy(Bytes + Length, C.Utf8, sizeof C.Utf8);  // the pad byte is overwritten next or not counted
    Length += 3;
  }
  template <bool ShortTens>
  void AppendGroup(int Value) {
    const TCnGroupIndex At = GroupIndex(ShortTens, Value);
    const TCnGroupUtf8& Group = At.Short ? kGroupTables.ShortUtf8[At.Index] : kGroupTables.Utf8[At.Index];
    if (Length + sizeof Group.Words > Room) {
      Cut = true;
      return;
    }
    // A fixed-size copy (only its length counts), through words of our own:
    // a copy straight out of the table costs the compiler dearly.
    const std::uint64_t Words[3] = {Group.Words[0], Group.Words[1], Group.Words[2]};
    std::memcpy(Bytes + Length, Words, sizeof Words);
    Length += GroupByte(Group, kGroupLengthByte);
  }
  void Replace(std::size_t At, const TCnChar& C) { std::memcpy(Bytes + At, C.Utf8, 3); }
  std::size_t Size() const { return Length; }
  /// False when an append was dropped.
  bool Whole() const { return !Cut; }
  std::string String() const { return std::string(Bytes, Length); }

 private:
  char* Bytes;
  std::size_t Room;
  std::size_t Length = 0;
  bool Cut = false;
};

// The longest text (a number of 38 characters, 负柒佰玖拾玖兆玖仟玖佰玖拾玖万…)
// and the slack of a group's fixed-size copy fit the size the buffer forms promise.
static_assert(38 * 3 + sizeof(TCnGroupUtf8) <= TCnDigits::CnMaxUtf8Bytes);

/// Compose(Text) composes a spelling into Text and says whether there was one.
/// The narrow text of the calling thread's locale: composed straight in UTF-8
/// under a UTF-8 locale, otherwise in UTF-16 and converted; the locale is
/// looked up once. Empty text when there is no spelling.
template <class TCompose>
std::string SpellNarrow(TCompose&& Compose) {
  const TNarrowEncoding Encoding = ThreadNarrowEncoding();
  if (Encoding.Utf8) {
    char Buffer[TCnText8::kCapacity];
    TCnText8 Text(Buffer);
    return Compose(Text) && Text.Whole() ? Text.String() : std::string();
  }
  TCnText16 Text;
  return Compose(Text) ? WideToNarrow(Text.View(), Encoding) : std::string();
}

template <class TCompose>
std::string SpellUtf8(TCompose&& Compose) {
  char Buffer[TCnText8::kCapacity];
  TCnText8 Text(Buffer);
  return Compose(Text) && Text.Whole() ? Text.String() : std::string();
}

/// The UTF-8 spelling written into Out: its length, or 0. A buffer that holds
/// the longest text with its slack is written directly; into a smaller one the
/// text is copied, when it fits.
template <class TCompose>
std::size_t SpellUtf8To(std::span<char> Out, TCompose&& Compose) {
  if (Out.size() >= TCnDigits::CnMaxUtf8Bytes) {
    TCnText8 Text(Out.data(), Out.size());
    return Compose(Text) && Text.Whole() ? Text.Size() : 0;
  }
  char Buffer[TCnText8::kCapacity];
  TCnText8 Text(Buffer);
  if (!Compose(Text) || !Text.Whole() || Text.Size() > Out.size()) return 0;
  std::memcpy(Out.data(), Buffer, Text.Size());  // a spelling is never empty
  return Text.Size();
}

// --- Whole numbers -------------------------------------------------------

// The composing functions are inlined into each operation, where the text
// under construction is a local object: the compiler then keeps its length in
// a register instead of reloading it after every byte written. (GCC and
// Clang, the compilers of every build, both know the attribute.)

/// AppendNumber's spelling of the magnitude M (at most the limit), led by 负 when Negative.
///
/// The number is written group by group, from 兆 down to the ones: each
/// non-zero group is its own spelling followed by its group unit (万, 亿, 万,
/// 兆; the ones group has none). Between groups a single 零 stands wherever
/// zeros separate two digits, that is, before a group below 1000 once anything
/// has been written, since its first digit then follows a zero and does not
/// stand in a thousands place. A zero 亿 group still writes 亿 when the 万亿
/// group above it is not zero (壹万亿); a zero 万 or 兆 group writes nothing.
/// Guarded: a 零 also before a group whose thousands digit follows a zero
/// place (壹拾万零柒仟), the 零 the cheque rules leave to the writer.
template <bool ShortTens, bool Guarded = false, class TText>
[[gnu::always_inline]] inline void AppendMagnitude(TText& Out, bool UseLiang, bool Negative, std::uint64_t M) {
  if (Negative) Out.Append(kDigitChars[11]);  // 负
  if (M == 0) {
    Out.Append(kDigitChars[0]);
    return;
  }
  const std::size_t First = Out.Size();  // where the first digit goes
  if (M < 10000) {
    // One group (dates, times and most amounts): its spelling is the number's,
    // and 两 replaces the 贰 of the thousands place of 2000..2999 only.
    Out.template AppendGroup<ShortTens>(static_cast<int>(M));
    if (UseLiang && M / 1000 == 2) Out.Replace(First, kDigitChars[10]);
    return;
  }

  // Groups[k] holds places 4k+3 .. 4k; M < 10^19 leaves at most five groups.
  int Groups[5];
  int Top = -1;
  for (std::uint64_t Rest = M; Rest != 0; Rest /= 10000) Groups[++Top] = static_cast<int>(Rest % 10000);

  static constexpr TCnChar kGroupUnit[5] = {{}, kUnitChars[4], kUnitChars[8], kUnitChars[12], kUnitChars[16]};
  for (int K = Top; K >= 0; --K) {
    const int G = Groups[K];
    if (G == 0) {
      if (K == 2 && Top >= 3 && Groups[3] != 0) Out.Append(kGroupUnit[2]);  // 亿 after a 万亿 group
      continue;
    }
    if (K < Top && (G < 1000 || (Guarded && Groups[K + 1] % 10 == 0))) Out.Append(kDigitChars[0]);
    Out.template AppendGroup<ShortTens>(G);
    if (K > 0) Out.Append(kGroupUnit[K]);
  }
}

/// Appends the spelling of Value; false (and nothing appended) beyond the limit.
template <class TText>
bool AppendNumber(TText& Text, bool UseLiang, bool ShortTens, std::int64_t Value) {
  // The magnitude in unsigned arithmetic, so that the least int64 does not overflow.
  const std::uint64_t M = Value < 0 ? 0 - static_cast<std::uint64_t>(Value) : static_cast<std::uint64_t>(Value);
  if (M > kNumberLimit) return false;
  // Composed in a local copy of the text, which the compiler keeps in
  // registers (the bytes written cannot touch it), and handed back at the end.
  TText Out = Text;
  if (ShortTens) {
    AppendMagnitude<true>(Out, UseLiang, Value < 0, M);
  } else {
    AppendMagnitude<false>(Out, UseLiang, Value < 0, M);
  }
  Text = Out;
  return true;
}

/// Appends the spelling of Value, 0..9999, as AppendNumber does without 两:
/// the one group that such a number is (months, days, hours, minutes, seconds).
template <class TText>
[[gnu::always_inline]] inline void AppendSmallNumber(TText& Out, bool ShortTens, unsigned Value) {
  if (Value == 0) {
    Out.Append(kDigitChars[0]);
  } else {
    if (ShortTens) {
      Out.template AppendGroup<true>(static_cast<int>(Value));
    } else {
      Out.template AppendGroup<false>(static_cast<int>(Value));
    }
  }
}

/// Hands Sink one numeral per byte of Text; false as soon as a byte is neither a digit nor '.'.
template <class TSink>
bool SpellDigits(std::string_view Text, TSink&& Sink) {
  for (const char Byte : Text) {
    if (Byte >= '0' && Byte <= '9') {
      Sink(kDigitChars[static_cast<std::size_t>(Byte - '0')]);
    } else if (Byte == '.') {
      Sink(kUnitChars[0]);  // 点
    } else {
      return false;
    }
  }
  return true;
}

// --- Dates ---------------------------------------------------------------

constexpr std::int64_t kMSecsPerDay = 86'400'000;
constexpr std::int64_t kFirstDay = -693'593;    // 0001-01-01
constexpr std::int64_t kLastDay = 2'958'465;    // 9999-12-31
constexpr std::int64_t kUnixEpochDay = 25'569;  // 1970-01-01

/// Value as a whole count of milliseconds, rounded to the nearest. Values that
/// are not finite have none. Values far outside 0001..9999 are first pulled in
/// to a bound that is still outside it, so the conversion to an integer is
/// always defined and the result still lies on the same side of the range.
std::optional<std::int64_t> ToMilliseconds(TDateTime Value) {
  if (!std::isfinite(Value)) return std::nullopt;
  constexpr double kBound = 1.0e7;  // days, well beyond either end of the range
  Value = std::clamp(Value, -kBound, kBound);
  return std::llround(Value * static_cast<double>(kMSecsPerDay));
}

struct TCnDate {
  std::uint16_t Year = 0, Month = 0, Day = 0;
};

/// The calendar date of Value: its whole days toward zero, in the proleptic
/// Gregorian calendar. Before 0001-01-01 every part is 0; after 9999-12-31,
/// and for NaN or infinity, there is no date.
std::optional<TCnDate> DecodeDate(TDateTime Value) {
  const std::optional<std::int64_t> MSecs = ToMilliseconds(Value);
  if (!MSecs) return std::nullopt;
  const std::int64_t DayNumber = *MSecs / kMSecsPerDay;
  if (DayNumber > kLastDay) return std::nullopt;
  if (DayNumber < kFirstDay) return TCnDate{};

  using namespace std::chrono;
  const year_month_day Ymd{sys_days{days{DayNumber - kUnixEpochDay}}};
  return TCnDate{static_cast<std::uint16_t>(static_cast<int>(Ymd.year())),
                 static_cast<std::uint16_t>(static_cast<unsigned>(Ymd.month())),
                 static_cast<std::uint16_t>(static_cast<unsigned>(Ymd.day()))};
}

template <class TText>
[[gnu::always_inline]] inline void AppendYear(TText& Out, bool DigitByDigitYear, unsigned Year) {
  if (DigitByDigitYear) {
    // One numeral per decimal digit, without leading zeros: 2012 贰零壹贰, 999 玖玖玖, 0 零.
    std::size_t Digits[5];
    std::size_t Count = 0;
    do {
      Digits[Count++] = Year % 10;
      Year /= 10;
    } while (Year != 0);
    while (Count > 0) Out.Append(kDigitChars[Digits[--Count]]);
  } else {
    AppendNumber(Out, true, false, Year);
  }
  Out.Append(kDateTimeChars[0]);  // 年
}

/// Composes the date of Value in Out; false when it has no date.
template <class TText>
[[gnu::always_inline]] inline bool ComposeDate(TText& Out, bool Bank, bool DigitByDigitYear, TDateTime Value) {
  const std::optional<TCnDate> Date = DecodeDate(Value);
  if (!Date) return false;
  AppendYear(Out, DigitByDigitYear, Date->Year);
  // The bank style guards the months and days that could be lengthened by
  // hand: 零 before months 1, 2 and 10, and before days 1-9, 10, 20 and 30.
  if (Bank && (Date->Month <= 2 || Date->Month == 10)) Out.Append(kDigitChars[0]);
  AppendSmallNumber(Out, false, Date->Month);
  Out.Append(kDateTimeChars[1]);  // 月
  if (Bank && (Date->Day < 10 || Date->Day % 10 == 0)) Out.Append(kDigitChars[0]);
  AppendSmallNumber(Out, false, Date->Day);
  Out.Append(kDateTimeChars[2]);  // 日
  return true;
}

// --- Times ---------------------------------------------------------------

struct TCnTime {
  std::uint16_t Hour = 0, Minute = 0, Second = 0;
};

/// The time of day of Value: the milliseconds within their day, taken from the
/// magnitude when negative, so the fraction of a negative value is still a
/// time of day; the millisecond part is dropped. No time outside 0001..9999.
std::optional<TCnTime> DecodeTime(TDateTime Value) {
  const std::optional<std::int64_t> MSecs = ToMilliseconds(Value);
  if (!MSecs) return std::nullopt;
  const std::int64_t DayNumber = *MSecs / kMSecsPerDay;
  if (DayNumber < kFirstDay || DayNumber > kLastDay) return std::nullopt;
  const std::int64_t InDay = (*MSecs < 0 ? -*MSecs : *MSecs) % kMSecsPerDay;
  const std::int64_t Seconds = InDay / 1000;
  return TCnTime{static_cast<std::uint16_t>(Seconds / 3600), static_cast<std::uint16_t>(Seconds / 60 % 60),
                 static_cast<std::uint16_t>(Seconds % 60)};
}

/// Composes the time of day of Value in Out; false when it has none.
template <class TText>
[[gnu::always_inline]] inline bool ComposeTime(TText& Out, bool WithSeconds, TDateTime Value) {
  const std::optional<TCnTime> Time = DecodeTime(Value);
  if (!Time) return false;
  // Each part with ShortTens, so 10 to 19 are 拾 … 拾玖; a part that is 0 is 零, never left out.
  AppendSmallNumber(Out, true, Time->Hour);
  Out.Append(kDateTimeChars[3]);  // 时
  AppendSmallNumber(Out, true, Time->Minute);
  Out.Append(kDateTimeChars[4]);  // 分
  if (WithSeconds) {
    AppendSmallNumber(Out, true, Time->Second);
    Out.Append(kDateTimeChars[5]);  // 秒
  }
  return true;
}

// --- Amounts -------------------------------------------------------------

/// Appends the whole yuan Yuan (at most 922337203685477) as AppendNumber does,
/// with every 零 that may stand before a thousands digit.
template <class TText>
void AppendGuardedYuan(TText& Text, std::uint64_t Yuan) {
  TText Out = Text;  // a local copy, as in AppendNumber
  AppendMagnitude<false, true>(Out, false, false, Yuan);
  Text = Out;
}

/// Composes the amount Value in Out; every amount has a spelling. Guarded:
/// the yuan with every 零 the rules allow (AppendGuardedYuan).
template <bool Guarded = false, class TText>
bool ComposeCurrency(TText& Out, Currency Value) {
  const std::int64_t C = Value.Scaled();
  // The magnitude in unsigned arithmetic, so the least Currency does not overflow.
  const std::uint64_t M = C < 0 ? 0 - static_cast<std::uint64_t>(C) : static_cast<std::uint64_t>(C);
  const std::uint64_t Fen = (M + 50) / 100;                // halves away from zero, on the exact value
  const auto Yuan = static_cast<std::int64_t>(Fen / 100);  // at most 922337203685477
  const auto Jiao = static_cast<std::size_t>(Fen / 10 % 10);
  const auto FenDigit = static_cast<std::size_t>(Fen % 10);

  if (C < 0) Out.Append(kDigitChars[11]);  // 负, also when the amount comes to 0 fen
  // An amount below one yuan begins with its jiao or fen; otherwise the yuan
  // come first, and 零 stands before the jiao when the yuan end in a 0 digit.
  if (Yuan > 0 || (Jiao == 0 && FenDigit == 0)) {
    if constexpr (Guarded) {
      AppendGuardedYuan(Out, static_cast<std::uint64_t>(Yuan));
    } else {
      AppendNumber(Out, false, false, Yuan);
    }
    Out.Append(kMoneyChars[0]);  // 元
    if (Yuan > 0 && Yuan % 10 == 0 && Jiao != 0) Out.Append(kDigitChars[0]);
  }
  if (Jiao != 0) {
    Out.Append(kDigitChars[Jiao]);
    Out.Append(kMoneyChars[1]);  // 角
    if (FenDigit == 0) {
      Out.Append(kMoneyChars[3]);  // 整
    } else {
      Out.Append(kDigitChars[FenDigit]);
      Out.Append(kMoneyChars[2]);  // 分
    }
  } else if (FenDigit != 0) {
    if (Yuan > 0) Out.Append(kDigitChars[0]);
    Out.Append(kDigitChars[FenDigit]);
    Out.Append(kMoneyChars[2]);  // 分
  } else {
    Out.Append(kMoneyChars[3]);  // 整
  }
  return true;
}

}  // namespace

// --- The spelling operations ---------------------------------------------

std::string TCnDigits::NumberToCnUpper(bool UseLiang, bool ShortTens, std::int64_t Value) {
  return SpellNarrow([&](auto& Out) { return AppendNumber(Out, UseLiang, ShortTens, Value); });
}

std::string TCnDigits::DigitsToCnUpper(std::string_view Text) {
  const TNarrowEncoding Encoding = ThreadNarrowEncoding();
  if (Encoding.Utf8) return DigitsToCnUpperUtf8(Text);
  std::u16string Out;  // any length: one numeral per byte
  Out.reserve(Text.size());
  if (!SpellDigits(Text, [&Out](const TCnChar& C) { Out += C.Wide; })) return {};
  return WideToNarrow(Out, Encoding);
}

std::string TCnDigits::DateToCnUpper(bool DigitByDigitYear, TDateTime Value) {
  return SpellNarrow([&](auto& Out) { return ComposeDate(Out, false, DigitByDigitYear, Value); });
}

std::string TCnDigits::DateToCnBank(bool DigitByDigitYear, TDateTime Value) {
  return SpellNarrow([&](auto& Out) { return ComposeDate(Out, true, DigitByDigitYear, Value); });
}

std::string TCnDigits::TimeToCnUpper(bool WithSeconds, TDateTime Value) {
  return SpellNarrow([&](auto& Out) { return ComposeTime(Out, WithSeconds, Value); });
}

std::string TCnDigits::CurrencyToCnUpper(Currency Value) {
  return SpellNarrow([&](auto& Out) { return ComposeCurrency(Out, Value); });
}

std::string TCnDigits::CurrencyToCnUpper(bool Guarded, Currency Value) {
  if (!Guarded) return CurrencyToCnUpper(Value);
  return SpellNarrow([&](auto& Out) { return ComposeCurrency<true>(Out, Value); });
}

std::string TCnDigits::NumberToCnUpperUtf8(bool UseLiang, bool ShortTens, std::int64_t Value) {
  return SpellUtf8([&](auto& Out) { return AppendNumber(Out, UseLiang, ShortTens, Value); });
}

std::string TCnDigits::DigitsToCnUpperUtf8(std::string_view Text) {
  std::string Out(3 * Text.size(), '\0');  // any length: three bytes per numeral
  char* P = Out.data();
  const bool Spelled = SpellDigits(Text, [&P](const TCnChar& C) {
    std::memcpy(P, C.Utf8, 3);
    P += 3;
  });
  if (!Spelled) return {};
  return Out;
}

std::string TCnDigits::DateToCnUpperUtf8(bool DigitByDigitYear, TDateTime Value) {
  return SpellUtf8([&](auto& Out) { return ComposeDate(Out, false, DigitByDigitYear, Value); });
}

std::string TCnDigits::DateToCnBankUtf8(bool DigitByDigitYear, TDateTime Value) {
  return SpellUtf8([&](auto& Out) { return ComposeDate(Out, true, DigitByDigitYear, Value); });
}

std::string TCnDigits::TimeToCnUpperUtf8(bool WithSeconds, TDateTime Value) {
  return SpellUtf8([&](auto& Out) { return ComposeTime(Out, WithSeconds, Value); });
}

std::string TCnDigits::CurrencyToCnUpperUtf8(Currency Value) {
  return SpellUtf8([&](auto& Out) { return ComposeCurrency(Out, Value); });
}

std::string TCnDigits::CurrencyToCnUpperUtf8(bool Guarded, Currency Value) {
  if (!Guarded) return CurrencyToCnUpperUtf8(Value);
  return SpellUtf8([&](auto& Out) { return ComposeCurrency<true>(Out, Value); });
}

std::size_t TCnDigits::NumberToCnUpperTo(std::span<char> Out, bool UseLiang, bool ShortTens, std::int64_t Value) {
  return SpellUtf8To(Out, [&](auto& Text) { return AppendNumber(Text, UseLiang, ShortTens, Value); });
}

std::size_t TCnDigits::CurrencyToCnUpperTo(std::span<char> Out, Currency Value) {
  return SpellUtf8To(Out, [&](auto& Text) { return ComposeCurrency(Text, Value); });
}

std::size_t TCnDigits::CurrencyToCnUpperTo(std::span<char> Out, bool Guarded, Currency Value) {
  if (!Guarded) return CurrencyToCnUpperTo(Out, Value);
  return SpellUtf8To(Out, [&](auto& Text) { return ComposeCurrency<true>(Text, Value); });
}

// --- The component -------------------------------------------------------

TCnDigits::TCnDigits(TComponent* Owner) : TComponent(Owner), FAlias(std::make_unique<TStringList>()) {
  FAlias->SetSorted(true);
  FAlias->SetDuplicates(TDuplicates::dupIgnore);
}

TCnDigits::~TCnDigits() = default;

std::string TCnDigits::ApplyAlias(std::string_view Text) const {
  if (FAlias->Count() == 0) return std::string(Text);
  std::string Out;
  Out.reserve(Text.size() + Text.size() / 2);
  ForEachNarrowChar(Text, [this, &Out](const TNarrowChar& Char) {
    // Looked up by the character in UTF-16, which is its narrow form decoded.
    const int Found = Char.Decoded() ? FAlias->IndexOfName(Char.Wide) : -1;
    if (Found < 0) {
      Out += Char.Bytes;
      return;
    }
    const std::string& Entry = FAlias->Strings(Found);
    Out.append(Entry, Entry.find('=') + 1);
  });
  return Out;
}

TStrings* TCnDigits::Alias() const { return FAlias.get(); }

void TCnDigits::SetAlias(const TStrings* Value) {
  if (Value == nullptr) throw std::invalid_argument("TCnDigits::SetAlias: no list given");
  FAlias->Assign(*Value);
  FAlias->SetSorted(true);
  FAlias->SetDuplicates(TDuplicates::dupIgnore);
}

bool TCnDigits::DefaultAlias() const { return FDefaultAlias; }

void TCnDigits::SetDefaultAlias(bool Value) {
  if (Value) {
    // Every character of the four tables gets an entry: the one it has,
    // rebuilt unchanged (and so not added again), or the placeholder "c=".
    for (const std::u16string_view Table : {CnDigitChars, CnUnitChars, CnMoneyChars, CnDateTimeChars}) {
      for (const char16_t C : Table) {
        const std::string Name = WideToNarrow({&C, 1});
        FAlias->Add(Name + "=" + FAlias->Values(Name));
      }
    }
  } else {
    for (int I = FAlias->Count() - 1; I >= 0; --I) {
      const std::string& Entry = FAlias->Strings(I);
      const bool Blank =
          std::all_of(Entry.begin(), Entry.end(), [](char B) { return static_cast<unsigned char>(B) <= 32; });
      if (Blank || Entry.back() == '=') FAlias->Delete(I);
    }
  }
  FDefaultAlias = Value;
}

Currency TCnDigits::CurrencyValue() const { return FCurrencyValue; }

void TCnDigits::SetCurrencyValue(Currency Value) {
  FCurrencyValue = Value;
  FCnUpperDigits = CurrencyToCnUpper(Value);
}

const std::string& TCnDigits::CnUpperDigits() const { return FCnUpperDigits; }

void TCnDigits::SetCnUpperDigits(const std::string&) {}

std::string_view TCnDigits::ClassName() const { return "TCnDigits"; }

void TCnDigits::WriteProperties(TWriter& Writer) const {
  TComponent::WriteProperties(Writer);
  // CurrencyValue is stored once it has been written (its spelling is then
  // never empty), so a component read back spells its amount exactly when the
  // written one did. DefaultAlias goes before Alias: read back in this order,
  // the list ends up exactly as written; after Alias, a False would strip the
  // entries with empty values that the written list holds.
  if (!FCnUpperDigits.empty()) Writer.WriteCurrency("CurrencyValue", FCurrencyValue);
  Writer.WriteBoolean("DefaultAlias", FDefaultAlias);
  // An empty list is written too after DefaultAlias True, whose placeholders
  // it must clear again when read back.
  Writer.WriteStrings("Alias", *FAlias, FDefaultAlias);
}

bool TCnDigits::ReadProperty(std::string_view Name, TReader& Reader) {
  if (Name == "CurrencyValue") {
    SetCurrencyValue(Reader.ReadCurrency());
  } else if (Name == "DefaultAlias") {
    SetDefaultAlias(Reader.ReadBoolean());
  } else if (Name == "Alias.Strings") {
    TStringList List;
    Reader.ReadStrings(List);
    SetAlias(&List);
  } else {
    return TComponent::ReadProperty(Name, Reader);
  }
  return true;
}
