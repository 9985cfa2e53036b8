// Reading texts back: the tables of texts that read (data/read_accepted.tsv),
// of texts that read with a caution (data/read_cautioned.tsv) and of texts
// that are refused, with the position and the reason (data/read_rejected.tsv),
// through the UTF-8 forms and the narrow forms, under a UTF-8 locale and under
// GBK; and the result type.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <type_traits>

#include "ThreadLocale.h"
#include "TsvTable.h"
#include "UCnReader.h"

namespace {

const std::string kData = DAXIE_TEST_DATA;
const std::string kAccepted = kData + "/read_accepted.tsv";
const std::string kCautioned = kData + "/read_cautioned.tsv";
const std::string kRejected = kData + "/read_rejected.tsv";

/// What a reader gave, in the notation of the tables: the value and its
/// caution's position and message (0 and empty without one), or the error's.
struct TOutcome {
  std::string Value;
  std::size_t Position = 0;
  std::string Message;
  bool Ok = false;
  bool Caution = false;
};

std::string ShowAmount(Currency Value) {
  const std::int64_t C = Value.Scaled();
  const std::uint64_t M = C < 0 ? 0 - static_cast<std::uint64_t>(C) : static_cast<std::uint64_t>(C);
  std::string Out = (C < 0 ? "-" : "") + std::to_string(M / 10000);
  std::string Fraction = std::to_string(10000 + M % 10000).substr(1);
  while (!Fraction.empty() && Fraction.back() == '0') Fraction.pop_back();
  if (!Fraction.empty()) Out += "." + Fraction;
  return Out;
}

std::string Show(std::int64_t Value) { return std::to_string(Value); }
std::string Show(const std::string& Decimal) { return Decimal; }
std::string Show(Currency Value) { return ShowAmount(Value); }
std::string Show(const TCnDate& Date) {
  char Out[16];
  std::snprintf(Out, sizeof Out, "%04d-%02d-%02d", Date.Year, Date.Month, Date.Day);
  return Out;
}
std::string Show(const TCnTimeOfDay& Time) {
  char Out[16];
  if (Time.WithSeconds) {
    std::snprintf(Out, sizeof Out, "%02d:%02d:%02d", Time.Hour, Time.Minute, Time.Second);
  } else {
    std::snprintf(Out, sizeof Out, "%02d:%02d", Time.Hour, Time.Minute);
  }
  return Out;
}

template <class T>
TOutcome Outcome(const TCnReadResult<T>& Result) {
  if (Result && Result.HasCaution())
    return {Show(Result.Value()), Result.Caution().Position, Result.Caution().Message, true, true};
  if (Result) return {Show(Result.Value()), 0, {}, true, false};
  return {{}, Result.Error().Position, Result.Error().Message, false, Result.HasCaution()};
}

/// Reads Text as Kind: through the narrow form (the thread's encoding) or the UTF-8 form.
TOutcome ReadAs(const std::string& Kind, const std::string& Text, bool Narrow) {
  if (Kind == "number")
    return Outcome(Narrow ? TCnReader::CnUpperToNumber(Text) : TCnReader::CnUpperToNumberUtf8(Text));
  if (Kind == "amount")
    return Outcome(Narrow ? TCnReader::CnUpperToCurrency(Text) : TCnReader::CnUpperToCurrencyUtf8(Text));
  if (Kind == "date") return Outcome(Narrow ? TCnReader::CnUpperToDate(Text) : TCnReader::CnUpperToDateUtf8(Text));
  if (Kind == "time") return Outcome(Narrow ? TCnReader::CnUpperToTime(Text) : TCnReader::CnUpperToTimeUtf8(Text));
  if (Kind == "decimal") {
    return Outcome(Narrow ? TCnReader::CnToDecimal(TCnScript::Simplified, Text)
                          : TCnReader::CnToDecimalUtf8(TCnScript::Simplified, Text));
  }
  ADD_FAILURE() << "unknown kind " << Kind;
  return {};
}

std::string FromHex(const std::string& Hex) {
  std::string Out;
  for (std::size_t I = 0; I + 1 < Hex.size(); I += 2)
    Out += static_cast<char>(std::stoi(Hex.substr(I, 2), nullptr, 16));
  return Out;
}

/// UTF-8 -> GBK through data/gbk.tsv and data/read_gbk.tsv (made with iconv,
/// so the bytes never come from the conversion under test). ASCII and bytes
/// that are not UTF-8 stay as they are.
std::string ToGbk(const std::string& Utf8) {
  static const auto Table = [] {
    std::map<std::string, std::string> Out;
    for (const char* File : {"/gbk.tsv", "/read_gbk.tsv"})
      for (const auto& Row : LoadTsv(kData + File, 2)) Out[Row[0]] = FromHex(Row[1]);
    return Out;
  }();
  std::string Out;
  for (std::size_t I = 0; I < Utf8.size();) {
    const auto Lead = static_cast<unsigned char>(Utf8[I]);
    const bool Single = Lead < 0xC0 || Lead >= 0xF8;  // ASCII, or a byte that begins no character
    const std::size_t Length = Single ? 1 : Lead >= 0xF0 ? 4 : Lead >= 0xE0 ? 3 : 2;
    if (Single) {
      Out += Utf8[I++];
      continue;
    }
    const auto Found = Table.find(Utf8.substr(I, Length));
    if (Found == Table.end()) {
      ADD_FAILURE() << Utf8 << " holds a character the GBK tables lack";
      return Utf8;
    }
    Out += Found->second;
    I += Length;
  }
  return Out;
}

/// Runs every row of the three tables through Read (Text, Narrow) and checks it; Encode turns
/// the table's UTF-8 into the text handed to the reader and the message expected back.
/// Only the rows of read_cautioned.tsv may come with a caution, and those must.
template <class TEncode>
void CheckTables(bool Narrow, TEncode&& Encode) {
  for (const auto& Row : LoadTsv(kAccepted, 3)) {
    SCOPED_TRACE(Row.Where(kAccepted) + ": " + Row[1]);
    const TOutcome Got = ReadAs(Row[0], Encode(UnescapeCell(Row[1])), Narrow);
    EXPECT_TRUE(Got.Ok) << "refused at " << Got.Position << ": " << Got.Message;
    EXPECT_FALSE(Got.Caution) << "caution at " << Got.Position << ": " << Got.Message;
    EXPECT_EQ(Got.Value, Row[2]);
  }
  for (const auto& Row : LoadTsv(kCautioned, 5)) {
    SCOPED_TRACE(Row.Where(kCautioned) + ": " + Row[1]);
    const TOutcome Got = ReadAs(Row[0], Encode(UnescapeCell(Row[1])), Narrow);
    EXPECT_TRUE(Got.Ok) << "refused at " << Got.Position << ": " << Got.Message;
    EXPECT_TRUE(Got.Caution);
    EXPECT_EQ(Got.Value, Row[2]);
    EXPECT_EQ(Got.Position, std::stoul(Row[3]));
    EXPECT_EQ(Got.Message, Encode(Row[4]));
  }
  for (const auto& Row : LoadTsv(kRejected, 4)) {
    SCOPED_TRACE(Row.Where(kRejected) + ": " + Row[1]);
    const TOutcome Got = ReadAs(Row[0], Encode(UnescapeCell(Row[1])), Narrow);
    EXPECT_FALSE(Got.Ok) << "read as " << Got.Value;
    EXPECT_FALSE(Got.Caution) << "a refusal with a caution";
    EXPECT_EQ(Got.Position, std::stoul(Row[2]));
    EXPECT_EQ(Got.Message, Encode(Row[3]));
  }
}

const auto kAsIs = [](const std::string& Text) { return Text; };

TEST(CnReader, TablesThroughTheUtf8Forms) { CheckTables(false, kAsIs); }

TEST(CnReader, TablesThroughTheNarrowFormsInAUtf8Locale) { CheckTables(true, kAsIs); }

TEST(CnReader, TablesThroughTheNarrowFormsInGbk) {
  TThreadLocale Gbk("zh_CN.GBK");
  ASSERT_TRUE(Gbk.Ok());
  // Texts and messages in GBK; each position still counts characters.
  CheckTables(true, [](const std::string& Text) { return ToGbk(Text); });
}

TEST(CnReader, TheUtf8FormsReadUtf8InAGbkLocaleToo) {
  TThreadLocale Gbk("zh_CN.GBK");
  ASSERT_TRUE(Gbk.Ok());
  CheckTables(false, kAsIs);
}

TEST(CnReader, AGbkTextIsNoUtf8) {
  // 零壹 in GBK: 0xC1 begins no UTF-8 character, so the first character is the wrong one.
  const auto Result = TCnReader::CnUpperToNumberUtf8("\xC1\xE3\xD2\xBC");
  ASSERT_FALSE(Result);
  EXPECT_EQ(Result.Error().Position, 1u);
  EXPECT_EQ(Result.Error().Message, "byte 0xC1 does not decode");
}

TEST(CnReader, ALongTextIsReadToItsFirstWrongCharacter) {
  // Far beyond any text that reads: still one step per character, the error where it is.
  std::string Text = "壹拾";
  for (int I = 0; I < 500; ++I) Text += "零";
  const auto Result = TCnReader::CnUpperToNumberUtf8(Text);
  ASSERT_FALSE(Result);
  EXPECT_EQ(Result.Error().Position, 4u);
  EXPECT_EQ(Result.Error().Message, "two 零 in a row");
  const auto Amount = TCnReader::CnUpperToCurrencyUtf8("壹元整" + std::string(1000, 'x'));
  ASSERT_FALSE(Amount);
  EXPECT_EQ(Amount.Error().Position, 4u);
}

TEST(CnReader, KindOfTellsTheKindByTheMarks) {
  struct TCase {
    const char* Text;
    TCnTextKind Kind;
  };
  const TCase kCases[] = {
      {"拾贰时叁拾分", TCnTextKind::Time},
      {"十二点三十分", TCnTextKind::Time},
      {"十二時三十分", TCnTextKind::Time},
      {"十三点五", TCnTextKind::Decimal},  // 点 without 分 is a decimal point
      {"壹拾參點伍", TCnTextKind::Decimal},
      {"伍秒", TCnTextKind::Time},
      {"贰零壹贰年零壹拾月贰拾捌日", TCnTextKind::Date},
      {"年元", TCnTextKind::Date},  // a date before an amount
      {"壹拾元零伍角整", TCnTextKind::Amount},
      {"壹圓正", TCnTextKind::Amount},
      {"伍分", TCnTextKind::Amount},  // 分 without 时 is the fen
      {"伍角", TCnTextKind::Amount},
      {"拾时伍分", TCnTextKind::Time},  // ... and with it the minute
      {"壹万亿零壹万", TCnTextKind::Number},
      {"负捌佰兆", TCnTextKind::Number},
      {"", TCnTextKind::Number},
      {"x\xFF", TCnTextKind::Number},
  };
  const auto Name = [](TCnTextKind Kind) { return static_cast<int>(Kind); };
  for (const TCase& Case : kCases) {
    SCOPED_TRACE(Case.Text);
    EXPECT_EQ(Name(TCnReader::KindOfUtf8(Case.Text)), Name(Case.Kind));
    EXPECT_EQ(Name(TCnReader::KindOf(Case.Text)), Name(Case.Kind));  // the test locale is UTF-8
  }
  TThreadLocale Gbk("zh_CN.GBK");
  ASSERT_TRUE(Gbk.Ok());
  for (const TCase& Case : kCases) {
    SCOPED_TRACE(std::string(Case.Text) + " in GBK");
    if (std::string_view(Case.Text).find('\xFF') != std::string_view::npos) continue;
    EXPECT_EQ(Name(TCnReader::KindOf(ToGbk(Case.Text))), Name(Case.Kind));
    EXPECT_EQ(Name(TCnReader::KindOfUtf8(Case.Text)), Name(Case.Kind));
  }
}

TEST(CnReader, TraditionalScriptAlwaysDecidesTheUnits) {
  // Given the traditional script, 兆 is 10^12 and 京 10^16 whatever the
  // characters, so a simplified 万亿 is out of order; the simplified script
  // decides only a text that shows neither script's own characters.
  struct TCase {
    const char* Text;
    std::int64_t Traditional;  // 0: refused
    std::int64_t Simplified;   // 0: refused; with a caution when the text has a 兆 alone
  };
  const TCase kCases[] = {
      {"壹兆", 1'000'000'000'000, 10'000'000'000'000'000},
      {"壹兆叁仟億", 1'300'000'000'000, 1'300'000'000'000},
      {"壹兆叁仟亿", 1'300'000'000'000, 10'000'300'000'000'000},
      {"壹兆贰仟億", 1'200'000'000'000, 0},  // both scripts and a 兆: refused
      {"壹万亿", 0, 1'000'000'000'000},
      {"壹兆零壹万亿", 0, 10'001'000'000'000'000},
      {"叁万贰仟", 32'000, 32'000},
  };
  for (const TCase& Case : kCases) {
    SCOPED_TRACE(Case.Text);
    const auto Traditional = TCnReader::CnToNumberUtf8(TCnScript::Traditional, Case.Text);
    EXPECT_EQ(Traditional ? Traditional.Value() : 0, Case.Traditional);
    if (Traditional) {
      EXPECT_FALSE(Traditional.HasCaution());
    }
    const auto Simplified = TCnReader::CnToNumberUtf8(TCnScript::Simplified, Case.Text);
    EXPECT_EQ(Simplified ? Simplified.Value() : 0, Case.Simplified);
    // The quick pass and the full reading agree on each, amounts too.
    const auto Amount = TCnReader::CnToCurrencyUtf8(TCnScript::Traditional, std::string(Case.Text) + "元整");
    EXPECT_EQ(Amount ? Amount.Value().Scaled() / 10'000 : 0, Case.Traditional);
  }
}

TEST(CnReader, MessagesNameTheTextsOwnCharacters) {
  struct TCase {
    TCnScript Script;
    const char* Text;
    std::size_t Position;
    const char* Message;
  };
  const TCase kCases[] = {
      {TCnScript::Traditional, "六萬元整", 1, "六 is not a financial numeral (write 陸)"},
      {TCnScript::Traditional, "六元整", 1, "六 is not a financial numeral (write 陸)"},
      {TCnScript::Simplified, "六元整", 1, "六 is not a financial numeral (write 陆)"},
      {TCnScript::Traditional, "兩元整", 1, "兩 may not stand here (write 貳)"},
      {TCnScript::Simplified, "一百十元整", 1, "一 is not a financial numeral (write 壹)"},
  };
  for (const TCase& Case : kCases) {
    SCOPED_TRACE(Case.Text);
    const auto Read = TCnReader::CnToCurrencyUtf8(Case.Script, Case.Text);
    ASSERT_FALSE(Read);
    EXPECT_EQ(Read.Error().Position, Case.Position);
    EXPECT_EQ(Read.Error().Message, Case.Message);
  }
}

// --- The result type -------------------------------------------------------------

static_assert(!std::is_convertible_v<TCnReadResult<std::int64_t>, std::int64_t>);
static_assert(!std::is_convertible_v<TCnReadResult<std::int64_t>, bool>);  // only explicitly
static_assert(std::is_constructible_v<bool, TCnReadResult<std::int64_t>>);
static_assert(!std::is_default_constructible_v<TCnReader>);

TEST(CnReadResult, HoldsAValueOrAnErrorNeverBoth) {
  const auto Good = TCnReadResult<std::int64_t>::Success(42);
  ASSERT_TRUE(Good.Ok());
  EXPECT_TRUE(static_cast<bool>(Good));
  EXPECT_EQ(Good.Value(), 42);
  EXPECT_THROW((void)Good.Error(), std::logic_error);
  EXPECT_FALSE(Good.HasCaution());
  EXPECT_THROW((void)Good.Caution(), std::logic_error);

  const auto Bad = TCnReadResult<std::int64_t>::Failure({3, "two 零 in a row"});
  ASSERT_FALSE(Bad.Ok());
  EXPECT_FALSE(static_cast<bool>(Bad));
  EXPECT_THROW((void)Bad.Value(), std::logic_error);
  EXPECT_EQ(Bad.Error().Position, 3u);
  EXPECT_EQ(Bad.Error().Message, "two 零 in a row");
  EXPECT_FALSE(Bad.HasCaution());
  EXPECT_THROW((void)Bad.Caution(), std::logic_error);
}

TEST(CnReadResult, ACautionComesWithAValueNeverInsteadOfIt) {
  const auto Read = TCnReader::CnUpperToNumberUtf8("捌佰兆");
  ASSERT_TRUE(Read.Ok());
  EXPECT_EQ(Read.Value(), 8'000'000'000'000'000'000);
  EXPECT_THROW((void)Read.Error(), std::logic_error);
  ASSERT_TRUE(Read.HasCaution());
  EXPECT_EQ(Read.Caution().Position, 3u);
}

TEST(CnReadResult, AFailedReadGivesNoValue) {
  const auto Result = TCnReader::CnUpperToCurrencyUtf8("壹拾元");
  ASSERT_FALSE(Result);
  EXPECT_THROW((void)Result.Value(), std::logic_error);
}

}  // namespace
