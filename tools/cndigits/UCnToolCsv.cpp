#include "UCnToolCsv.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "UCnToolCommands.h"
#include "UCnToolStreams.h"
#include "UCnToolText.h"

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

/// Where the first byte A or B stands in Body from From on; Body's size when
/// neither does. Eight bytes a step: a byte equal to A or B is a zero byte of
/// the word XOR A or XOR B, each found exactly (no carry crosses a byte), so
/// that the bytes before From can be masked out of the last, overlapping step.
std::size_t NextOf(std::string_view Body, char A, char B, std::size_t From) {
  const auto* P = reinterpret_cast<const unsigned char*>(Body.data());
  std::size_t I = From;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u, kLows = 0x7F7F7F7F7F7F7F7Fu;
    const std::uint64_t SplatA = kOnes * static_cast<unsigned char>(A), SplatB = kOnes * static_cast<unsigned char>(B);
    const auto Zeros = [](std::uint64_t X) { return ~(((X & kLows) + kLows) | X | kLows); };  // 0x80 a zero byte
    const auto Found = [&](std::size_t At) {  // the bytes A or B of the word at At, as bits
      std::uint64_t Word;
      std::memcpy(&Word, P + At, 8);
      return Zeros(Word ^ SplatA) | Zeros(Word ^ SplatB);
    };
    for (; I + 8 <= Body.size(); I += 8) {
      if (const std::uint64_t Zero = Found(I)) return I + static_cast<std::size_t>(std::countr_zero(Zero)) / 8;
    }
    if (I < Body.size() && Body.size() >= 8) {
      // The last bytes in the last eight, the ones before I left out.
      const std::size_t Last = Body.size() - 8;
      const std::uint64_t Zero = Found(Last) & (~std::uint64_t{0} << (8 * (I - Last)));
      return Zero == 0 ? Body.size() : Last + static_cast<std::size_t>(std::countr_zero(Zero)) / 8;
    }
  }
  for (; I < Body.size(); ++I)
    if (P[I] == static_cast<unsigned char>(A) || P[I] == static_cast<unsigned char>(B)) return I;
  return Body.size();
}

/// Where in Body the next byte C stands from From on; Body's size when none does.
std::size_t Next(std::string_view Body, char C, std::size_t From) {
  if (From >= Body.size()) return Body.size();
  const auto* At = static_cast<const char*>(std::memchr(Body.data() + From, C, Body.size() - From));
  return At == nullptr ? Body.size() : static_cast<std::size_t>(At - Body.data());
}

/// The quote that closes a quoted field whose text begins at From (a doubled
/// quote is a quote of the text); Body's size when none does.
std::size_t ClosingQuote(std::string_view Body, std::size_t From) {
  for (std::size_t Quote = Next(Body, '"', From);; Quote = Next(Body, '"', Quote + 2)) {
    if (Quote + 1 >= Body.size() || Body[Quote + 1] != '"') return Quote;
  }
}

/// A CSV record's fields (as TCsvFields reads them) walked once without being
/// taken apart: where field Index stands, and the first quote that stands
/// inside an unquoted field (a character there, as spreadsheets take it, but
/// not what a CSV writer writes). A quoted field runs to its closing quote,
/// and what follows that quote up to the delimiter is text whose quotes are
/// characters; a quoted field not closed takes the rest of the record.
struct TCsvWalk {
  std::size_t Count = 0;  // fields in the record, when it has no field Index
  std::size_t Start = 0;  // field Index as it stands, quotes and all
  std::size_t Length = 0;
  bool Found = false;
  bool Quoted = false;
  std::optional<std::pair<std::size_t, std::size_t>> Stray;  // its field (0-based) and byte offset

  TCsvWalk(std::string_view Body, char Delimiter, std::size_t Index) {
    for (std::size_t At = 0, Field = 0;; ++Field) {
      const bool InQuotes = At < Body.size() && Body[At] == '"';
      std::size_t End = Body.size();
      if (InQuotes) {
        const std::size_t Closing = ClosingQuote(Body, At + 1);
        if (Closing < Body.size()) End = Next(Body, Delimiter, Closing + 1);
      } else {
        End = NextOf(Body, Delimiter, '"', At);
        if (End < Body.size() && Body[End] == '"') {
          if (!Stray) Stray = std::pair{Field, End};
          End = Next(Body, Delimiter, End + 1);
        }
      }
      if (Field == Index) Found = true, Start = At, Length = End - At, Quoted = InQuotes;
      // Past field Index, only a quote still to come can make a stray one.
      if (End >= Body.size() || (Field >= Index && (Stray || Next(Body, '"', End) == Body.size()))) {
        Count = Field + 1;
        return;
      }
      At = End + 1;
    }
  }
};

/// The field of a header record to put after it: NAME（大写）, or NAME（大寫） in
/// traditional characters, quoted when it must be.
std::string CsvHeaderField(std::string_view Name, char Delimiter, TCnScript Script) {
  std::string Field(Name);
  Field += Script == TCnScript::Traditional ? "（大寫）" : "（大写）";
  if (Field.find_first_of(std::string{'"', '\r', '\n', Delimiter}) == std::string::npos) return Field;
  std::string Quoted = "\"";
  for (const char C : Field) Quoted += C == '"' ? std::string("\"\"") : std::string(1, C);
  return Quoted + '"';
}

/// Where the records of CSV input end (ReadUnits' Split): quotes decide, a
/// line end inside a quoted field is part of its record. A record read in
/// part is gone on with where it stopped.
class TCsvSplitter {
 public:
  TCsvSplitter(char Delimiter, std::string_view ByteOrderMark) : FDelimiter(Delimiter), FMark(ByteOrderMark) {}

  std::size_t operator()(std::string_view Rest, bool AtEnd) {
    std::size_t I = FScanned;
    if (FFirst && I == 0 && !FMark.empty() && FMark.starts_with(Rest.substr(0, FMark.size()))) {
      if (Rest.size() < FMark.size() && !AtEnd) return 0;  // a byte-order mark, or not
      I = FStart = std::min(Rest.size(), FMark.size());
    }
    bool Quoted = FQuoted;
    const char* const Data = Rest.data();
    while (I < Rest.size()) {
      if (Quoted) {
        const auto* Quote = static_cast<const char*>(std::memchr(Data + I, '"', Rest.size() - I));
        if (!Quote) {
          I = Rest.size();
          break;
        }
        const std::size_t At = static_cast<std::size_t>(Quote - Data);
        if (At + 1 == Rest.size() && !AtEnd) {  // a doubled quote may follow
          I = At;
          break;
        }
        const bool Doubled = At + 1 < Rest.size() && Rest[At + 1] == '"';
        Quoted = Doubled;
        I = At + (Doubled ? 2 : 1);
        continue;
      }
      // Most records have no quote before their line end: that line end ends them.
      const auto* Stop = static_cast<const char*>(std::memchr(Data + I, '\n', Rest.size() - I));
      const std::size_t End = Stop ? static_cast<std::size_t>(Stop - Data) : Rest.size();
      const auto* Quote = static_cast<const char*>(std::memchr(Data + I, '"', End - I));
      if (!Quote) {
        if (Stop) return Found(End + 1);
        I = Rest.size();
        break;
      }
      // A quote opens a quoted field at the start of a field only.
      const std::size_t At = static_cast<std::size_t>(Quote - Data);
      Quoted = At == FStart || Rest[At - 1] == FDelimiter;
      I = At + 1;
    }
    if (AtEnd) {
      FUnclosed = Quoted;
      return Found(Rest.size());
    }
    FScanned = I, FQuoted = Quoted;
    return 0;
  }

  /// True when the last record ended inside a quoted field (at the end of the input).
  bool Unclosed() const { return FUnclosed; }

 private:
  std::size_t Found(std::size_t Length) {
    FScanned = 0, FQuoted = false, FFirst = false, FStart = 0;
    return Length;
  }

  char FDelimiter;
  std::string_view FMark;  // a byte-order mark that the first record may begin with
  bool FFirst = true;
  std::size_t FStart = 0;    // where the record's first field begins
  std::size_t FScanned = 0;  // how far the record at the front was read
  bool FQuoted = false;      // and whether that was inside a quoted field
  bool FUnclosed = false;
};

/// True when Delimiter never stands inside a character of Codec's encoding:
/// the second bytes of GBK and Big5 characters and the second and fourth of
/// GB 18030 take '0' to '9' and '@' on.
bool DelimiterIsSafe(char Delimiter, const TCnTextCodec& Codec) {
  return Codec.IsUtf8() || Delimiter < '0' || (Delimiter > '9' && Delimiter < '@');
}

/// One run over CSV input.
class TCsvRun {
 public:
  TCsvRun(const TCnToolOptions& Options, const TCnToolEncodings& Encodings, TCnToolStreams& Streams)
      : FOptions(Options),
        FData(*Encodings.Data),
        FStreams(Streams),
        FConverter(Options, *Encodings.Data, *Encodings.Data, true),
        FOut(Streams),
        FSplitter(Options.Delimiter, Encodings.Data->ByteOrderMark()),
        FMark(Encodings.Data->ByteOrderMark()) {
    const std::string_view Given = *Options.CsvColumn;
    if (!Options.Header) FColumn = std::stoul(std::string(Given)) - 1;
    if (ValueToUtf8(Given, *Encodings.Arguments, FColumnName) || FColumnName.empty()) FColumnName = Given;
  }

  int Run() {
    if (!DelimiterIsSafe(FOptions.Delimiter, FData))
      return UsageError(FStreams, "the delimiter '" + std::string(1, FOptions.Delimiter) + "' can be a byte of a " +
                                      FData.Name() + " character: take ',', ';' or tab");
    const auto Split = [this](std::string_view Rest, bool AtEnd) { return FSplitter(Rest, AtEnd); };
    const auto Visit = [this](std::string_view Unit) { return Record(Unit); };
    const auto Overlong = [this] {
      FStreams.WriteError("cndigits: line " + std::to_string(FLineNumber) + ": the record is longer than " +
                          std::to_string(kCnMaxUnit >> 20) +
                          " MiB (a quoted field not closed?); the rest of the input is not read\n");
      FOutcome.Failed();
      return false;
    };
    const TCnInputEnd End = ReadUnits(FStreams, Split, Visit, Overlong);
    if (FRefused) return *FRefused;
    if (End == TCnInputEnd::Failed) {
      if (!FOut.Flush()) return OutputFailed(FStreams);
      return InputFailed(FStreams, FLineNumber - 1);
    }
    if (!FOut.Flush()) return OutputFailed(FStreams);
    return FOutcome.Status();
  }

 private:
  bool Record(std::string_view Unit) {
    TCsvRecord Record{Unit, {}};
    if (Record.Body.ends_with('\n')) {
      Record.Body.remove_suffix(1);
      Record.LineEnd = "\n";
      if (Record.Body.ends_with('\r')) Record.Body.remove_suffix(1), Record.LineEnd = "\r\n";
    }
    std::size_t Lines = 0;  // most records are one line, its line end their last byte
    for (std::size_t At = Next(Unit, '\n', 0); At < Unit.size(); At = Next(Unit, '\n', At + 1)) ++Lines;
    std::string_view Fields = Record.Body;
    if (FFirst && !FMark.empty() && Fields.starts_with(FMark)) Fields.remove_prefix(FMark.size());
    bool Go = true;
    if (Record.Body.empty()) {  // a blank line holds no record
    } else if (auto Bad = ValueToUtf8(Fields, FData, FDecoded, "record")) {
      // Nothing of a record in another encoding is written: the output stays in one.
      Report(FStreams, "line", FLineNumber, *Bad);
      FOutcome.Failed();
      if (FFirst && FOptions.Header) Go = false, FRefused = CnToolBadValue;
    } else if (FFirst && FOptions.Header) {
      Go = Header(Record.Body, FDecoded.empty() ? Fields : std::string_view(FDecoded));
    } else {
      Values(Record.Body, Fields);
    }
    FDecoded.clear();
    if (!Go) return false;
    // A quoted field still open at the end of the input took the rest of it.
    if (FSplitter.Unclosed()) {
      FStreams.WriteError("cndigits: line " + std::to_string(FLineNumber) +
                          ": a quoted field is not closed before the end of the input\n");
      FOutcome.Failed();
    }
    FOut.Put(Record.LineEnd);
    FLineNumber += Lines;
    FFirst = false;
    return !FOut.Failed();
  }

  /// The header record, its fields in UTF-8 in Utf8: the column's name found, and a field for the new column.
  bool Header(std::string_view Body, std::string_view Utf8) {
    const TCsvFields Parsed(Utf8, FOptions.Delimiter);
    const std::string_view Given = FColumnName;
    const bool ByNumber = std::all_of(Given.begin(), Given.end(), [](char C) { return C >= '0' && C <= '9'; });
    std::size_t Found = 0;
    while (Found < Parsed.Count() && Parsed[Found] != Given) ++Found;
    if (Found == Parsed.Count() && ByNumber && Given.size() <= 9 && std::stoul(std::string(Given)) >= 1)
      Found = std::stoul(std::string(Given)) - 1;
    if (Found >= Parsed.Count()) {
      FStreams.WriteError("cndigits: line 1: the header has no column '" + std::string(Given) + "'\n");
      FRefused = CnToolUsage;
      return false;
    }
    FColumn = Found;
    FOut.Put(Body);
    FOut.Put(FOptions.Delimiter);
    const std::string Field = CsvHeaderField(Parsed[FColumn], FOptions.Delimiter, FOptions.Forms.Script);
    if (auto Bad = TextFromUtf8(Field, FData, FOut, FOptions.Forms.Script != TCnScript::Traditional)) {
      Report(FStreams, "line", FLineNumber, *Bad);
      FOutcome.Failed();
    }
    return true;
  }

  /// A record of values: the record as it stands, and the text of its column's field after it.
  void Values(std::string_view Body, std::string_view Fields) {
    FOut.Put(Body);
    FOut.Put(FOptions.Delimiter);
    const auto Where = [this] { return "line " + std::to_string(FLineNumber) + ", column"; };
    const TCsvWalk Walk(Fields, FOptions.Delimiter, FColumn);
    if (!Walk.Found) {
      FStreams.WriteError("cndigits: " + Where() + " " + std::to_string(FColumn + 1) + ": the record has only " +
                          std::to_string(Walk.Count) + (Walk.Count == 1 ? " field\n" : " fields\n"));
      FOutcome.Failed();
    } else {
      std::string_view Field = Fields.substr(Walk.Start, Walk.Length);
      if (Walk.Quoted) {
        FScratch = TCsvFields(Field, FOptions.Delimiter)[0];  // the one field, unquoted
        Field = FScratch;
      }
      std::optional<TCnValueError> Caution;
      const auto Error = FConverter.Convert(Field, FOut, Caution);
      if (Error || Caution) FOutcome.Tell(FStreams, Where(), FColumn + 1, Error, Caution);
    }
    if (const auto& Stray = Walk.Stray) {
      // Taken as a character, as spreadsheets take it; but the file is not
      // what a CSV writer writes, and its fields may be meant otherwise.
      const std::size_t FieldStart = Fields.rfind(FOptions.Delimiter, Stray->second);
      const std::size_t From = FieldStart == std::string_view::npos ? 0 : FieldStart + 1;
      const std::string_view Raw = Fields.substr(From, Stray->second - From);
      std::string Before;
      ValueToUtf8(Raw, FData, Before);
      const std::size_t Chars = TCharacters::Count(Before.empty() ? Raw : std::string_view(Before));
      Report(FStreams, Where(), Stray->first + 1,
             {Chars + 1,
              "a quote inside an unquoted field, taken as a character (a field with a quote is quoted, its quotes "
              "doubled: \"O\"\"Brien\")"});
      FOutcome.Failed();
    }
  }

  const TCnToolOptions& FOptions;
  const TCnTextCodec& FData;
  TCnToolStreams& FStreams;
  TCnToolConverter FConverter;
  TCnOutBuffer FOut;
  TCsvSplitter FSplitter;
  std::string_view FMark;  // the data's byte-order mark
  TCnBatchOutcome FOutcome;
  std::string FColumnName;      // --csv COLUMN in UTF-8
  std::size_t FColumn = 0;      // 0-based, once known
  std::size_t FLineNumber = 1;  // where the record starts
  bool FFirst = true;
  std::optional<int> FRefused;
  std::string FDecoded;  // a record in UTF-8, when it was not
  std::string FScratch;  // a quoted field, unquoted
};

}  // namespace

int RunCnToolCsv(const TCnToolOptions& Options, const TCnToolEncodings& Encodings, TCnToolStreams& Streams) {
  return TCsvRun(Options, Encodings, Streams).Run();
}
