#include "UCnToolLines.h"

#include <cstring>

#include "UCnToolCommands.h"
#include "UCnToolStreams.h"

int RunCnToolValues(const TCnToolOptions& Options, TCnToolStreams& Streams) {
  TCnToolConverter Converter(Options);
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
  if (!Options.Values.empty()) {
    for (std::size_t I = 0; I < Options.Values.size(); ++I)
      if (!One(Options.Values[I], "argument", I + 1, "\n")) break;
  } else {
    // One value a line, its line end kept (LF or CR LF); the last line may
    // lack its line end and gets the first line's. A byte-order mark before
    // the first line is no part of it.
    std::size_t LineNumber = 0;
    std::string_view FirstEnd = "\n";
    const auto Split = [](std::string_view Rest, bool AtEnd) -> std::size_t {
      const auto* Stop = static_cast<const char*>(std::memchr(Rest.data(), '\n', Rest.size()));
      return Stop ? static_cast<std::size_t>(Stop - Rest.data()) + 1 : AtEnd ? Rest.size() : 0;
    };
    const auto Visit = [&](std::string_view Line) {
      if (LineNumber > 0 && Line.size() >= 2 && Line.back() == '\n' && Line[Line.size() - 2] != '\r')
        return One(Line.substr(0, Line.size() - 1), "line", ++LineNumber, "\n");  // the usual line, told quickly
      if (LineNumber == 0 && Line.starts_with(kByteOrderMark)) Line.remove_prefix(kByteOrderMark.size());
      std::string_view End = FirstEnd;
      if (Line.ends_with('\n')) {
        Line.remove_suffix(1);
        End = Line.ends_with('\r') ? (Line.remove_suffix(1), std::string_view("\r\n")) : std::string_view("\n");
        if (LineNumber == 0) FirstEnd = End;
      }
      return One(Line, "line", ++LineNumber, End);
    };
    if (ReadUnits(Streams, Split, Visit) == TCnInputEnd::Failed) {
      if (!Out.Flush()) return OutputFailed(Streams);
      return InputFailed(Streams, LineNumber);  // what was read so far keeps its lines
    }
  }
  if (!Out.Flush()) return OutputFailed(Streams);
  return Outcome.Status();
}
