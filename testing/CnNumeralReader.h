#pragma once
// An independent reader of financial-numeral texts, for tests and fuzzers: it
// knows how people read 壹万亿零壹万 and nothing of how the converter writes it.
// Input is UTF-8.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cnreader {

__extension__ typedef unsigned __int128 TWide;  // room for any sum of a garbage text

/// UTF-8 -> code points; nullopt for malformed input.
inline std::optional<std::u32string> DecodeUtf8(std::string_view Text) {
  std::u32string Out;
  for (std::size_t I = 0; I < Text.size();) {
    const auto B = static_cast<unsigned char>(Text[I]);
    const int N = B < 0x80 ? 1 : (B >> 5) == 6 ? 2 : (B >> 4) == 14 ? 3 : (B >> 3) == 30 ? 4 : 0;
    if (N == 0 || I + static_cast<std::size_t>(N) > Text.size()) return std::nullopt;
    char32_t C = N == 1 ? B : (B & (0x7Fu >> N));
    for (int K = 1; K < N; ++K) {
      const auto T = static_cast<unsigned char>(Text[I + static_cast<std::size_t>(K)]);
      if ((T & 0xC0) != 0x80) return std::nullopt;
      C = (C << 6) | (T & 0x3Fu);
    }
    Out += C;
    I += static_cast<std::size_t>(N);
  }
  return Out;
}

inline int DigitOf(char32_t C) {
  static constexpr std::u32string_view kDigits = U"零壹贰叁肆伍陆柒捌玖";
  if (C == U'两') return 2;
  const auto At = kDigits.find(C);
  return At == std::u32string_view::npos ? -1 : static_cast<int>(At);
}

/// The texts a reading takes beyond the simplified financial numerals.
struct TForms {
  bool AnyCharacters = false;  ///< also traditional (貳參陸萬億負兩) and everyday (一二三十百千, 〇) characters
  bool TraditionalUnits = false;  ///< 兆 is 10^12 and 京 10^16 (no 万亿), as traditional texts write them
};

/// A digit in any of the forms: 零〇, 壹一, 贰貳二两兩, 叁參三, ...
inline int AnyDigitOf(char32_t C) {
  static constexpr std::u32string_view kRows[10] = {U"零〇", U"壹一",   U"贰貳二两兩", U"叁參三", U"肆四",
                                                    U"伍五", U"陆陸六", U"柒七",       U"捌八",   U"玖九"};
  for (int D = 0; D < 10; ++D)
    if (kRows[D].find(C) != std::u32string_view::npos) return D;
  return -1;
}

/// Reads a whole-number text (负 optional, 两 accepted for 2, a bare 拾 read as
/// 壹拾) into its value; nullopt when the text is not a number.
inline std::optional<std::int64_t> ReadNumber(std::u32string_view Text, TForms Forms = {}) {
  bool Negative = false;
  if (!Text.empty() && (Text.front() == U'负' || (Forms.AnyCharacters && Text.front() == U'負'))) {
    Negative = true;
    Text.remove_prefix(1);
  }
  if (Text.empty()) return std::nullopt;

  struct TGroup {
    TWide Value;
    TWide Unit;
  };
  std::vector<TGroup> Groups;  // finished groups, largest unit first
  TWide Section = 0;           // below 万, since the last group unit
  TWide LastSmall = 0;         // the last of 拾 佰 仟 in this section: they fall from the top down
  int Pending = -1;            // a digit not yet given a unit
  for (const char32_t C : Text) {
    const int Digit = Forms.AnyCharacters ? AnyDigitOf(C) : DigitOf(C);
    if (Digit == 0) {  // 零 only separates
      if (Pending > 0) return std::nullopt;
      continue;
    }
    if (Digit > 0) {
      if (Pending > 0) return std::nullopt;  // two digits in a row
      Pending = Digit;
      continue;
    }
    TWide Small = C == U'拾' ? 10 : C == U'佰' ? 100 : C == U'仟' ? 1000 : 0;
    TWide Big = C == U'万' ? 10000 : C == U'亿' ? 100000000 : C == U'兆' ? 10000000000000000ULL : 0;
    if (Forms.AnyCharacters) {
      if (C == U'十') Small = 10;
      if (C == U'百') Small = 100;
      if (C == U'千') Small = 1000;
      if (C == U'萬') Big = 10000;
      if (C == U'億') Big = 100000000;
    }
    if (Forms.TraditionalUnits) {
      if (C == U'兆') Big = 1000000000000ULL;
      if (C == U'京') Big = 10000000000000000ULL;
    }
    if (Small != 0) {
      if (Pending < 0 && Small != 10) return std::nullopt;            // a bare 拾 (十) is 壹拾
      if (LastSmall != 0 && LastSmall <= Small) return std::nullopt;  // 壹仟壹仟 is no 2000
      LastSmall = Small;
      Section += static_cast<unsigned>(Pending < 0 ? 1 : Pending) * Small;
      Pending = -1;
    } else if (Big != 0) {
      // A group unit multiplies everything since the last larger unit: 壹万亿 is 10^12.
      TWide Value = Section + static_cast<unsigned>(Pending < 0 ? 0 : Pending);
      while (!Groups.empty() && Groups.back().Unit < Big) {
        Value += Groups.back().Value;
        Groups.pop_back();
      }
      // Each unit once: a second 万 (壹拾万贰万) or 亿 (壹万亿贰仟亿) would be a sum.
      if (Value == 0 || (!Groups.empty() && Groups.back().Unit == Big)) return std::nullopt;
      Groups.push_back({Value * Big, Big});
      Section = 0;
      LastSmall = 0;
      Pending = -1;
    } else {
      return std::nullopt;
    }
  }
  TWide Total = Section + static_cast<unsigned>(Pending < 0 ? 0 : Pending);
  for (const auto& G : Groups) Total += G.Value;
  if (Total > (static_cast<TWide>(1) << 63)) return std::nullopt;
  if (Negative) return Total == (static_cast<TWide>(1) << 63) ? INT64_MIN : -static_cast<std::int64_t>(Total);
  if (Total == (static_cast<TWide>(1) << 63)) return std::nullopt;
  return static_cast<std::int64_t>(Total);
}

inline std::optional<std::int64_t> ReadNumber(std::string_view Utf8, TForms Forms = {}) {
  const auto Text = DecodeUtf8(Utf8);
  if (!Text) return std::nullopt;
  return ReadNumber(std::u32string_view(*Text), Forms);
}

}  // namespace cnreader
