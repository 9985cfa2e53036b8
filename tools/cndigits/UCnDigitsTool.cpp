#include "UCnDigitsTool.h"

#include <clocale>
#include <string>

#include "TextEncoding.h"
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
  TCnMessageStreams Plain(Given, false);
  if (auto Problem = ParseCnToolArguments(Args, Options, Help, Version)) return UsageError(Plain, *Problem);
  if (Help || Version) {
    const std::string_view Text = Help ? CnToolUsageText : "cndigits " CNDIGITS_VERSION "\n";
    return Given.WriteOutput(Text) ? CnToolOk : OutputFailed(Plain);
  }
  if (Options.Locale) {
    std::setlocale(LC_ALL, "");
    if (!EncodingHoldsNumerals()) {
      Plain.WriteError(
          "cndigits: the encoding of the locale cannot hold the numerals: use a UTF-8 or GBK locale, or leave out "
          "--locale for UTF-8\n");
      return CnToolUsage;
    }
  }
  TCnMessageStreams Streams(Given, Options.Locale && !NarrowIsUtf8());
  if (Options.Command == TCnToolCommand::Check) return RunCnToolCheck(Options, Streams);
  return Options.CsvColumn ? RunCnToolCsv(Options, Streams) : RunCnToolValues(Options, Streams);
}
