// The spelled texts in the narrow text of Windows: the ANSI code page of the
// calling thread (CP_THREAD_ACP). This program runs in UTF-8 (its manifest);
// a thread switched to the zh-CN locale gets code page 936, as every thread of
// a Chinese-language Windows has.
#include "UCnDigits.h"

#include "GbkCases.h"
#include "ThreadLocale.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>

namespace {

unsigned ThreadCodePage() {
  CPINFOEXW Info{};
  return GetCPInfoExW(CP_THREAD_ACP, 0, &Info) ? Info.CodePage : 0;
}

TEST(NarrowTextWin32, ProgramRunsInUtf8) {
  EXPECT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
  EXPECT_EQ(ThreadCodePage(), static_cast<unsigned>(CP_UTF8));
  EXPECT_EQ(TCnDigits::NumberToCnUpper(false, false, 10), "壹拾");
}

TEST(NarrowTextWin32, ZhCnThreadGivesEveryWorkedExampleInGbk) {
  TThreadLocale Gbk("zh_CN.GBK");
  ASSERT_TRUE(Gbk.Ok());
  ASSERT_EQ(ThreadCodePage(), 936u);
  ExpectWorkedExamplesInGbk();
  EXPECT_EQ(TCnDigits::NumberToCnUpper(false, false, 10), "\xD2\xBC\xCA\xB0");  // 壹拾
}

TEST(NarrowTextWin32, EachThreadHasItsOwnCodePage) {
  std::string InGbk;
  std::thread Chinese([&] {
    TThreadLocale Gbk("zh_CN.GBK");
    InGbk = TCnDigits::DateToCnBank(true, 41210.0);  // 2012-10-28
  });
  const std::string InUtf8 = TCnDigits::DateToCnBank(true, 41210.0);
  Chinese.join();
  EXPECT_EQ(InUtf8, "贰零壹贰年零壹拾月贰拾捌日");
  EXPECT_EQ(InGbk, ToGbk(InUtf8));
}

TEST(NarrowTextWin32, ACharacterTheCodePageLacksBecomesItsDefaultCharacter) {
  // Code page 1252 holds no numeral: each becomes its default character '?'.
  // (Not en-US: Wine gives a thread in the user's own locale the program's
  // code page, UTF-8 here, rather than that locale's.)
  TThreadLocale Western("de_DE.ISO-8859-1");
  ASSERT_TRUE(Western.Ok());
  EXPECT_EQ(TCnDigits::NumberToCnUpper(false, false, 10), "??");
  EXPECT_EQ(TCnDigits::DigitsToCnUpper("007"), "???");
}

}  // namespace
