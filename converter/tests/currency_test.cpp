#include "UCnDigits.h"

#include "CnNumeralReader.h"
#include "CnTextChecks.h"
#include "TsvTable.h"
#include "Utf8Forms.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace {

const std::string kAmounts = DAXIE_TEST_DATA "/amounts.tsv";

/// "-1234.5678" -> ten-thousandths, exactly; the magnitude goes through
/// unsigned arithmetic so that the least Currency can be written.
Currency ParseAmount(const std::string& Text) {
  const bool Negative = Text[0] == '-';
  const std::size_t Point = Text.find('.');
  const std::string Whole =
      Text.substr(Negative ? 1 : 0, Point == std::string::npos ? std::string::npos : Point - (Negative ? 1 : 0));
  std::string Fraction = Point == std::string::npos ? "" : Text.substr(Point + 1);
  Fraction.resize(4, '0');
  const std::uint64_t M = std::stoull(Whole) * 10000 + std::stoull(Fraction);
  return Currency::FromScaled(Negative ? static_cast<std::int64_t>(0 - M) : static_cast<std::int64_t>(M));
}

TEST(CurrencyToCnUpper, WorkedExamples) {
  const auto Rows = LoadTsv(kAmounts, 2);
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Where(kAmounts));
    EXPECT_EQ(TCnDigits::CurrencyToCnUpper(ParseAmount(Row[0])), Row[1]);
  }
  UnderEveryThreadLocale([&] {
    for (const auto& Row : Rows) {
      SCOPED_TRACE(Row.Where(kAmounts));
      const Currency Value = ParseAmount(Row[0]);
      EXPECT_EQ(TCnDigits::CurrencyToCnUpperUtf8(Value), Row[1]);
      EXPECT_EQ(WrittenTo([&](std::span<char> Out) { return TCnDigits::CurrencyToCnUpperTo(Out, Value); }), Row[1]);
    }
  });
}

TEST(CurrencyToCnUpper, BothEndsOfTheCurrencyRange) {
  const std::string Greatest = TCnDigits::CurrencyToCnUpper(Currency::FromScaled(INT64_MAX));
  EXPECT_EQ(Greatest, "玖佰贰拾贰万叁仟叁佰柒拾贰亿零叁佰陆拾捌万伍仟肆佰柒拾柒元伍角捌分");
  EXPECT_EQ(TCnDigits::CurrencyToCnUpper(Currency::FromScaled(INT64_MIN)), "负" + Greatest);
  EXPECT_EQ(TCnDigits::CurrencyToCnUpper(Currency::FromScaled(INT64_MIN + 1)), "负" + Greatest);
}

struct TReadAmount {
  bool Negative;
  std::uint64_t Fen;
};

/// Reads an amount text back into its sign and whole fen, independently of
/// the speller, and nullopt unless it follows the written form: 零 after 元
/// only before a jiao when the yuan end in 0, or before a lone fen; 整 exactly
/// when no fen are written; no 零元 in front of jiao or fen.
std::optional<TReadAmount> ReadAmount(const std::string& Utf8) {
  const auto Decoded = cnreader::DecodeUtf8(Utf8);
  if (!Decoded) return std::nullopt;
  std::u32string_view Text = *Decoded;
  TReadAmount Out{false, 0};
  if (Text.starts_with(U'负')) {
    Out.Negative = true;
    Text.remove_prefix(1);
  }
  const bool Whole = Text.ends_with(U'整');
  if (Whole) Text.remove_suffix(1);
  std::uint64_t Yuan = 0;
  const std::size_t YuanMark = Text.find(U'元');
  if (YuanMark != std::u32string_view::npos) {
    const auto Read = cnreader::ReadNumber(Text.substr(0, YuanMark));
    if (!Read || *Read < 0) return std::nullopt;
    Yuan = static_cast<std::uint64_t>(*Read);
    Text.remove_prefix(YuanMark + 1);
  }
  const bool Zero = Text.starts_with(U'零');
  if (Zero) Text.remove_prefix(1);
  int Jiao = 0, Fen = 0;
  if (Text.size() >= 2 && Text[1] == U'角') {
    Jiao = cnreader::DigitOf(Text[0]);
    Text.remove_prefix(2);
  }
  if (Text.size() == 2 && Text[1] == U'分') {
    Fen = cnreader::DigitOf(Text[0]);
    Text.remove_prefix(2);
  }
  if (!Text.empty() || Jiao < 0 || Fen < 0) return std::nullopt;
  if (Whole != (Fen == 0)) return std::nullopt;
  if ((YuanMark == std::u32string_view::npos) != (Yuan == 0 && Jiao + Fen > 0)) return std::nullopt;
  const bool ZeroWanted = Yuan > 0 && ((Jiao > 0 && Yuan % 10 == 0) || (Jiao == 0 && Fen > 0));
  if (Zero != ZeroWanted) return std::nullopt;
  Out.Fen = Yuan * 100 + static_cast<std::uint64_t>(Jiao * 10 + Fen);
  return Out;
}

TEST(CurrencyToCnUpper, IndependentReaderReadsBackRandomAmounts) {
  std::mt19937_64 Random(1234);
  for (int I = 0; I < 200000; ++I) {
    // Every magnitude from a few ten-thousandths up to the whole range.
    const int Digits = 1 + I % 19;
    std::uint64_t Limit = 1;
    for (int K = 0; K < Digits; ++K) Limit *= 10;
    std::int64_t C = static_cast<std::int64_t>(Random() % Limit);
    if (I % 2) C = -C;
    const std::string Text = TCnDigits::CurrencyToCnUpper(Currency::FromScaled(C));
    const auto Read = ReadAmount(Text);
    ASSERT_TRUE(Read.has_value()) << C << " -> " << Text;
    const std::uint64_t M = C < 0 ? 0 - static_cast<std::uint64_t>(C) : static_cast<std::uint64_t>(C);
    // Rounded to the fen: 0.005 up, less down.
    const std::uint64_t Fen = M / 100 + (M % 100 >= 50 ? 1 : 0);
    ASSERT_EQ(Read->Fen, Fen) << C << " -> " << Text;
    ASSERT_EQ(Read->Negative, C < 0) << C << " -> " << Text;
  }
}

// --- Guarded amounts ----------------------------------------------------------

TEST(CurrencyToCnUpperGuarded, WorkedExamples) {
  const std::pair<const char*, const char*> kCases[] = {
      // A zero 万 (亿, 万亿) place before a non-zero thousands digit: the 零 the default leaves out.
      {"107000", "壹拾万零柒仟元整"},
      {"10001000", "壹仟万零壹仟元整"},
      {"100001000", "壹亿零壹仟元整"},
      {"1010001000.5", "壹拾亿零壹仟万零壹仟元零伍角整"},
      {"1000000001000", "壹万亿零壹仟元整"},
      {"1000010000000", "壹万亿零壹仟万元整"},
      {"-107000.03", "负壹拾万零柒仟元零叁分"},
      // Where the default already writes every 零 it may: the same text.
      {"11000", "壹万壹仟元整"},
      {"1012000", "壹佰零壹万贰仟元整"},
      {"100010", "壹拾万零壹拾元整"},
      {"10.5", "壹拾元零伍角整"},
      {"1000000.25", "壹佰万元零贰角伍分"},
      {"0.05", "伍分"},
      {"0", "零元整"},
      {"922337203685477.5807", "玖佰贰拾贰万叁仟叁佰柒拾贰亿零叁佰陆拾捌万伍仟肆佰柒拾柒元伍角捌分"},
  };
  for (const auto& [Amount, Text] : kCases) {
    SCOPED_TRACE(Amount);
    const Currency Value = ParseAmount(Amount);
    EXPECT_EQ(TCnDigits::CurrencyToCnUpperUtf8(true, Value), Text);
    EXPECT_EQ(TCnDigits::CurrencyToCnUpper(true, Value), Text);  // the test locale is UTF-8
    char Buffer[TCnDigits::CnMaxUtf8Bytes];
    EXPECT_EQ(std::string(Buffer, TCnDigits::CurrencyToCnUpperTo(Buffer, true, Value)), Text);
    EXPECT_EQ(TCnDigits::CurrencyToCnUpper(false, Value), TCnDigits::CurrencyToCnUpper(Value));
  }
}

TEST(CurrencyToCnUpperGuarded, TheYuanHaveEveryZeroOfThePlaceByPlaceSpelling) {
  // The guarded text is the default one with its yuan spelled place by place,
  // a 零 after every run of zero places: an independent speller for the yuan,
  // the default's own tested jiao and fen after them.
  std::mt19937_64 Random(107000);
  for (int I = 0; I < 100000; ++I) {
    const int Digits = 1 + I % 19;
    std::uint64_t M = 1 + Random() % 9;
    for (int K = 1; K < Digits; ++K) M = M * 10 + (Random() % 2 ? 0 : Random() % 10);
    const auto C = static_cast<std::int64_t>(M % static_cast<std::uint64_t>(INT64_MAX)) * (I % 3 == 0 ? -1 : 1);
    const std::string Plain = TCnDigits::CurrencyToCnUpperUtf8(Currency::FromScaled(C));
    const std::size_t Yuan = Plain.find("元");
    std::string Expected = Plain;
    if (Yuan != std::string::npos) {
      const std::uint64_t Fen = (cnchecks::Magnitude(C) + 50) / 100;
      const std::string Sign = C < 0 ? "负" : "";
      Expected = Sign + *cnchecks::SpellByPlacesUtf8(false, false, static_cast<std::int64_t>(Fen / 100), true) +
                 Plain.substr(Yuan);
    }
    ASSERT_EQ(TCnDigits::CurrencyToCnUpperUtf8(true, Currency::FromScaled(C)), Expected) << C;
  }
}

TEST(CurrencyValue, WritingSpellsTheAmountIntoCnUpperDigits) {
  TCnDigits Converter;
  EXPECT_EQ(Converter.CurrencyValue(), Currency());
  EXPECT_EQ(Converter.CnUpperDigits(), "");  // nothing spelled before the first write
  Converter.SetCurrencyValue(Currency());
  EXPECT_EQ(Converter.CnUpperDigits(), "零元整");
  Converter.SetCurrencyValue(Currency());
  EXPECT_EQ(Converter.CnUpperDigits(), "零元整");
  Converter.SetCurrencyValue(Currency::FromScaled(12345600));
  EXPECT_EQ(Converter.CurrencyValue().Scaled(), 12345600);
  EXPECT_EQ(Converter.CnUpperDigits(), "壹仟贰佰叁拾肆元伍角陆分");
  Converter.SetCnUpperDigits("壹元整");  // ignored
  EXPECT_EQ(Converter.CnUpperDigits(), "壹仟贰佰叁拾肆元伍角陆分");
  Converter.SetCurrencyValue(Currency::FromScaled(INT64_MIN));
  EXPECT_EQ(Converter.CnUpperDigits(), TCnDigits::CurrencyToCnUpper(Currency::FromScaled(INT64_MIN)));
}

}  // namespace
