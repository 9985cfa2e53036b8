#include "UCnDigits.h"

#include "TextEncoding.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <iterator>
#include <optional>

namespace {

/// A spelled text under construction: UTF-16 characters on the stack. The
/// longest spelling (a 19-digit number with its units and zero words, or a
/// date) stays far below the capacity; an append beyond it is dropped.
class TCnText {
 public:
  static constexpr std::size_t kCapacity = 96;
  void Append(char16_t C) {
    if (Length < std::size(Chars)) Chars[Length++] = C;
  }
  /// Appends Count characters of Source, which must hold at least kChunk.
  static constexpr std::size_t kChunk = 8;
  void AppendChunk(const char16_t* Source, std::size_t Count) {
    if (Length + kChunk > std::size(Chars)) return;
    std::memcpy(Chars + Length, Source, kChunk * sizeof(char16_t));  // a fixed-size copy; only Count count
    Length += Count;
  }
  void Replace(std::size_t Index, char16_t C) { Chars[Index] = C; }
  std::size_t Size() const { return Length; }
  std::u16string_view View() const { return {Chars, Length}; }
  std::string ToNarrow() const { return WideToNarrow(View()); }
  /// The text in UTF-8 at Out, which holds at least 3 * Size() bytes; returns the byte count.
  std::size_t ToUtf8(char* Out) const {
    char* P = Out;
    for (std::size_t I = 0; I < Length; ++I) {
      // Every character of the tables lies in U+0800..U+FFFF, below the surrogates.
      const char16_t C = Chars[I];
      *P++ = static_cast<char>(0xE0 | (C >> 12));
      *P++ = static_cast<char>(0x80 | ((C >> 6) & 0x3F));
      *P++ = static_cast<char>(0x80 | (C & 0x3F));
    }
    return static_cast<std::size_t>(P - Out);
  }
  std::string ToUtf8() const {
    char Buffer[3 * kCapacity];
    return std::string(Buffer, ToUtf8(Buffer));
  }

 private:
  char16_t Chars[kCapacity];
  std::size_t Length = 0;
};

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

struct TCnGroupTable {
  TCnGroup Groups[2][10000];  // [ShortTens][value of the group]
};

constexpr TCnGroupTable MakeGroupTable() {
  TCnGroupTable Table{};
  for (int V = 0; V < 10000; ++V) {
    Table.Groups[0][V] = SpellGroup(V, false);
    Table.Groups[1][V] = SpellGroup(V, true);
  }
  return Table;
}

/// Every group spelling, fixed at build time.
constexpr TCnGroupTable kGroupTable = MakeGroupTable();

/// Appends the spelling of Value; false (and nothing appended) beyond the limit.
///
/// The number is written group by group, from 兆 down to the ones: each
/// non-zero group is its own spelling followed by its group unit (万, 亿, 万,
/// 兆; the ones group has none). Between groups a single 零 stands wherever
/// zeros separate two digits, that is, before a group below 1000 once anything
/// has been written, since its first digit then follows a zero and does not
/// stand in a thousands place. A zero 亿 group still writes 亿 when the 万亿
/// group above it is not zero (壹万亿); a zero 万 or 兆 group writes nothing.
bool AppendNumber(TCnText& Out, bool UseLiang, bool ShortTens, std::int64_t Value) {
  // The magnitude in unsigned arithmetic, so that the least int64 does not overflow.
  const std::uint64_t M = Value < 0 ? 0 - static_cast<std::uint64_t>(Value) : static_cast<std::uint64_t>(Value);
  if (M > kNumberLimit) return false;

  const std::size_t Start = Out.Size();
  if (Value < 0) Out.Append(CnDigitChars[11]);  // 负
  if (M == 0) {
    Out.Append(CnDigitChars[0]);
    return true;
  }

  // Groups[k] holds places 4k+3 .. 4k; M < 10^19 leaves at most five groups.
  int Groups[5];
  int Top = -1;
  for (std::uint64_t Rest = M; Rest != 0; Rest /= 10000) Groups[++Top] = static_cast<int>(Rest % 10000);

  static constexpr char16_t kGroupUnit[5] = {0, CnUnitChars[4], CnUnitChars[8], CnUnitChars[12], CnUnitChars[16]};
  const auto& Spellings = kGroupTable.Groups[ShortTens ? 1 : 0];
  for (int K = Top; K >= 0; --K) {
    const int G = Groups[K];
    if (G == 0) {
      if (K == 2 && Top >= 3 && Groups[3] != 0) Out.Append(kGroupUnit[2]);  // 亿 after a 万亿 group
      continue;
    }
    if (K < Top && G < 1000) Out.Append(CnDigitChars[0]);
    const TCnGroup& Spelled = Spellings[G];
    Out.AppendChunk(Spelled.Chars, Spelled.Length);
    if (K > 0) Out.Append(kGroupUnit[K]);
  }

  // 两 replaces the 贰 of the thousands place of 2000..2999 only.
  if (UseLiang && M / 1000 == 2) Out.Replace(Start + (Value < 0 ? 1 : 0), CnDigitChars[10]);
  return true;
}

/// Hands Sink one numeral per byte of Text; false as soon as a byte is neither a digit nor '.'.
template <class TSink>
bool SpellDigits(std::string_view Text, TSink&& Sink) {
  for (const char Byte : Text) {
    if (Byte >= '0' && Byte <= '9') {
      Sink(CnDigitChars[static_cast<std::size_t>(Byte - '0')]);
    } else if (Byte == '.') {
      Sink(CnUnitChars[0]);  // 点
    } else {
      return false;
    }
  }
  return true;
}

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

void AppendYear(TCnText& Out, bool DigitByDigitYear, std::uint16_t Year) {
  if (DigitByDigitYear) {
    SpellDigits(std::to_string(Year), [&Out](char16_t C) { Out.Append(C); });
  } else {
    AppendNumber(Out, true, false, Year);
  }
  Out.Append(CnDateTimeChars[0]);  // 年
}

/// Composes the date of Value in Out; false when it has no date.
bool ComposeDate(TCnText& Out, bool Bank, bool DigitByDigitYear, TDateTime Value) {
  const std::optional<TCnDate> Date = DecodeDate(Value);
  if (!Date) return false;
  AppendYear(Out, DigitByDigitYear, Date->Year);
  // The bank style guards the months and days that could be lengthened by
  // hand: 零 before months 1, 2 and 10, and before days 1-9, 10, 20 and 30.
  if (Bank && (Date->Month <= 2 || Date->Month == 10)) Out.Append(CnDigitChars[0]);
  AppendNumber(Out, false, false, Date->Month);
  Out.Append(CnDateTimeChars[1]);  // 月
  if (Bank && (Date->Day < 10 || Date->Day % 10 == 0)) Out.Append(CnDigitChars[0]);
  AppendNumber(Out, false, false, Date->Day);
  Out.Append(CnDateTimeChars[2]);  // 日
  return true;
}

}  // namespace

std::string TCnDigits::NumberToCnUpper(bool UseLiang, bool ShortTens, std::int64_t Value) {
  TCnText Out;
  if (!AppendNumber(Out, UseLiang, ShortTens, Value)) return {};
  return Out.ToNarrow();
}

std::string TCnDigits::DigitsToCnUpper(std::string_view Text) {
  std::u16string Out;  // any length: one numeral per byte
  Out.reserve(Text.size());
  if (!SpellDigits(Text, [&Out](char16_t C) { Out += C; })) return {};
  return WideToNarrow(Out);
}

std::string TCnDigits::DateToCnUpper(bool DigitByDigitYear, TDateTime Value) {
  TCnText Out;
  return ComposeDate(Out, false, DigitByDigitYear, Value) ? Out.ToNarrow() : std::string();
}

std::string TCnDigits::DateToCnBank(bool DigitByDigitYear, TDateTime Value) {
  TCnText Out;
  return ComposeDate(Out, true, DigitByDigitYear, Value) ? Out.ToNarrow() : std::string();
}

// --- Times ---------------------------------------------------------------

namespace {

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
bool ComposeTime(TCnText& Out, bool WithSeconds, TDateTime Value) {
  const std::optional<TCnTime> Time = DecodeTime(Value);
  if (!Time) return false;
  // Each part with ShortTens, so 10 to 19 are 拾 … 拾玖; a part that is 0 is 零, never left out.
  AppendNumber(Out, false, true, Time->Hour);
  Out.Append(CnDateTimeChars[3]);  // 时
  AppendNumber(Out, false, true, Time->Minute);
  Out.Append(CnDateTimeChars[4]);  // 分
  if (WithSeconds) {
    AppendNumber(Out, false, true, Time->Second);
    Out.Append(CnDateTimeChars[5]);  // 秒
  }
  return true;
}

}  // namespace

std::string TCnDigits::TimeToCnUpper(bool WithSeconds, TDateTime Value) {
  TCnText Out;
  return ComposeTime(Out, WithSeconds, Value) ? Out.ToNarrow() : std::string();
}

// --- Amounts -------------------------------------------------------------

namespace {

void ComposeCurrency(TCnText& Out, Currency Value) {
  const std::int64_t C = Value.Scaled();
  // The magnitude in unsigned arithmetic, so the least Currency does not overflow.
  const std::uint64_t M = C < 0 ? 0 - static_cast<std::uint64_t>(C) : static_cast<std::uint64_t>(C);
  const std::uint64_t Fen = (M + 50) / 100;                // halves away from zero, on the exact value
  const auto Yuan = static_cast<std::int64_t>(Fen / 100);  // at most 922337203685477
  const auto Jiao = static_cast<std::size_t>(Fen / 10 % 10);
  const auto FenDigit = static_cast<std::size_t>(Fen % 10);

  if (C < 0) Out.Append(CnDigitChars[11]);  // 负, also when the amount comes to 0 fen
  // An amount below one yuan begins with its jiao or fen; otherwise the yuan
  // come first, and 零 stands before the jiao when the yuan end in a 0 digit.
  if (Yuan > 0 || (Jiao == 0 && FenDigit == 0)) {
    AppendNumber(Out, false, false, Yuan);
    Out.Append(CnMoneyChars[0]);  // 元
    if (Yuan > 0 && Yuan % 10 == 0 && Jiao != 0) Out.Append(CnDigitChars[0]);
  }
  if (Jiao != 0) {
    Out.Append(CnDigitChars[Jiao]);
    Out.Append(CnMoneyChars[1]);  // 角
    if (FenDigit == 0) {
      Out.Append(CnMoneyChars[3]);  // 整
    } else {
      Out.Append(CnDigitChars[FenDigit]);
      Out.Append(CnMoneyChars[2]);  // 分
    }
  } else if (FenDigit != 0) {
    if (Yuan > 0) Out.Append(CnDigitChars[0]);
    Out.Append(CnDigitChars[FenDigit]);
    Out.Append(CnMoneyChars[2]);  // 分
  } else {
    Out.Append(CnMoneyChars[3]);  // 整
  }
}

/// Text's UTF-8 copied into Out: its length, or 0 when it does not fit.
std::size_t CopyUtf8(std::span<char> Out, const TCnText& Text) {
  char Buffer[3 * TCnText::kCapacity];
  const std::size_t Length = Text.ToUtf8(Buffer);
  if (Length > Out.size()) return 0;
  std::memcpy(Out.data(), Buffer, Length);
  return Length;
}

}  // namespace

std::string TCnDigits::CurrencyToCnUpper(Currency Value) {
  TCnText Out;
  ComposeCurrency(Out, Value);
  return Out.ToNarrow();
}

// --- UTF-8 ---------------------------------------------------------------

std::string TCnDigits::NumberToCnUpperUtf8(bool UseLiang, bool ShortTens, std::int64_t Value) {
  TCnText Out;
  if (!AppendNumber(Out, UseLiang, ShortTens, Value)) return {};
  return Out.ToUtf8();
}

std::string TCnDigits::DigitsToCnUpperUtf8(std::string_view Text) {
  std::string Out;  // any length: three bytes per numeral
  Out.reserve(3 * Text.size());
  if (!SpellDigits(Text, [&Out](char16_t C) {
        Out += static_cast<char>(0xE0 | (C >> 12));
        Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (C & 0x3F));
      }))
    return {};
  return Out;
}

std::string TCnDigits::DateToCnUpperUtf8(bool DigitByDigitYear, TDateTime Value) {
  TCnText Out;
  return ComposeDate(Out, false, DigitByDigitYear, Value) ? Out.ToUtf8() : std::string();
}

std::string TCnDigits::DateToCnBankUtf8(bool DigitByDigitYear, TDateTime Value) {
  TCnText Out;
  return ComposeDate(Out, true, DigitByDigitYear, Value) ? Out.ToUtf8() : std::string();
}

std::string TCnDigits::TimeToCnUpperUtf8(bool WithSeconds, TDateTime Value) {
  TCnText Out;
  return ComposeTime(Out, WithSeconds, Value) ? Out.ToUtf8() : std::string();
}

std::string TCnDigits::CurrencyToCnUpperUtf8(Currency Value) {
  TCnText Out;
  ComposeCurrency(Out, Value);
  return Out.ToUtf8();
}

std::size_t TCnDigits::NumberToCnUpperTo(std::span<char> Out, bool UseLiang, bool ShortTens, std::int64_t Value) {
  TCnText Text;
  if (!AppendNumber(Text, UseLiang, ShortTens, Value)) return 0;
  return CopyUtf8(Out, Text);
}

std::size_t TCnDigits::CurrencyToCnUpperTo(std::span<char> Out, Currency Value) {
  TCnText Text;
  ComposeCurrency(Text, Value);
  return CopyUtf8(Out, Text);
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
