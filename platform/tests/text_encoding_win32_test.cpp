// What only the Windows narrow-text conversion promises: it follows the
// thread's ANSI code page (CP_THREAD_ACP), and a character that code page
// lacks becomes the code page's default character.
#include "TextEncoding.h"

#include "ThreadLocale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextEncodingWin32, CodePage936LacksHangulAndThaiAndWritesQuestionMarks) {
  TThreadLocale Gbk("zh_CN.GBK");
  ASSERT_TRUE(Gbk.Ok());
  EXPECT_EQ(WideToNarrow(u"\uAC00\u0E01零"), "??\xC1\xE3");
  const std::string Pair = WideToNarrow(u"\U0001F600");  // one '?' or one for each half (Wine)
  EXPECT_TRUE(Pair == "?" || Pair == "??") << Pair;
}

TEST(TextEncodingWin32, ALoneLeadByteNeverBecomesANumeral) {
  TThreadLocale Gbk("zh_CN.GBK");
  ASSERT_TRUE(Gbk.Ok());
  const std::u16string Wide = NarrowToWide("a\xD2");
  ASSERT_FALSE(Wide.empty());
  EXPECT_EQ(Wide[0], u'a');
  EXPECT_EQ(Wide.find(u'壹'), std::u16string::npos);
}

TEST(TextEncodingWin32, ThreadLocaleDecidesNotTheProcess) {
  {
    TThreadLocale Gbk("zh_CN.GBK");
    ASSERT_TRUE(Gbk.Ok());
    EXPECT_FALSE(NarrowIsUtf8());
  }
  EXPECT_TRUE(NarrowIsUtf8());  // the program's own code page again (its manifest: UTF-8)
}

}  // namespace
