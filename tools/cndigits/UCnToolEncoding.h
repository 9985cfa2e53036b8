#pragma once
// The encodings of one run of the tool. The values given as arguments are
// in the terminal's encoding: UTF-8, or with --locale the locale's (or, when
// they are not text in it, in --encoding's). Standard input and output are
// in --encoding's, else in the terminal's. Every value
// goes on in UTF-8, and its text is written only when the output's encoding
// holds every character of it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "UCnTextCodec.h"
#include "UCnToolOptions.h"
#include "UCnToolStreams.h"

struct TCnToolEncodings {
  std::unique_ptr<TCnTextCodec> Arguments;  // the values on the command line, and messages (in the terminal's)
  std::unique_ptr<TCnTextCodec> Data;       // standard input and output
};

/// The encodings Options ask for; a message when one cannot be had (a locale
/// not installed, an encoding this build lacks, a locale's encoding without
/// the numerals).
std::optional<std::string> OpenCnToolEncodings(const TCnToolOptions& Options, TCnToolEncodings& Encodings);

/// Given as UTF-8: left as it is (Converted stays empty) when it is ASCII or
/// Codec is UTF-8 and it is UTF-8 already, else converted into Converted; an
/// error at the first bytes that do not decode. For bytes that are not UTF-8
/// it says what they read as in GBK or Big5, and how to read them so.
/// What: the word for Given in that message ("value", "record").
std::optional<TCnValueError> ValueToUtf8(std::string_view Given, const TCnTextCodec& Codec, std::string& Converted,
                                         std::string_view What = "value");

/// Text (UTF-8) in Codec's encoding into Out; an error naming the first
/// character that the encoding cannot hold, Out then unchanged. ScriptHelps:
/// the text could be written in traditional characters (--script traditional),
/// which Big5 holds, and the message says so.
std::optional<TCnValueError> TextFromUtf8(std::string_view Text, const TCnTextCodec& Codec, TCnOutBuffer& Out,
                                          bool ScriptHelps);
