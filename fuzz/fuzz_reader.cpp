// The reader on arbitrary bytes: as a whole number, an amount, a date or a
// time, through the narrow form under a UTF-8 or a GBK locale or through the
// UTF-8 form. It must never crash; a refusal must name a position inside the
// text (or one past its end) and a reason; and whatever it reads must have a
// canonical text, the one the converter writes for that value (for a whole
// number beyond 8×10^18, the same rules carried on), that reads back to the
// same value. A whole number read from UTF-8 must also be the value that the
// independent reader of testing/CnNumeralReader.h finds, and an amount's
// yuan the value that reader finds in the numerals before 元, its sign the
// text's 负 (never a wrap past either end of Currency). A caution comes with
// a whole number exactly when it is 10^16 or more with its 万亿 group 0 (no
// other text than one with 兆 reaches 10^16), and points at a 兆; with an
// amount exactly when its yuan hold a 拾 without its 壹, and points at a 拾.
//
// Input: one byte of options (bits 0-1 what to read, bit 2 GBK, bit 3 the
// UTF-8 form), then the text. Through the UTF-8 forms, the quick pass for
// texts as written must give exactly the answers of the full reading.

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "CnNumeralReader.h"
#include "FuzzSupport.h"
#include "TextEncoding.h"
#include "UCnDigits.h"
#include "UCnReader.h"
#include "UCnReaderInternal.h"

namespace {

/// The quick pass must give exactly the answer of the full reading.
template <class T>
void CheckSameAnswer(const TCnReadResult<T>& Quick, const TCnReadResult<T>& Full, const std::string& What) {
  FUZZ_CHECK(Quick.Ok() == Full.Ok(), What + ": the quick pass and the full reading disagree");
  FUZZ_CHECK(Quick.HasCaution() == Full.HasCaution() &&
                 (!Quick.HasCaution() || (Quick.Caution().Position == Full.Caution().Position &&
                                          Quick.Caution().Message == Full.Caution().Message)),
             What + ": the quick pass cautions otherwise");
  if (Quick) {
    FUZZ_CHECK(Quick.Value() == Full.Value(), What + ": the quick pass reads another value");
  } else {
    FUZZ_CHECK(Quick.Error().Position == Full.Error().Position && Quick.Error().Message == Full.Error().Message,
               What + ": the quick pass refuses otherwise");
  }
}

std::size_t CountChars(std::string_view Text, bool Narrow) {
  if (!Narrow) {
    std::size_t N = 0;
    for (const char C : Text) N += (static_cast<unsigned char>(C) & 0xC0) != 0x80;  // an upper bound is enough
    return Text.size() < N ? Text.size() : N;
  }
  std::size_t N = 0;
  ForEachNarrowChar(Text, [&N](const TNarrowChar&) { ++N; });
  return N;
}

template <class T>
void CheckRefusal(const TCnReadResult<T>& Result, std::string_view Text, bool Narrow) {
  FUZZ_CHECK(!Result.HasCaution(), fuzz::Hex(Text) + ": a refusal with a caution");
  const TCnReadError& Error = Result.Error();
  FUZZ_CHECK(!Error.Message.empty(), fuzz::Hex(Text));
  FUZZ_CHECK(Error.Position >= 1 && Error.Position <= (Narrow ? CountChars(Text, true) : Text.size()) + 1,
             fuzz::Hex(Text) + " refused at " + std::to_string(Error.Position));
}

/// The canonical text of a whole number: the converter's spelling, both
/// options off; beyond 8×10^18 its group above 10^16, 兆, and the rest as the
/// converter joins groups (零 before a rest below 10^15).
std::string CanonicalNumber(std::int64_t Value) {
  const std::uint64_t M = Value < 0 ? 0 - static_cast<std::uint64_t>(Value) : static_cast<std::uint64_t>(Value);
  if (M <= 8'000'000'000'000'000'000u) return TCnDigits::NumberToCnUpper(false, false, Value);
  constexpr std::uint64_t kZhao = 10'000'000'000'000'000u;
  const std::uint64_t Rest = M % kZhao;
  std::string Out = Value < 0 ? "负" : "";
  Out += TCnDigits::NumberToCnUpper(false, false, static_cast<std::int64_t>(M / kZhao)) + "兆";
  if (Rest != 0) {
    if (Rest < kZhao / 10) Out += "零";
    Out += TCnDigits::NumberToCnUpper(false, false, static_cast<std::int64_t>(Rest));
  }
  return Out;
}

/// True when Value is 10^16 or more in magnitude with its 万亿 group (places 12 to 15) all 0.
bool ZhaoAlone(std::int64_t Value) {
  const std::uint64_t M = Value < 0 ? 0 - static_cast<std::uint64_t>(Value) : static_cast<std::uint64_t>(Value);
  return M >= 10'000'000'000'000'000u && M / 1'000'000'000'000u % 10'000 == 0;
}

/// True when a UTF-8 text reads with traditional units (兆 10^12, 京 10^16):
/// it holds characters only traditional texts hold and none only simplified
/// ones hold (叁, Hong Kong's traditional 3 too, is neither).
bool TraditionalText(std::string_view Text) {
  const auto Chars = cnreader::DecodeUtf8(Text);
  if (!Chars) return false;
  const bool Traditional = Chars->find_first_of(U"萬億貳參陸負兩點時京") != std::u32string::npos;
  const bool Simplified = Chars->find_first_of(U"万亿贰陆负两点时") != std::u32string::npos;
  return Traditional && !Simplified;
}

/// The code point at 1-based Position of UTF-8 Text, or 0 when there is none.
char32_t CharAt(std::string_view Text, std::size_t Position) {
  const auto Chars = cnreader::DecodeUtf8(Text);
  return Chars && Position >= 1 && Position <= Chars->size() ? (*Chars)[Position - 1] : 0;
}

/// Text with the traditional forms the reader accepts in their simplified
/// ones, which are all the independent reader knows.
std::string Simplified(std::string_view Text) {
  std::string Out(Text);
  for (const auto& [Old, New] : {std::pair{"貳", "贰"},
                                 {"參", "叁"},
                                 {"陸", "陆"},
                                 {"億", "亿"},
                                 {"萬", "万"},
                                 {"負", "负"},
                                 {"圆", "元"},
                                 {"圓", "元"}})
    for (std::size_t At; (At = Out.find(Old)) != std::string::npos;) Out.replace(At, 3, New);
  return Out;
}

/// An amount's text taken apart without the reader: its sign, and the
/// numerals before 元 (if any) as the independent reader reads them.
struct TAmountParts {
  bool Negative = false;
  bool HasYuan = false;
  std::optional<std::int64_t> Yuan;
  bool BareTen = false;  // the yuan begin with 拾 or hold 零拾
};

TAmountParts AmountParts(std::string_view Utf8) {
  TAmountParts Parts;
  const auto Decoded = cnreader::DecodeUtf8(Simplified(Utf8));
  if (!Decoded) return Parts;
  std::u32string_view Text = *Decoded;
  for (const std::u32string_view Name : {U"人民币", U"人民幣", U"新臺幣", U"新台幣", U"港幣", U"港元"})
    if (Text.starts_with(Name)) Text.remove_prefix(Name.size());
  Parts.Negative = Text.starts_with(U"负");
  if (Parts.Negative) Text.remove_prefix(1);
  const std::size_t Yuan = Text.find(U'元');
  Parts.HasYuan = Yuan != std::u32string_view::npos;
  if (!Parts.HasYuan) return Parts;
  const std::u32string_view Numerals = Text.substr(0, Yuan);
  Parts.Yuan = cnreader::ReadNumber(Numerals, {true, TraditionalText(Utf8)});
  Parts.BareTen = Numerals.starts_with(U"拾") || Numerals.find(U"零拾") != std::u32string_view::npos;
  return Parts;
}

std::int64_t DayNumber(const TCnDate& Date) {
  using namespace std::chrono;
  const year_month_day Ymd{year{Date.Year}, month{static_cast<unsigned>(Date.Month)},
                           day{static_cast<unsigned>(Date.Day)}};
  return (sys_days{Ymd} - sys_days{1899y / 12 / 30}).count();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  fuzz::TInput Input(Data, Size);
  const auto Options = Input.Take<std::uint8_t>();
  const std::string_view Text = Input.TakeRest();
  const bool Gbk = Options & 4;
  const bool Narrow = !(Options & 8);
  const std::string What = fuzz::Hex(Text) + (Gbk ? " gbk" : " utf-8") + (Narrow ? " narrow" : " utf-8 form");

  std::string Canonical;
  bool Again = false;
  {
    fuzz::TLocaleScope Locale(Gbk ? fuzz::TLocaleScope::Gbk : fuzz::TLocaleScope::Utf8);
    switch (Options & 3) {
      case 0: {
        const auto Read = Narrow ? TCnReader::CnUpperToNumber(Text) : TCnReader::CnUpperToNumberUtf8(Text);
        if (!Narrow) CheckSameAnswer(Read, cnreader_internal::CnUpperToNumberFullUtf8(Text), What);
        if (!Read) return CheckRefusal(Read, Text, Narrow), 0;
        const bool Traditional = TraditionalText(Narrow && Gbk ? WideToUtf8(NarrowToWide(Text)) : std::string(Text));
        FUZZ_CHECK(Read.HasCaution() == (!Traditional && ZhaoAlone(Read.Value())),
                   What + (Read.HasCaution() ? ": a caution on " : ": no caution on ") + std::to_string(Read.Value()));
        if (Read.HasCaution() && (!Narrow || !Gbk))
          FUZZ_CHECK(CharAt(Text, Read.Caution().Position) == U'兆', What + ": the caution is not at a 兆");
        if (!Narrow || !Gbk) {
          const auto Independent = cnreader::ReadNumber(Text, {true, Traditional});
          FUZZ_CHECK(Independent && *Independent == Read.Value(), What + " read as " + std::to_string(Read.Value()));
        }
        fuzz::TLocaleScope Utf8(fuzz::TLocaleScope::Utf8);
        Canonical = CanonicalNumber(Read.Value());
        const auto Back = TCnReader::CnUpperToNumberUtf8(Canonical);
        const auto BackInFull = cnreader_internal::CnUpperToNumberFullUtf8(Canonical);
        Again = Back && Back.Value() == Read.Value() && BackInFull && BackInFull.Value() == Read.Value() &&
                (Traditional || Back.HasCaution() == Read.HasCaution());  // the canonical text is simplified
        break;
      }
      case 1: {
        const auto Read = Narrow ? TCnReader::CnUpperToCurrency(Text) : TCnReader::CnUpperToCurrencyUtf8(Text);
        if (!Narrow) CheckSameAnswer(Read, cnreader_internal::CnUpperToCurrencyFullUtf8(Text), What);
        if (!Read) return CheckRefusal(Read, Text, Narrow), 0;
        FUZZ_CHECK(Read.Value().Scaled() % 100 == 0, What + ": not a whole fen");
        if (!Narrow || !Gbk) {
          const TAmountParts Parts = AmountParts(Text);
          const std::int64_t Scaled = Read.Value().Scaled();
          FUZZ_CHECK(Scaled == 0 || (Scaled < 0) == Parts.Negative, What + ": read with the other sign");
          const std::uint64_t Magnitude =
              Scaled < 0 ? 0 - static_cast<std::uint64_t>(Scaled) : static_cast<std::uint64_t>(Scaled);
          if (Parts.HasYuan)
            FUZZ_CHECK(Parts.Yuan && static_cast<std::uint64_t>(*Parts.Yuan) == Magnitude / 10'000,
                       What + ": the yuan read otherwise than the independent reader reads them");
          FUZZ_CHECK(
              Read.HasCaution() == Parts.BareTen,
              What + (Read.HasCaution() ? ": a caution on an amount written 壹拾" : ": a bare 拾 read silently"));
          if (Read.HasCaution())
            FUZZ_CHECK(CharAt(Text, Read.Caution().Position) == U'拾', What + ": the caution is not at a 拾");
        }
        fuzz::TLocaleScope Utf8(fuzz::TLocaleScope::Utf8);
        Canonical = TCnDigits::CurrencyToCnUpper(Read.Value());
        const auto Back = TCnReader::CnUpperToCurrencyUtf8(Canonical);
        const auto BackInFull = cnreader_internal::CnUpperToCurrencyFullUtf8(Canonical);
        Again = Back && Back.Value() == Read.Value() && BackInFull && BackInFull.Value() == Read.Value();
        break;
      }
      case 2: {
        const auto Read = Narrow ? TCnReader::CnUpperToDate(Text) : TCnReader::CnUpperToDateUtf8(Text);
        if (!Narrow) CheckSameAnswer(Read, cnreader_internal::CnUpperToDateFullUtf8(Text), What);
        if (!Read) return CheckRefusal(Read, Text, Narrow), 0;
        FUZZ_CHECK(!Read.HasCaution(), What + ": a caution on a date");
        const TCnDate Date = Read.Value();
        fuzz::TLocaleScope Utf8(fuzz::TLocaleScope::Utf8);
        if (Date == TCnDate{}) {
          Canonical = TCnDigits::DateToCnUpper(false, -700'000.0);  // before 0001-01-01: 零年零月零日
        } else {
          FUZZ_CHECK(Date.Year >= 1 && Date.Year <= 9999 && Date.Month >= 1 && Date.Month <= 12 && Date.Day >= 1 &&
                         std::chrono::year_month_day(std::chrono::year{Date.Year},
                                                     std::chrono::month{static_cast<unsigned>(Date.Month)},
                                                     std::chrono::day{static_cast<unsigned>(Date.Day)})
                             .ok(),
                     What + ": no such date");
          Canonical = TCnDigits::DateToCnUpper(false, static_cast<double>(DayNumber(Date)));
        }
        const auto Back = TCnReader::CnUpperToDateUtf8(Canonical);
        Again = Back && Back.Value() == Date;
        break;
      }
      default: {
        const auto Read = Narrow ? TCnReader::CnUpperToTime(Text) : TCnReader::CnUpperToTimeUtf8(Text);
        if (!Narrow) CheckSameAnswer(Read, cnreader_internal::CnUpperToTimeFullUtf8(Text), What);
        if (!Read) return CheckRefusal(Read, Text, Narrow), 0;
        FUZZ_CHECK(!Read.HasCaution(), What + ": a caution on a time");
        const TCnTimeOfDay Time = Read.Value();
        FUZZ_CHECK(Time.Hour >= 0 && Time.Hour < 24 && Time.Minute >= 0 && Time.Minute < 60 && Time.Second >= 0 &&
                       Time.Second < 60 && (Time.WithSeconds || Time.Second == 0),
                   What + ": no such time");
        fuzz::TLocaleScope Utf8(fuzz::TLocaleScope::Utf8);
        const int Seconds = Time.Hour * 3600 + Time.Minute * 60 + Time.Second;
        Canonical = TCnDigits::TimeToCnUpper(Time.WithSeconds, 41'210 + (Seconds * 1000.0 + 500.0) / 86'400'000.0);
        const auto Back = TCnReader::CnUpperToTimeUtf8(Canonical);
        Again = Back && Back.Value() == Time;
        break;
      }
    }
  }
  FUZZ_CHECK(Again, What + ": its canonical text " + Canonical + " does not read back");
  return 0;
}
