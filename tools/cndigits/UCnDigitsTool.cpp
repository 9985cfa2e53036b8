/*
 * Parses the arguments, opens the encodings, then hands over to the check, CSV or plain-value
 * runner and returns its status; a failure on the way ends the run early.
 */
#include "UCnDigitsTool.h"

#include <string>

#include "UCnToolCommands.h"
#include "UCnToolCsv.h"
#include "UCnToolEncoding.h"
#include "UCnToolLines.h"
#include "UCnToolOptions.h"
#include "UCnToolStreams.h"

#ifndef CNDIGITS_VERSION
#error "CNDIGITS_VERSION is set by the build"
#endif

int RunCnDigitsTool(std::span<const std::string_view> Args, TCnToolStreams& Given) {
  TCnToolOptions Options;
  bool Help = false, Version = false;
  // Bad arguments, help and encoding problems are reported through this one, as no encoding is
  // open yet.
  TCnMessageStreams Plain(Given, nullptr);
  if (auto Problem = ParseCnToolArguments(Args, Options, Help, Version)) return UsageError(Plain, *Problem);
  if (Help || Version) {
    const std::string_view Text = Help ? CnToolUsageText : "cndigits " CNDIGITS_VERSION "\n";
    return Given.WriteOutput(Text) ? CnToolOk : OutputFailed(Plain);
  }
  TCnToolEncodings Encodings;
  if (auto Problem = OpenCnToolEncodings(Options, Encodings)) {
    Plain.WriteError("cndigits: " + *Problem + "\n");
    return CnToolUsage;
  }
  // Gets a raw pointer into Encodings, which must therefore outlive it; null when the arguments
  // are UTF-8.
  TCnMessageStreams Streams(Given, Encodings.Arguments->IsUtf8() ? nullptr : Encodings.Arguments.get());
  if (Options.Command == TCnToolCommand::Check) return RunCnToolCheck(Options, *Encodings.Arguments, Streams);
  return Options.CsvColumn ? RunCnToolCsv(Options, Encodings, Streams) : RunCnToolValues(Options, Encodings, Streams);
}
