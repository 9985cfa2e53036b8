#pragma once
// The command-line tool cndigits without its main(): it takes the arguments
// and the three standard streams, runs one subcommand and returns the exit
// status. main.cpp hands it the process's streams; the tests hand it strings.
//
//   cndigits [--locale] number|digits|date|time|amount|read [OPTIONS] [VALUE...]
//   cndigits [--locale] check AMOUNT TEXT
//
// Values come from the arguments or, when there are none, one per line from
// standard input; one output line per value, in order. A value that does not
// convert leaves its output line empty and gets a message on standard error
// naming its line (or argument) and the 1-based character where it goes wrong.
// A text that reads but may be meant otherwise (a 兆 that other writers use
// for 10^12) gives its value and a caution on standard error, in the same form.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

/// Exit statuses of the tool.
enum TCnToolStatus : int {
  CnToolOk = 0,           ///< every value converted; check: the text is that amount
  CnToolOtherAmount = 1,  ///< check only: the text reads as another amount
  CnToolBadValue = 2,     ///< some value did not convert (check: the text does not read)
  CnToolUsage = 3,        ///< bad command line, or the output could not be written
  CnToolCaution = 4,      ///< every value converted, but some with a caution (read, check)
};

/// The standard streams as the tool sees them: raw bytes, no translation.
class TCnToolStreams {
 public:
  virtual ~TCnToolStreams() = default;
  /// Up to Out.size() bytes of standard input into Out, their number in Got
  /// (0 at its end); false when the input could not be read.
  virtual bool ReadInput(std::span<char> Out, std::size_t& Got) = 0;
  /// Bytes for standard output; false when they could not be written.
  virtual bool WriteOutput(std::string_view Bytes) = 0;
  /// A message for standard error.
  virtual void WriteError(std::string_view Text) = 0;
  /// The system's reason why the last read or write failed ("No space left on
  /// device"), or empty text.
  virtual std::string FailureReason() const { return {}; }
};

/// Runs the tool on Args (without the program name) and returns a TCnToolStatus.
/// With --locale it first calls setlocale(LC_ALL, "") and then reads and
/// writes the locale's encoding; otherwise UTF-8.
int RunCnDigitsTool(std::span<const std::string_view> Args, TCnToolStreams& Streams);
