// The collation a list uses on POSIX systems is ICU's for the user's locale.
// A list not yet put in order answers a look-up of one unified ideograph by
// the character itself, which is sound only if the collation of every locale
// a user may run under tells every two unified ideographs apart at the
// strength the lists use.

#include <unicode/ucol.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

struct TCollatorClose {
  void operator()(UCollator* Collator) const { ucol_close(Collator); }
};

TEST(IcuCollation, EveryLocaleTellsEveryTwoUnifiedIdeographsApart) {
  const int32_t Locales = ucol_countAvailable();
  ASSERT_GT(Locales, 100);
  for (int32_t L = -1; L < Locales; ++L) {
    const char* Locale = L < 0 ? "" : ucol_getAvailable(L);  // "": the root collation
    UErrorCode Status = U_ZERO_ERROR;
    const std::unique_ptr<UCollator, TCollatorClose> Collator(ucol_open(Locale, &Status));
    ASSERT_TRUE(U_SUCCESS(Status)) << Locale;
    ucol_setStrength(Collator.get(), UCOL_SECONDARY);
    std::vector<std::pair<std::string, char16_t>> Keys;
    for (const auto& [First, Last] : {std::pair<char16_t, char16_t>{0x3400, 0x4DB5}, {0x4E00, 0x9FA5}}) {
      for (char32_t C = First; C <= Last; ++C) {
        const char16_t Unit = static_cast<char16_t>(C);
        uint8_t Key[64];
        const int32_t Length = ucol_getSortKey(Collator.get(), &Unit, 1, Key, sizeof Key);
        ASSERT_TRUE(Length > 0 && Length <= static_cast<int32_t>(sizeof Key)) << Locale;
        Keys.emplace_back(std::string(reinterpret_cast<const char*>(Key), static_cast<std::size_t>(Length)), Unit);
      }
    }
    std::sort(Keys.begin(), Keys.end());
    const auto Equal =
        std::adjacent_find(Keys.begin(), Keys.end(), [](const auto& A, const auto& B) { return A.first == B.first; });
    EXPECT_TRUE(Equal == Keys.end()) << Locale << ": U+" << std::hex << int{Equal->second} << " and U+"
                                     << int{std::next(Equal)->second} << " compare equal";
  }
}

}  // namespace
