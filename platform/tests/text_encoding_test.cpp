#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "TextEncoding.h"
#include "ThreadLocale.h"

namespace {

const std::u16string kNumerals = u"零壹贰叁肆伍陆柒捌玖两负点拾佰仟万亿兆元角分整年月日时秒";

TEST(TextEncoding, Utf8RoundTripsEveryPlane) {
  const std::u16string Text =
      u"A零\u00E9\u20AC"
      u"\U0001F600z";
  EXPECT_EQ(WideToNarrow(Text), "A\xE9\x9B\xB6\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");
  EXPECT_EQ(NarrowToWide(WideToNarrow(Text)), Text);
  EXPECT_EQ(NarrowToWide(WideToNarrow(kNumerals)), kNumerals);
  EXPECT_TRUE(NarrowIsUtf8());
}

// How many U+FFFD a bad byte run gives is the system's own choice (one per
// byte here on POSIX, fewer from Windows): these cases pin what holds on both,
// that every run becomes replacement characters and nothing around it is lost.
std::u16string OneReplacementPerRun(const std::u16string& Text) {
  std::u16string Out;
  for (const char16_t C : Text)
    if (C != u'\uFFFD' || Out.empty() || Out.back() != u'\uFFFD') Out += C;
  return Out;
}

TEST(TextEncoding, MalformedInputBecomesReplacementCharacters) {
  struct {
    const char* Name;
    std::string Narrow;
    std::u16string Wide;  // one U+FFFD for each run of bad bytes
  } const kCases[] = {
      {"stray continuation",
       "a\x80"
       "b",
       u"a\uFFFDb"},
      {"truncated lead", "\xE5\xA3", u"\uFFFD"},
      {"truncated lead before a numeral", "\xE5\xA3\xE9\x9B\xB6", u"\uFFFD零"},
      {"overlong", "x\xC0\xAF", u"x\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
      {"NUL kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const auto& C : kCases) {
    const std::u16string Wide = NarrowToWide(C.Narrow);
    EXPECT_EQ(OneReplacementPerRun(Wide), C.Wide) << C.Name;
    EXPECT_LE(Wide.size(), C.Narrow.size()) << C.Name;
  }
  EXPECT_EQ(WideToNarrow(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");  // unpaired surrogate
  EXPECT_EQ(WideToNarrow(std::u16string(u"\xDC00x", 2)), "\xEF\xBF\xBDx");
}

TEST(TextEncoding, GbkLocale) {
  TThreadLocale Gbk("zh_CN.GBK");
  ASSERT_TRUE(Gbk.Ok());
  EXPECT_FALSE(NarrowIsUtf8());
  const std::string Narrow = WideToNarrow(kNumerals);
  EXPECT_EQ(Narrow.size(), 2 * kNumerals.size());
  EXPECT_EQ(NarrowToWide(Narrow), kNumerals);
  EXPECT_EQ(WideToNarrow(u"壹拾"), "\xD2\xBC\xCA\xB0");
  EXPECT_EQ(NarrowToWide("\xD2\xBC"
                         "a"),
            u"壹a");
  EXPECT_EQ(WideToNarrow(u""), "");
  // A lone lead byte decodes to something, and never to a numeral.
  EXPECT_EQ(NarrowToWide("\xD2").find(u'壹'), std::u16string::npos);
}

TEST(TextEncoding, EachThreadHasItsOwnEncoding) {
  std::string InGbk;
  {
    TThreadLocale Gbk("zh_CN.GBK");
    ASSERT_TRUE(Gbk.Ok());
    InGbk = WideToNarrow(u"壹");
  }
  EXPECT_EQ(InGbk.size(), 2u);
  EXPECT_EQ(WideToNarrow(u"壹").size(), 3u);  // back in UTF-8
}

TEST(TextEncoding, OneThreadSwitchingBetweenCodesetsWritesEachInTurn) {
  // GBK, Latin-1 and GBK again on the same thread: each text is in the codeset
  // the thread has at that moment, never in the one it had before.
  const auto InLocale = [](const char* Name, const std::u16string& Text) {
    TThreadLocale Locale(Name);
    EXPECT_TRUE(Locale.Ok()) << Name;
    return std::pair(WideToNarrow(Text), NarrowToWide("\xE9"));
  };
  for (int Round = 0; Round < 2; ++Round) {
    SCOPED_TRACE(Round);
    const auto [Gbk, GbkE9] = InLocale("zh_CN.GBK", u"壹\u00E9");
    EXPECT_EQ(Gbk.substr(0, 2), "\xD2\xBC");  // 壹 in GBK
    EXPECT_NE(GbkE9, u"\u00E9");              // a lone GBK lead byte, not Latin-1
    const auto [Latin1, Latin1E9] = InLocale("de_DE.ISO-8859-1", u"\u00E9a");
    EXPECT_EQ(Latin1,
              "\xE9"
              "a");
    EXPECT_EQ(Latin1E9, u"\u00E9");
  }
}

/// The pieces of a walk: each decoded character in UTF-16, each byte that
/// does not decode as "<XX>"; and the bytes joined, which must give the text again.
std::pair<std::u16string, std::string> Walk(std::string_view Text) {
  std::u16string Pieces;
  std::string Joined;
  ForEachNarrowChar(Text, [&](const TNarrowChar& Char) {
    Joined += Char.Bytes;
    if (Char.Decoded()) {
      Pieces += Char.Wide;
    } else {
      EXPECT_EQ(Char.Bytes.size(), 1u);
      constexpr char16_t kHex[] = u"0123456789ABCDEF";
      const auto B = static_cast<unsigned char>(Char.Bytes[0]);
      Pieces += u'<';
      Pieces += kHex[B >> 4];
      Pieces += kHex[B & 15];
      Pieces += u'>';
    }
  });
  return {Pieces, Joined};
}

TEST(TextEncoding, WalkTellsCharactersFromBytesThatDoNotDecode) {
  struct {
    const char* Name;
    std::string Narrow;
    std::u16string Pieces;
  } const kCases[] = {
      {"empty", "", u""},
      {"every length", "a\u00E9\u20AC零\U0001F600", u"a\u00E9\u20AC零\U0001F600"},
      {"stray continuation",
       "a\x80"
       "b",
       u"a<80>b"},
      {"cut-off character",
       "\xE5\xA3"
       "a",
       u"<E5><A3>a"},
      {"lead byte at the end", "零\xE9", u"零<E9>"},
      {"overlong", "\xC0\xAF", u"<C0><AF>"},
      {"encoded surrogate", "\xED\xA0\x80", u"<ED><A0><80>"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"<F4><90><80><80>"},
      {"NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const auto& C : kCases) {
    const auto [Pieces, Joined] = Walk(C.Narrow);
    EXPECT_EQ(Pieces, C.Pieces) << C.Name;
    EXPECT_EQ(Joined, C.Narrow) << C.Name;
  }
}

TEST(TextEncoding, WalkInGbk) {
  TThreadLocale Gbk("zh_CN.GBK");
  ASSERT_TRUE(Gbk.Ok());
  const std::string Numerals = WideToNarrow(kNumerals);
  auto [Pieces, Joined] = Walk(Numerals);
  EXPECT_EQ(Pieces, kNumerals);
  EXPECT_EQ(Joined, Numerals);
  // A lead byte before a byte that cannot trail, or at the end, is one undecoded byte.
  std::tie(Pieces, Joined) = Walk("\xD2 \xD2\xBC\xD2");
  EXPECT_EQ(Pieces, u"<D2> 壹<D2>");
  EXPECT_EQ(Joined, "\xD2 \xD2\xBC\xD2");
}

}  // namespace
