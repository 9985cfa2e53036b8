// The converter component: its alias list, ApplyAlias, DefaultAlias and the
// form text of its stored properties.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "TextEncoding.h"
#include "ThreadLocale.h"
#include "UCnDigits.h"

namespace {

// Eleven pairs: the ten numerals 壹 to 拾, and 时. The counts in the tests below rest on them (11
// entries, and 28 - 11 = 17 placeholders), so adding or dropping a pair here changes those numbers
// too.
const std::string kTimeAliasText = "壹=一,贰=二,叁=三,肆=四,伍=五,陆=六,柒=七,捌=八,玖=九,拾=十,时=点";

// Copies the entries in index order, so comparing two results checks their order as well as their
// content.
std::vector<std::string> Entries(const TStrings& List) {
  std::vector<std::string> Out;
  for (int I = 0; I < List.Count(); ++I) Out.push_back(List.Strings(I));
  return Out;
}

// The bool from ends_with adds 0 or 1. An entry whose value itself ends in "=", such as "c==",
// would be counted too, so use it on lists without such values.
int Placeholders(const TStrings& List) {
  int N = 0;
  for (int I = 0; I < List.Count(); ++I) N += List.Strings(I).ends_with("=");
  return N;
}

/// A converter whose alias list was written from TimeAliasText, as the main window does it.
class TimeAlias : public ::testing::Test {
 protected:
  // The local list dies when SetUp returns, so the tests rely on the copy that SetAlias makes. A
  // failed ASSERT here keeps the test body from running on a half-filled list.
  void SetUp() override {
    TStringList List;
    List.SetCommaText(kTimeAliasText);
    ASSERT_EQ(List.Count(), 11);
    Converter.SetAlias(&List);
  }
  TCnDigits Converter;
};

TEST_F(TimeAlias, RewritesStyleOneIntoStyleTwo) {
  EXPECT_EQ(Converter.Alias()->Count(), 11);
  struct {
    const char* In;
    const char* Out;
  } const kCases[] = {
      {"拾时拾分拾秒", "十点十分十秒"},
      {"贰拾叁时伍拾玖分伍拾玖秒", "二十三点五十九分五十九秒"},
      {"零时零分零秒", "零点零分零秒"},  // 零, 分 and 秒 have no entry
      {"", ""},
      {"零分秒元角abc", "零分秒元角abc"},
      {"一二三", "一二三"},  // a value is never looked up again
  };
  for (const auto& C : kCases) EXPECT_EQ(Converter.ApplyAlias(C.In), C.Out) << C.In;
}

// Eleven of the 28 default characters already have an entry, so true adds 17. In 拾时拾分拾秒 the 时
// keeps its value 点, while 分 and 秒 now have empty values and vanish.
TEST_F(TimeAlias, DefaultAliasAddsSeventeenPlaceholdersAndFalseRemovesThemAgain) {
  Converter.SetDefaultAlias(true);
  EXPECT_TRUE(Converter.DefaultAlias());
  EXPECT_EQ(Converter.Alias()->Count(), 28);
  EXPECT_EQ(Placeholders(*Converter.Alias()), 17);
  // A placeholder removes its character.
  EXPECT_EQ(Converter.ApplyAlias("拾时拾分拾秒"), "十点十十");
  EXPECT_EQ(Converter.ApplyAlias("壹仟贰佰叁拾肆元伍角陆分"), "一二三十四五六");
  EXPECT_EQ(Converter.Alias()->Values("壹"), "一");  // the existing entries are kept as they were

  Converter.SetDefaultAlias(false);
  EXPECT_FALSE(Converter.DefaultAlias());
  // The converter keeps its list sorted while kTimeAliasText is not in sorted order, so the
  // expected list must be sorted too, or the comparison by index would fail.
  TStringList Expected;
  Expected.SetSorted(true);
  Expected.SetCommaText(kTimeAliasText);
  EXPECT_EQ(Entries(*Converter.Alias()), Entries(Expected));
}

// With no entries of its own the list gets all 28 as placeholders, 零 and 整 among them, so only the
// x of the sample text is left. Taking them away empties the list again.
TEST(DefaultAlias, OnAnEmptyListAddsTwentyEightDistinctCharacters) {
  TCnDigits Converter;
  EXPECT_FALSE(Converter.DefaultAlias());
  Converter.SetDefaultAlias(true);
  EXPECT_EQ(Converter.Alias()->Count(), 28);
  EXPECT_EQ(Placeholders(*Converter.Alias()), 28);
  Converter.SetDefaultAlias(true);  // again: nothing new
  EXPECT_EQ(Converter.Alias()->Count(), 28);
  EXPECT_EQ(Converter.ApplyAlias("壹仟零贰拾元整x"), "x");
  Converter.SetDefaultAlias(false);
  EXPECT_EQ(Converter.Alias()->Count(), 0);
}

// Seven of the nine entries go. "c==" and "e=f=" count as empty values because they end in "=",
// and "\t\x01" is blank because it holds only control bytes. "d" has no "=" and stays. The flag
// was false already, so the call must clean the list even when the flag does not change.
TEST(DefaultAlias, FalseAlsoDeletesEmptyValuesAndBlankEntriesFromAnyList) {
  TStringList List;
  for (const char* S : {"a=", "b=x", "c==", " ", "", "\t\x01", "d", "=", "e=f="}) List.Add(S);
  TCnDigits Converter;
  Converter.SetAlias(&List);
  Converter.SetDefaultAlias(false);
  EXPECT_EQ(Entries(*Converter.Alias()), (std::vector<std::string>{"b=x", "d"}));
}

TEST(Alias, DuplicatesGoSameNamesStayAndTheFirstInOrderIsFound) {
  TStringList List;
  for (const char* S : {"壹=一", "壹=一", "b=2", "B=2", "壹=甲", "a=1"}) List.Add(S);
  TCnDigits Converter;
  Converter.SetAlias(&List);
  // "壹=一" twice and "b=2"/"B=2" (case ignored) give one entry each; the
  // two values of 壹 are both kept.
  EXPECT_EQ(Converter.Alias()->Count(), 4);
  // Which of the two values sorts first is left open: the test takes the lower index and asks
  // IndexOfName and ApplyAlias to agree with it.
  const int One = Converter.Alias()->IndexOf("壹=一");
  const int Other = Converter.Alias()->IndexOf("壹=甲");
  ASSERT_TRUE(One >= 0 && Other >= 0);
  const int First = std::min(One, Other);  // the list is sorted: the lower index sorts first
  EXPECT_EQ(Converter.Alias()->IndexOfName("壹"), First);
  EXPECT_EQ(Converter.ApplyAlias("壹"), Converter.Alias()->ValueFromIndex(First));
  // An entry for a also rewrites A.
  EXPECT_EQ(Converter.ApplyAlias("aAbB"), "1122");
}

TEST(Alias, TheWrittenListIsCopiedAndTheReadOneIsTheListItself) {
  TCnDigits Converter;
  {
    auto List = std::make_unique<TStringList>();
    List->Add("x=y");
    Converter.SetAlias(List.get());
    // Added after SetAlias, so it must not reach the converter: z still passes through unchanged
    // below.
    List->Add("z=w");
    EXPECT_EQ(Converter.Alias()->Count(), 1);
  }  // the caller's list is gone; the copy stays
  EXPECT_EQ(Converter.ApplyAlias("xz"), "yz");
  // Edits made through Alias() take effect at the next ApplyAlias without another SetAlias.
  // Anything ApplyAlias remembers about the list must therefore be renewed after an Add or a
  // Delete.
  Converter.Alias()->Add("z=w");
  EXPECT_EQ(Converter.ApplyAlias("xz"), "yw");
  Converter.Alias()->Delete(Converter.Alias()->IndexOfName("x"));
  EXPECT_EQ(Converter.ApplyAlias("xz"), "xw");
  // A SetAlias that emptied its list before copying from the argument would lose z=w here, since
  // both are the same object.
  Converter.SetAlias(Converter.Alias());  // its own list: unchanged
  EXPECT_EQ(Entries(*Converter.Alias()), std::vector<std::string>{"z=w"});
}

// The null check has to come before the old list is touched, since a=b must still be there after
// the throw.
TEST(Alias, WritingNoListIsRefusedAndChangesNothing) {
  TCnDigits Converter;
  Converter.Alias()->Add("a=b");
  EXPECT_THROW(Converter.SetAlias(nullptr), std::invalid_argument);
  EXPECT_EQ(Entries(*Converter.Alias()), std::vector<std::string>{"a=b"});
}

// Only a name of exactly one character applies. 壹拾 is two, "=empty" has an empty name and "noname"
// has no "=" at all, so of the input only 拾 changes.
TEST(Alias, EntriesWithLongerNamesNeverApply) {
  TStringList List;
  List.SetCommaText("壹拾=十,拾=X,=empty,noname");
  TCnDigits Converter;
  Converter.SetAlias(&List);
  EXPECT_EQ(Converter.ApplyAlias("壹拾=noname"), "壹X=noname");
}

TEST(ApplyAlias, BytesThatDoNotDecodePassThroughAndTheRestIsRewritten) {
  TStringList List;
  List.SetCommaText(kTimeAliasText);
  TCnDigits Converter;
  Converter.SetAlias(&List);
  // In and Out are std::string so that the NUL row keeps its full length: 3 bytes, the NUL and 3
  // more make 7, where a plain literal would end at the NUL. In each row the whole characters
  // around the bad bytes must still be found.
  struct {
    const char* Name;
    std::string In;
    std::string Out;
  } const kCases[] = {
      {"stray continuation byte", "壹\x80拾", "一\x80十"},
      {"cut-off character", "壹\xE6\x8B拾", "一\xE6\x8B十"},  // the first two bytes of 拾
      {"lead byte at the end", "拾\xE5", "十\xE5"},
      {"overlong", "\xC0\xAF时", "\xC0\xAF点"},
      {"NUL", std::string("壹\0贰", 7), std::string("一\0二", 7)},
  };
  for (const auto& C : kCases) EXPECT_EQ(Converter.ApplyAlias(C.In), C.Out) << C.Name;
}

TEST(ApplyAlias, WorksInGbkTwoBytesACharacter) {
  // Set before any text is made: WideToNarrow and the converter use the thread's encoding, and the
  // UTF-8 literals of the other tests would be the wrong bytes here.
  TThreadLocale Gbk("zh_CN.GBK");
  ASSERT_TRUE(Gbk.Ok());
  TStringList List;
  List.SetCommaText(WideToNarrow(u"壹=一,拾=十,时=点"));
  TCnDigits Converter;
  Converter.SetAlias(&List);
  // A time is a fraction of a day: 11:10:01 is 39600 + 600 + 1 = 40201 seconds, divided by 86400.
  const std::string Style1 = TCnDigits::TimeToCnUpper(true, (11 * 3600 + 10 * 60 + 1) / 86400.0);
  EXPECT_EQ(Style1, WideToNarrow(u"拾壹时拾分壹秒"));
  EXPECT_EQ(Converter.ApplyAlias(Style1), WideToNarrow(u"十一点十分一秒"));
  // A stray lead byte passes through; the characters after it are still rewritten.
  // (A lead byte before another double-byte character would pair with its
  // first byte, so the stray one here stands before a byte that cannot trail.)
  EXPECT_EQ(Converter.ApplyAlias("\xD2," + WideToNarrow(u"拾时")), "\xD2," + WideToNarrow(u"十点"));
  // Here the stray lead byte is the last one, so the decoder must not read past the end to look
  // for its partner.
  EXPECT_EQ(Converter.ApplyAlias(WideToNarrow(u"壹") + "\xD2"), WideToNarrow(u"一") + "\xD2");

  Converter.SetDefaultAlias(true);
  EXPECT_EQ(Converter.Alias()->Count(), 28);
  // An entry with a value would take 2 + 1 + 2 = 5 bytes and a placeholder in UTF-8 would take 4,
  // so 3 shows that the added characters are in the thread's encoding.
  EXPECT_EQ(Converter.Alias()->Strings(0).size(), 3u);  // a placeholder: two bytes and "="
}

// Components are made with a bare new because the owner deletes them. One deleted by hand must
// first take itself off its owner's list, or Owner.reset() would delete it a second time.
TEST(Component, AnOwnerDestroysWhatItOwns) {
  auto Owner = std::make_unique<TComponent>();
  auto* First = new TCnDigits(Owner.get());
  auto* Second = new TCnDigits(Owner.get());
  new TCnDigits(Second);  // owned in turn
  First->SetName("CnDigits1");
  Second->SetName("CnDigits2");
  First->Alias()->Add("a=b");
  EXPECT_EQ(Owner->ComponentCount(), 2);
  // Names are found whatever their case, and a name already used by a sibling under the same owner
  // is refused.
  EXPECT_EQ(Owner->FindComponent("cndigits2"), Second);
  EXPECT_THROW(Second->SetName("CnDigits1"), std::invalid_argument);
  delete First;  // leaves its owner
  EXPECT_EQ(Owner->ComponentCount(), 1);
  EXPECT_EQ(Owner->Components(0), Second);
  Owner.reset();  // Second and the one it owns go with it; the leak check sees the rest
}

// Each case puts a component into some state, writes it, reads the text into a new component and
// compares the two, then writes again and expects the same text.
TEST(Component, FormTextReadsBackIntoAFreshComponent) {
  struct TCase {
    const char* Name;
    void (*Set)(TCnDigits&);
  } const kCases[] = {
      {"new", [](TCnDigits&) {}},
      {"time aliases",
       [](TCnDigits& C) {
         TStringList List;
         List.SetCommaText(kTimeAliasText);
         C.SetAlias(&List);
       }},
      {"placeholders", [](TCnDigits& C) { C.SetDefaultAlias(true); }},
      {"empty list after DefaultAlias true",
       [](TCnDigits& C) {
         // The flag is true but the list is empty. Reading must let the stored list win over the
         // 28 placeholders that setting the flag adds.
         C.SetDefaultAlias(true);
         TStringList Empty;
         C.SetAlias(&Empty);
       }},
      {"empty value after DefaultAlias false",
       [](TCnDigits& C) {
         // The reverse: the flag is false but a placeholder was added later. Setting the flag to
         // false while reading must not strip the stored "x=".
         C.SetDefaultAlias(false);
         C.Alias()->Add("x=");
       }},
      {"quotes and control bytes",
       [](TCnDigits& C) {
         // A quote inside a quoted string, a tab, a line break and a name that is a single space
         // all have to survive the text form.
         C.Alias()->Add("'='''");
         C.Alias()->Add("t=a\tb\nc");
         C.Alias()->Add(" =blank");
       }},
      {"least amount", [](TCnDigits& C) { C.SetCurrencyValue(Currency::FromScaled(INT64_MIN)); }},
      {"greatest amount", [](TCnDigits& C) { C.SetCurrencyValue(Currency::FromScaled(INT64_MAX)); }},
      {"small amount", [](TCnDigits& C) { C.SetCurrencyValue(Currency::FromScaled(-1)); }},
      {"zero amount written", [](TCnDigits& C) { C.SetCurrencyValue(Currency()); }},
  };
  for (const TCase& Case : kCases) {
    SCOPED_TRACE(Case.Name);
    TCnDigits Placed;
    Placed.SetName("CnDigits1");
    Case.Set(Placed);
    const std::string Text = WriteComponentText(Placed);
    TCnDigits Fresh;
    ReadComponentText(Text, Fresh);
    EXPECT_EQ(Fresh.Name(), "CnDigits1");
    EXPECT_EQ(Fresh.CurrencyValue(), Placed.CurrencyValue());
    // CnUpperDigits is not in the text, so it must come from writing the amount again. It also
    // tells "new" (empty) from "zero amount written" (零元整), two states with the same
    // CurrencyValue.
    EXPECT_EQ(Fresh.CnUpperDigits(), Placed.CnUpperDigits());
    EXPECT_EQ(Fresh.DefaultAlias(), Placed.DefaultAlias());
    EXPECT_EQ(Entries(*Fresh.Alias()), Entries(*Placed.Alias())) << Text;
    EXPECT_EQ(WriteComponentText(Fresh), Text);
    EXPECT_EQ(Text.find("CnUpperDigits"), std::string::npos);
  }
}

TEST(Component, FormTextAsWritten) {
  TCnDigits Placed;
  Placed.SetName("CnDigits1");
  Placed.SetCurrencyValue(Currency::FromScaled(12345600));
  Placed.Alias()->Add("时=点");
  Placed.Alias()->Add("It's");
  // 12345600 ten-thousandths are 1234.56, written without trailing zeros. It's was added last but
  // sorts first, and its quote is doubled.
  EXPECT_EQ(WriteComponentText(Placed),
            "object CnDigits1: TCnDigits\n"
            "  CurrencyValue = 1234.56\n"
            "  DefaultAlias = False\n"
            "  Alias.Strings = (\n"
            "    'It''s'\n"
            "    '时=点')\n"
            "end\n");
}

TEST(Component, MalformedFormTextIsRefusedNamingItsLine) {
  const struct {
    const char* Text;
    int Line;  // the line the message names
  } kCases[] = {
      {"", 1},
      {"object X: TComponent\nend\n", 1},                            // another class
      {"object X: TCnDigits\n  Colour = 1\nend\n", 2},               // no such property
      {"object X: TCnDigits\n  CurrencyValue = 1.23456\nend\n", 2},  // five decimals
      {"object X: TCnDigits\n  CurrencyValue = True\nend\n", 2},
      {"object X: TCnDigits\n  DefaultAlias = 1\nend\n", 2},
      {"object X: TCnDigits\n  Alias.Strings = (\n 'a=b'\nend\n", 4},
      {"object X: TCnDigits\n  Alias.Strings = ('a=b\n)\nend\n", 2},  // unterminated text
      {"object X: TCnDigits\n  DefaultAlias = True\n", 3},            // no end
      {"object X: TCnDigits\nend\nend\n", 3},
      {"object X: TCnDigits\n\n  DefaultAlias = Maybe\nend\n", 3},
      {"object X: TCnDigits\n  DefaultAlias = False\n  DefaultAlias = True\n  Alias = 2\nend\n", 4},
      {"object 1X: TCnDigits\nend\n", 1},
      {"object X-Y: TCnDigits\nend\n", 1},
      // Amounts outside the Currency range, also those of 16 whole digits,
      // whose ten-thousandths no longer fit 64 bits.
      {"object X: TCnDigits\n  CurrencyValue = 922337203685477.5808\nend\n", 2},
      {"object X: TCnDigits\n  CurrencyValue = -922337203685477.5809\nend\n", 2},
      {"object X: TCnDigits\n  CurrencyValue = 922337203685478\nend\n", 2},
      {"object X: TCnDigits\n  CurrencyValue = -922337203685478\nend\n", 2},
      {"object X: TCnDigits\n  CurrencyValue = 1844674407370956\nend\n", 2},  // 2^64 / 10000: read as 0.8384
      {"object X: TCnDigits\n  CurrencyValue = -1844674407370956\nend\n", 2},
      {"object X: TCnDigits\n  CurrencyValue = 9999999999999999\nend\n", 2},
      {"object X: TCnDigits\n  CurrencyValue = 9223372036854775.807\nend\n", 2},
      {"object X: TCnDigits\n  CurrencyValue = 99999999999999999\nend\n", 2},  // 17 digits
      {"object X: TCnDigits\n  CurrencyValue = 18446744073709551616\nend\n", 2},
  };
  for (const auto& Case : kCases) {
    TCnDigits Fresh;
    try {
      ReadComponentText(Case.Text, Fresh);
      ADD_FAILURE() << "read: " << Case.Text;
    } catch (const EReadError& E) {
      const std::string Line = "line " + std::to_string(Case.Line) + ":";
      EXPECT_NE(std::string(E.what()).find(Line), std::string::npos) << E.what() << "\nfor: " << Case.Text;
    }
  }
}

// 922337203685477 without decimals is 9223372036854770000 ten-thousandths, just inside the range.
// True and False are read in whatever case they are written.
TEST(Component, FormTextValuesAtTheEdgesAreRead) {
  const struct {
    const char* Value;
    const char* Property;
    std::int64_t Scaled;  // CurrencyValue
    bool Default;         // DefaultAlias
  } kCases[] = {
      {"922337203685477.5807", "CurrencyValue", INT64_MAX, false},
      {"-922337203685477.5808", "CurrencyValue", INT64_MIN, false},
      {"922337203685477", "CurrencyValue", 9223372036854770000, false},
      {"0000000000000000000001.5", "CurrencyValue", 15000, false},  // leading zeros are no magnitude
      {"-0.0001", "CurrencyValue", -1, false},
      {"184467440737095.5161", "CurrencyValue", 1844674407370955161, false},
      {"True", "DefaultAlias", 0, true},
      {"TRUE", "DefaultAlias", 0, true},
      {"true", "DefaultAlias", 0, true},
      {"False", "DefaultAlias", 0, false},
      {"FALSE", "DefaultAlias", 0, false},
      {"false", "DefaultAlias", 0, false},
      {"fAlSe", "DefaultAlias", 0, false},
  };
  for (const auto& Case : kCases) {
    // The object line has no name here, which the reader must accept as well.
    const std::string Text = std::string("object TCnDigits\n  ") + Case.Property + " = " + Case.Value + "\nend\n";
    TCnDigits Fresh;
    // Both properties start out different from the expected value, so a reader that skipped the
    // line would fail. 7 ten-thousandths is not among the expected amounts.
    Fresh.SetDefaultAlias(!Case.Default);  // so reading must change it
    Fresh.SetCurrencyValue(Currency::FromScaled(7));
    ASSERT_NO_THROW(ReadComponentText(Text, Fresh)) << Text;
    if (std::string_view(Case.Property) == "CurrencyValue")
      EXPECT_EQ(Fresh.CurrencyValue().Scaled(), Case.Scaled) << Text;
    else
      EXPECT_EQ(Fresh.DefaultAlias(), Case.Default) << Text;
  }
}

}  // namespace
