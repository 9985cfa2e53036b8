// What only the POSIX narrow-text conversion promises.
#include "TextEncoding.h"

#include "ThreadLocale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextEncodingPosix, EveryBadByteBecomesOneReplacementCharacter) {
  struct {
    const char* Name;
    std::string Narrow;
    std::u16string Wide;
  } const kCases[] = {
      {"stray continuation",
       "a\x80"
       "b",
       u"a\uFFFDb"},
      {"truncated lead", "\xE5\xA3", u"\uFFFD\uFFFD"},
      {"overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const auto& C : kCases) EXPECT_EQ(NarrowToWide(C.Narrow), C.Wide) << C.Name;
}

TEST(TextEncodingPosix, AWalkLeavesTheConverterSubstitutingAsBefore) {
  // The walk stops ICU's converter at bad bytes; decoding must substitute again after it.
  TThreadLocale Gbk("zh_CN.GBK");
  ASSERT_TRUE(Gbk.Ok());
  ForEachNarrowChar("\xD2 ", [](const TNarrowChar&) {});
  EXPECT_EQ(NarrowToWide("\xD2 a"), u"\uFFFD a");
}

}  // namespace
