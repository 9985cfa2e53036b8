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
#include "UCnTextCodec.h"
#include "UCnToolOptions.h"
#include "UCnToolStreams.h"

/// One command's conversion of value after value, with its options.
class TCnToolConverter {
 public:
  /// Values come in Input's encoding and their texts go out in Output's.
  /// BlankGivesBlank: a value of blanks alone gives an empty text, not an error.
  TCnToolConverter(const TCnToolOptions& Options, const TCnTextCodec& Input, const TCnTextCodec& Output,
                   bool BlankGivesBlank = false);

  /// Appends the conversion of Value (without its line end) to Out, or says why there is none.
  /// Caution: set when the value converted but may be meant otherwise.
  std::optional<TCnValueError> Convert(std::string_view Given, TCnOutBuffer& Out,
                                       std::optional<TCnValueError>& Caution);

  /// A figure's error as the tool reports it: its place in characters, the character named.
  static TCnValueError FromFigure(std::string_view Value, const TCnFigureError& Error);

 private:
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
  const TCnTextCodec& FInput;
  const TCnTextCodec& FOutput;
  bool FBlankGivesBlank;
  std::unique_ptr<TCnDigits> FStyle2;
  // A value's text in UTF-8 before it is written in another encoding.
  TCnStringSink FScratchSink;
  std::unique_ptr<TCnOutBuffer> FScratch;
};

/// check AMOUNT TEXT, both in Arguments' encoding: the exit status that tells whether TEXT is AMOUNT to the fen.
int RunCnToolCheck(const TCnToolOptions& Options, const TCnTextCodec& Arguments, TCnToolStreams& Streams);
