#include "Classes.h"

#include "Collation.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Entries(const TStrings& List) {
  std::vector<std::string> Out;
  for (int I = 0; I < List.Count(); ++I) Out.push_back(List.Strings(I));
  return Out;
}

using TEntries = std::vector<std::string>;

TEST(Collation, IgnoresCaseAndTellsChineseCharactersApart) {
  EXPECT_EQ(CollationCompare(u"a=1", u"A=1"), 0);
  EXPECT_EQ(CollationCompare(u"Straße", u"STRASSE") == 0, CollationSortKey(u"Straße") == CollationSortKey(u"STRASSE"));
  EXPECT_LT(CollationCompare(u"a", u"b"), 0);
  EXPECT_LT(CollationCompare(u"B", u"c"), 0);
  const std::u16string_view kChars = u"零壹贰叁肆伍陆柒捌玖两负点拾佰仟万亿兆元角分整年月日时秒一二三四五六七八九十";
  for (std::size_t I = 0; I < kChars.size(); ++I) {
    for (std::size_t J = 0; J < kChars.size(); ++J) {
      const std::u16string_view A = kChars.substr(I, 1), B = kChars.substr(J, 1);
      const int Compared = CollationCompare(A, B);
      EXPECT_EQ(Compared == 0, I == J) << I << " " << J;
      // The keys order as the comparison does.
      const std::string KeyA = CollationSortKey(A), KeyB = CollationSortKey(B);
      EXPECT_EQ(Compared < 0, KeyA < KeyB) << I << " " << J;
    }
  }
}

// A look-up in a list not yet put in order takes "equal" for "the same
// character" among unified ideographs: the collation must tell every two of
// them apart (the block and its Extension A, as Unicode 3.0 has them).
TEST(Collation, TellsEveryTwoUnifiedIdeographsApart) {
  std::vector<std::pair<std::string, char16_t>> Keys;
  for (const auto& [First, Last] : {std::pair<char16_t, char16_t>{0x3400, 0x4DB5}, {0x4E00, 0x9FA5}})
    for (char32_t C = First; C <= Last; ++C) {
      const char16_t Unit = static_cast<char16_t>(C);
      Keys.emplace_back(CollationSortKey({&Unit, 1}), Unit);
    }
  std::sort(Keys.begin(), Keys.end());
  int Failures = 0;
  for (std::size_t I = 1; I < Keys.size() && Failures < 10; ++I)
    if (Keys[I - 1].first == Keys[I].first)
      ADD_FAILURE() << "U+" << std::hex << int{Keys[I - 1].second} << " and U+" << int{Keys[I].second}
                    << " compare equal" << (++Failures, "");
}

TEST(StringList, SortedAddsByBinarySearchAndIgnoresDuplicates) {
  TStringList List;
  List.SetSorted(true);
  EXPECT_EQ(List.Duplicates(), TDuplicates::dupIgnore);
  for (const char* S : {"m", "c", "x", "a", "k"}) List.Add(S);
  EXPECT_EQ(Entries(List), (TEntries{"a", "c", "k", "m", "x"}));
  EXPECT_EQ(List.Add("K"), 2);  // equal, case ignored: not added, the existing index comes back
  EXPECT_EQ(List.Add("b"), 1);
  EXPECT_EQ(Entries(List), (TEntries{"a", "b", "c", "k", "m", "x"}));
  int Index = -1;
  EXPECT_TRUE(List.Find("M", Index));
  EXPECT_EQ(Index, 4);
  EXPECT_FALSE(List.Find("l", Index));
  EXPECT_EQ(Index, 4);  // where it would go
  EXPECT_EQ(List.IndexOf("X"), 5);
  EXPECT_EQ(List.IndexOf("y"), -1);

  List.SetDuplicates(TDuplicates::dupError);
  EXPECT_THROW(List.Add("A"), std::invalid_argument);
  List.SetDuplicates(TDuplicates::dupAccept);
  EXPECT_EQ(List.Add("A"), 0);  // before its equal
  EXPECT_EQ(Entries(List), (TEntries{"A", "a", "b", "c", "k", "m", "x"}));
}

// The index Add returns is where the entry stands, also when the insertion
// moves the entries to a larger place (the list grows from empty here).
TEST(StringList, AddReturnsWhereTheEntryStands) {
  for (const TDuplicates Duplicates : {TDuplicates::dupIgnore, TDuplicates::dupAccept}) {
    TStringList List;
    List.SetSorted(true);
    List.SetDuplicates(Duplicates);
    for (int I = 0; I < 100; ++I) {
      const std::string S = std::to_string(I * 37 % 100);
      const int At = List.Add(S);
      ASSERT_TRUE(At >= 0 && At < List.Count()) << S;
      EXPECT_EQ(List.Strings(At), S);
    }
  }
}

TEST(StringList, UnsortedAppendsAndSortingKeepsEqualEntriesInOrder) {
  TStringList List;
  for (const char* S : {"b", "a", "B", "a"}) List.Add(S);
  EXPECT_EQ(Entries(List), (TEntries{"b", "a", "B", "a"}));
  EXPECT_EQ(List.IndexOf("A"), 1);
  List.SetSorted(true);
  EXPECT_EQ(Entries(List), (TEntries{"a", "a", "b", "B"}));
}

// An unsorted list keeps no sort keys and compares through the collator: it
// must find exactly what equal keys would find, for every pair of a few texts
// that the collation's secondary strength tells apart or not (case, width,
// accents, Chinese characters, the empty text).
TEST(StringList, UnsortedLookUpsAgreeWithTheSortKeys) {
  const std::u16string Texts[] = {u"a",  u"A",  u"\uFF21", u"\u00E1", u"ab",     u"",
                                  u"壹", u"一", u"時",     u"时",     u"\uF900", u"\u8C48"};
  for (const std::u16string& A : Texts) {
    for (const std::u16string& B : Texts) {
      SCOPED_TRACE(WideToUtf8(A) + " / " + WideToUtf8(B));
      const bool Equal = CollationSortKey(A) == CollationSortKey(B);
      TStringList List;
      List.Add("x");
      List.Add(WideToNarrow(A));
      List.Add(WideToNarrow(A) + "=v");
      EXPECT_EQ(List.IndexOf(WideToNarrow(B)), Equal ? 1 : -1);
      EXPECT_EQ(List.IndexOfName(B), Equal ? 2 : -1);
      EXPECT_EQ(List.IndexOfName(WideToNarrow(B)), Equal ? 2 : -1);
    }
  }
}

TEST(StringList, NamesAndValuesAreFoundFirstToLast) {
  TStringList List;
  for (const char* S : {"noname", "k=first", "K=second", "x==y", "=empty name", "k"}) List.Add(S);
  EXPECT_EQ(List.IndexOfName("k"), 1);
  EXPECT_EQ(List.IndexOfName(u"K"), 1);
  EXPECT_EQ(List.Values("K"), "first");
  EXPECT_EQ(List.Values("x"), "=y");  // the name ends at the first '='
  EXPECT_EQ(List.Values(""), "empty name");
  EXPECT_EQ(List.IndexOfName("noname"), -1);  // an entry without '=' has no name
  EXPECT_EQ(List.Values("missing"), "");
  EXPECT_EQ(List.Names(2), "K");
  EXPECT_EQ(List.Names(0), "");
  EXPECT_EQ(List.ValueFromIndex(3), "=y");
  // The same in a sorted list: the entry that sorts first is the one found.
  TStringList Sorted;
  Sorted.SetSorted(true);
  Sorted.Assign(List);
  EXPECT_EQ(Sorted.Values("k"), "first");
  EXPECT_EQ(Sorted.Count(), 6);
}

TEST(StringList, PositionsOutsideTheListAreRefused) {
  TStringList List;
  List.Add("a");
  EXPECT_THROW(List.Strings(1), std::out_of_range);
  EXPECT_THROW(List.Strings(-1), std::out_of_range);
  EXPECT_THROW(List.Delete(1), std::out_of_range);
  EXPECT_THROW(List.Names(5), std::out_of_range);
  List.Delete(0);
  EXPECT_EQ(List.Count(), 0);
}

TEST(StringList, AssignClearsThenAddsUnderTheAddingRule) {
  TStringList Source;
  for (const char* S : {"b=1", "a=1", "B=1", "c"}) Source.Add(S);
  TStringList Target;
  Target.SetSorted(true);
  Target.Add("z");
  Target.Assign(Source);
  EXPECT_EQ(Entries(Target), (TEntries{"a=1", "b=1", "c"}));
  Target.Assign(Target);  // itself: nothing lost
  EXPECT_EQ(Target.Count(), 3);
  TStringList Plain;
  Plain.Assign(Source);
  EXPECT_EQ(Entries(Plain), Entries(Source));
  Plain.AddStrings(Plain);  // each entry once more, and no further
  EXPECT_EQ(Plain.Count(), 8);
  EXPECT_EQ(Plain.Strings(7), "c");
}

// A sorted list that ignores duplicates holds entries copied into it as they
// come and puts them in order only when an order is first needed; until then
// a look-up of a one-ideograph name answers from the entries as they came.
// Whatever call comes first, every answer and the final list must be those
// of the same entries added one by one.
TEST(StringList, CopiedEntriesAnswerAsEntriesAddedOneByOne) {
  const std::vector<std::vector<std::u16string>> kSources = {
      {u"壹=一", u"贰=二", u"叁=三", u"肆=四", u"伍=五", u"陆=六", u"柒=七", u"捌=八", u"玖=九", u"拾=十", u"时=点"},
      {u"时=点", u"壹=一", u"时=点", u"壹=壹"},                // an entry twice, a name twice
      {u"壹=一", u"a=1", u"A=2", u"b"},                        // names only the collator compares
      {u"\uF900=compatibility", u"\u8C48=unified", u"贰=二"},  // U+F900 is U+8C48 in another form
      {u"壹一", u"壹=一", u"时=点"},                           // an entry without a name
      {u"", u"=x", u"壹=", u"\u3400=extension A", u"\U00020000=extension B"},
      {},
  };
  const std::u16string kProbes[] = {u"壹",     u"时",     u"零",     u"一",         u"a", u"A",
                                    u"\uF900", u"\u8C48", u"\u3400", u"\U00020000", u"",  u"壹一"};
  using TFirstCall = std::function<std::string(TStringList&)>;
  const std::vector<std::pair<const char*, TFirstCall>> kFirstCalls = {
      {"Count", [](TStringList& L) { return std::to_string(L.Count()); }},
      {"Strings", [](TStringList& L) { return L.Empty() ? "" : L.Strings(0); }},
      {"IndexOf", [](TStringList& L) { return std::to_string(L.IndexOf(WideToNarrow(u"时=点"))); }},
      {"Add", [](TStringList& L) { return std::to_string(L.Add(WideToNarrow(u"伍=五"))); }},
      {"Delete", [](TStringList& L) { return L.Empty() ? "" : (L.Delete(0), ""); }},
      {"dupAccept",
       [](TStringList& L) {
         return (L.SetDuplicates(TDuplicates::dupAccept), std::to_string(L.Add(WideToNarrow(u"时=点"))));
       }},
      {"unsorted", [](TStringList& L) { return (L.SetSorted(false), std::to_string(L.Add(WideToNarrow(u"贰=二")))); }},
  };
  for (const auto& Source : kSources) {
    TStringList From;
    for (const std::u16string& S : Source) From.Add(WideToNarrow(S));
    const auto Fresh = [&From](bool Copied) {
      auto List = std::make_unique<TStringList>();
      List->SetSorted(true);
      if (Copied) List->Assign(From);
      for (int I = 0; !Copied && I < From.Count(); ++I) List->Add(From.Strings(I));
      return List;
    };
    SCOPED_TRACE(WideToUtf8(Source.empty() ? u"(no entries)" : Source.front()));
    for (const std::u16string& Probe : kProbes) {
      const auto Copied = Fresh(true), OneByOne = Fresh(false);
      const std::string* Found = Copied->EntryOfName(Probe);
      const int Expected = OneByOne->IndexOfName(Probe);
      EXPECT_EQ(Found ? *Found : "(none)", Expected < 0 ? "(none)" : OneByOne->Strings(Expected)) << WideToUtf8(Probe);
      EXPECT_EQ(Entries(*Copied), Entries(*OneByOne));
    }
    for (const auto& [Name, Call] : kFirstCalls) {
      const auto Copied = Fresh(true), OneByOne = Fresh(false);
      EXPECT_EQ(Call(*Copied), Call(*OneByOne)) << Name;
      EXPECT_EQ(Entries(*Copied), Entries(*OneByOne)) << Name;
    }
  }
}

TEST(StringList, CommaText) {
  struct {
    const char* Text;
    TEntries Items;
  } const kCases[] = {
      {"", {}},
      {"   ", {}},
      {"a", {"a"}},
      {"a,b,c", {"a", "b", "c"}},
      {"a,", {"a", ""}},  // a trailing comma gives a last, empty item
      {"a, ", {"a"}},     // but not when a blank follows it
      {",", {"", ""}},
      {"a,,b", {"a", "", "b"}},
      {"two words", {"two", "words"}},  // an unquoted item ends at a blank
      {"  a ,  b  ", {"a", "b"}},
      {"\"a, b\",c", {"a, b", "c"}},  // a quoted item keeps commas and blanks
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"\"\"", {""}},
      {"\"ab\"cd", {"ab", "cd"}},
      {"\"open, to the end", {"open, to the end"}},  // never closed: the rest of the text
      {"a,\"open \"\"x\"\"", {"a", "open \"x\""}},
      {"x\x01y\x7F"
       "z",
       {"x",
        "y\x7F"
        "z"}},  // blanks are codes 1 to 32
      {"壹=一,贰=二", {"壹=一", "贰=二"}},
  };
  for (const auto& C : kCases) {
    TStringList List;
    List.Add("old");
    List.SetCommaText(C.Text);
    EXPECT_EQ(Entries(List), C.Items) << C.Text;
  }
  TStringList Sorted;  // items go in under the list's own adding rule
  Sorted.SetSorted(true);
  Sorted.SetCommaText("b,a,B,a");
  EXPECT_EQ(Entries(Sorted), (TEntries{"a", "b"}));
  TStringList WithNul;
  WithNul.SetCommaText(std::string("a\0b,c", 5));
  EXPECT_EQ(Entries(WithNul), (TEntries{std::string("a\0b", 3), "c"}));
}

TEST(Component, OwnerDestroysOwnedLastFirstAndOwnedLeaveTheirOwner) {
  std::vector<std::string> Destroyed;
  struct TProbe : TComponent {
    TProbe(TComponent* AOwner, std::vector<std::string>& ALog, std::string ATag)
        : TComponent(AOwner), Log(ALog), Tag(std::move(ATag)) {}
    ~TProbe() override { Log.push_back(Tag); }
    std::vector<std::string>& Log;
    std::string Tag;
  };
  auto* Owner = new TProbe(nullptr, Destroyed, "owner");
  new TProbe(Owner, Destroyed, "1");
  auto* Two = new TProbe(Owner, Destroyed, "2");
  new TProbe(Two, Destroyed, "2.1");
  auto* Three = new TProbe(Owner, Destroyed, "3");
  EXPECT_EQ(Owner->ComponentCount(), 3);
  delete Three;
  EXPECT_EQ(Owner->ComponentCount(), 2);
  EXPECT_EQ(Two->Owner(), Owner);
  delete Owner;
  EXPECT_EQ(Destroyed, (TEntries{"3", "owner", "2", "2.1", "1"}));
}

TEST(Component, NamesAreIdentifiersUniqueUnderTheirOwner) {
  TComponent Owner;
  auto* A = new TComponent(&Owner);
  auto* B = new TComponent(&Owner);
  A->SetName("Edit1");
  EXPECT_THROW(B->SetName("EDIT1"), std::invalid_argument);
  EXPECT_EQ(B->Name(), "");
  A->SetName("edit1");  // its own name again, in other case
  for (const char* Bad : {"1a", "a b", "a-b", "名"}) EXPECT_THROW(B->SetName(Bad), std::invalid_argument) << Bad;
  B->SetName("_x9");
  EXPECT_EQ(Owner.FindComponent("_X9"), B);
  EXPECT_EQ(Owner.FindComponent(""), nullptr);
  EXPECT_THROW(Owner.Components(2), std::out_of_range);
}

}  // namespace
