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

constexpr std::uint64_t kOnes = 0x0101010101010101u;

/// The eight bytes of a word, each C.
constexpr std::uint64_t Splat(char C) { return kOnes * static_cast<unsigned char>(C); }

/// Where the first byte A, B or C (each given eight times over, as Splat
/// gives it) stands in Rest from From on; Rest's size when none does. The bytes read up to it are ORed into Seen, whose
/// bit 7 then tells whether any of them is over 0x7F. Eight bytes a step: a byte equal to A, B or C is a zero byte of
/// the word XOR A, B or C, each found exactly (no carry crosses a byte), so that the bytes before From can be masked
/// out of the last, overlapping step.
inline std::size_t NextOf(std::string_view Rest, std::uint64_t SplatA, std::uint64_t SplatB, std::uint64_t SplatC,
                          std::size_t From, std::uint64_t& Seen) {
  const auto* P = reinterpret_cast<const unsigned char*>(Rest.data());
  const std::size_t Size = Rest.size();
  std::size_t I = From;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kLows = 0x7F7F7F7F7F7F7F7Fu;
    const auto Zeros = [](std::uint64_t X) { return ~(((X & kLows) + kLows) | X | kLows); };  // 0x80 a zero byte
    const auto Hits = [&](std::uint64_t Word) {
      return Zeros(Word ^ SplatA) | Zeros(Word ^ SplatB) | Zeros(Word ^ SplatC);
    };
    const auto Load = [P](std::size_t At) {
      std::uint64_t Word;
      std::memcpy(&Word, P + At, 8);
      return Word;
    };
    // Hit ^ (Hit - 1) keeps the bytes up to the first hit: what lies beyond is not read yet.
    for (; I + 8 <= Size; I += 8) {
      const std::uint64_t Word = Load(I);
      if (const std::uint64_t Hit = Hits(Word)) {
        Seen |= Word & (Hit ^ (Hit - 1));
        return I + static_cast<std::size_t>(std::countr_zero(Hit)) / 8;
      }
      Seen |= Word;
    }
    if (I < Size && Size >= 8) {
      // The last bytes in the last eight, the ones before I left out.
      const std::size_t Last = Size - 8;
      const std::uint64_t Keep = ~std::uint64_t{0} << (8 * (I - Last));
      const std::uint64_t Word = Load(Last) & Keep;
      const std::uint64_t Hit = Hits(Word) & Keep;
      if (Hit == 0) return Seen |= Word, Size;
      Seen |= Word & (Hit ^ (Hit - 1));
      return Last + static_cast<std::size_t>(std::countr_zero(Hit)) / 8;
    }
  }
  for (; I < Size; ++I) {
    Seen |= P[I];
    if (P[I] == (SplatA & 0xFF) || P[I] == (SplatB & 0xFF) || P[I] == (SplatC & 0xFF)) return I;
  }
  return Size;
}

/// A quoted field's text (Field begins with its opening quote): a doubled
/// quote is a quote of the text, and what follows the closing quote belongs
/// to the field, its quotes characters, as TCsvFields reads it.
void Unquote(std::string_view Field, std::string& Out) {
  Out.clear();
  std::size_t I = 1;
  for (; I < Field.size(); ++I) {
    if (Field[I] != '"') {
      Out += Field[I];
    } else if (I + 1 < Field.size() && Field[I + 1] == '"') {
      Out += '"', ++I;
    } else {
      break;
    }
  }
  if (I < Field.size()) Out.append(Field.substr(I + 1));
}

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

/// What the splitter found of the record it last cut: its fields walked as
/// TCsvFields reads them, offsets from the record's first byte. A quoted
/// field runs to its closing quote, and what follows that quote up to the
/// delimiter is text whose quotes are characters; a quoted field not closed
/// takes the rest of the record.
struct TCsvScan {
  std::size_t Fields = 0;  // where they begin: after a byte-order mark in the first record
  std::size_t Lines = 0;   // line ends in the record, its own included
  std::size_t Count = 0;   // fields in the record
  std::size_t Start = 0;   // the column's field as it stands, quotes and all
  std::size_t End = 0;     // where it ends (its delimiter, or the record's end)
  bool Found = false;      // the record has the column's field
  bool Quoted = false;     // and it is quoted
  bool Ascii = false;      // no byte of the fields is over 0x7F
  std::optional<std::pair<std::size_t, std::size_t>> Stray;  // the first quote inside an unquoted field:
                                                             // its field (0-based) and offset
};

/// Where the records of CSV input end (ReadUnits' Split), found in the same
/// pass that walks the record's fields (Last): quotes decide, a line end
/// inside a quoted field is part of its record. A record read in part is
/// gone on with where it stopped.
class TCsvSplitter {
 public:
  TCsvSplitter(char Delimiter, std::string_view ByteOrderMark) : FDelimiters(Splat(Delimiter)), FMark(ByteOrderMark) {}

  /// The field to find in each record (0-based).
  void SetColumn(std::size_t Column) { FColumn = Column; }

  std::size_t operator()(std::string_view Rest, bool AtEnd) {
    std::size_t I = FScanned;
    if (I == 0) {
      FScan = {};
      if (FFirst && !FMark.empty() && FMark.starts_with(Rest.substr(0, FMark.size()))) {
        if (Rest.size() < FMark.size() && !AtEnd) return 0;  // a byte-order mark, or not
        if (Rest.size() >= FMark.size()) I = FMark.size();
      }
      FScan.Fields = FFieldStart = I;
      FState = TState::FieldStart;
    }
    const std::size_t Size = Rest.size();
    while (I < Size) {
      if (FState == TState::Quoted) {
        const std::size_t At = NextOf(Rest, kQuotes, kLineEnds, kQuotes, I, FSeen);
        if (At == Size) {
          I = Size;
        } else if (Rest[At] == '\n') {
          ++FScan.Lines, I = At + 1;
        } else if (At + 1 == Size && !AtEnd) {  // a doubled quote may follow
          I = At;
          break;
        } else if (At + 1 < Size && Rest[At + 1] == '"') {
          I = At + 2;
        } else {
          FState = TState::AfterQuote, I = At + 1;
        }
        continue;
      }
      if (FState == TState::FieldStart) {
        // A quote opens a quoted field at the start of a field only.
        FQuotedField = Rest[I] == '"';
        FState = FQuotedField ? TState::Quoted : TState::Plain;
        if (FQuotedField) {
          ++I;
          continue;
        }
      }
      const std::size_t At = NextOf(Rest, FDelimiters, kQuotes, kLineEnds, I, FSeen);
      if (At == Size) {
        I = Size;
        break;
      }
      if (Rest[At] == '"') {
        if (FState == TState::Plain && !FScan.Stray) FScan.Stray = std::pair{FField, At};
        I = At + 1;
        continue;
      }
      EndField(At);
      if (Rest[At] == '\n') {
        ++FScan.Lines;
        return Found(At + 1);
      }
      ++FField, FFieldStart = I = At + 1, FState = TState::FieldStart;
    }
    if (AtEnd) {
      FUnclosed = FState == TState::Quoted;
      if (FState == TState::FieldStart) FQuotedField = false;
      EndField(Size);
      return Found(Size);
    }
    FScanned = I;
    return 0;
  }

  /// The record last cut.
  const TCsvScan& Last() const { return FScan; }
  /// True when the last record ended inside a quoted field (at the end of the input).
  bool Unclosed() const { return FUnclosed; }

 private:
  enum class TState { FieldStart, Plain, Quoted, AfterQuote };

  void EndField(std::size_t At) {
    if (FField == FColumn) FScan.Found = true, FScan.Start = FFieldStart, FScan.End = At, FScan.Quoted = FQuotedField;
  }
  std::size_t Found(std::size_t Length) {
    FScan.Count = FField + 1;
    FScan.Ascii = (FSeen & 0x8080808080808080u) == 0;
    FScanned = 0, FFirst = false, FField = 0, FSeen = 0;
    return Length;
  }

  static constexpr std::uint64_t kQuotes = Splat('"'), kLineEnds = Splat('\n');
  std::uint64_t FDelimiters;
  std::string_view FMark;  // a byte-order mark that the first record may begin with
  std::size_t FColumn = 0;
  bool FFirst = true;
  TCsvScan FScan;
  // Where the record at the front was read to, and what was found so far.
  std::size_t FScanned = 0;
  TState FState = TState::FieldStart;
  std::size_t FField = 0;       // the field being read (0-based)
  std::size_t FFieldStart = 0;  // where it begins
  bool FQuotedField = false;    // whether it is quoted
  std::uint64_t FSeen = 0;      // the bytes read, ORed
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
        FSplitter(Options.Delimiter, Encodings.Data->ByteOrderMark()) {
    const std::string_view Given = *Options.CsvColumn;
    if (!Options.Header) FColumn = std::stoul(std::string(Given)) - 1;
    FSplitter.SetColumn(FColumn);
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
    const TCsvScan& Scan = FSplitter.Last();
    const std::string_view Fields = Record.Body.substr(std::min(Scan.Fields, Record.Body.size()));
    bool Go = true;
    if (Record.Body.empty()) {  // a blank line holds no record
    } else if (auto Bad = Scan.Ascii ? std::nullopt : ValueToUtf8(Fields, FData, FDecoded, "record")) {
      // Nothing of a record in another encoding is written: the output stays in one.
      Report(FStreams, "line", FLineNumber, *Bad);
      FOutcome.Failed();
      if (FFirst && FOptions.Header) Go = false, FRefused = CnToolBadValue;
    } else if (FFirst && FOptions.Header) {
      Go = Header(Record.Body, FDecoded.empty() ? Fields : std::string_view(FDecoded));
    } else {
      Values(Record.Body, Fields, Scan);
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
    FLineNumber += Scan.Lines;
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
    FSplitter.SetColumn(FColumn);
    FOut.Put(Body);
    FOut.Put(FOptions.Delimiter);
    const std::string Field = CsvHeaderField(Parsed[FColumn], FOptions.Delimiter, FOptions.Forms.Script);
    if (auto Bad = TextFromUtf8(Field, FData, FOut)) {
      Report(FStreams, "line", FLineNumber, *Bad);
      FOutcome.Failed();
    }
    return true;
  }

  /// A record of values: the record as it stands, and the text of its column's field after it. Fields: the
  /// record's fields as they stand (Body without a byte-order mark), which Scan walked.
  void Values(std::string_view Body, std::string_view Fields, const TCsvScan& Scan) {
    FOut.Put(Body);
    FOut.Put(FOptions.Delimiter);
    const auto Where = [this] { return "line " + std::to_string(FLineNumber) + ", column"; };
    if (!Scan.Found) {
      FStreams.WriteError("cndigits: " + Where() + " " + std::to_string(FColumn + 1) + ": the record has only " +
                          std::to_string(Scan.Count) + (Scan.Count == 1 ? " field\n" : " fields\n"));
      FOutcome.Failed();
    } else {
      // The field's end is the record's at most: a line end's \r is not part of it.
      const std::size_t Start = Scan.Start - Scan.Fields;
      std::string_view Field = Fields.substr(Start, std::min(Scan.End - Scan.Fields, Fields.size()) - Start);
      if (Scan.Quoted) {
        Unquote(Field, FScratch);
        Field = FScratch;
      }
      std::optional<TCnValueError> Caution;
      const auto Error = FConverter.Convert(Field, FOut, Caution);
      if (Error || Caution) FOutcome.Tell(FStreams, Where(), FColumn + 1, Error, Caution);
    }
    if (const auto& Stray = Scan.Stray) {
      // Taken as a character, as spreadsheets take it; but the file is not
      // what a CSV writer writes, and its fields may be meant otherwise.
      const std::size_t At = Stray->second - Scan.Fields;
      const std::size_t FieldStart = Fields.rfind(FOptions.Delimiter, At);
      const std::size_t From = FieldStart == std::string_view::npos ? 0 : FieldStart + 1;
      const std::string_view Raw = Fields.substr(From, At - From);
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
