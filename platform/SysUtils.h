#pragma once
// Figures as text, exactly: our stand-in for the old toolkit's StrToCurr, for
// every reader of an amount written in figures (form text, the command-line
// tool), so that they all take the same figures.

#include <cstddef>
#include <optional>
#include <string_view>

#include "SysTypes.h"

/// Why a text is no Currency figure.
enum class TCurrencyTextFault {
  Empty,            ///< no character at all
  NotAFigure,       ///< the character at Offset (or the end, at Offset == size) breaks the form
  NoDecimal,        ///< a point at Offset with no digit after it
  TooManyDecimals,  ///< a fifth decimal at Offset
  OutOfRange,       ///< beyond -922337203685477.5808 .. 922337203685477.5807 (Offset 0)
};

struct TCurrencyTextError {
  TCurrencyTextFault Fault = TCurrencyTextFault::NotAFigure;
  std::size_t Offset = 0;  ///< the 0-based byte of the text where it goes wrong
};

/// Text as a Currency, exactly, never through floating point: ASCII digits
/// with an optional leading '-' and up to four decimals after a '.' (1234.56,
/// -0.5, 007.1); no blanks, no '+', no exponent, no point without digits on
/// both sides. Value is set only when the text reads.
std::optional<TCurrencyTextError> TextToCurrency(std::string_view Text, Currency& Value);
