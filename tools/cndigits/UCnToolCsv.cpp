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

/// Sixteen to sixty-four bytes of input: which of them (bit I for byte I)
/// are the delimiter, a quote, a line end, and which are over 0x7F.
struct TWindowBits {
  std::uint64_t Delimiter = 0, Quote = 0, Line = 0, High = 0;
};

/// Sixteen or sixty-four bytes of input: which of them are the delimiter, a
/// quote or a line end (All), a quote or a line end (QuoteOrLine), and which
/// are over 0x7F (High).
struct TBlockBits {
  std::uint64_t All = 0, QuoteOrLine = 0, High = 0;
};

#if defined(__SSE2__)
inline std::uint64_t ByteBits(__m128i X) {
  return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(X)));
}

/// The 16 bytes at P.
inline TBlockBits ScanBlock16(const unsigned char* P, char Delimiter) {
  const __m128i Block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
  const __m128i QuoteOrLine =
      _mm_or_si128(_mm_cmpeq_epi8(Block, _mm_set1_epi8('"')), _mm_cmpeq_epi8(Block, _mm_set1_epi8('\n')));
  const __m128i All = _mm_or_si128(QuoteOrLine, _mm_cmpeq_epi8(Block, _mm_set1_epi8(Delimiter)));
  return {ByteBits(All), ByteBits(QuoteOrLine), ByteBits(Block)};
}
#else
/// The 8 bytes at P as a word, the first byte lowest.
inline std::uint64_t LoadWord(const unsigned char* P) {
  std::uint64_t Word = 0;
  for (std::size_t I = 0; I < 8; ++I) Word |= std::uint64_t{P[I]} << (8 * I);
  return Word;
}

/// Bit 7 of each byte of X, as bits 0 to 7 (no two products meet, so none carries).
inline std::uint64_t ByteBits(std::uint64_t X) {
  return (((X >> 7) & 0x0101010101010101u) * 0x0102040810204080u) >> 56;
}

/// The 16 bytes at P, eight a step: a byte equal to one looked for is a zero
/// byte of the word XOR it, each found exactly (no carry crosses a byte).
inline TWindowBits ScanWindow16(const unsigned char* P, char Delimiter) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kLows = 0x7F7F7F7F7F7F7F7Fu;
  const auto Zeros = [](std::uint64_t X) { return ~(((X & kLows) + kLows) | X | kLows); };
  const auto Splat = [](char X) { return kOnes * static_cast<unsigned char>(X); };
  TWindowBits Bits;
  for (std::size_t Half = 0; Half < 2; ++Half) {
    const std::uint64_t Word = LoadWord(P + 8 * Half);
    Bits.Delimiter |= ByteBits(Zeros(Word ^ Splat(Delimiter))) << (8 * Half);
    Bits.Quote |= ByteBits(Zeros(Word ^ Splat('"'))) << (8 * Half);
    Bits.Line |= ByteBits(Zeros(Word ^ Splat('\n'))) << (8 * Half);
    Bits.High |= ByteBits(Word) << (8 * Half);
  }
  return Bits;
}

/// The 16 bytes at P.
inline TBlockBits ScanBlock16(const unsigned char* P, char Delimiter) {
  const TWindowBits Bits = ScanWindow16(P, Delimiter);
  return {Bits.Delimiter | Bits.Quote | Bits.Line, Bits.Quote | Bits.Line, Bits.High};
}
#endif

/// The 64 bytes at P.
inline TBlockBits ScanBlock(const unsigned char* P, char Delimiter) {
  TBlockBits Bits;
  for (std::size_t Quarter = 0; Quarter < 4; ++Quarter) {
    const TBlockBits Part = ScanBlock16(P + 16 * Quarter, Delimiter);
    Bits.All |= Part.All << (16 * Quarter);
    Bits.QuoteOrLine |= Part.QuoteOrLine << (16 * Quarter);
    Bits.High |= Part.High << (16 * Quarter);
  }
  return Bits;
}

/// The Length (1 to 64) bytes at P (of Size), bit 0 for P[At]: sixty-four
/// read at once where there are as many, the bits of those before At or after
/// the Length left out.
inline TBlockBits ScanBytes(const unsigned char* P, std::size_t At, std::size_t Size, char Delimiter) {
  if (At + 64 <= Size) return ScanBlock(P + At, Delimiter);
  TBlockBits Bits;
  if (Size >= 64) {  // the last 64 bytes, those before At shifted out
    Bits = ScanBlock(P + Size - 64, Delimiter);
    const unsigned Shift = static_cast<unsigned>(At - (Size - 64));
    Bits.All >>= Shift, Bits.QuoteOrLine >>= Shift, Bits.High >>= Shift;
  } else {
    unsigned char Tail[64] = {};
    std::memcpy(Tail, P + At, Size - At);
    Bits = ScanBlock(Tail, Delimiter);
  }
  return Bits;
}

/// The first Parts sixteen bytes at P, but for High: not which bytes are
/// over 0x7F, only whether any is (not 0).
template <std::size_t Parts>
inline TWindowBits ScanWindow(const unsigned char* P, char Delimiter) {
  TWindowBits Bits;
#if defined(__SSE2__)
  __m128i High = _mm_setzero_si128();
  for (std::size_t Part = 0; Part < Parts; ++Part) {
    const __m128i Block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P + 16 * Part));
    Bits.Delimiter |= ByteBits(_mm_cmpeq_epi8(Block, _mm_set1_epi8(Delimiter))) << (16 * Part);
    Bits.Quote |= ByteBits(_mm_cmpeq_epi8(Block, _mm_set1_epi8('"'))) << (16 * Part);
    Bits.Line |= ByteBits(_mm_cmpeq_epi8(Block, _mm_set1_epi8('\n'))) << (16 * Part);
    High = _mm_or_si128(High, Block);
  }
  Bits.High = ByteBits(High);
#else
  for (std::size_t Part = 0; Part < Parts; ++Part) {
    const TWindowBits Bits16 = ScanWindow16(P + 16 * Part, Delimiter);
    Bits.Delimiter |= Bits16.Delimiter << (16 * Part);
    Bits.Quote |= Bits16.Quote << (16 * Part);
    Bits.Line |= Bits16.Line << (16 * Part);
    Bits.High |= Bits16.High;
  }
#endif
  return Bits;
}

/// Which of the 64 bytes at P are over 0x7F.
inline std::uint64_t HighBits(const unsigned char* P) {
#if defined(__SSE2__)
  std::uint64_t Bits = 0;
  for (std::size_t Part = 0; Part < 4; ++Part)
    Bits |= ByteBits(_mm_loadu_si128(reinterpret_cast<const __m128i*>(P + 16 * Part))) << (16 * Part);
  return Bits;
#else
  return ScanBlock(P, 0).High;
#endif
}

/// Bit I of the result is the XOR of bits 0 to I of X: which bytes are inside
/// quotes, counting each quote as opening or closing them.
inline std::uint64_t PrefixXor(std::uint64_t X) {
  X ^= X << 1, X ^= X << 2, X ^= X << 4;
  X ^= X << 8, X ^= X << 16, X ^= X << 32;
  return X;
}

/// Copies the N bytes at From to To, sixteen at a time when there are as many,
/// the last sixteen overlapping those before: fewer steps than a copy of any
/// length takes for the few dozen bytes of a usual record.
inline void CopyShort(char* To, const char* From, std::size_t N) {
  if (N < 16) {
    std::memcpy(To, From, N);
    return;
  }
  for (std::size_t I = 0; I + 16 < N; I += 16) std::memcpy(To + I, From + I, 16);
  std::memcpy(To + N - 16, From + N - 16, 16);
}

/// The bits of Mask above bit Bit.
inline std::uint64_t Above(std::uint64_t Mask, unsigned Bit) { return Mask & ~((std::uint64_t{2} << Bit) - 1); }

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

/// What the splitter found of a record: its fields walked as TCsvFields reads
/// them, offsets from the record's first byte. A quoted field runs to its
/// closing quote, and what follows that quote up to the delimiter is text
/// whose quotes are characters; a quoted field not closed takes the rest of
/// the record.
struct TCsvScan {
  static constexpr std::size_t kNone = std::size_t(-1);
  std::size_t Fields = 0;       // where they begin: after a byte-order mark in the first record
  std::size_t Lines = 0;        // line ends in the record, its own included
  std::size_t Count = 0;        // fields in the record
  std::size_t Start = 0;        // the column's field as it stands, quotes and all
  std::size_t End = 0;          // where it ends (its delimiter, or the record's end)
  bool Found = false;           // the record has the column's field
  bool Quoted = false;          // and it is quoted
  bool Ascii = false;           // no byte of the fields is over 0x7F
  std::size_t StrayField = 0;   // the first quote inside an unquoted field: its field (0-based)
  std::size_t StrayAt = kNone;  // and offset, kNone when there is none
};

/// The records of CSV input, cut where they end and walked in the same pass:
/// quotes decide, a line end inside a quoted field is part of its record.
///
/// The usual records are read sixty-four bytes a step from the quotes alone:
/// the quotes before a byte, counted, say whether it is inside a quoted field,
/// which holds wherever each quote that opens one stands at a field's start
/// or just after a closing quote (a doubled quote). The delimiters and line
/// ends outside quotes are then the record's fields and its end. A record
/// with any other quote (one inside an unquoted field, or after a quoted
/// field's closing quote), the first record (which may begin with a
/// byte-order mark) and a record not yet read to its end are walked quote by
/// quote instead, the delimiters, quotes and line ends taken in turn; a
/// record read in part is gone on with where it stopped when more of it is
/// read.
class TCsvSplitter {
 public:
  TCsvSplitter(char Delimiter, std::string_view ByteOrderMark) : FDelimiter(Delimiter), FMark(ByteOrderMark) {}

  /// The field to find in each record (0-based).
  void SetColumn(std::size_t Column) { FColumn = Column; }

  /// Cuts the whole records at the front of Rest and gives each to
  /// On(Record, Scan), which returns false to stop; at the end (AtEnd) the
  /// rest is a record too. Returns the bytes of the records taken, the one
  /// that stopped included; Go tells whether On wanted more.
  template <class TOn, class TUsual>
  std::size_t Take(std::string_view Rest, bool AtEnd, bool& Go, TOn&& On, TUsual&& Usual) {
    Go = true;
    std::size_t R = 0;
    while (R < Rest.size()) {
      bool Long = false;
      if (FScanned == 0 && !FFirst) {
        R = Quick(Rest, R, Go, Long, On, Usual);
        if (!Go || R == Rest.size()) break;
      }
      // The record that Quick cannot read; records of 64 bytes and more come in runs, and are walked so.
      if (!Walk(Rest, R, AtEnd, Go, On, Long ? 64 : 1) || !Go) break;
    }
    return R;
  }

  /// True when the last record ended inside a quoted field (at the end of the input).
  bool Unclosed() const { return FUnclosed; }

 private:
  /// The records from R on that end within sixty-four bytes of their start,
  /// read from their quotes, up to the first that this cannot read (see the
  /// class) or the last sixty-four bytes of Rest; returns where it stopped.
  /// Long tells whether it stopped at a record of 64 bytes or more. A
  /// record of values in ASCII with its column's field goes to
  /// Usual(Record, LineEnd, Start, End): its first byte, its line end's
  /// offset and its field's (quotes and all); every other to On (a blank
  /// line too).
  template <class TOn, class TUsual>
  std::size_t Quick(std::string_view Rest, std::size_t R, bool& Go, bool& Long, TOn& On, TUsual& Usual) {
    const auto* P = reinterpret_cast<const unsigned char*>(Rest.data());
    const std::size_t Size = Rest.size(), Column = FColumn;
    const char Delimiter = FDelimiter;  // a local, which the loop need not load again
    while (Size - R >= 64) {
      // Most records end within 48 bytes, the rest within 64 or go to Walk.
      TWindowBits Bits = ScanWindow<3>(P + R, Delimiter);
      std::uint64_t Inside = 0, Separators = 0, Ends = 0;
      const auto Find = [&] {
        Inside = PrefixXor(Bits.Quote);
        Separators = (Bits.Delimiter | Bits.Line) & ~Inside, Ends = Separators & Bits.Line;
      };
      Find();
      if (Ends == 0) {
        Bits = ScanWindow<4>(P + R, Delimiter);
        Find();
        if (Ends == 0) {  // a record of 64 bytes or more
          Long = true;
          break;
        }
      }
      const auto Last = static_cast<unsigned>(std::countr_zero(Ends));
      const std::uint64_t Here = (std::uint64_t{2} << Last) - 1;  // the record's bytes, its line end included
      // Each quote that opens a quoted field stands at a field's start or just after a closing quote.
      const std::uint64_t Closing = Bits.Quote & ~Inside;
      if ((Bits.Quote & Inside & ~((Separators << 1) | 1 | (Closing << 1)) & Here) != 0) break;
      // The column's field: after the delimiter before it, up to the one after it or the line end.
      std::uint64_t Delimiters = Separators & Bits.Delimiter & Here;
      for (std::size_t Field = 1; Field < Column; ++Field) Delimiters &= Delimiters - 1;
      // Usual takes no blank line: with no delimiter, its field must be the first, and its record two bytes or more.
      const bool Found = Column == 0 ? Last >= 2 : Delimiters != 0;
      std::size_t Start = 0;
      if (Column != 0) Start = static_cast<std::size_t>(std::countr_zero(Delimiters)) + 1, Delimiters &= Delimiters - 1;
      const std::size_t End = Delimiters != 0 ? static_cast<std::size_t>(std::countr_zero(Delimiters)) : Last;
      if (Found && Bits.High == 0 && (Bits.Line & Inside & Here) == 0) {
        Go = Usual(Rest.data() + R, std::size_t{Last}, Start, End);
      } else {
        TCsvScan Scan;
        const std::uint64_t Lines = Bits.Line & Inside & Here;
        Scan.Lines = Lines == 0 ? 1 : static_cast<std::size_t>(std::popcount(Lines)) + 1;
        Scan.Found = Column == 0 || Found, Scan.Start = Start, Scan.End = End;
        // The fields are counted for a record that lacks the column's only.
        if (!Scan.Found) Scan.Count = static_cast<std::size_t>(std::popcount(Separators & Bits.Delimiter & Here)) + 1;
        Scan.Quoted = Scan.Found && P[R + Start] == '"';
        Scan.Ascii = Bits.High == 0 || (HighBits(P + R) & Here) == 0;
        Go = On(Rest.substr(R, Last + 1), static_cast<const TCsvScan&>(Scan));
      }
      R += Last + 1;
      if (!Go) break;
    }
    return R;
  }

  /// Walks the records from From quote by quote, Records of them at most,
  /// going on where the last call stopped if it read one in part, and gives
  /// each to On when it is whole; From goes past each. Returns false when the
  /// record at From goes on beyond Rest (and AtEnd is false).
  template <class TOn>
  bool Walk(std::string_view Rest, std::size_t& From, bool AtEnd, bool& Go, TOn& On, std::size_t Records) {
    std::size_t R = From;  // a local, kept in a register
    const auto* P = reinterpret_cast<const unsigned char*>(Rest.data());
    const std::size_t Size = Rest.size();
    std::size_t I = R + FScanned;
    TState State = FState;
    std::size_t Field = FField, FieldStart = R + FFieldStart, QuoteAt = R + FQuoteAt;
    bool QuotedField = FQuotedField;
    std::uint64_t High = FHigh;
    TCsvScan Scan = FScan;
    std::size_t Column = FColumn;
    const auto Begin = [&](std::size_t At) {
      Scan.Fields = Scan.Lines = 0, Scan.Found = false, Scan.StrayAt = TCsvScan::kNone;
      R = At, Field = 0, FieldStart = At, State = TState::Plain, QuotedField = false, High = 0;
    };
    const auto EndField = [&](std::size_t At) {
      if (Field == Column) Scan.Found = true, Scan.Start = FieldStart - R, Scan.End = At - R, Scan.Quoted = QuotedField;
    };
    if (FScanned == 0) {
      Begin(R);
      if (FFirst && !FMark.empty() && FMark.starts_with(Rest.substr(R, FMark.size()))) {
        if (Size - R < FMark.size() && !AtEnd) return false;  // a byte-order mark, or not
        if (Size - R >= FMark.size()) I = FieldStart = R + FMark.size(), Scan.Fields = FMark.size();
      }
    }
    while (I < Size) {
      const std::size_t Base = I, Length = std::min<std::size_t>(Size - I, 64);
      const TBlockBits Bits = ScanBytes(P, I, Size, FDelimiter);
      I += Length;
      const std::uint64_t All = Bits.All, QuoteOrLine = Bits.QuoteOrLine;
      std::uint64_t HighBits = Bits.High;
      // Inside a quoted field only its quotes and line ends matter.
      std::uint64_t Hit = State == TState::Quoted ? QuoteOrLine : All;
      while (Hit != 0) {
        const auto Bit = static_cast<unsigned>(std::countr_zero(Hit));
        Hit &= Hit - 1;
        const std::size_t At = Base + Bit;
        const char C = Rest[At];
        if (State == TState::Quoted) {
          if (C == '"') {
            State = TState::QuoteSeen, QuoteAt = At;
            Hit = Above(All, Bit);
          } else {
            ++Scan.Lines;
          }
          continue;
        }
        if (C == '"') {
          if (State == TState::Plain) {
            // A quote opens a quoted field at the start of a field only.
            if (At == FieldStart) {
              State = TState::Quoted, QuotedField = true;
              Hit &= QuoteOrLine;
            } else if (Scan.StrayAt == TCsvScan::kNone) {
              Scan.StrayField = Field, Scan.StrayAt = At - R;
            }
          } else if (State == TState::QuoteSeen && At == QuoteAt + 1) {  // a doubled quote, a quote of the text
            State = TState::Quoted;
            Hit &= QuoteOrLine;
          } else {
            State = TState::AfterQuote;  // a quote after the closing quote is a character
          }
          continue;
        }
        EndField(At);
        if (C != '\n') {
          ++Field, FieldStart = At + 1, State = TState::Plain, QuotedField = false;
          continue;
        }
        ++Scan.Lines;
        // The bytes up to the line end are this record's, those after it the next one's.
        High |= HighBits & ((std::uint64_t{2} << Bit) - 1);
        HighBits = Above(HighBits, Bit);
        Scan.Count = Field + 1, Scan.Ascii = High == 0;
        FFirst = false;
        Go = On(Rest.substr(R, At + 1 - R), static_cast<const TCsvScan&>(Scan));
        Begin(At + 1);
        if (!Go || --Records == 0) {
          FScanned = 0, From = R;
          return true;
        }
        Column = FColumn;  // the header may have named it
      }
      High |= HighBits;
    }
    if (!AtEnd) {
      // The record at R goes on: where it was read to, and what was found so far.
      FScanned = Size - R, FState = State, FField = Field, FFieldStart = FieldStart - R, FQuoteAt = QuoteAt - R;
      FQuotedField = QuotedField, FHigh = High, FScan = Scan, From = R;
      return false;
    }
    FScanned = 0, From = Size;
    if (R == Size) return true;
    FUnclosed = State == TState::Quoted;
    EndField(Size);
    Scan.Count = Field + 1, Scan.Ascii = High == 0;
    FFirst = false;
    Go = On(Rest.substr(R), static_cast<const TCsvScan&>(Scan));
    return true;
  }

  // Plain: at the start of a field (FieldStart) or in one not quoted.
  enum class TState { Plain, Quoted, QuoteSeen, AfterQuote };

  char FDelimiter;
  std::string_view FMark;  // a byte-order mark that the first record may begin with
  std::size_t FColumn = 0;
  bool FFirst = true;
  // Where the record at the front was read to, and what was found so far (offsets from its start).
  std::size_t FScanned = 0;
  TState FState = TState::Plain;
  std::size_t FField = 0;       // the field being read (0-based)
  std::size_t FFieldStart = 0;  // where it begins
  bool FQuotedField = false;    // whether it is quoted
  std::size_t FQuoteAt = 0;     // in a quoted field, the last quote (QuoteSeen): closing it, or the first of two
  std::uint64_t FHigh = 0;      // bytes over 0x7F were read
  TCsvScan FScan;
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
    // ReadUnits' unit is every whole record at the front of the bytes read,
    // each handled as the splitter cuts it; the unit ends with the record
    // that stopped the run, if one did.
    bool Go = true;
    const auto Split = [this, &Go](std::string_view Rest, bool AtEnd) {
      return FSplitter.Take(
          Rest, AtEnd, Go, [this](std::string_view Unit, const TCsvScan& Scan) { return Record(Unit, Scan); },
          [this](const char* At, std::size_t LineEnd, std::size_t Start, std::size_t End) {
            return Usual(At, LineEnd, Start, End);
          });
    };
    const auto Visit = [&Go](std::string_view) { return Go; };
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
  bool Record(std::string_view Unit, const TCsvScan& Scan) {
    // The usual record: values, in ASCII, its column's field there, its line end LF or CR LF.
    const std::size_t Ends = Unit.ends_with("\r\n") ? 2 : Unit.ends_with('\n') ? 1 : 0;
    if (Scan.Ascii && Scan.Found && Scan.StrayAt == TCsvScan::kNone && Ends != 0 && Unit.size() > Ends &&
        Unit.size() < 4096 && !(FFirst && FOptions.Header) && !FSplitter.Unclosed()) {
      const std::size_t Size = Unit.size() - Ends;
      // The record, the delimiter, the text and the line end at once.
      char* const To = FOut.Room(Size + 1);
      CopyShort(To, Unit.data(), Size);
      To[Size] = FOptions.Delimiter;
      FOut.Commit(Size + 1);
      Column({Unit.data() + Scan.Start, std::min(Scan.End, Size) - Scan.Start}, Scan.Quoted);
      char* const End = FOut.Room(2);
      End[0] = '\r', End[Ends - 1] = '\n';
      FOut.Commit(Ends);
      FLineNumber += Scan.Lines;
      FFirst = false;
      return !FOut.Failed();
    }
    return OtherRecord(Unit, Scan);
  }

  /// A record of values in ASCII that has its column's field (Start to End,
  /// quotes and all) and ends within 64 bytes of its start (At), its line end
  /// at LineEnd, and is not blank; the 64 bytes may all be read.
  bool Usual(const char* At, std::size_t LineEnd, std::size_t Start, std::size_t End) {
    const std::size_t Size = LineEnd - std::size_t{At[LineEnd - 1] == '\r'};
    // The record (all 64 bytes copied at once, those after it overwritten), the delimiter, the text and the line end.
    char* const To = FOut.Room(65);
    std::memcpy(To, At, 64);
    To[Size] = FOptions.Delimiter;
    FOut.Commit(Size + 1);
    Column({At + Start, std::min(End, Size) - Start}, At[Start] == '"');
    std::memcpy(FOut.Room(2), At + Size, 2);  // the line end, and a byte after an LF
    FOut.Commit(LineEnd + 1 - Size);
    ++FLineNumber;
    return !FOut.Failed();
  }

  /// Any record: the first, a header, a blank line, one in another encoding
  /// than ASCII, one that lacks its column or has a stray quote, the last
  /// without its line end.
  [[gnu::noinline]] bool OtherRecord(std::string_view Unit, const TCsvScan& Scan) {
    TCsvRecord Record{Unit, {}};
    if (Record.Body.ends_with('\n')) {
      Record.Body.remove_suffix(1);
      Record.LineEnd = "\n";
      if (Record.Body.ends_with('\r')) Record.Body.remove_suffix(1), Record.LineEnd = "\r\n";
    }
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
      Column(Fields.substr(Start, std::min(Scan.End - Scan.Fields, Fields.size()) - Start), Scan.Quoted);
    }
    if (Scan.StrayAt != TCsvScan::kNone) {
      // Taken as a character, as spreadsheets take it; but the file is not
      // what a CSV writer writes, and its fields may be meant otherwise.
      const std::size_t At = Scan.StrayAt - Scan.Fields;
      const std::size_t FieldStart = Fields.rfind(FOptions.Delimiter, At);
      const std::size_t From = FieldStart == std::string_view::npos ? 0 : FieldStart + 1;
      const std::string_view Raw = Fields.substr(From, At - From);
      std::string Before;
      ValueToUtf8(Raw, FData, Before);
      const std::size_t Chars = TCharacters::Count(Before.empty() ? Raw : std::string_view(Before));
      Report(FStreams, Where(), Scan.StrayField + 1,
             {Chars + 1,
              "a quote inside an unquoted field, taken as a character (a field with a quote is quoted, its quotes "
              "doubled: \"O\"\"Brien\")"});
      FOutcome.Failed();
    }
  }

  /// The text of the column's field as it stands (Field), as a value or in
  /// messages, put after the record.
  [[gnu::always_inline]] void Column(std::string_view Field, bool Quoted) {
    if (Quoted) {
      Unquote(Field, FScratch);
      Field = FScratch;
    }
    const auto Error = FConverter.Convert(Field, FOut, FCaution);
    if (Error || FCaution) Tell(Error);
  }

  [[gnu::noinline]] void Tell(const std::optional<TCnValueError>& Error) {
    FOutcome.Tell(FStreams, "line " + std::to_string(FLineNumber) + ", column", FColumn + 1, Error, FCaution);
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
  std::string FDecoded;                   // a record in UTF-8, when it was not
  std::string FScratch;                   // a quoted field, unquoted
  std::optional<TCnValueError> FCaution;  // the last value's
};

}  // namespace

int RunCnToolCsv(const TCnToolOptions& Options, const TCnToolEncodings& Encodings, TCnToolStreams& Streams) {
  return TCsvRun(Options, Encodings, Streams).Run();
}
