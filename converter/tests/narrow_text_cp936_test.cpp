// The spelled texts on a Chinese-language Windows: a program without a code
// page of its own, in a system whose locale is zh-CN, so that its ANSI code
// page and that of every thread is 936. Under Wine the system locale follows
// LC_ALL/LANG (zh_CN.UTF-8 here, see converter/tests/CMakeLists.txt).
#include "UCnDigits.h"

#include "GbkCases.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

TEST(SystemCodePage936, IsTheCodePageOfProgramAndThread) {
  EXPECT_EQ(GetACP(), 936u);
  CPINFOEXW Info{};
  ASSERT_TRUE(GetCPInfoExW(CP_THREAD_ACP, 0, &Info));
  EXPECT_EQ(Info.CodePage, 936u);
  EXPECT_EQ(Info.MaxCharSize, 2u);
}

TEST(SystemCodePage936, EveryWorkedExampleIsItsGbkText) { ExpectWorkedExamplesInGbk(); }

TEST(SystemCodePage936, TheAnswerForBadInputStaysEmpty) {
  EXPECT_EQ(TCnDigits::NumberToCnUpper(false, false, INT64_MIN), "");
  EXPECT_EQ(TCnDigits::DigitsToCnUpper("\xD2\xBC"), "");  // 壹 in GBK is no digit
  EXPECT_EQ(TCnDigits::DateToCnUpper(false, 1e9), "");
}

}  // namespace
