#include "UCnToolCsv.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

/// Sixteen bytes of input: which of them (bit I for byte I) are one of three
/// bytes looked for, and which are over 0x7F.
struct TBlockBits {
  std::uint32_t Hits = 0, High = 0;
};

#if defined(__SSE2__)
/// The bytes A, B and C and those over 0x7F among the 16 at P.
inline TBlockBits ScanBlock(const unsigned char* P, char A, char B, char C) {
  const __m128i Block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
  const __m128i Any =
      _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(Block, _mm_set1_epi8(A)), _mm_cmpeq_epi8(Block, _mm_set1_epi8(B))),
                   _mm_cmpeq_epi8(Block, _mm_set1_epi8(C)));
  return {static_cast<std::uint32_t>(_mm_movemask_epi8(Any)), static_cast<std::uint32_t>(_mm_movemask_epi8(Block))};
}
#else
/// The 8 bytes at P as a word, the first byte lowest.
inline std::uint64_t LoadWord(const unsigned char* P) {
  std::uint64_t Word = 0;
  for (std::size_t I = 0; I < 8; ++I) Word |= std::uint64_t{P[I]} << (8 * I);
  return Word;
}

/// Bit 7 of each byte of X, as bits 0 to 7 (no two products meet, so none carries).
inline std::uint32_t ByteBits(std::uint64_t X) {
  return static_cast<std::uint32_t>((((X >> 7) & 0x0101010101010101u) * 0x0102040810204080u) >> 56);
}

/// The bytes A, B and C and those over 0x7F among the 16 at P, eight bytes a
/// step: a byte equal to one is a zero byte of the word XOR it, each found
/// exactly (no carry crosses a byte).
inline TBlockBits ScanBlock(const unsigned char* P, char A, char B, char C) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kLows = 0x7F7F7F7F7F7F7F7Fu;
  const auto Zeros = [](std::uint64_t X) { return ~(((X & kLows) + kLows) | X | kLows); };
  const auto Splat = [](char X) { return kOnes * static_cast<unsigned char>(X); };
  TBlockBits Bits;
  for (std::size_t Half = 0; Half < 2; ++Half) {
    const std::uint64_t Word = LoadWord(P + 8 * Half);
    const std::uint64_t Hit = Zeros(Word ^ Splat(A)) | Zeros(Word ^ Splat(B)) | Zeros(Word ^ Splat(C));
    Bits.Hits |= ByteBits(Hit) << (8 * Half);
    Bits.High |= ByteBits(Word) << (8 * Half);
  }
  return Bits;
}
#endif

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
  TCsvSplitter(char Delimiter, std::string_view ByteOrderMark) : FDelimiter(Delimiter), FMark(ByteOrderMark) {}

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
    // Sixteen bytes a step: the delimiters, quotes and line ends among them
    // taken in turn, the last sixteen overlapping with the bytes before I left out.
    const auto* P = reinterpret_cast<const unsigned char*>(Rest.data());
    const std::size_t Size = Rest.size();
    while (I < Size) {
      std::size_t Base = I;
      TBlockBits Bits;
      std::uint32_t Keep = 0xFFFF;
      if (I + 16 <= Size) {
        Bits = ScanBlock(P + I, FDelimiter, '"', '\n');
      } else if (Size >= 16) {
        Base = Size - 16;
        Bits = ScanBlock(P + Base, FDelimiter, '"', '\n');
        Keep = (Keep << (I - Base)) & 0xFFFF;
      } else {
        unsigned char Tail[16] = {};
        std::memcpy(Tail, P + I, Size - I);
        Bits = ScanBlock(Tail, FDelimiter, '"', '\n');
        Keep = (1u << (Size - I)) - 1;
      }
      I = std::min(Base + 16, Size);
      Bits.High &= Keep;
      for (std::uint32_t Hit = Bits.Hits & Keep; Hit != 0; Hit &= Hit - 1) {
        const std::size_t At = Base + static_cast<std::size_t>(std::countr_zero(Hit));
        const char C = Rest[At];
        if (FState == TState::Quoted) {
          if (C == '"') FState = TState::QuoteSeen, FQuoteAt = At;
          if (C == '\n') ++FScan.Lines;
          continue;
        }
        if (FState == TState::QuoteSeen) {
          if (C == '"' && At == FQuoteAt + 1) {  // a doubled quote, a quote of the text
            FState = TState::Quoted;
            continue;
          }
          FState = TState::AfterQuote;
        } else if (FState == TState::FieldStart) {
          // A quote opens a quoted field at the start of a field only.
          if (C == '"' && At == FFieldStart) {
            FState = TState::Quoted, FQuotedField = true;
            continue;
          }
          FState = TState::Plain;
        }
        if (C == '"') {
          if (FState == TState::Plain && !FScan.Stray) FScan.Stray = std::pair{FField, At};
          continue;
        }
        EndField(At);
        if (C == '\n') {
          ++FScan.Lines;
          FHigh |= Bits.High & (Hit ^ (Hit - 1));  // up to the line end: the next record's bytes are not this one's
          return Found(At + 1);
        }
        ++FField, FFieldStart = At + 1, FState = TState::FieldStart, FQuotedField = false;
      }
      FHigh |= Bits.High;
    }
    if (!AtEnd) {
      FScanned = Size;
      return 0;
    }
    FUnclosed = FState == TState::Quoted;
    EndField(Size);
    return Found(Size);
  }

  /// The record last cut.
  const TCsvScan& Last() const { return FScan; }
  /// True when the last record ended inside a quoted field (at the end of the input).
  bool Unclosed() const { return FUnclosed; }

 private:
  enum class TState { FieldStart, Plain, Quoted, QuoteSeen, AfterQuote };

  void EndField(std::size_t At) {
    if (FField == FColumn) FScan.Found = true, FScan.Start = FFieldStart, FScan.End = At, FScan.Quoted = FQuotedField;
  }
  std::size_t Found(std::size_t Length) {
    FScan.Count = FField + 1;
    FScan.Ascii = FHigh == 0;
    FScanned = 0, FFirst = false, FField = 0, FHigh = 0, FQuotedField = false;
    return Length;
  }

  char FDelimiter;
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
  std::size_t FQuoteAt = 0;     // in a quoted field, the last quote (QuoteSeen): closing it, or the first of two
  std::uint32_t FHigh = 0;      // bytes over 0x7F were read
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
    const std::size_t Ends = Record.LineEnd.size();  // one or two bytes, not worth a copy's call
    char* const To = FOut.Room(2);
    if (Ends == 2) To[0] = '\r';
    if (Ends != 0) To[Ends - 1] = '\n';
    FOut.Commit(Ends);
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
    if (auto Bad = TextFromUtf8(Field, FData, FOut, FOptions.Forms.Script != TCnScript::Traditional)) {
      Report(FStreams, "line", FLineNumber, *Bad);
      FOutcome.Failed();
    }
    return true;
  }

  /// A record of values: the record as it stands, and the text of its column's field after it. Fields: the
  /// record's fields as they stand (Body without a byte-order mark), which Scan walked.
  void Values(std::string_view Body, std::string_view Fields, const TCsvScan& Scan) {
    if (Body.size() < 4096) {  // the usual record, and the delimiter after it, at once
      char* const To = FOut.Room(Body.size() + 1);
      std::memcpy(To, Body.data(), Body.size());
      To[Body.size()] = FOptions.Delimiter;
      FOut.Commit(Body.size() + 1);
    } else {
      FOut.Put(Body);
      FOut.Put(FOptions.Delimiter);
    }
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
