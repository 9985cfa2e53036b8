#pragma once
// The command line of cndigits: the command, its options and its values, as
// ParseCnToolArguments reads them, and the text of --help.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "UCnDigits.h"
#include "UCnTextCodec.h"

enum class TCnToolCommand { Number, Digits, Date, Time, Amount, Read, Check };
/// What read takes a text as; Auto: as its marks tell (元, 年, 时, 点).
enum class TCnToolReadAs { Auto, Amount, Number, Decimal, Date, Time };

struct TCnToolOptions {
  TCnToolCommand Command = TCnToolCommand::Number;
  bool Locale = false;
  std::optional<TCnEncoding> Encoding;  // --encoding: of standard input and output
  bool UseLiang = false;
  bool ShortTens = false;
  bool Guarded = false;
  bool Bank = false;
  std::optional<bool> DigitByDigitYear;
  bool TimeStyle2 = false;
  TCnToolReadAs As = TCnToolReadAs::Auto;
  TCnOptions Forms;  // --script, --case
  std::vector<std::string_view> Values;
  std::optional<std::string_view> CsvColumn;  // --csv: a 1-based number, or a name with --header
  bool Header = false;
  char Delimiter = ',';
};

/// Reads the command line (without the program name) into Options, Help and
/// Version; a usage message when it is not one the tool takes. The values
/// point into Args.
std::optional<std::string> ParseCnToolArguments(std::span<const std::string_view> Args, TCnToolOptions& Options,
                                                bool& Help, bool& Version);

/// The text of cndigits --help.
extern const std::string_view CnToolUsageText;
