/*
 * Builds each message as one finished line and hands it to the streams' WriteError. The helpers
 * for usage and stream failures return the exit status too, so a caller can end with their result.
 * TCnBatchOutcome reports through Report and remembers what happened for Status. When the streams
 * are a TCnMessageStreams, the line is made visible and encoded before it goes on.
 */
#include "UCnToolStreams.h"

#include "UCnFigures.h"
#include "UCnToolText.h"
#include "Utf8Char.h"

void Report(TCnToolStreams& Streams, std::string_view Where, std::size_t Number, const TCnValueError& Error,
            bool Caution) {
  std::string Line = "cndigits: ";
  Line += Where;
  // A Number of 0 leaves the number out, as in "AMOUNT, position 6".
  if (Number > 0) Line += ' ' + std::to_string(Number);
  Line += ", position " + std::to_string(Error.Position) + ": " + (Caution ? "caution: " : "") + Error.Message + "\n";
  Streams.WriteError(Line);
}

int UsageError(TCnToolStreams& Streams, const std::string& Message) {
  Streams.WriteError("cndigits: " + Message + " (see cndigits --help)\n");
  return CnToolUsage;
}

void TCnBatchOutcome::Tell(TCnToolStreams& Streams, std::string_view Where, std::size_t Number,
                           const std::optional<TCnValueError>& Error, const std::optional<TCnValueError>& Caution) {
  // An error hides a caution on the same value: only the error is told and counted.
  if (Error) {
    Report(Streams, Where, Number, *Error);
    FAllGood = false;
  } else if (Caution) {
    Report(Streams, Where, Number, *Caution, true);
    FCautioned = true;
  }
}

int OutputFailed(TCnToolStreams& Streams) {
  const std::string Reason = Streams.FailureReason();
  Streams.WriteError("cndigits: the output could not be written" + (Reason.empty() ? "" : ": " + Reason) + "\n");
  return CnToolUsage;
}

int InputFailed(TCnToolStreams& Streams, std::size_t LineNumber) {
  const std::string Reason = Streams.FailureReason();
  Streams.WriteError("cndigits: standard input could not be read after line " + std::to_string(LineNumber) +
                     (Reason.empty() ? "" : ": " + Reason) + "\n");
  return CnToolUsage;
}

void TCnMessageStreams::WriteError(std::string_view Text) {
  // The closing line feed is kept out of Visible and the codec and put back last, so it still ends
  // the line.
  const bool Line = Text.ends_with('\n');
  std::string Shown = Visible(Line ? Text.substr(0, Text.size() - 1) : Text);
  if (FCodec) {
    std::string Encoded;
    for (std::string_view Rest = Shown; !Rest.empty();) {
      std::size_t BadAt = 0;
      if (FCodec->FromUtf8(Rest, Encoded, BadAt)) break;
      // Converts just the part before the refused character. BadAt must still hold that
      // character's offset afterwards, since the lines below name it and step past it.
      FCodec->FromUtf8(Rest.substr(0, BadAt), Encoded, BadAt);
      const std::string_view Char = TCharacters::At(Rest, BadAt);
      char32_t C = 0;
      DecodeUtf8Char(reinterpret_cast<const unsigned char*>(Char.data()), Char.size(), C);
      Encoded += TCnFigures::CodePointName(C);
      Rest.remove_prefix(BadAt + Char.size());
    }
    Shown = std::move(Encoded);
  }
  if (Line) Shown += '\n';
  FStreams.WriteError(Shown);
}
