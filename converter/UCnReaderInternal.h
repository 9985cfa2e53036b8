#pragma once
// The reader's internals, shared by its two files and declared for the tests
// and the fuzz target, which hold the two ways of reading to the same answers:
// the class of every character the texts may hold; the quick pass for texts
// exactly as the converter writes them (UCnReaderQuick.cpp); the full,
// rule-by-rule reading (UCnReader.cpp) on its own. Not installed: not part of
// the library's interface.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "UCnReader.h"

namespace cnreader_internal {

// --- Characters ------------------------------------------------------------

enum class TKind : std::uint8_t {
  Unknown,
  Digit,     // 零 壹 … 玖, 两, 貳 陸; the everyday 一 … 九 (Everyday)
  Ten,       // 拾, the everyday 十
  Hundred,   // 佰
  Thousand,  // 仟
  Wan,       // 万 萬
  Yi,        // 亿 億
  Zhao,      // 兆
  Minus,     // 负
  Yuan,      // 元 圆 圓
  Jiao,      // 角
  Fen,       // 分 (fen of an amount, minute of a time)
  Whole,     // 整 正
  Year,      // 年
  Month,     // 月
  Day,       // 日
  Hour,      // 时
  HourDot,   // 点 (the hour of the everyday time style)
  Second,    // 秒
  Foreign,   // numerals the texts never hold: 〇 百 千 and the like
};

struct TClass {
  TKind Kind = TKind::Unknown;
  std::uint8_t Digit = 0;  // for TKind::Digit
  bool Everyday = false;   // an everyday numeral (一 … 九, 十), the alias forms of the time style
  bool Liang = false;      // 两
};

struct TClassEntry {
  char32_t C;
  TClass Class;
};

/// Every character the texts may hold, and the numerals they must not.
inline constexpr TClassEntry kClassEntries[] = {
    {0, {}},  // id 0: a character of no class
    {U'零', {TKind::Digit, 0}},
    {U'壹', {TKind::Digit, 1}},
    {U'贰', {TKind::Digit, 2}},
    {U'貳', {TKind::Digit, 2}},
    {U'叁', {TKind::Digit, 3}},
    {U'參', {TKind::Digit, 3}},
    {U'肆', {TKind::Digit, 4}},
    {U'伍', {TKind::Digit, 5}},
    {U'陆', {TKind::Digit, 6}},
    {U'陸', {TKind::Digit, 6}},
    {U'柒', {TKind::Digit, 7}},
    {U'捌', {TKind::Digit, 8}},
    {U'玖', {TKind::Digit, 9}},
    {U'两', {TKind::Digit, 2, false, true}},
    {U'一', {TKind::Digit, 1, true}},
    {U'二', {TKind::Digit, 2, true}},
    {U'三', {TKind::Digit, 3, true}},
    {U'四', {TKind::Digit, 4, true}},
    {U'五', {TKind::Digit, 5, true}},
    {U'六', {TKind::Digit, 6, true}},
    {U'七', {TKind::Digit, 7, true}},
    {U'八', {TKind::Digit, 8, true}},
    {U'九', {TKind::Digit, 9, true}},
    {U'拾', {TKind::Ten}},
    {U'十', {TKind::Ten, 0, true}},
    {U'佰', {TKind::Hundred}},
    {U'仟', {TKind::Thousand}},
    {U'万', {TKind::Wan}},
    {U'萬', {TKind::Wan}},
    {U'亿', {TKind::Yi}},
    {U'億', {TKind::Yi}},
    {U'兆', {TKind::Zhao}},
    {U'负', {TKind::Minus}},
    {U'負', {TKind::Minus}},
    {U'元', {TKind::Yuan}},
    {U'圆', {TKind::Yuan}},
    {U'圓', {TKind::Yuan}},
    {U'角', {TKind::Jiao}},
    {U'分', {TKind::Fen}},
    {U'整', {TKind::Whole}},
    {U'正', {TKind::Whole}},
    {U'年', {TKind::Year}},
    {U'月', {TKind::Month}},
    {U'日', {TKind::Day}},
    {U'时', {TKind::Hour}},
    {U'点', {TKind::HourDot}},
    {U'秒', {TKind::Second}},
    {U'〇', {TKind::Foreign}},
    {U'百', {TKind::Foreign}},
    {U'千', {TKind::Foreign}},
};

/// The class of every BMP character, as an index in kClassEntries (0 for none).
struct TClassTable {
  std::uint8_t Ids[0x10000] = {};
};

constexpr TClassTable MakeClassTable() {
  TClassTable Table;
  for (std::size_t I = 1; I < std::size(kClassEntries); ++I)
    Table.Ids[kClassEntries[I].C] = static_cast<std::uint8_t>(I);
  return Table;
}

inline constexpr TClassTable kClassTable = MakeClassTable();

/// The class of C, as an index in kClassEntries.
inline std::uint8_t ClassId(char32_t C) { return C > 0xFFFF ? 0 : kClassTable.Ids[C]; }

// --- The quick pass (UCnReaderQuick.cpp) -------------------------------------

/// The value of Utf8 when it is exactly a text the converter writes (with
/// any options), read without a caution; nothing for every other text, which
/// the full reading then takes. Never a value the full reading would not give.
std::optional<std::int64_t> QuickNumber(std::string_view Utf8);
std::optional<Currency> QuickAmount(std::string_view Utf8);
std::optional<TCnDate> QuickDate(std::string_view Utf8);
std::optional<TCnTimeOfDay> QuickTime(std::string_view Utf8);

// --- The full reading alone (UCnReader.cpp) ----------------------------------

TCnReadResult<std::int64_t> CnUpperToNumberFullUtf8(std::string_view Text);
TCnReadResult<Currency> CnUpperToCurrencyFullUtf8(std::string_view Text);
TCnReadResult<TCnDate> CnUpperToDateFullUtf8(std::string_view Text);
TCnReadResult<TCnTimeOfDay> CnUpperToTimeFullUtf8(std::string_view Text);

}  // namespace cnreader_internal
