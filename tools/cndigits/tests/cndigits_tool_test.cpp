// cndigits run in-process: batches through RunCnDigitsTool with the streams
// held in strings, and the figures it reads and prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "UCnDigits.h"
#include "UCnDigitsTool.h"
#include "UCnFigures.h"

namespace {

/// Standard input from a string, handed out at most Chunk bytes a read.
class TStringStreams final : public TCnToolStreams {
 public:
  explicit TStringStreams(std::string Input, std::size_t Chunk = SIZE_MAX) : FInput(std::move(Input)), FChunk(Chunk) {}
  bool ReadInput(std::span<char> Out, std::size_t& Got) override {
    if (FailAfter && FRead >= *FailAfter) return false;
    Got = std::min({Out.size(), FChunk, FInput.size() - FRead});
    FInput.copy(Out.data(), Got, FRead);
    FRead += Got;
    return true;
  }
  bool WriteOutput(std::string_view Bytes) override {
    if (FullAfter && Output.size() + Bytes.size() > *FullAfter) return false;
    Output += Bytes;
    return true;
  }
  void WriteError(std::string_view Text) override { Errors += Text; }

  std::string Output, Errors;
  std::optional<std::size_t> FullAfter;  // a disk that fills up
  std::optional<std::size_t> FailAfter;  // input that breaks off (a read error)

 private:
  std::string FInput;
  std::size_t FChunk;
  std::size_t FRead = 0;
};

int RunTool(std::vector<std::string_view> Args, TStringStreams& Streams) { return RunCnDigitsTool(Args, Streams); }

TEST(CnDigitsTool, BatchGoesOnPastBadLinesAndKeepsTheirPlaces) {
  // Bad lines in the middle, blanks around values, a CRLF line end (kept),
  // a fraction of a fen (rounded, with a caution), an empty line and a last
  // line without its line end.
  const std::string Input = "1234.56\n12x.5\n 10.5 \n\n-0.001\r\n1.23456\n922337203685477.5808\n0.05";
  const std::string Expected = "壹仟贰佰叁拾肆元伍角陆分\n\n壹拾元零伍角整\n\n负零元整\r\n\n\n伍分\n";
  const std::string ExpectedErrors =
      "cndigits: line 2, position 3: unexpected 'x': an amount is digits with an optional '-' and up to four "
      "decimals, like 1234.56, 1,234.56 or ￥1234.56\n"
      "cndigits: line 4, position 1: empty value\n"
      "cndigits: line 5, position 6: caution: a fraction of a fen, rounded to the fen\n"
      "cndigits: line 6, position 7: more than four decimal places\n"
      "cndigits: line 7, position 1: out of range: an amount lies between -922337203685477.5808 and "
      "922337203685477.5807\n";
  for (std::size_t Chunk : {SIZE_MAX, std::size_t{1}, std::size_t{7}}) {
    SCOPED_TRACE(Chunk);
    TStringStreams Streams(Input, Chunk);
    EXPECT_EQ(RunTool({"amount"}, Streams), CnToolBadValue);
    EXPECT_EQ(Streams.Output, Expected);
    EXPECT_EQ(Streams.Errors, ExpectedErrors);
  }
}

TEST(CnDigitsTool, CsvRecordsReadTheSameHoweverTheInputIsCut) {
  // Records are found and walked in one pass that stops where a read ends and
  // goes on with the next: a byte-order mark, a doubled quote and a line end
  // inside quotes, a quoted column, a stray quote, UTF-8, quotes after a
  // closing quote (characters), too few fields, a blank line, text after a
  // closing quote, and a quote not closed at the end.
  const std::string Input =
      "\xEF\xBB\xBF\"a\",1\r\n\"x,\"\"y\"\"\nz\",2.5\nb,\"12\"\r\nO\"Brien,3\n金额,4,extra\n\"p\"q\"r,"
      "7\nonly\n\n\"c\"d,\"5\"x\ne,"
      "\"6";
  const std::string Expected =
      "\xEF\xBB\xBF\"a\",1,壹元整\r\n\"x,\"\"y\"\"\nz\",2.5,贰元伍角整\nb,\"12\",壹拾贰元整\r\nO\"Brien,3,叁元整\n"
      "金额,4,extra,肆元整\n\"p\"q\"r,7,柒元整\nonly,\n\n\"c\"d,\"5\"x,\ne,\"6,陆元整";
  const std::string ExpectedErrors =
      "cndigits: line 5, column 1, position 2: a quote inside an unquoted field, taken as a character (a field with "
      "a quote is quoted, its quotes doubled: \"O\"\"Brien\")\n"
      "cndigits: line 8, column 2: the record has only 1 field\n"
      "cndigits: line 10, column 2, position 2: unexpected 'x': an amount is digits with an optional '-' and up to "
      "four decimals, like 1234.56, 1,234.56 or ￥1234.56\n"
      "cndigits: line 11: a quoted field is not closed before the end of the input\n";
  std::vector<std::size_t> Chunks = {SIZE_MAX};  // the whole input in one read, then every read size up to 17
  for (std::size_t Chunk = 1; Chunk <= 17; ++Chunk) Chunks.push_back(Chunk);
  for (const std::size_t Chunk : Chunks) {
    SCOPED_TRACE(Chunk);
    TStringStreams Streams(Input, Chunk);
    EXPECT_EQ(RunTool({"amount", "--csv", "2"}, Streams), CnToolBadValue);
    EXPECT_EQ(Streams.Output, Expected);
    EXPECT_EQ(Streams.Errors, ExpectedErrors);
  }
}

TEST(CnDigitsTool, CsvRecordsReadTheSameWhereverTheyStand) {
  // Where 64 bytes from a record's start have been read, the record is read
  // from its quotes at once if it can be; input read a byte at a time is
  // walked quote by quote throughout. Each record that the first way cannot
  // read, or hands on, reads the same both ways after a first field of 0 to
  // 70 bytes, so that what is odd in it stands everywhere in those 64 bytes,
  // and a bad value after it tells whether the lines were counted.
  const std::string Long(60, 'z');
  const std::vector<std::string> Records = {
      "O\"Brien,x,3\n",    // a stray quote
      "O\"Bri\"en,x,3\n",  // two, the record's line end outside quotes if they were taken as quotes
      "\"p\"q\"r,x,7\n",   // quotes after a closing quote
      "\"p\"q\"r\",x,7\n",
      "a,b,\"1\"x\"\n",                // text after a closing quote, a quote in it
      "\"a\nb\",x,4\r\n",              // a line end inside quotes
      "\"a\"\"b\",\"x,\ny\",\"5\"\n",  // a doubled quote, a delimiter and a line end inside quotes, a quoted column
      "\"\",\"\",\"\"\n",              // empty quoted fields
      "金额,x,4\n",                    // UTF-8
      "\n",                            // a blank line, the record before it ending in a delimiter
      "a,b\n",                         // too few fields
      "1,2,3,4,5\r\n",
      Long + ",x,1\n",  // records of 64 bytes and more
      ",," + Long + "\n",
      "\"" + Long + "\",\"" + Long + "\",2\n",
      "a,b,\"2\r\n",  // a quote not closed
  };
  const std::string After = "1,2,\"p, q\",2.5\r\n3,4,\"\"\"r\"\"\",-4\n5,6,7,x\n";
  for (const std::string& Record : Records) {
    for (std::size_t Length = 0; Length <= 70; ++Length) {
      const std::string Input = "f,g,h,1\n" + std::string(Length, 'f') + "," + Record + After + After + After;
      TStringStreams Whole(Input), Bytes(Input, 1);
      SCOPED_TRACE(Input);
      EXPECT_EQ(RunTool({"amount", "--csv", "4"}, Whole), RunTool({"amount", "--csv", "4"}, Bytes));
      EXPECT_EQ(Whole.Output, Bytes.Output);
      EXPECT_EQ(Whole.Errors, Bytes.Errors);
    }
  }
  // A blank line, and a record of one field, in the first column.
  for (const std::string_view Record : {"\n", "\r\n", "a\n", "a\r\n", "\r\r\n"}) {
    const std::string Input = "1\n" + std::string(Record) + "2\r\n" + std::string(64, '3') + "\nx\n";
    TStringStreams Whole(Input), Bytes(Input, 1);
    SCOPED_TRACE(Input);
    EXPECT_EQ(RunTool({"amount", "--csv", "1"}, Whole), RunTool({"amount", "--csv", "1"}, Bytes));
    EXPECT_EQ(Whole.Output, Bytes.Output);
    EXPECT_EQ(Whole.Errors, Bytes.Errors);
  }
}

TEST(CnDigitsTool, PositionsCountCharactersNotBytes) {
  TStringStreams Streams("  壹2\n");  // two blanks, a three-byte character, then a digit
  EXPECT_EQ(RunTool({"number"}, Streams), CnToolBadValue);
  EXPECT_EQ(Streams.Errors,
            "cndigits: line 1, position 3: unexpected '壹': a whole number is digits with an optional '-', like 2012 "
            "or -5\n");
}

TEST(CnDigitsTool, LongBatchLosesAndReordersNothing) {
  // More than the tool's input and output blocks hold, with every 997th line bad.
  constexpr int kLines = 300000;
  std::string Input;
  for (int I = 0; I < kLines; ++I) {
    if (I % 997 == 0) Input += 'x';
    Input += std::to_string(I);
    Input += ".25\n";
  }
  TStringStreams Streams(Input, 65521);
  ASSERT_EQ(RunTool({"amount"}, Streams), CnToolBadValue);
  std::size_t At = 0;
  int BadLines = 0;
  for (int I = 0; I < kLines; ++I) {
    const std::size_t End = Streams.Output.find('\n', At);
    ASSERT_NE(End, std::string::npos) << "output ends before line " << I + 1;
    const std::string Want =
        I % 997 == 0 ? "" : TCnDigits::CurrencyToCnUpperUtf8(Currency::FromScaled(std::int64_t{I} * 10000 + 2500));
    ASSERT_EQ(Streams.Output.substr(At, End - At), Want) << "line " << I + 1;
    At = End + 1;
    BadLines += I % 997 == 0;
  }
  EXPECT_EQ(At, Streams.Output.size());
  EXPECT_EQ(static_cast<int>(std::count(Streams.Errors.begin(), Streams.Errors.end(), '\n')), BadLines);
  EXPECT_NE(Streams.Errors.find("cndigits: line 998, position 1: unexpected 'x'"), std::string::npos);
}

TEST(CnDigitsTool, BrokenStreamsAreFailuresNeverSuccess) {
  {
    TStringStreams Streams(std::string(3 << 20, '1').insert(0, "1\n"));
    Streams.FullAfter = 1000;
    EXPECT_EQ(RunTool({"digits"}, Streams), CnToolUsage);
    EXPECT_NE(Streams.Errors.find("the output could not be written"), std::string::npos);
  }
  {
    TStringStreams Streams("1\n2\n3", 4);
    Streams.FailAfter = 4;
    EXPECT_EQ(RunTool({"number"}, Streams), CnToolUsage);
    EXPECT_EQ(Streams.Output, "壹\n贰\n");  // the lines read before the error
    EXPECT_EQ(Streams.Errors, "cndigits: standard input could not be read after line 2\n");
  }
}

/// The tool's output for Input as a batch, every line of which must convert.
std::string Batch(std::vector<std::string_view> Args, const std::string& Input) {
  TStringStreams Streams(Input);
  const int Status = RunTool(Args, Streams);
  EXPECT_EQ(Status, CnToolOk) << Streams.Errors.substr(0, 500);
  return Streams.Output;
}

TEST(CnDigitsTool, ReadPrintsWhatTheCommandsTake) {
  // Every fifth day of 0001..9999 in each of the four date forms (a
  // different fifth for each), every second and every minute of the day in
  // both time styles, amounts of every length at both ends of the range and
  // whole numbers: written, read back, the same figures.
  using namespace std::chrono;
  int Form = 0;
  for (const char* Style : {"normal", "bank"}) {
    for (const char* Year : {"whole", "digits"}) {
      SCOPED_TRACE(std::string(Style) + " " + Year);
      std::string Dates = "0000-00-00\n";
      for (sys_days D = sys_days(year{1} / January / 1) + days{Form++}; D <= year{9999} / December / 31; D += days{5}) {
        const year_month_day Ymd{D};
        Dates +=
            TCnFigures::DateText({static_cast<int>(Ymd.year()), static_cast<int>(static_cast<unsigned>(Ymd.month())),
                                  static_cast<int>(static_cast<unsigned>(Ymd.day()))});
        Dates += '\n';
      }
      EXPECT_EQ(Batch({"read"}, Batch({"date", "--style", Style, "--year", Year}, Dates)), Dates);
    }
  }
  std::string Seconds, Minutes;
  for (int S = 0; S < 86400; ++S) {
    Seconds += TCnFigures::TimeText({S / 3600, S / 60 % 60, S % 60, true}) + '\n';
    if (S % 60 == 0) Minutes += TCnFigures::TimeText({S / 3600, S / 60 % 60, 0, false}) + '\n';
  }
  for (const char* Style : {"1", "2"}) {
    SCOPED_TRACE(Style);
    EXPECT_EQ(Batch({"read"}, Batch({"time", "--style", Style}, Seconds)), Seconds);
    EXPECT_EQ(Batch({"read"}, Batch({"time", "--style", Style}, Minutes)), Minutes);
  }
  std::string Amounts = "922337203685477.58\n-922337203685477.58\n0.00\n";
  std::string Numbers = "0\n-9999999999999999\n";
  for (std::int64_t Power = 1; Power <= 10000000000000; Power *= 10) {
    for (std::int64_t Lead : {1, 2, 9}) {
      for (std::int64_t Fen : {0, 1, 10, 5, 50, 99}) {
        const Currency Value = Currency::FromScaled((Lead * Power + Power / 10 * 7) * 10000 + Fen * 100);
        Amounts += TCnFigures::AmountText(Value) + '\n';
        Amounts += TCnFigures::AmountText(Currency::FromScaled(-Value.Scaled())) + '\n';
      }
      Numbers += std::to_string(Lead * Power + 1) + '\n' + std::to_string(-Lead * Power * 10) + '\n';
    }
  }
  EXPECT_EQ(Batch({"read"}, Batch({"amount"}, Amounts)), Amounts);
  EXPECT_EQ(Batch({"read"}, Batch({"number"}, Numbers)), Numbers);
}

TEST(CnDigitsTool, ReadGoesAbove10To16AndCautionsOnEveryLoneZhao) {
  // Whole numbers from 10^16 to 8×10^18, both signs, with and without a
  // 万亿 group: written, read back to the same figures; each one whose 万亿
  // group is 0 gets its caution at its line and its 兆, and the status says so.
  std::string Numbers;
  std::vector<std::int64_t> Values;
  for (const std::int64_t Power : {10'000'000'000'000'000, 100'000'000'000'000'000, 1'000'000'000'000'000'000})
    for (const std::int64_t Lead : {1, 2, 7})
      for (const std::int64_t Rest :
           std::initializer_list<std::int64_t>{0, 1, 100'000'000, 1'000'000'000'000, 999'999'999'999, Power / 10 * 3})
        for (const std::int64_t Sign : {1, -1}) Values.push_back(Sign * (Lead * Power + Rest));
  Values.push_back(8'000'000'000'000'000'000);
  Values.push_back(-8'000'000'000'000'000'000);
  std::string ExpectedErrors;
  for (std::size_t I = 0; I < Values.size(); ++I) {
    Numbers += std::to_string(Values[I]) + '\n';
    const std::uint64_t M =
        Values[I] < 0 ? 0 - static_cast<std::uint64_t>(Values[I]) : static_cast<std::uint64_t>(Values[I]);
    if (M / 1'000'000'000'000u % 10'000 != 0) continue;
    // The 兆 stands after the sign and the digits and units of the group above 10^16.
    const std::string Text = TCnDigits::NumberToCnUpperUtf8(false, false, Values[I]);
    const std::size_t Zhao = Text.find("兆") / 3 + 1;  // every character takes three bytes
    ExpectedErrors += "cndigits: line " + std::to_string(I + 1) + ", position " + std::to_string(Zhao) +
                      ": caution: 兆 without a 万亿 group after it: read as 10^16; other writers mean 10^12\n";
  }
  ASSERT_NE(ExpectedErrors, "");
  TStringStreams Streams(Batch({"number"}, Numbers));
  EXPECT_EQ(RunTool({"read"}, Streams), CnToolCaution);
  EXPECT_EQ(Streams.Output, Numbers);
  EXPECT_EQ(Streams.Errors, ExpectedErrors);
}

TEST(CnDigitsTool, CheckCountsTheBlanksBeforeEitherValue) {
  // Blanks around AMOUNT and TEXT are stripped, but a position still counts them.
  struct TCase {
    std::string_view Amount, Text;
    int Status;
    std::string_view Errors;
  };
  const TCase kCases[] = {
      {"  1.2x", "壹元整", CnToolUsage,
       "cndigits: AMOUNT, position 6: unexpected 'x': an amount is digits with an optional '-' and up to four "
       "decimals, like 1234.56, 1,234.56 or ￥1234.56\n"},
      {"\t1", " \t壹元x", CnToolBadValue, "cndigits: TEXT, position 5: unknown character 'x'\n"},
      {" 110000 ", "  拾壹万元整\t", CnToolCaution,
       "cndigits: TEXT, position 3: caution: 拾 without 壹 before it: amounts are written 壹拾, and a text may have "
       "been altered\n"},
      {" 1 ", " 壹元整 ", CnToolOk, ""},
  };
  for (const TCase& Case : kCases) {
    SCOPED_TRACE(std::string(Case.Amount) + " | " + std::string(Case.Text));
    TStringStreams Streams("");
    EXPECT_EQ(RunTool({"check", Case.Amount, Case.Text}, Streams), Case.Status);
    EXPECT_EQ(Streams.Errors, Case.Errors);
  }
}

struct TAmountCase {
  const char* Text;
  std::int64_t Scaled;  // when Bad is -1
  int Bad;              // 0-based byte of the error, or -1
};
constexpr TAmountCase kAmounts[] = {
    {"0", 0, -1},
    {"-0", 0, -1},
    {"0.0001", 1, -1},
    {"1234.56", 12345600, -1},
    {"-0.5", -5000, -1},
    {"007.1", 71000, -1},
    {"922337203685477.5807", INT64_MAX, -1},
    {"-922337203685477.5808", INT64_MIN, -1},
    {"922337203685477.5808", 0, 0},
    {"-922337203685477.5809", 0, 0},
    {"922337203685478", 0, 0},
    {"99999999999999999999999999", 0, 0},  // far past 64 bits, without overflow
    {"1.23456", 0, 6},
    {"1.", 0, 1},
    {".5", 0, 0},
    {"+1", 0, 0},
    {"-", 0, 1},
    {"1e3", 0, 1},
    {"1,000", 0, 1},
    {"1.2.3", 0, 3},
    {"", 0, 0},
};

TEST(CnFigures, AmountsAreReadExactlyOrRefusedWithTheirPlace) {
  for (const auto& C : kAmounts) {
    SCOPED_TRACE(C.Text);
    Currency Value = Currency::FromScaled(42);
    const auto Error = TCnFigures::ReadAmount(C.Text, Value);
    if (C.Bad < 0) {
      ASSERT_FALSE(Error) << Error->Message;
      EXPECT_EQ(Value.Scaled(), C.Scaled);
      // What is printed reads back as the same amount.
      Currency Again;
      ASSERT_FALSE(TCnFigures::ReadAmount(TCnFigures::AmountText(Value), Again));
      EXPECT_EQ(Again, Value);
    } else {
      ASSERT_TRUE(Error);
      EXPECT_EQ(Error->Offset, static_cast<std::size_t>(C.Bad));
      EXPECT_EQ(Value.Scaled(), 42) << "a refused figure leaves the value alone";
    }
  }
  EXPECT_EQ(TCnFigures::AmountText(Currency::FromScaled(-5000)), "-0.50");
  EXPECT_EQ(TCnFigures::AmountText(Currency::FromScaled(100000)), "10.00");
  EXPECT_EQ(TCnFigures::AmountText(Currency::FromScaled(1)), "0.0001");
}

TEST(CnFigures, EveryCalendarDayReadsAndCountsFromDayZero) {
  // Against std::chrono's calendar: every date text from 0001-01-01 to
  // 9999-12-31 reads, in day order, as the days since 1899-12-30; every
  // 29 February of a common year, 31st of a short month, month 13 and day 0 is refused.
  using namespace std::chrono;
  const sys_days DayZero = year{1899} / December / 30;
  const TCnDate First{1, 1, 1};
  EXPECT_EQ(TCnFigures::DateToDateTime(First), (sys_days(year{1} / January / 1) - DayZero).count());
  int Checked = 0;
  for (int Y = 1; Y <= 9999; ++Y) {
    for (int M = 1; M <= 13; ++M) {
      for (int D = 0; D <= 31; ++D) {
        const year_month_day Ymd{year{Y}, month{static_cast<unsigned>(M)}, day{static_cast<unsigned>(D)}};
        const std::string Text = TCnFigures::DateText({Y, M, D});
        TCnDate Read;
        const auto Error = TCnFigures::ReadDate(Text, Read);
        ASSERT_EQ(!Error, Ymd.ok()) << Text;
        if (Error) continue;
        ASSERT_EQ(TCnFigures::DateToDateTime(Read), static_cast<double>((sys_days(Ymd) - DayZero).count())) << Text;
        ++Checked;
      }
    }
  }
  EXPECT_EQ(Checked, 3652059);  // the days of years 1 to 9999
  TCnDate Zero{9, 9, 9};
  EXPECT_FALSE(TCnFigures::ReadDate("0000-00-00", Zero));
  EXPECT_EQ(Zero.Year + Zero.Month + Zero.Day, 0);
  EXPECT_EQ(TCnDigits::DateToCnUpperUtf8(false, TCnFigures::DateToDateTime(Zero)), "零年零月零日");
  for (const char* Bad : {"0000-01-01", "2012-1-28", "2012/10/28", "20121028", "2012-10-28T00", "-2012-10-28"}) {
    EXPECT_TRUE(TCnFigures::ReadDate(Bad, Zero)) << Bad;
  }
}

TEST(CnFigures, EverySecondOfTheDayReadsBack) {
  for (int S = 0; S < 86400; ++S) {
    const TCnTimeOfDay Time{S / 3600, S / 60 % 60, S % 60, true};
    TCnTimeOfDay Read;
    ASSERT_FALSE(TCnFigures::ReadTime(TCnFigures::TimeText(Time), Read)) << S;
    ASSERT_EQ(Read.Hour * 3600 + Read.Minute * 60 + Read.Second, S);
    // The converter takes the nearest millisecond of the day fraction: that very second.
    ASSERT_EQ(std::llround(TCnFigures::TimeToDateTime(Read) * 86400000.0), S * 1000LL) << S;
  }
  TCnTimeOfDay Read;
  ASSERT_FALSE(TCnFigures::ReadTime("23:59", Read));
  EXPECT_FALSE(Read.WithSeconds);
  for (const char* Bad : {"24:00", "12:60", "12:30:60", "1:30", "12:30:", "12:30:45.5", "12.30"}) {
    EXPECT_TRUE(TCnFigures::ReadTime(Bad, Read)) << Bad;
  }
}

struct TWrittenAmount {
  const char* Text;
  std::int64_t Scaled;  // when Bad is -1
  int Bad;              // 0-based byte of the error, or -1
  int Rounding;         // 0-based byte where a fraction of a fen begins, or -1
};
constexpr TWrittenAmount kWrittenAmounts[] = {
    {"1,234.56", 12345600, -1, -1},
    {"1,234,567", 12345670000, -1, -1},
    {"¥1234.56", 12345600, -1, -1},
    {"￥1,234.56", 12345600, -1, -1},
    {"人民币1234.56", 12345600, -1, -1},
    {"RMB1234.56", 12345600, -1, -1},
    {"CNY 1234.56", 12345600, -1, -1},
    {"cny\u30001234.56", 12345600, -1, -1},
    {"1234.56元", 12345600, -1, -1},
    {"1234.56 元", 12345600, -1, -1},
    {"１２３４．５６", 12345600, -1, -1},
    {"１，２３４．５６", 12345600, -1, -1},
    {"－５", -50000, -1, -1},
    {"-¥5", -50000, -1, -1},
    {"¥-5", -50000, -1, -1},
    {"−5", -50000, -1, -1},  // the minus sign U+2212
    {"1234.565", 12345650, -1, 7},
    {"0.0049", 49, -1, 4},
    {"¥1,234.5651", 12345651, -1, 10},
    {"１２３４．５６５", 12345650, -1, 21},
    {"1234.560", 12345600, -1, -1},  // a third decimal 0 is no fraction of a fen
    {"1,23.45", 0, 1, -1},
    {"12,34", 0, 2, -1},
    {"1234,567", 0, 4, -1},
    {",123", 0, 0, -1},
    {"1,234,56", 0, 5, -1},
    // A first group of 0 is a decimal comma, never thousands: refused at the comma.
    {"0,500", 0, 1, -1},
    {"00,123", 0, 2, -1},
    {"0,010", 0, 1, -1},
    {"000,000", 0, 3, -1},
    {"¥0,500", 0, 3, -1},
    {"０，５００", 0, 3, -1},
    {"-0,5", 0, 2, -1},
    {"10,500", 105000000, -1, -1},
    {"1.234,56", 0, 5, -1},
    {"¥", 0, 2, -1},
    {"¥¥5", 0, 2, -1},
    {"5元元", 0, 4, -1},
    {"--5", 0, 1, -1},
    {"元5", 0, 0, -1},
    {"5 6", 0, 1, -1},
    {"1.23456", 0, 6, -1},
    {"１．２３４５６", 0, 18, -1},
    {"$5", 0, 0, -1},
    {"922,337,203,685,477.5808", 0, 0, -1},
};

TEST(CnFigures, AmountsAsWrittenReadToTheStrictValueOrAreRefusedWhereTheyGoWrong) {
  for (const auto& C : kWrittenAmounts) {
    SCOPED_TRACE(C.Text);
    Currency Value = Currency::FromScaled(42);
    std::optional<TCnFigureError> Rounding;
    const auto Error = TCnFigures::ReadAmountAsWritten(C.Text, Value, Rounding);
    if (C.Bad >= 0) {
      ASSERT_TRUE(Error);
      EXPECT_EQ(Error->Offset, static_cast<std::size_t>(C.Bad)) << Error->Message;
      continue;
    }
    ASSERT_FALSE(Error) << Error->Message;
    EXPECT_EQ(Value.Scaled(), C.Scaled);
    ASSERT_EQ(Rounding.has_value(), C.Rounding >= 0);
    if (Rounding) {
      EXPECT_EQ(Rounding->Offset, static_cast<std::size_t>(C.Rounding));
    }
  }
  // Every amount the strict form takes reads the same as written; a fraction
  // of a fen is told exactly when there is one.
  for (const auto& C : kAmounts) {
    SCOPED_TRACE(C.Text);
    Currency Strict, Written;
    std::optional<TCnFigureError> Rounding;
    const auto StrictError = TCnFigures::ReadAmount(C.Text, Strict);
    const auto WrittenError = TCnFigures::ReadAmountAsWritten(C.Text, Written, Rounding);
    if (StrictError) continue;
    ASSERT_FALSE(WrittenError) << WrittenError->Message;
    EXPECT_EQ(Written, Strict);
    EXPECT_EQ(Rounding.has_value(), Strict.Scaled() % 100 != 0);
  }
}

TEST(CnFigures, EveryCalendarDayReadsTheSameInEachWrittenForm) {
  // Each day of 0001..9999 written year first in every form people use reads
  // as the ISO text does; the same day with the year last is refused as such.
  using namespace std::chrono;
  for (sys_days D = sys_days(year{1} / January / 1); D <= year{9999} / December / 31; D += days{1}) {
    const year_month_day Ymd{D};
    const int Y = static_cast<int>(Ymd.year());
    const auto M = static_cast<unsigned>(Ymd.month()), Dd = static_cast<unsigned>(Ymd.day());
    const std::string Iso = TCnFigures::DateText({Y, static_cast<int>(M), static_cast<int>(Dd)});
    const std::string Yyyy = Iso.substr(0, 4), Mm = Iso.substr(5, 2), Dds = Iso.substr(8, 2);
    const std::string Short = Yyyy + "-" + std::to_string(M) + "-" + std::to_string(Dd);
    for (const std::string& Text : {Yyyy + "/" + Mm + "/" + Dds, Yyyy + "." + Mm + "." + Dds, Short, Yyyy + Mm + Dds,
                                    Yyyy + "年" + std::to_string(M) + "月" + Dds + "日"}) {
      TCnDate Read;
      const auto Error = TCnFigures::ReadDateAsWritten(Text, Read);
      ASSERT_FALSE(Error) << Text << ": " << Error->Message;
      ASSERT_EQ(TCnFigures::DateText(Read), Iso) << Text;
    }
    if (Dd % 7 == 0) {
      TCnDate Read;
      const auto Error = TCnFigures::ReadDateAsWritten(Dds + "/" + Mm + "/" + Yyyy, Read);
      ASSERT_TRUE(Error) << Iso;
      ASSERT_NE(std::string(Error->Message).find("the year comes first"), std::string::npos);
    }
  }
  struct TBadDate {
    const char* Text;
    std::size_t Offset;
  };
  for (const auto& [Text, Offset] : std::initializer_list<TBadDate>{{"2012/10-28", 7},
                                                                    {"2012-13-1", 5},
                                                                    {"2013/2/29", 7},
                                                                    {"2012年10月28", 14},
                                                                    {"2012年10-28日", 9},
                                                                    {"2012-100-1", 7},
                                                                    {"201210280", 9},
                                                                    {"12-10-28", 2},
                                                                    {"2012-10-28 ", 10},
                                                                    {"２０１２／１０／２８x", 30}}) {
    SCOPED_TRACE(Text);
    TCnDate Read;
    const auto Error = TCnFigures::ReadDateAsWritten(Text, Read);
    ASSERT_TRUE(Error);
    EXPECT_EQ(Error->Offset, Offset) << Error->Message;
  }
}

TEST(CnFigures, EverySecondReadsTheSameInEachWrittenForm) {
  for (int S = 0; S < 86400; ++S) {
    const int H = S / 3600, M = S / 60 % 60, Sec = S % 60;
    const std::string Iso = TCnFigures::TimeText({H, M, Sec, true});
    const std::string Mm = Iso.substr(3, 2), Ss = Iso.substr(6, 2);
    for (const std::string& Text : {std::to_string(H) + ":" + Mm + ":" + Ss,
                                    std::to_string(H) + "时" + std::to_string(M) + "分" + std::to_string(Sec) + "秒",
                                    std::to_string(H) + "点" + Mm + "分" + Ss + "秒"}) {
      TCnTimeOfDay Read;
      const auto Error = TCnFigures::ReadTimeAsWritten(Text, Read);
      ASSERT_FALSE(Error) << Text << ": " << Error->Message;
      ASSERT_EQ(TCnFigures::TimeText(Read), Iso) << Text;
    }
  }
  TCnTimeOfDay Read;
  ASSERT_FALSE(TCnFigures::ReadTimeAsWritten("9:05", Read));
  EXPECT_EQ(TCnFigures::TimeText(Read), "09:05");
  ASSERT_FALSE(TCnFigures::ReadTimeAsWritten("９时５分", Read));
  EXPECT_EQ(TCnFigures::TimeText(Read), "09:05");
  for (const char* Bad : {"9:5", "9", "9时", "9时5", "9时5分7", "123:00", "9:05:", "24:00", "9时60分", "9:05秒"}) {
    EXPECT_TRUE(TCnFigures::ReadTimeAsWritten(Bad, Read)) << Bad;
  }
}

TEST(CnDigitsTool, LinesOfAMebibyteAndMoreAreWholeAndInOrder) {
  // An input line past the tool's 1 MiB block, whose output line (three
  // bytes a digit) is past half its output block, between two short lines.
  std::string Long(std::size_t{3} << 19, '7');
  Long[12345] = '1';
  TStringStreams Streams("2\n" + Long + "\n3\n", 100000);
  ASSERT_EQ(RunTool({"digits"}, Streams), CnToolOk) << Streams.Errors;
  const std::string Spelled = TCnDigits::DigitsToCnUpperUtf8(Long);
  ASSERT_EQ(Spelled.size(), Long.size() * 3);
  EXPECT_TRUE(Streams.Output == "贰\n" + Spelled + "\n叁\n");
}

TEST(CnDigitsTool, WhatIsNotShownIsNamed) {
  // Invisible and control characters by their code points, bytes that are
  // not UTF-8 by their values; the GBK numerals of a GBK file said to be GBK.
  struct TCase {
    std::string Input;
    const char* Errors;
  };
  const TCase kCases[] = {
      {std::string("1\0002\n", 4), "line 1, position 2: unexpected U+0000 (NUL): "},
      {"\x1b[31m\n", "line 1, position 1: unexpected U+001B (escape): "},
      {"1\xef\xbb\xbf\n", "line 1, position 2: unexpected U+FEFF (byte-order mark): "},
      {"\xef\xbb\xbf\xef\xbb\xbf"
       "1\n",
       "line 1, position 1: unexpected U+FEFF (byte-order mark): "},
      {"1\u200b\n", "line 1, position 2: unexpected U+200B (zero-width space): "},
      {"1\x1a\n", "line 1, position 2: unexpected U+001A (Ctrl-Z): "},
      {"1\r2\n", "line 1, position 2: unexpected U+000D (carriage return): "},
      {"1\xee\x80\x80\n", "line 1, position 2: unexpected U+E000: "},  // private use: no glyph to trust
      {"1\xed\xa0\x80\n", "line 1, position 2: bytes ED A0 80 are not UTF-8"},
      {"12\xff\n", "line 1, position 3: bytes FF are not UTF-8\n"},
      {"\xd2\xbc\xca\xb0\xd4\xaa\xd5\xfb\n", "as GBK the value reads '壹拾元整': for text in GBK, give --encoding gbk"},
  };
  for (const auto& C : kCases) {
    SCOPED_TRACE(C.Errors);
    TStringStreams Streams(C.Input);
    EXPECT_EQ(RunTool({"amount"}, Streams), CnToolBadValue);
    EXPECT_EQ(Streams.Output, "\n");
    EXPECT_NE(Streams.Errors.find(C.Errors), std::string::npos) << Streams.Errors;
    for (const char Byte : Streams.Errors)
      EXPECT_TRUE(static_cast<unsigned char>(Byte) >= 0x20 || Byte == '\n') << "a raw control character";
  }
  // The reader's messages too.
  TStringStreams Streams("壹\x1b\n");
  EXPECT_EQ(RunTool({"read"}, Streams), CnToolBadValue);
  EXPECT_EQ(Streams.Errors, "cndigits: line 1, position 2: unknown character U+001B (escape)\n");
}

TEST(CnDigitsTool, AWriteErrorEndsTheRunAtOnce) {
  // Endless input to a full disk: the run ends at the first failed write,
  // with the system's reason, once.
  class TEndless final : public TCnToolStreams {
   public:
    bool ReadInput(std::span<char> Out, std::size_t& Got) override {
      for (std::size_t I = 0; I < Out.size(); ++I) Out[I] = I % 2 ? '\n' : '1';
      Got = Out.size();
      return ++Reads < 1000;  // a stop, should the tool go on
    }
    bool WriteOutput(std::string_view) override { return ++Writes, false; }
    void WriteError(std::string_view Text) override { Errors += Text; }
    std::string FailureReason() const override { return "No space left on device"; }
    int Reads = 0, Writes = 0;
    std::string Errors;
  } Streams;
  std::vector<std::string_view> Args = {"amount"};
  EXPECT_EQ(RunCnDigitsTool(Args, Streams), CnToolUsage);
  EXPECT_EQ(Streams.Writes, 1);
  EXPECT_LE(Streams.Reads, 2);
  EXPECT_EQ(Streams.Errors, "cndigits: the output could not be written: No space left on device\n");
}

}  // namespace

namespace {

/// Standard input of Head, then Length bytes of Fill, then Tail, made as it
/// is read: long input without the memory to hold it.
class TMadeInput final : public TCnToolStreams {
 public:
  TMadeInput(std::string Head, std::size_t Length, char Fill, std::string Tail)
      : FHead(std::move(Head)), FLength(Length), FFill(Fill), FTail(std::move(Tail)) {}
  bool ReadInput(std::span<char> Out, std::size_t& Got) override {
    Got = 0;
    while (Got < Out.size() && FAt < FHead.size() + FLength + FTail.size()) {
      const std::size_t At = FAt++;
      Out[Got++] = At < FHead.size()             ? FHead[At]
                   : At < FHead.size() + FLength ? FFill
                                                 : FTail[At - FHead.size() - FLength];
    }
    return true;
  }
  bool WriteOutput(std::string_view Bytes) override { return Output += Bytes, true; }
  void WriteError(std::string_view Text) override { Errors += Text; }
  std::string Output, Errors;

 private:
  std::string FHead;
  std::size_t FLength;
  char FFill;
  std::string FTail;
  std::size_t FAt = 0;
};

TEST(CnDigitsTool, LinesAndRecordsPast64MiBAreRefusedWithTheirLineNumbers) {
  constexpr std::size_t kMax = std::size_t{64} << 20;  // bytes of a line with its line end
  {
    // A line of 64 MiB with its line end is read (and is no amount); one byte more is refused
    // unread, its output line empty, and the lines after it go on.
    TMadeInput Input("1\n", kMax - 1, '7', "\n5\n");
    std::vector<std::string_view> Args = {"amount"};
    EXPECT_EQ(RunCnDigitsTool(Args, Input), CnToolBadValue);
    EXPECT_EQ(Input.Output, "壹元整\n\n伍元整\n");
    EXPECT_EQ(Input.Errors.find("cndigits: line 2, position 1: out of range"), 0u) << Input.Errors.substr(0, 200);
  }
  {
    TMadeInput Input("1\n", kMax, '7', "\n5\n");
    std::vector<std::string_view> Args = {"amount"};
    EXPECT_EQ(RunCnDigitsTool(Args, Input), CnToolBadValue);
    EXPECT_EQ(Input.Output, "壹元整\n\n伍元整\n");
    EXPECT_EQ(Input.Errors, "cndigits: line 2: longer than 64 MiB, refused\n");
  }
  {
    // A record that long (a quote never closed, most likely) ends the run: what
    // follows could not be told apart from it.
    TMadeInput Input("a,1\r\n\"x", kMax, 'y', "\"\r\nb,2\r\n");
    std::vector<std::string_view> Args = {"amount", "--csv", "2"};
    EXPECT_EQ(RunCnDigitsTool(Args, Input), CnToolBadValue);
    EXPECT_EQ(Input.Output, "a,1,壹元整\r\n");
    EXPECT_EQ(Input.Errors,
              "cndigits: line 2: the record is longer than 64 MiB (a quoted field not closed?); the rest of the input "
              "is not read\n");
  }
}

}  // namespace

namespace {

TEST(CnDigitsTool, ArgumentsAreTheTerminalsTextOrElseInTheDataEncoding) {
  // Typed in a UTF-8 terminal, or handed over from a GBK or Big5 file by a
  // script: both read, and the output stays in --encoding's.
  const std::string Gbk = "\xd2\xbc\xca\xb0\xd4\xaa\xd5\xfb", Big5 = "\xb3\xfc\xac\x42\xa4\xb8\xbe\xe3";  // 壹拾元整
  struct TCase {
    std::vector<std::string> Args;
    int Status;
    const char* Output;
    const char* Errors;  // a part of standard error
  };
  const TCase kCases[] = {
      {{"--encoding", "gbk", "check", "10", "壹拾元整"}, CnToolOk, "", ""},
      {{"--encoding", "gbk", "check", "10", Gbk}, CnToolOk, "", ""},
      {{"--encoding", "big5", "check", "10", Big5}, CnToolOk, "", ""},
      {{"--encoding", "gbk", "read", Gbk}, CnToolOk, "10.00\n", ""},
      {{"--encoding", "gbk", "amount", "10"}, CnToolOk, "\xd2\xbc\xca\xb0\xd4\xaa\xd5\xfb\n", ""},
      {{"check", "10", Gbk},
       CnToolBadValue,
       "",
       "as GBK the value reads '壹拾元整': for text in GBK, give --encoding gbk"},
      {{"--encoding", "gbk", "read", "\xd2\xbc\x81 "},
       CnToolBadValue,
       "\n",
       "argument 1, position 2: byte 81 does not decode in UTF-8 or GBK\n"},
  };
  for (const auto& C : kCases) {
    SCOPED_TRACE(C.Args.back());
    TStringStreams Streams("");
    std::vector<std::string_view> Args(C.Args.begin(), C.Args.end());
    EXPECT_EQ(RunTool(Args, Streams), C.Status) << Streams.Errors;
    EXPECT_EQ(Streams.Output, C.Output);
    EXPECT_NE(Streams.Errors.find(C.Errors), std::string::npos) << Streams.Errors;
    if (!*C.Errors) {
      EXPECT_EQ(Streams.Errors, "");
    }
  }
}

}  // namespace
