#include "UCnToolCsv.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "UCnToolCommands.h"
#include "UCnToolStreams.h"

namespace {

/// One record of a CSV file (RFC 4180) as it stands in the file.
struct TCsvRecord {
  std::string_view Body;     // the record without its line end
  std::string_view LineEnd;  // "\r\n", "\n", or empty at the end of the input
};

/// The fields of a CSV record, unquoted; quoting is RFC 4180's, with what
/// spreadsheets write besides: text after a closing quote belongs to the field,
/// a quote inside an unquoted field is a character like any other.
class TCsvFields {
 public:
  TCsvFields(std::string_view Body, char Delimiter) {
    std::string Field;
    enum { Start, Plain, Quoted, AfterQuote } State = Start;
    for (std::size_t I = 0; I < Body.size(); ++I) {
      const char C = Body[I];
      if (State == Quoted) {
        if (C != '"') {
          Field += C;
        } else if (I + 1 < Body.size() && Body[I + 1] == '"') {
          Field += '"', ++I;
        } else {
          State = AfterQuote;
        }
      } else if (C == Delimiter) {
        FFields.push_back(std::move(Field));
        Field.clear();
        State = Start;
      } else if (State == Start && C == '"') {
        State = Quoted;
      } else {
        Field += C;
        State = Plain;
      }
    }
    FFields.push_back(std::move(Field));
  }
  std::size_t Count() const { return FFields.size(); }
  const std::string& operator[](std::size_t I) const { return FFields[I]; }

 private:
  std::vector<std::string> FFields;
};

/// Field Index of a CSV record (as TCsvFields reads it) without taking the
/// record apart: a view into Body when the field is unquoted, else unquoted
/// into Scratch; nothing when the record has fewer fields (Count: how many).
std::optional<std::string_view> CsvField(std::string_view Body, char Delimiter, std::size_t Index, std::string& Scratch,
                                         std::size_t& Count) {
  std::size_t Start = 0, Field = 0;
  for (;;) {
    // The field at Start runs to the next delimiter outside quotes.
    std::size_t End = Start;
    bool Quoted = Start < Body.size() && Body[Start] == '"';
    if (Quoted) {
      for (End = Start + 1; End < Body.size(); ++End) {
        if (Body[End] != '"') continue;
        if (End + 1 < Body.size() && Body[End + 1] == '"') {
          ++End;
          continue;
        }
        break;
      }
    }
    const std::size_t Stop = Body.find(Delimiter, std::min(End, Body.size()));
    End = Stop == std::string_view::npos ? Body.size() : Stop;
    if (Field == Index) {
      const std::string_view Raw = Body.substr(Start, End - Start);
      std::optional<std::string_view> Found = Raw;
      if (Quoted) {
        const TCsvFields Parsed(Raw, Delimiter);  // the one field, unquoted
        Scratch = Parsed[0];
        Found = Scratch;
      }
      // Count the rest only for a record too short, which this one is not.
      Count = Index + 1;
      return Found;
    }
    ++Field;
    if (End >= Body.size()) break;
    Start = End + 1;
  }
  Count = Field;
  return std::nullopt;
}

/// The field of a header record to put after it: NAME（大写）, quoted when it must be.
std::string CsvHeaderField(std::string_view Name, char Delimiter) {
  std::string Field(Name);
  Field += "（大写）";
  if (Field.find_first_of(std::string{'"', '\r', '\n', Delimiter}) == std::string::npos) return Field;
  std::string Quoted = "\"";
  for (const char C : Field) Quoted += C == '"' ? std::string("\"\"") : std::string(1, C);
  return Quoted + '"';
}

}  // namespace

int RunCnToolCsv(const TCnToolOptions& Options, TCnToolStreams& Streams) {
  TCnToolConverter Converter(Options);
  TCnOutBuffer Out(Streams);
  TCnBatchOutcome Outcome;
  bool First = true;
  std::optional<TCnValueError> Caution;
  std::size_t Column = 0;  // 0-based, once known
  const std::string_view Given = *Options.CsvColumn;
  const bool ByNumber = std::all_of(Given.begin(), Given.end(), [](char C) { return C >= '0' && C <= '9'; });
  if (!Options.Header) Column = std::stoul(std::string(Given)) - 1;
  std::size_t LineNumber = 1;  // where the record starts
  std::optional<int> Refused;
  const char Delimiter = Options.Delimiter;
  bool Unclosed = false;  // the last record ends inside a quoted field
  std::string Scratch;    // a quoted field, unquoted
  const auto Split = [Delimiter, &Unclosed, &First](std::string_view Rest, bool AtEnd) -> std::size_t {
    // Quotes decide where a record ends: a line end inside a quoted field is part of it.
    bool Quoted = false, FieldStart = true;
    std::size_t I = 0;
    if (First && kByteOrderMark.starts_with(Rest.substr(0, kByteOrderMark.size()))) {
      if (Rest.size() < kByteOrderMark.size() && !AtEnd) return 0;  // a byte-order mark, or not
      I = std::min(Rest.size(), kByteOrderMark.size());
    }
    // Most records have no quote before their line end: that line end ends them.
    const char* const From = Rest.data() + I;
    if (const auto* Stop = static_cast<const char*>(std::memchr(From, '\n', Rest.size() - I));
        Stop && !std::memchr(From, '"', static_cast<std::size_t>(Stop - From)))
      return static_cast<std::size_t>(Stop - Rest.data()) + 1;
    for (; I < Rest.size(); ++I) {
      const char C = Rest[I];
      if (Quoted) {
        if (C == '"') {
          if (I + 1 == Rest.size() && !AtEnd) return 0;  // a doubled quote may follow
          if (I + 1 < Rest.size() && Rest[I + 1] == '"')
            ++I;
          else
            Quoted = false;
        }
        continue;
      }
      if (C == '\n') return I + 1;
      Quoted = C == '"' && FieldStart;
      FieldStart = C == Delimiter;
    }
    Unclosed = Quoted;
    return AtEnd ? Rest.size() : 0;
  };
  const auto Visit = [&](std::string_view Unit) {
    TCsvRecord Record{Unit, {}};
    Record.LineEnd = {};
    if (Record.Body.ends_with('\n')) {
      Record.Body.remove_suffix(1);
      Record.LineEnd = "\n";
      if (Record.Body.ends_with('\r')) Record.Body.remove_suffix(1), Record.LineEnd = "\r\n";
    }
    const std::size_t Lines = static_cast<std::size_t>(std::count(Unit.begin(), Unit.end(), '\n'));
    std::string_view Fields = Record.Body;
    if (First && Fields.starts_with(kByteOrderMark)) Fields.remove_prefix(kByteOrderMark.size());
    if (Record.Body.empty()) {  // a blank line holds no record
      Out.Put(Record.LineEnd);
      LineNumber += Lines;
      First = false;
      return !Out.Failed();
    }
    if (First && Options.Header) {
      const TCsvFields Parsed(Fields, Delimiter);
      std::size_t Found = 0;
      while (Found < Parsed.Count() && Parsed[Found] != Given) ++Found;
      if (Found == Parsed.Count() && ByNumber && Given.size() <= 9 && std::stoul(std::string(Given)) >= 1)
        Found = std::stoul(std::string(Given)) - 1;
      if (Found >= Parsed.Count()) {
        Streams.WriteError("cndigits: line 1: the header has no column '" + std::string(Given) + "'\n");
        Refused = CnToolUsage;
        return false;
      }
      Column = Found;
      Out.Put(Record.Body);
      Out.Put(Delimiter);
      Out.Put(CsvHeaderField(Parsed[Column], Delimiter));
    } else {
      Out.Put(Record.Body);
      Out.Put(Delimiter);
      const auto Where = [&LineNumber] { return "line " + std::to_string(LineNumber) + ", column"; };
      std::size_t Count = 0;
      const auto Field = CsvField(Fields, Delimiter, Column, Scratch, Count);
      if (!Field) {
        Streams.WriteError("cndigits: " + Where() + " " + std::to_string(Column + 1) + ": the record has only " +
                           std::to_string(Count) + (Count == 1 ? " field\n" : " fields\n"));
        Outcome.Failed();
      } else {
        Outcome.Tell(Streams, Where(), Column + 1, Converter.Convert(*Field, Out, Caution), Caution);
      }
    }
    // A quoted field still open at the end of the input took the rest of it.
    if (Unclosed && Record.LineEnd.empty()) {
      Streams.WriteError("cndigits: line " + std::to_string(LineNumber) +
                         ": a quoted field is not closed before the end of the input\n");
      Outcome.Failed();
    }
    Out.Put(Record.LineEnd);
    LineNumber += Lines;
    First = false;
    return !Out.Failed();
  };
  const TCnInputEnd End = ReadUnits(Streams, Split, Visit);
  if (Refused) return *Refused;
  if (End == TCnInputEnd::Failed) {
    if (!Out.Flush()) return OutputFailed(Streams);
    return InputFailed(Streams, LineNumber - 1);
  }
  if (!Out.Flush()) return OutputFailed(Streams);
  return Outcome.Status();
}
