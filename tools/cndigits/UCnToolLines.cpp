#include "UCnToolLines.h"

#include <cstring>

#include "UCnToolCommands.h"
#include "UCnToolEncoding.h"
#include "UCnToolStreams.h"

int RunCnToolValues(const TCnToolOptions& Options, const TCnToolEncodings& Encodings, TCnToolStreams& Streams) {
  // Values on the command line are in the terminal's encoding; lines, and the output, in the data's.
  const bool FromArguments = !Options.Values.empty();
  TCnToolConverter Converter(Options, FromArguments ? *Encodings.Arguments : *Encodings.Data, *Encodings.Data);
  TCnOutBuffer Out(Streams);
  TCnBatchOutcome Outcome;
  std::optional<TCnValueError> Caution;
  const auto One = [&](std::string_view Value, std::string_view Where, std::size_t Number, std::string_view End) {
    Outcome.Tell(Streams, Where, Number, Converter.Convert(Value, Out, Caution), Caution);
    if (End.size() == 1)
      Out.Put(End[0]);
    else
      Out.Put(End);
    return !Out.Failed();
  };
  if (FromArguments) {
    for (std::size_t I = 0; I < Options.Values.size(); ++I)
      if (!One(Options.Values[I], "argument", I + 1, "\n")) break;
  } else {
    // One value a line, its line end kept (LF or CR LF); the last line may
    // lack its line end and gets the first line's. A byte-order mark before
    // the first line is no part of it.
    std::size_t LineNumber = 0;
    std::string_view FirstEnd = "\n";
    const std::string_view ByteOrderMark = Encodings.Data->ByteOrderMark();
    std::size_t Scanned = 0;  // bytes of the line at the front known to hold no line end
    const auto Split = [&Scanned](std::string_view Rest, bool AtEnd) -> std::size_t {
      const auto* Stop = static_cast<const char*>(std::memchr(Rest.data() + Scanned, '\n', Rest.size() - Scanned));
      Scanned = Stop || AtEnd ? 0 : Rest.size();
      return Stop ? static_cast<std::size_t>(Stop - Rest.data()) + 1 : AtEnd ? Rest.size() : 0;
    };
    const auto Visit = [&](std::string_view Line) {
      if (LineNumber > 0 && Line.size() >= 2 && Line.back() == '\n' && Line[Line.size() - 2] != '\r')
        return One(Line.substr(0, Line.size() - 1), "line", ++LineNumber, "\n");  // the usual line, told quickly
      if (LineNumber == 0 && !ByteOrderMark.empty() && Line.starts_with(ByteOrderMark))
        Line.remove_prefix(ByteOrderMark.size());
      std::string_view End = FirstEnd;
      if (Line.ends_with('\n')) {
        Line.remove_suffix(1);
        End = Line.ends_with('\r') ? (Line.remove_suffix(1), std::string_view("\r\n")) : std::string_view("\n");
        if (LineNumber == 0) FirstEnd = End;
      }
      return One(Line, "line", ++LineNumber, End);
    };
    const auto Overlong = [&] {
      // Refused unread, its output line left empty; the lines after it go on,
      // the next one read from its start.
      Scanned = 0;
      Streams.WriteError("cndigits: line " + std::to_string(++LineNumber) + ": longer than " +
                         std::to_string(kCnMaxUnit >> 20) + " MiB, refused\n");
      Outcome.Failed();
      Out.Put(FirstEnd);
      return !Out.Failed();
    };
    if (ReadUnits(Streams, Split, Visit, Overlong) == TCnInputEnd::Failed) {
      if (!Out.Flush()) return OutputFailed(Streams);
      return InputFailed(Streams, LineNumber);  // what was read so far keeps its lines
    }
  }
  if (!Out.Flush()) return OutputFailed(Streams);
  return Outcome.Status();
}
