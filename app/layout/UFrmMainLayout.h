#pragma once
// What the main window is made of, free of any toolkit: the texts and tables
// that every front end of the window (and the command-line tool, for the
// second time style) builds from. No Qt and no operating-system header here.

#include <string_view>

/// The alias list that turns time style one into time style two: financial
/// numerals into everyday ones and the hour mark 时 into 点 (零, 分, 秒 stay).
inline constexpr std::u16string_view TimeAliasText = u"壹=一,贰=二,叁=三,肆=四,伍=五,陆=六,柒=七,捌=八,玖=九,拾=十,时=点";
