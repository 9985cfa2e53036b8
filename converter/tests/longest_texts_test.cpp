// The longest text of each kind comes out whole from every operation that
// returns a string, in UTF-8 and in a two-byte narrow encoding. The spelling
// is composed in a room sized for the longest text of its kind, so these are
// the texts that would run past it first (the sanitizer build sees a byte
// written past it).
#include "UCnDigits.h"

#include "TextEncoding.h"
#include "ThreadLocale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr TDateTime k99991030 = 2958403.0;
constexpr TDateTime k20121028 = 41210.0;
constexpr TDateTime kLastSecond = 86399.5 / 86400.0;  // 23:59:59 and a half

struct TLongest {
  const char* Kind;
  std::size_t Chars;
  const char* Text;  // UTF-8
  std::function<std::string()> Utf8, Narrow;
};

std::size_t Utf8Chars(const std::string& Text) {
  std::size_t Count = 0;
  for (const char C : Text) Count += (static_cast<unsigned char>(C) & 0xC0) != 0x80;
  return Count;
}

const std::vector<TLongest>& Longest() {
  constexpr std::int64_t kNumber = -7'999'999'999'999'999'999;
  const Currency Amount = Currency::FromScaled(-9'099'990'999'099'909'900);  // -909999099909990.99
  static const std::vector<TLongest> Cases = {
      {"number", 38, "负柒佰玖拾玖兆玖仟玖佰玖拾玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖",
       [] { return TCnDigits::NumberToCnUpperUtf8(false, false, kNumber); },
       [] { return TCnDigits::NumberToCnUpper(false, false, kNumber); }},
      {"traditional number", 38, "負柒佰玖拾玖京玖仟玖佰玖拾玖兆玖仟玖佰玖拾玖億玖仟玖佰玖拾玖萬玖仟玖佰玖拾玖",
       [] { return TCnDigits::NumberToCnUtf8({TCnScript::Traditional}, false, false, kNumber); },
       [] { return TCnDigits::NumberToCn({TCnScript::Traditional}, false, false, kNumber); }},
      {"guarded amount", 34, "负玖佰零玖万玖仟玖佰玖拾亿零玖仟玖佰玖拾万零玖仟玖佰玖拾元零玖角玖分",
       [Amount] { return TCnDigits::CurrencyToCnUpperUtf8(true, Amount); },
       [Amount] { return TCnDigits::CurrencyToCnUpper(true, Amount); }},
      {"bank date", 16, "玖仟玖佰玖拾玖年零壹拾月零叁拾日",
       [] { return TCnDigits::DateToCnBankUtf8(false, k99991030); },
       [] { return TCnDigits::DateToCnBank(false, k99991030); }},
      {"traditional bank date", 16, "玖仟玖佰玖拾玖年零壹拾月零參拾日",
       [] { return TCnDigits::DateToCnBankUtf8(TCnScript::Traditional, false, k99991030); },
       [] { return TCnDigits::DateToCnBank(TCnScript::Traditional, false, k99991030); }},
      {"time", 12, "贰拾叁时伍拾玖分伍拾玖秒",
       [] { return TCnDigits::TimeToCnUpperUtf8(true, k20121028 + kLastSecond); },
       [] { return TCnDigits::TimeToCnUpper(true, k20121028 + kLastSecond); }},
  };
  return Cases;
}

TEST(LongestTexts, EachKindComesWholeInUtf8AndInGbk) {
  for (const TLongest& C : Longest()) {
    SCOPED_TRACE(C.Kind);
    ASSERT_EQ(Utf8Chars(C.Text), C.Chars);
    EXPECT_EQ(C.Utf8(), C.Text);
    EXPECT_EQ(C.Narrow(), C.Text);  // the tests' own locale is UTF-8
    TThreadLocale Gbk("zh_CN.GBK");
    ASSERT_TRUE(Gbk.Ok());
    EXPECT_EQ(C.Utf8(), C.Text);
    EXPECT_EQ(NarrowToWide(C.Narrow()), Utf8ToWide(C.Text));
  }
}

}  // namespace
