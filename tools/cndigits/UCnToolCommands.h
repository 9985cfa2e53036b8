#pragma once
// The commands of cndigits: number, digits, date, time, amount and read turn
// one value each into its text (TCnToolConverter), and check compares a text
// with an amount.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "UCnDigits.h"
#include "UCnFigures.h"
#include "UCnToolOptions.h"
#include "UCnToolStreams.h"

/// One command's conversion of value after value, with its options.
class TCnToolConverter {
 public:
  explicit TCnToolConverter(const TCnToolOptions& Options);

  /// Appends the conversion of Value (without its line end) to Out, or says why there is none.
  /// Caution: set when the value converted but may be meant otherwise.
  std::optional<TCnValueError> Convert(std::string_view Given, TCnOutBuffer& Out,
                                       std::optional<TCnValueError>& Caution);

  /// A figure's error as the tool reports it: its place in characters, the character named.
  static TCnValueError FromFigure(std::string_view Value, const TCnFigureError& Error);

 private:
  bool Utf8() const { return !FOptions.Locale; }
  std::optional<TCnValueError> PutText(const std::string& Text, TCnOutBuffer& Out, const char* Refused);
  std::optional<TCnValueError> ConvertTrimmed(std::string_view Value, TCnOutBuffer& Out,
                                              std::optional<TCnValueError>& Caution);
  std::optional<TCnValueError> Number(std::string_view Value, TCnOutBuffer& Out);
  std::optional<TCnValueError> Digits(std::string_view Value, TCnOutBuffer& Out);
  std::optional<TCnValueError> Date(std::string_view Value, TCnOutBuffer& Out);
  std::optional<TCnValueError> Time(std::string_view Value, TCnOutBuffer& Out);
  std::optional<TCnValueError> Amount(std::string_view Value, TCnOutBuffer& Out, std::optional<TCnValueError>& Caution);
  std::optional<TCnValueError> Read(std::string_view Value, TCnOutBuffer& Out, std::optional<TCnValueError>& Caution);

  const TCnToolOptions& FOptions;
  bool FUtf8Input;  // values come in UTF-8, not in another encoding of the locale
  std::unique_ptr<TCnDigits> FStyle2;
};

/// check AMOUNT TEXT: the exit status that tells whether TEXT is AMOUNT to the fen.
int RunCnToolCheck(const TCnToolOptions& Options, TCnToolStreams& Streams);
