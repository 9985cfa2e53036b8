#pragma once
// The speller's table that the reader's quick pass holds texts to, declared
// for the reader alone (UCnReaderQuick.cpp). Not installed: not part of the
// library's interface.
#include <cstddef>

namespace cndigits_internal {

/// A group's spelling in the speller's own table: Length bytes from Bytes,
/// and at least 24 bytes that may be read from Bytes (those past the spelling
/// are the table's).
struct TGroupSpelling {
  const char* Bytes;
  std::size_t Length;
};

/// The spelling of Value (0..9999; 0 spells as nothing) as a group that stands
/// alone, in the simplified financial numerals, with neither 两 nor ShortTens:
/// the spelling of a whole number below 10000, 0 aside.
TGroupSpelling GroupSpelling(unsigned Value);

}  // namespace cndigits_internal
