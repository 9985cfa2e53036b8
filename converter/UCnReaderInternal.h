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
  Digit,     // 零 壹 … 玖, 两, 貳 參 陸 兩; the everyday 一 … 九 and 〇 (Everyday)
  Ten,       // 拾, the everyday 十
  Hundred,   // 佰, the everyday 百
  Thousand,  // 仟, the everyday 千
  Wan,       // 万 萬
  Yi,        // 亿 億
  Zhao,      // 兆: 10^16, or 10^12 in a traditional text
  Jing,      // 京: 10^16 in a traditional text
  Minus,     // 负 負
  Yuan,      // 元 圆 圓
  Jiao,      // 角
  Fen,       // 分 (fen of an amount, minute of a time)
  Whole,     // 整 正
  Year,      // 年
  Month,     // 月
  Day,       // 日
  Hour,      // 时 時
  HourDot,   // 点 點: the hour of the everyday time style, or a decimal point
  Second,    // 秒
  Foreign,   // numerals the texts never hold
};

/// Which script a character belongs to alone; most belong to both.
enum class TScriptOf : std::uint8_t { Both, Simplified, Traditional };

struct TClass {
  TKind Kind = TKind::Unknown;
  std::uint8_t Digit = 0;  // for TKind::Digit
  bool Everyday = false;   // an everyday (lower-case) numeral: 一 … 九, 〇, 十 百 千
  bool Liang = false;      // 两 兩
  TScriptOf Script = TScriptOf::Both;
  bool Circle = false;  // 〇, the 0 of a digit-by-digit year
};

struct TClassEntry {
  char32_t C;
  TClass Class;
};

constexpr TScriptOf kS = TScriptOf::Simplified, kT = TScriptOf::Traditional, kB = TScriptOf::Both;

/// Every character the texts may hold, and the numerals they must not.
inline constexpr TClassEntry kClassEntries[] = {
    {0, {}},  // id 0: a character of no class
    {U'零', {TKind::Digit, 0}},
    {U'壹', {TKind::Digit, 1}},
    {U'贰', {TKind::Digit, 2, false, false, kS}},
    {U'貳', {TKind::Digit, 2, false, false, kT}},
    {U'叁', {TKind::Digit, 3}},  // also the 3 of Hong Kong's traditional texts
    {U'參', {TKind::Digit, 3, false, false, kT}},
    {U'肆', {TKind::Digit, 4}},
    {U'伍', {TKind::Digit, 5}},
    {U'陆', {TKind::Digit, 6, false, false, kS}},
    {U'陸', {TKind::Digit, 6, false, false, kT}},
    {U'柒', {TKind::Digit, 7}},
    {U'捌', {TKind::Digit, 8}},
    {U'玖', {TKind::Digit, 9}},
    {U'两', {TKind::Digit, 2, false, true, kS}},
    {U'兩', {TKind::Digit, 2, false, true, kT}},
    {U'〇', {TKind::Digit, 0, true, false, kB, true}},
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
    {U'百', {TKind::Hundred, 0, true}},
    {U'仟', {TKind::Thousand}},
    {U'千', {TKind::Thousand, 0, true}},
    {U'万', {TKind::Wan, 0, false, false, kS}},
    {U'萬', {TKind::Wan, 0, false, false, kT}},
    {U'亿', {TKind::Yi, 0, false, false, kS}},
    {U'億', {TKind::Yi, 0, false, false, kT}},
    {U'兆', {TKind::Zhao}},
    {U'京', {TKind::Jing, 0, false, false, kT}},
    {U'负', {TKind::Minus, 0, false, false, kS}},
    {U'負', {TKind::Minus, 0, false, false, kT}},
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
    {U'时', {TKind::Hour, 0, false, false, kS}},
    {U'時', {TKind::Hour, 0, false, false, kT}},
    {U'点', {TKind::HourDot, 0, false, false, kS}},
    {U'點', {TKind::HourDot, 0, false, false, kT}},
    {U'秒', {TKind::Second}},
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
TCnReadResult<std::int64_t> CnToNumberFullUtf8(TCnScript Script, std::string_view Text);

}  // namespace cnreader_internal
