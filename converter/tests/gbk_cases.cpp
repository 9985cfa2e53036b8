/*
 * Runs the shared data tables through TCnDigits and compares the narrow text byte for byte with
 * GBK. The tables' texts are UTF-8, so the expected side goes through ToGbk, which looks up each
 * non-ASCII character in the map built from data/gbk.tsv and uses no system converter.
 * ExpectWorkedExamplesInGbk does not switch encodings itself: the calling test must first have its
 * thread in GBK or code page 936.
 */
#include "GbkCases.h"

#include "TestDates.h"
#include "TextEncoding.h"
#include "TsvTable.h"
#include "UCnDigits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace {

const std::string kData = DAXIE_TEST_DATA;

std::string FromHex(const std::string& Hex) {
  std::string Out;
  // Two hex digits make one byte, so "D2BC" gives D2 and BC; an odd digit at the end is ignored.
  for (std::size_t I = 0; I + 1 < Hex.size(); I += 2)
    Out += static_cast<char>(std::stoi(Hex.substr(I, 2), nullptr, 16));
  return Out;
}

// Reads fixed columns hh:mm:ss as a fraction of a day: "06:00:00" is 21600 seconds, or 0.25.
TDateTime ParseClock(const std::string& Hms) {
  return (std::stoi(Hms.substr(0, 2)) * 3600 + std::stoi(Hms.substr(3, 2)) * 60 + std::stoi(Hms.substr(6, 2))) /
         86400.0;
}

/// "-1234.5678" -> ten-thousandths, exactly, as in data/amounts.tsv.
Currency ParseAmount(const std::string& Text) {
  const bool Negative = Text[0] == '-';
  const std::size_t Point = Text.find('.');
  const std::size_t From = Negative ? 1 : 0;
  const std::string Whole = Text.substr(From, Point == std::string::npos ? std::string::npos : Point - From);
  std::string Fraction = Point == std::string::npos ? "" : Text.substr(Point + 1);
  // Pads on the right, so the "5" of "1.5" counts as 5000 ten-thousandths; digits past the fourth
  // are cut, not rounded.
  Fraction.resize(4, '0');
  const std::uint64_t M = std::stoull(Whole) * 10000 + std::stoull(Fraction);
  // The magnitude is unsigned so that the lowest amount fits: for -922337203685477.5808 M is 2^63,
  // one more than the largest int64, and 0 - M wraps to the right bits.
  return Currency::FromScaled(Negative ? static_cast<std::int64_t>(0 - M) : static_cast<std::int64_t>(M));
}

/// The expected text in GBK; a table text the GBK table cannot carry is a failure.
std::string Gbk(const std::string& Utf8) {
  const auto Text = ToGbk(Utf8);
  EXPECT_TRUE(Text.has_value()) << Utf8 << " holds a character data/gbk.tsv lacks";
  return Text.value_or("");
}

}  // namespace

const std::map<std::string, std::string>& GbkTable() {
  // Built on the first call and kept for the whole run, so returned references and iterators stay
  // valid.
  static const auto Table = [] {
    std::map<std::string, std::string> Out;
    for (const auto& Row : LoadTsv(kData + "/gbk.tsv", 2)) Out[Row[0]] = FromHex(Row[1]);
    return Out;
  }();
  return Table;
}

std::optional<std::string> ToGbk(const std::string& Utf8) {
  std::string Out;
  for (std::size_t I = 0; I < Utf8.size();) {
    const auto Lead = static_cast<unsigned char>(Utf8[I]);
    // The lead byte gives the length: E5 starts a three-byte character. A continuation byte (80 to
    // BF) in this place gives 0, and like a character cut off by the end of the text it makes the
    // whole result nullopt.
    const std::size_t Length = Lead < 0x80 ? 1 : Lead >= 0xF0 ? 4 : Lead >= 0xE0 ? 3 : Lead >= 0xC0 ? 2 : 0;
    if (Length == 0 || I + Length > Utf8.size()) return std::nullopt;
    const std::string Character = Utf8.substr(I, Length);
    if (Length == 1) {
      Out += Character;
    } else {
      const auto Found = GbkTable().find(Character);
      if (Found == GbkTable().end()) return std::nullopt;
      Out += Found->second;
    }
    I += Length;
  }
  return Out;
}

void ExpectWorkedExamplesInGbk() {
  ASSERT_FALSE(NarrowIsUtf8()) << "the thread's narrow text is UTF-8, not GBK";

  // Every character of the four tables: two bytes, those of data/gbk.tsv.
  for (const std::u16string_view Table : {CnDigitChars, CnUnitChars, CnMoneyChars, CnDateTimeChars}) {
    for (const char16_t C : Table) {
      const std::string Narrow = WideToNarrow(std::u16string(1, C));
      SCOPED_TRACE(static_cast<unsigned>(C));
      EXPECT_EQ(Narrow.size(), 2u);
      EXPECT_EQ(NarrowToWide(Narrow), std::u16string(1, C));
      // The map is keyed by UTF-8, so finding an entry by its GBK bytes takes a search through the
      // values.
      const auto Found =
          std::find_if(GbkTable().begin(), GbkTable().end(), [&](const auto& Entry) { return Entry.second == Narrow; });
      EXPECT_NE(Found, GbkTable().end()) << "not the GBK bytes of any numeral";
    }
  }

  const std::string Numbers = kData + "/numbers.tsv";
  for (const auto& Row : LoadTsv(Numbers, 4)) {
    SCOPED_TRACE(Row.Where(Numbers));
    const std::int64_t Value = std::stoll(Row[0]);
    const std::string Plain = Gbk(Row[1]);
    EXPECT_EQ(TCnDigits::NumberToCnUpper(false, false, Value), Plain);
    EXPECT_EQ(TCnDigits::NumberToCnUpper(false, true, Value), Row[2] == "same" ? Plain : Gbk(Row[2]));
    EXPECT_EQ(TCnDigits::NumberToCnUpper(true, false, Value), Row[3] == "same" ? Plain : Gbk(Row[3]));
  }

  const std::string Digits = kData + "/digits.tsv";
  for (const auto& Row : LoadTsv(Digits, 2)) {
    SCOPED_TRACE(Row.Where(Digits));
    // The argument is narrow text too: numerals in it are given in GBK.
    const std::string Text = UnescapeCell(Row[0]);
    // A text that ToGbk cannot convert is passed on unchanged, so such a row still reaches the
    // converter.
    EXPECT_EQ(TCnDigits::DigitsToCnUpper(ToGbk(Text).value_or(Text)), Gbk(Row[1]));
  }

  const std::string Dates = kData + "/dates.tsv";
  for (const auto& Row : LoadTsv(Dates, 5)) {
    SCOPED_TRACE(Row.Where(Dates));
    const TDateTime Date = DateTimeOfIso(Row[0]);
    EXPECT_EQ(TCnDigits::DateToCnUpper(false, Date), Gbk(Row[1]));
    EXPECT_EQ(TCnDigits::DateToCnUpper(true, Date), Gbk(Row[2]));
    // The bank columns come with true first, the reverse of the two columns before them.
    EXPECT_EQ(TCnDigits::DateToCnBank(true, Date), Gbk(Row[3]));
    EXPECT_EQ(TCnDigits::DateToCnBank(false, Date), Gbk(Row[4]));
  }

  // Time style two goes through the alias list, filled from the main window's
  // TimeAliasText in GBK and sorted in the collation of the user's locale.
  TStringList TimeAlias;
  TimeAlias.SetCommaText(Gbk("壹=一,贰=二,叁=三,肆=四,伍=五,陆=六,柒=七,捌=八,玖=九,拾=十,时=点"));
  EXPECT_EQ(TimeAlias.Count(), 11);
  TCnDigits Converter;
  // The list is handed over by address; being declared before the converter, it outlives it.
  Converter.SetAlias(&TimeAlias);
  const std::string Times = kData + "/times.tsv";
  for (const auto& Row : LoadTsv(Times, 4)) {
    SCOPED_TRACE(Row.Where(Times));
    // The whole part is the day and the fraction the time: 06:00:00 gives 41210.25.
    const TDateTime Value = 41210.0 + ParseClock(Row[0]);  // on 2012-10-28
    EXPECT_EQ(TCnDigits::TimeToCnUpper(true, Value), Gbk(Row[1]));
    EXPECT_EQ(TCnDigits::TimeToCnUpper(false, Value), Gbk(Row[2]));
    EXPECT_EQ(Converter.ApplyAlias(TCnDigits::TimeToCnUpper(true, Value)), Gbk(Row[3]));
  }

  const std::string Amounts = kData + "/amounts.tsv";
  for (const auto& Row : LoadTsv(Amounts, 2)) {
    SCOPED_TRACE(Row.Where(Amounts));
    EXPECT_EQ(TCnDigits::CurrencyToCnUpper(ParseAmount(Row[0])), Gbk(Row[1]));
  }
}
