#pragma once
// The worked-example tables (data/*.tsv, written in UTF-8) checked in GBK, the
// narrow text of Chinese-language Windows (code page 936). Every spelled text
// must be its table text with each character replaced by the bytes that
// data/gbk.tsv gives it; that file was made with iconv on Linux, so the
// expected bytes never come from the conversion under test.

#include <map>
#include <optional>
#include <string>

/// data/gbk.tsv: each numeral character (UTF-8), the table characters and the
/// everyday numerals of time style two, -> its GBK bytes.
const std::map<std::string, std::string>& GbkTable();

/// Utf8 in GBK through GbkTable(); ASCII stays as it is. Nothing when Utf8
/// holds a character the table lacks or bytes that are not UTF-8.
std::optional<std::string> ToGbk(const std::string& Utf8);

/// Expects, for the calling thread whose narrow encoding is GBK, every table
/// character as two bytes and every worked example (numbers, digit strings,
/// dates, times in both styles, amounts) as its GBK text.
void ExpectWorkedExamplesInGbk();
