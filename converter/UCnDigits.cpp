#include "UCnDigits.h"
#include "UCnDigitsInternal.h"

#include "TextEncoding.h"
#include "UCnRules.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <iterator>
#include <optional>

namespace {

// --- Characters ------------------------------------------------------------

/// True when every character of Table takes three bytes in UTF-8: it lies in
/// U+0800..U+FFFF and is not a surrogate.
constexpr bool TakesThreeUtf8Bytes(std::u16string_view Table) {
  for (const char16_t C : Table)
    if (C < 0x800 || (C >= 0xD800 && C <= 0xDFFF)) return false;
  return true;
}
// So a text composed in UTF-8 has three bytes for each character, and 两 can
// take the place of 贰 byte for byte.
static_assert(TakesThreeUtf8Bytes(CnDigitChars) && TakesThreeUtf8Bytes(CnUnitChars) &&
              TakesThreeUtf8Bytes(CnMoneyChars) && TakesThreeUtf8Bytes(CnDateTimeChars));

/// Byte K (0, 1 or 2) of the three-byte UTF-8 form of C.
constexpr char Utf8Byte(char16_t C, std::size_t K) {
  const unsigned U = C;
  return static_cast<char>(K == 0 ? 0xE0u | (U >> 12) : 0x80u | ((U >> (6 * (2 - K))) & 0x3Fu));
}

/// A character of the tables in both forms: UTF-16, and UTF-8 padded to four
/// bytes so that it is appended with one fixed-size copy.
struct TCnChar {
  char16_t Wide;
  char Utf8[4];
};

template <std::size_t N>
struct TCnChars {
  TCnChar Chars[N];
  constexpr const TCnChar& operator[](std::size_t I) const { return Chars[I]; }
};

template <std::size_t N>
constexpr TCnChars<N> InBothForms(std::u16string_view Table) {
  TCnChars<N> Out{};
  for (std::size_t I = 0; I < N; ++I) {
    Out.Chars[I].Wide = Table[I];
    for (std::size_t K = 0; K < 3; ++K) Out.Chars[I].Utf8[K] = Utf8Byte(Table[I], K);
  }
  return Out;
}

// --- Runs: spellings fixed at build time --------------------------------

// A run is a spelling of a few characters kept whole in a table, in UTF-8, so
// that it is appended with one fixed-size copy whatever its length. Every
// run leaves its first character's place to a 零 that the rules write before
// it only in some places: Zero says whether the run takes that 零 wherever a
// 零 may stand, and the run is appended from its character 0 (with the 零) or
// from its character 1 (without).
//
// A run is kept in whole 64-bit words, its bytes laid out in memory order: the
// characters from byte 0 on, its length in characters in the second-to-last
// byte and Zero in the last. Words rather than bytes keep the derivation of the
// tables cheap for the compiler.

static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);

template <std::size_t Words>
struct TCnPacked {
  std::uint64_t W[Words];
  /// Byte K of the run, wherever the machine keeps it in its word.
  constexpr unsigned Get(std::size_t K) const {
    const std::size_t Shift = 8 * (std::endian::native == std::endian::little ? K % 8 : 7 - K % 8);
    return static_cast<unsigned>(W[K / 8] >> Shift & 0xFF);
  }
  constexpr unsigned Length() const { return Get(8 * Words - 2); }
  constexpr bool Zero() const { return Get(8 * Words - 1) != 0; }
};

/// Words whose bytes, least significant first, are the bytes in memory order:
/// the words of a run on a little-endian machine, byte-swapped on a big-endian one.
template <std::size_t Words>
constexpr TCnPacked<Words> InMemoryOrder(const std::uint64_t (&Bits)[Words]) {
  TCnPacked<Words> Out{};
  for (std::size_t I = 0; I < Words; ++I) {
    if constexpr (std::endian::native == std::endian::little) {
      Out.W[I] = Bits[I];
    } else {
      for (std::size_t K = 0; K < 8; ++K) Out.W[I] |= (Bits[I] >> (8 * K) & 0xFF) << (8 * (7 - K));
    }
  }
  return Out;
}

/// A run of at most N characters (the 零 included) in UTF-8, three bytes a
/// character; a copy reads 3N bytes from byte 0 or byte 3, which the spare
/// bytes keep inside the run.
template <std::size_t N>
struct TCnUtf8Run : TCnPacked<(3 * (N + 1) + 2 + 7) / 8> {};

/// A spelling under construction at build time, in UTF-16, character 0 being
/// the place of the 零.
template <std::size_t N>
struct TCnSpelling {
  char16_t Chars[N] = {};
  std::size_t Length = 1;
  bool Zero = false;
  constexpr void Add(char16_t C) { Chars[Length++] = C; }
};

template <std::size_t N>
constexpr TCnUtf8Run<N> MakeRun(const TCnSpelling<N>& S, char16_t ZeroChar) {
  constexpr std::size_t Words = std::size(decltype(TCnUtf8Run<N>::W){});
  std::uint64_t Bits[Words] = {};  // the bytes in order, least significant first
  for (std::size_t I = 0; I < S.Length; ++I) {
    const std::uint64_t C = I == 0 ? ZeroChar : S.Chars[I];
    const std::uint64_t Three = (0xE0 | C >> 12) | (0x80 | (C >> 6 & 0x3F)) << 8 | (0x80 | (C & 0x3F)) << 16;
    const std::size_t Bit = 24 * I;
    Bits[Bit / 64] |= Three << (Bit % 64);
    if (Bit % 64 > 40) Bits[Bit / 64 + 1] |= Three >> (64 - Bit % 64);
  }
  Bits[Words - 1] |= std::uint64_t{S.Length} << 48 | std::uint64_t{S.Zero} << 56;  // the last two bytes
  TCnUtf8Run<N> Out{};
  static_cast<TCnPacked<Words>&>(Out) = InMemoryOrder(Bits);
  return Out;
}

// --- The numerals a spelling is made of ----------------------------------

using cnrules::kNumberLimit;

/// The spelling of one group of four places (thousands down to ones) standing
/// on its own: its digits with 拾佰仟 and the 零 between them, but neither its
/// group unit nor the 零 that may stand before it. That 零 is the run's
/// character 0: a group below 1000 takes it after anything written (Zero), since
/// its first digit then follows a zero. 0 spells as nothing; 1010 as 壹仟零壹拾,
/// or 壹仟零拾 with ShortTens, whose silent 1 depends only on the hundreds digit
/// of the same group.
constexpr TCnSpelling<8> SpellGroup(std::u16string_view Digits, std::u16string_view Units, int Value, bool ShortTens) {
  TCnSpelling<8> Out;  // at most 7 characters (壹仟壹佰壹拾壹) after the 零
  const int D[4] = {Value / 1000, Value / 100 % 10, Value / 10 % 10, Value % 10};
  bool Written = false;
  int Above = 0;
  for (int I = 0; I < 4; ++I) {
    const int Place = 3 - I;  // 3 thousands, 2 hundreds, 1 tens, 0 ones
    const int C = D[I];
    if (C != 0) {
      if (Written && Above == 0) Out.Add(Digits[0]);
      Written = true;
      if (!(ShortTens && Place == 1 && C == 1 && Above == 0)) Out.Add(Digits[static_cast<std::size_t>(C)]);
      if (Place > 0) Out.Add(Units[static_cast<std::size_t>(Place)]);
    }
    Above = C;
  }
  Out.Zero = cnrules::ZeroBeforeGroup(static_cast<unsigned>(Value), true);
  return Out;
}

/// Where the ShortTens spellings begin in a table of group spellings
/// (TCnGroupRuns): ShortTens changes a group only where it silences a 1 in the
/// tens place after a 0 hundreds digit (X01Y: 拾 for 壹拾), so those hundred
/// groups are kept apart, X01Y at kShortTensAt + X * 10 + Y, and the rest serve both.
constexpr std::size_t kShortTensAt = 10000;

/// Where the group Value is found. ShortTens is an option, the same for a
/// whole spelling; whether a group is X01Y hangs on its digits, which no
/// branch predictor can guess on values it has not seen, so both places are
/// computed and one is picked with a mask, not a jump.
constexpr std::size_t GroupIndex(bool ShortTens, unsigned Value) {
  if (!ShortTens) return Value;
  const unsigned Low = Value % 1000;  // X01Y: Low is 10..19
  const std::size_t Mask = 0 - static_cast<std::size_t>(Low - 10 < 10);
  return (Mask & (kShortTensAt + Value / 1000 * 10 + (Low - 10))) | (~Mask & Value);
}

// Groups on either side of the line (the tests try every group with every option).
static_assert(GroupIndex(true, 1010) == kShortTensAt + 10 && GroupIndex(true, 17) == kShortTensAt + 7 &&
              GroupIndex(true, 9019) == kShortTensAt + 99 && GroupIndex(true, 110) == 110 &&
              GroupIndex(true, 1000) == 1000 && GroupIndex(false, 10) == 10 && GroupIndex(true, 0) == 0);

/// What follows the whole yuan of an amount: its jiao and fen digits, at
/// Jiao * 10 + Fen, spelled X角整, X角Y分, Y分 or 整, each after the place of a
/// 零. The 零 stands before the jiao when the yuan end in a 0 digit
/// (壹拾元零伍角) and before a fen without jiao after any yuan (壹元零伍分);
/// never before 整.
enum class TCnZeroAfterYuan : std::uint8_t { Never, YuanEndInZero, AnyYuan };

/// The spellings of every group of four places in one set of digits and
/// place units (拾佰仟 or 十百千).
struct TCnGroupRuns {
  /// [value of the group] without ShortTens, then with ShortTens the groups
  /// X01Y at kShortTensAt + X * 10 + Y: one table, so GroupIndex alone finds either.
  TCnUtf8Run<8> Run[kShortTensAt + 100];
};

/// The three UTF-8 bytes of C, the first in the lowest byte.
constexpr std::uint64_t Utf8Bits(char16_t C) {
  const std::uint64_t U = C;
  return (0xE0 | U >> 12) | (0x80 | (U >> 6 & 0x3F)) << 8 | (0x80 | (U & 0x3F)) << 16;
}

/// The groups without ShortTens, each made from a shorter one, which keeps
/// their derivation cheap for the compiler: V is its leading digit D with its
/// place unit, then, when the rest R is not 0, a 零 when R has fewer digits than
/// the places below D (R < 10^(P-1)), then the spelling of R, made before.
/// Built in the bytes' order, least significant first, and laid out for the
/// machine at the end; SpellGroup stays the reference the tests compare with.
constexpr void MakeWholeGroups(TCnGroupRuns& N, std::u16string_view Digits, std::u16string_view Units) {
  for (unsigned V = 0; V < 10000; ++V) {
    std::uint64_t W[4] = {Utf8Bits(Digits[0]), 0, 0, 0};  // the place of the 零
    std::size_t Length = 1;
    const auto Put = [&W, &Length](std::uint64_t Three) {
      const std::size_t Bit = 24 * Length++;
      W[Bit / 64] |= Three << (Bit % 64);
      if (Bit % 64 > 40) W[Bit / 64 + 1] |= Three >> (64 - Bit % 64);
    };
    if (V > 0) {
      const unsigned P = V >= 1000 ? 3 : V >= 100 ? 2 : V >= 10 ? 1 : 0;
      const unsigned Place = P == 3 ? 1000 : P == 2 ? 100 : P == 1 ? 10 : 1;
      const unsigned R = V % Place;
      Put(Utf8Bits(Digits[V / Place]));
      if (P > 0) Put(Utf8Bits(Units[P]));
      if (R > 0) {
        if (R < Place / 10) Put(Utf8Bits(Digits[0]));
        // R's characters after its 零 place: its three words moved down by
        // that place and up by Length characters, as one 192-bit number.
        const std::uint64_t* From = N.Run[R].W;
        const std::uint64_t Rest[3] = {From[0] >> 24 | From[1] << 40, From[1] >> 24 | From[2] << 40, From[2] >> 24};
        const std::size_t Shift = 24 * Length, Words = Shift / 64, Bits = Shift % 64;
        for (std::size_t I = 0; I + Words < 3; ++I) {
          W[I + Words] |= Rest[I] << Bits;
          if (Bits != 0 && I + Words + 1 < 3) W[I + Words + 1] |= Rest[I] >> (64 - Bits);
        }
        Length += (From[3] >> 48 & 0xFF) - 1;
      }
    }
    W[3] = std::uint64_t{Length} << 48 | std::uint64_t{cnrules::ZeroBeforeGroup(V, true)} << 56;  // the last two bytes
    for (std::size_t I = 0; I < 4; ++I) N.Run[V].W[I] = W[I];
  }
  if constexpr (std::endian::native != std::endian::little) {
    for (std::size_t V = 0; V < 10000; ++V) static_cast<TCnPacked<4>&>(N.Run[V]) = InMemoryOrder(N.Run[V].W);
  }
}

/// Fills N in place (a table is 323 KB, too much for a stack when it is made at run time).
constexpr void MakeGroups(TCnGroupRuns& N, std::u16string_view Digits, std::u16string_view Units) {
  MakeWholeGroups(N, Digits, Units);
  for (int X = 0; X < 10; ++X) {
    for (int Y = 0; Y < 10; ++Y) {
      const std::size_t I = static_cast<std::size_t>(X * 10 + Y);
      N.Run[kShortTensAt + I] = MakeRun(SpellGroup(Digits, Units, X * 1000 + 10 + Y, true), Digits[0]);
    }
  }
}

// The group spellings of the three sets of digits and place units: the
// financial numerals in simplified and traditional characters (貳參陸), and
// the everyday numerals, which both scripts write alike. The simplified
// financial ones, today's operations, are fixed at build time. The other two
// are made at run time, once, by the first spelling that needs them
// (OtherGroupsMade, about a millisecond): made by the compiler, each would
// add as much to the converter's build as all the rest of its tables.
#if DAXIE_GROUPS_MADE_AT_START
// A WebAssembly module makes the financial ones too, as it starts (a third of
// a millisecond), before any other of its initialisations: fixed at build
// time, they are 323 KB of its 400, which a page that carries the module as
// text reads and decodes before it can show anything.
struct TCnGroupsMadeAtStart : TCnGroupRuns {
  TCnGroupsMadeAtStart() : TCnGroupRuns() {
    MakeGroups(*this, CnSimplifiedUpperChars.Digits, CnSimplifiedUpperChars.Units);
  }
};
__attribute__((init_priority(101))) const TCnGroupsMadeAtStart kFinancialGroups;
#else
constexpr TCnGroupRuns kFinancialGroups = [] {
  TCnGroupRuns N{};
  MakeGroups(N, CnSimplifiedUpperChars.Digits, CnSimplifiedUpperChars.Units);
  return N;
}();
#endif
TCnGroupRuns TraditionalFinancialGroups;  // filled by OtherGroupsMade, before any read
TCnGroupRuns EverydayGroups;              // likewise

/// Makes the run-time group tables, once and on whichever thread comes first;
/// every other caller waits until they are made, and reads them after.
void OtherGroupsMade() {
  static const bool Made = [] {
    MakeGroups(TraditionalFinancialGroups, CnTraditionalUpperChars.Digits, CnTraditionalUpperChars.Units);
    MakeGroups(EverydayGroups, CnSimplifiedLowerChars.Digits, CnSimplifiedLowerChars.Units);
    return true;
  }();
  static_cast<void>(Made);
}

/// Everything a spelling is made of: the four tables in both forms, the
/// UTF-8 runs derived from them and the two rules in which the sets differ.
/// The spelling rules below take every character from here and from nowhere
/// else, so another set of numerals is another TCnNumerals made from other tables.
struct TCnNumerals {
  TCnChars<12> Digit;           // as CnDigitChars
  TCnChars<20> Unit;            // as CnUnitChars
  TCnChars<4> Money;            // as CnMoneyChars
  TCnChars<6> DateTime;         // as CnDateTimeChars
  TCnChars<10> Figure;          // the digits of digit strings and digit-by-digit years (0 as 零 or 〇)
  const TCnGroupRuns* Groups;   // the group spellings in these digits and units
  TCnUtf8Run<5> Fraction[100];  // the jiao and fen of an amount
  TCnZeroAfterYuan FractionZero[100];
  bool OwnTenTo12;  // 10^12 has a unit of its own (兆), not 万 with the 亿 after it
  bool TenAtFront;  // a number's first ten is 十, any later one 一十 (lower case)
};

constexpr void MakeFractions(TCnNumerals& N, std::u16string_view Digits, std::u16string_view Money) {
  for (std::size_t J = 0; J < 10; ++J) {
    for (std::size_t F = 0; F < 10; ++F) {
      TCnSpelling<5> S;
      TCnZeroAfterYuan Zero = TCnZeroAfterYuan::Never;
      if (J != 0) {
        S.Add(Digits[J]);
        S.Add(Money[1]);  // 角
        Zero = TCnZeroAfterYuan::YuanEndInZero;
      } else if (F != 0) {
        Zero = TCnZeroAfterYuan::AnyYuan;
      }
      if (F != 0) {
        S.Add(Digits[F]);
        S.Add(Money[2]);  // 分
      } else {
        S.Add(Money[3]);  // 整
      }
      N.Fraction[J * 10 + F] = MakeRun(S, Digits[0]);
      N.FractionZero[J * 10 + F] = Zero;
    }
  }
}

/// The numerals of Set, whose group spellings are Groups; every run encoded
/// from the same tables, so the forms can never disagree.
constexpr TCnNumerals MakeNumerals(const TCnCharSet& Set, const TCnGroupRuns& Groups) {
  char16_t Figures[10] = {Set.DigitZero};
  for (std::size_t D = 1; D < 10; ++D) Figures[D] = Set.Digits[D];
  TCnNumerals N{InBothForms<12>(Set.Digits),
                InBothForms<20>(Set.Units),
                InBothForms<4>(Set.Money),
                InBothForms<6>(Set.DateTime),
                InBothForms<10>({Figures, 10}),
                &Groups,
                {},
                {},
                Set.Units[12] != Set.Units[4],
                Set.Digits[1] != CnDigitChars[1]};
  MakeFractions(N, Set.Digits, Set.Money);
  return N;
}

static_assert(CnSimplifiedUpperChars.Digits == CnDigitChars && CnSimplifiedUpperChars.Units == CnUnitChars &&
              CnSimplifiedUpperChars.Money == CnMoneyChars && CnSimplifiedUpperChars.DateTime == CnDateTimeChars);
// The lower-case sets share their group spellings.
static_assert(CnSimplifiedLowerChars.Digits.substr(0, 10) == CnTraditionalLowerChars.Digits.substr(0, 10));

/// The financial numerals of today's operations, and the other sets.
constexpr TCnNumerals kFinancial = MakeNumerals(CnSimplifiedUpperChars, kFinancialGroups);
constexpr TCnNumerals kTraditionalFinancial = MakeNumerals(CnTraditionalUpperChars, TraditionalFinancialGroups);
constexpr TCnNumerals kEveryday = MakeNumerals(CnSimplifiedLowerChars, EverydayGroups);
constexpr TCnNumerals kTraditionalEveryday = MakeNumerals(CnTraditionalLowerChars, EverydayGroups);

/// The numerals Options writes with; the one way to the sets other than
/// kFinancial, so their group tables are made before they are read.
const TCnNumerals& NumeralsFor(TCnOptions Options) {
  if (Options == TCnOptions{}) return kFinancial;
  OtherGroupsMade();
  if (Options.Script == TCnScript::Traditional)
    return Options.Case == TCnCase::Lower ? kTraditionalEveryday : kTraditionalFinancial;
  return kEveryday;
}

const TCnNumerals& NumeralsFor(TCnScript Script) { return NumeralsFor(TCnOptions{Script, TCnCase::Upper}); }

// --- Texts under construction --------------------------------------------

// A spelled text is composed in UTF-8 (TCnText8), whatever the encoding it is
// handed out in: straight into the returned string's own buffer, or on the
// stack for the buffer forms. Every append is a fixed-size copy of which only
// the text's own characters count; none checks for room. Each kind of text
// instead has its longest spelling, in characters, fixed here, and the room it
// is composed in holds that and the slack of the widest copy beyond it:
//  - a whole number: 38 (a 19-digit number led by 负, every group with its
//    places and unit);
//  - an amount: 40 (负, 15 digits of yuan with their units and the guarded
//    style's zero words, 元, 零 and four more);
//  - a date: 16 (a year of four places and 年, a month and a day of three
//    characters each with their bank-style 零 and 月 日);
//  - a time of day: 12 (three parts of at most three characters and 时 分 秒).

constexpr std::size_t kMaxNumberChars = 38;
constexpr std::size_t kMaxAmountChars = 40;
constexpr std::size_t kMaxDateChars = 16;
constexpr std::size_t kMaxTimeChars = 12;
constexpr std::size_t kMaxSpelledChars = std::max({kMaxNumberChars, kMaxAmountChars, kMaxDateChars, kMaxTimeChars});

/// The widest fixed-size copy, a group's run (TCnUtf8Run<8>), reaches this far past the text.
constexpr std::size_t kCopySlack = 3 * 8;

/// The bytes a text of at most MaxChars characters is composed in.
constexpr std::size_t RoomFor(std::size_t MaxChars) { return 3 * MaxChars + kCopySlack; }

/// Whether the group Value, following others, takes the 零 before it: a group
/// below 1000 always (cnrules::ZeroBeforeGroup); Guarded, also a group whose
/// thousands digit follows a zero place, the group above ending in 0
/// (壹拾万零柒仟). Never a zero group. Reckoned from the values in hand, not
/// from the run's own flag: the copy then starts at a place known before the
/// run is loaded. Written with & and | rather than && and ||: whether a group
/// follows others hangs on the number's magnitude, which no branch predictor
/// can guess on values it has not seen, so the test is data, not a jump.
template <bool Guarded>
constexpr bool ZeroBeforeGroup(unsigned Value, unsigned Above) {
  return (Value - 1 < 999) | (Guarded & (Value != 0) & (Above % 10 == 0));
}

constexpr bool ZeroRuleAgrees() {
  for (unsigned V = 0; V < 10000; ++V)
    if (ZeroBeforeGroup<false>(V, 0) != cnrules::ZeroBeforeGroup(V, true)) return false;
  return true;
}
static_assert(ZeroRuleAgrees());

class TCnText8 {
 public:
  static constexpr std::size_t kCapacity = TCnDigits::CnMaxUtf8Bytes;
  /// The text is written into Buffer, which holds at least kCapacity bytes.
  explicit TCnText8(char* Buffer) : Bytes(Buffer) {}
  void Append(const TCnChar& C) {
    std::memcpy(Bytes + Length, C.Utf8, sizeof C.Utf8);  // the pad byte is overwritten next or not counted
    Length += 3;
  }
  void AppendIf(const TCnChar& C, bool If) {
    std::memcpy(Bytes + Length, C.Utf8, sizeof C.Utf8);
    Length += 3 * static_cast<std::size_t>(If);
  }
  /// The group Value (0..9999; 0 appends nothing), with the 零 before it when
  /// After (something was written before it) and the rules want one there;
  /// Above is the group above it. A group that begins the number (not After)
  /// writes its ten 十 where the numerals say so: its ShortTens spelling.
  template <bool Guarded>
  [[gnu::always_inline]] void AppendGroup(const TCnNumerals& N, unsigned Value, bool ShortTens, bool After,
                                          unsigned Above) {
    const bool TenAtFront = N.TenAtFront & !After & (Value - 10 < 10);  // 10..19: 十, 十一 …
    const TCnUtf8Run<8>& Run = N.Groups->Run[GroupIndex(ShortTens | TenAtFront, Value)];
    AppendRun(Run, After & ZeroBeforeGroup<Guarded>(Value, Above));
  }
  /// The jiao and fen Fraction (0..99), with the 零 before them when Zero and the run allows one.
  void AppendFraction(const TCnNumerals& N, unsigned Fraction, bool Zero) { AppendRun(N.Fraction[Fraction], Zero); }
  /// Drops what was appended after At, a Size() taken before, when If.
  void CutBackIf(std::size_t At, bool If) { Length -= (Length - At) & (0 - std::size_t{If}); }
  /// Puts C in place of the character that begins at At, a Size() taken before it was appended.
  void Replace(std::size_t At, const TCnChar& C) { std::memcpy(Bytes + At, C.Utf8, 3); }
  std::size_t Size() const { return Length; }
  std::string String() const {
    // Knowing the length's bound, GCC would copy the bytes with rep movs, whose
    // start-up costs more than the spelling; hidden from it, the length goes to
    // the library's memcpy.
    std::size_t Count = Length;
    asm("" : "+r"(Count));
    return std::string(Bytes, Count);
  }

 private:
  template <std::size_t N>
  [[gnu::always_inline]] void AppendRun(const TCnUtf8Run<N>& Run, bool WithZero) {
    const std::size_t Skip = 3 - 3 * std::size_t{WithZero};
    // Through a local copy: a copy straight out of the table costs the compiler dearly.
    char Run3N[3 * N];
    std::memcpy(Run3N, reinterpret_cast<const char*>(Run.W) + Skip, sizeof Run3N);
    std::memcpy(Bytes + Length, Run3N, sizeof Run3N);
    Length += 3 * Run.Length() - Skip;
  }
  char* Bytes;
  std::size_t Length = 0;
};

/// A composed text in UTF-16: one unit for each three bytes, all of which are the tables' characters.
std::size_t WidenComposed(std::string_view Utf8, char16_t* Out) {
  for (std::size_t I = 0; I < Utf8.size(); I += 3) {
    const auto B = [Utf8, I](std::size_t K) { return static_cast<unsigned>(static_cast<unsigned char>(Utf8[I + K])); };
    Out[I / 3] = static_cast<char16_t>((B(0) & 0x0F) << 12 | (B(1) & 0x3F) << 6 | (B(2) & 0x3F));
  }
  return Utf8.size() / 3;
}

// The longest text and the slack of the widest copy (a group's) fit the size
// the buffer forms promise, and the UTF-16 capacity.
static_assert(RoomFor(kMaxSpelledChars) <= TCnDigits::CnMaxUtf8Bytes);
static_assert(sizeof(TCnUtf8Run<8>) == 32 && sizeof(TCnUtf8Run<5>) == 24);

/// Compose(Text) composes a spelling of at most MaxChars characters into Text
/// and says whether there was one. The UTF-8 text in a string of its own,
/// composed in place where the library lets a string's bytes be written
/// before they count (one allocation, of the room for the longest such text,
/// and no copy); elsewhere on the stack and copied. Empty text when there is
/// no spelling.
template <std::size_t MaxChars, class TCompose>
[[gnu::flatten]] std::string SpellUtf8(TCompose&& Compose) {
  std::string Out;
#if defined(__cpp_lib_string_resize_and_overwrite)
  Out.resize_and_overwrite(RoomFor(MaxChars), [&Compose](char* Bytes, std::size_t) {
    TCnText8 Text(Bytes);
    return Compose(Text) ? Text.Size() : 0;
  });
#else
  char Buffer[RoomFor(MaxChars)];
  TCnText8 Text(Buffer);
  if (Compose(Text)) Out = Text.String();
#endif
  return Out;
}

/// The narrow text of the calling thread's locale: handed out as composed
/// under a UTF-8 locale, otherwise turned into UTF-16 and converted once; the
/// locale is looked up once, before the spelling.
template <std::size_t MaxChars, class TCompose>
std::string SpellNarrow(TCompose&& Compose) {
  const TNarrowEncoding Encoding = ThreadNarrowEncoding();
  std::string Out = SpellUtf8<MaxChars>(Compose);
  if (!Encoding.Utf8 && !Out.empty()) {
    char16_t Wide[MaxChars];
    Out = WideToNarrow({Wide, WidenComposed(Out, Wide)}, Encoding);
  }
  return Out;  // one string throughout, handed out without a move
}

/// The UTF-8 spelling written into Out: its length, or 0. A buffer that holds
/// the longest text with its slack is written directly; into a smaller one the
/// text is copied, when it fits.
template <class TCompose>
std::size_t SpellUtf8To(std::span<char> Out, TCompose&& Compose) {
  char Buffer[TCnText8::kCapacity];
  const bool Direct = Out.size() >= TCnText8::kCapacity;
  TCnText8 Text(Direct ? Out.data() : Buffer);  // one composition for both, so it is inlined once
  if (!Compose(Text)) return 0;
  if (Direct) return Text.Size();
  if (Text.Size() > Out.size()) return 0;
  std::memcpy(Out.data(), Buffer, Text.Size());  // a spelling is never empty
  return Text.Size();
}

// --- Whole numbers -------------------------------------------------------

// The composing functions are inlined into each operation, where the text
// under construction is a local object: the compiler then keeps its length in
// a register instead of reloading it after every byte written. (GCC and
// Clang, the compilers of every build, both know the attribute.)

/// The spelling of G, 0..9999, as AppendNumber gives it: the one group that
/// such a number is (years, months, days, hours, minutes, seconds and most
/// amounts) is its spelling, 零 for 0, and with UseLiang 两 replaces the 贰 of
/// the thousands place of 2000..2999 only.
template <class TText>
[[gnu::always_inline]] inline void AppendOneGroup(TText& Out, const TCnNumerals& N, bool ShortTens, bool UseLiang,
                                                  unsigned G) {
  const std::size_t First = Out.Size();  // where the first digit goes
  Out.template AppendGroup<false>(N, G, ShortTens, false, 0);
  Out.AppendIf(N.Digit[0], G == 0);
  if (UseLiang && G - 2000 < 1000) Out.Replace(First, N.Digit[10]);
}

/// AppendNumber's spelling of the magnitude M (at most the limit), led by 负 when Negative.
///
/// The number is written group by group, from 兆 down to the ones, one table
/// step a group and the same five steps for every number from 10^4 on (a
/// smaller one is its one group, the one jump on the value): each group is its
/// run (nothing for a zero group) followed by its group unit when it is not
/// zero (万, 亿, 万, 兆; the ones group has none). A single 零 stands wherever
/// zeros separate two digits: the run's own 零, taken before a group below
/// 1000 once anything has been written, since its first digit then follows a
/// zero and does not stand in a thousands place. A zero 亿 group still writes
/// 亿 when the 万亿 group above it is not zero (壹万亿): the 万亿 group's unit is
/// then 万亿. A zero 万 or 兆 group writes nothing. Guarded: a 零 also before
/// a group whose thousands digit follows a zero place (ZeroBeforeGroup).
template <bool Guarded = false, class TText>
[[gnu::always_inline]] inline void AppendMagnitude(TText& Out, const TCnNumerals& N, bool ShortTens, bool UseLiang,
                                                   bool Negative, std::uint64_t M) {
  Out.AppendIf(N.Digit[11], Negative);  // 负
  if (M < 10000) {
    AppendOneGroup(Out, N, ShortTens, UseLiang, static_cast<unsigned>(M));
    return;
  }
  const auto Low = static_cast<std::uint32_t>(M % 100'000'000);
  // Groups 0 (the ones) to 4 (兆); M < 10^19 leaves at most 800 in group 4.
  const std::uint64_t High = M / 100'000'000;
  const auto Mid = static_cast<std::uint32_t>(High % 100'000'000);
  const unsigned G[5] = {Low % 10000, Low / 10000, Mid % 10000, Mid / 10000, static_cast<unsigned>(High / 100'000'000)};
  Out.template AppendGroup<Guarded>(N, G[4], ShortTens, false, 0);
  Out.AppendIf(N.Unit[16], G[4] != 0);  // 兆
  Out.template AppendGroup<Guarded>(N, G[3], ShortTens, G[4] != 0, G[4]);
  Out.AppendIf(N.Unit[12], G[3] != 0);  // 万 (of 万亿) or 兆
  Out.template AppendGroup<Guarded>(N, G[2], ShortTens, High >= 10000, G[3]);
  Out.AppendIf(N.Unit[8], (G[2] != 0) | ((G[3] != 0) & !N.OwnTenTo12));  // 亿, also the 亿 of 万亿 over a zero group
  Out.template AppendGroup<Guarded>(N, G[1], ShortTens, M >= 100'000'000, G[2]);
  Out.AppendIf(N.Unit[4], G[1] != 0);  // 万
  Out.template AppendGroup<Guarded>(N, G[0], ShortTens, true, G[1]);
}

/// Appends the spelling of Value; false (and nothing appended) beyond the limit.
template <bool Guarded = false, class TText>
[[gnu::always_inline]] inline bool AppendNumber(TText& Text, const TCnNumerals& N, bool UseLiang, bool ShortTens,
                                                std::int64_t Value) {
  // The magnitude in unsigned arithmetic, so that the least int64 does not overflow.
  const std::uint64_t M = Value < 0 ? 0 - static_cast<std::uint64_t>(Value) : static_cast<std::uint64_t>(Value);
  if (M > kNumberLimit) return false;
  // Composed in a local copy of the text, which the compiler keeps in
  // registers (the bytes written cannot touch it), and handed back at the end.
  TText Out = Text;
  AppendMagnitude<Guarded>(Out, N, ShortTens, UseLiang, Value < 0, M);
  Text = Out;
  return true;
}

/// Hands Sink one numeral per byte of Text; false as soon as a byte is neither a digit nor '.'.
template <class TSink>
bool SpellDigits(const TCnNumerals& N, std::string_view Text, TSink&& Sink) {
  for (const char Byte : Text) {
    if (Byte >= '0' && Byte <= '9') {
      Sink(N.Figure[static_cast<std::size_t>(Byte - '0')]);
    } else if (Byte == '.') {
      Sink(N.Unit[0]);  // 点
    } else {
      return false;
    }
  }
  return true;
}

// --- Dates ---------------------------------------------------------------

constexpr std::int64_t kMSecsPerDay = 86'400'000;
constexpr std::int64_t kFirstDay = -693'593;    // 0001-01-01
constexpr std::int64_t kLastDay = 2'958'465;    // 9999-12-31
constexpr std::int64_t kUnixEpochDay = 25'569;  // 1970-01-01

/// Value as a whole count of milliseconds, rounded to the nearest. Values that
/// are not finite have none. Values far outside 0001..9999 are first pulled in
/// to a bound that is still outside it, so the conversion to an integer is
/// always defined and the result still lies on the same side of the range.
[[gnu::always_inline]] inline std::optional<std::int64_t> ToMilliseconds(TDateTime Value) {
  if (!std::isfinite(Value)) return std::nullopt;
  constexpr double kBound = 1.0e7;  // days, well beyond either end of the range
  Value = std::clamp(Value, -kBound, kBound) * static_cast<double>(kMSecsPerDay);
  // Rounded half away from zero as std::llround does, without its call: the
  // whole part (at most 8.64 * 10^14, exact in a double) and the fraction left
  // over, which the subtraction gives exactly.
  const auto Whole = static_cast<std::int64_t>(Value);
  const double Fraction = Value - static_cast<double>(Whole);
  return Whole + (Fraction >= 0.5) - (Fraction <= -0.5);
}

struct TCivilDate {
  std::uint16_t Year = 0, Month = 0, Day = 0;
};

/// The calendar date of Value: its whole days toward zero, in the proleptic
/// Gregorian calendar. Before 0001-01-01 every part is 0; after 9999-12-31,
/// and for NaN or infinity, there is no date.
[[gnu::always_inline]] inline std::optional<TCivilDate> DecodeDate(TDateTime Value) {
  const std::optional<std::int64_t> MSecs = ToMilliseconds(Value);
  if (!MSecs) return std::nullopt;
  const std::int64_t DayNumber = *MSecs / kMSecsPerDay;
  if (DayNumber > kLastDay) return std::nullopt;
  if (DayNumber < kFirstDay) return TCivilDate{};

  using namespace std::chrono;
  const year_month_day Ymd{sys_days{days{DayNumber - kUnixEpochDay}}};
  return TCivilDate{static_cast<std::uint16_t>(static_cast<int>(Ymd.year())),
                    static_cast<std::uint16_t>(static_cast<unsigned>(Ymd.month())),
                    static_cast<std::uint16_t>(static_cast<unsigned>(Ymd.day()))};
}

template <class TText>
[[gnu::always_inline]] inline void AppendYear(TText& Out, const TCnNumerals& N, bool DigitByDigitYear, unsigned Year) {
  if (DigitByDigitYear) {
    // One numeral per decimal digit, without leading zeros: 2012 贰零壹贰, 999 玖玖玖, 0 零.
    std::size_t Digits[5];
    std::size_t Count = 0;
    do {
      Digits[Count++] = Year % 10;
      Year /= 10;
    } while (Year != 0);
    while (Count > 0) Out.Append(N.Figure[Digits[--Count]]);
  } else {
    AppendOneGroup(Out, N, false, true, Year);  // at most 9999
  }
  Out.Append(N.DateTime[0]);  // 年
}

/// Composes the date of Value in Out; false when it has no date.
template <class TText>
[[gnu::always_inline]] inline bool ComposeDate(TText& Out, const TCnNumerals& N, bool Bank, bool DigitByDigitYear,
                                               TDateTime Value) {
  const std::optional<TCivilDate> Date = DecodeDate(Value);
  if (!Date) return false;
  AppendYear(Out, N, DigitByDigitYear, Date->Year);
  // The bank style guards the months and days that could be lengthened by
  // hand: 零 before months 1, 2 and 10, and before days 1-9, 10, 20 and 30.
  Out.AppendIf(N.Digit[0], Bank & cnrules::BankMarksMonth(Date->Month));
  AppendOneGroup(Out, N, false, false, Date->Month);
  Out.Append(N.DateTime[1]);  // 月
  Out.AppendIf(N.Digit[0], Bank & cnrules::BankMarksDay(Date->Day));
  AppendOneGroup(Out, N, false, false, Date->Day);
  Out.Append(N.DateTime[2]);  // 日
  return true;
}

// --- Times ---------------------------------------------------------------

struct TClockTime {
  std::uint16_t Hour = 0, Minute = 0, Second = 0;
};

/// The time of day of Value: the milliseconds within their day, taken from the
/// magnitude when negative, so the fraction of a negative value is still a
/// time of day; the millisecond part is dropped. No time outside 0001..9999.
[[gnu::always_inline]] inline std::optional<TClockTime> DecodeTime(TDateTime Value) {
  const std::optional<std::int64_t> MSecs = ToMilliseconds(Value);
  if (!MSecs) return std::nullopt;
  const std::int64_t DayNumber = *MSecs / kMSecsPerDay;
  if (DayNumber < kFirstDay || DayNumber > kLastDay) return std::nullopt;
  const std::int64_t InDay = (*MSecs < 0 ? -*MSecs : *MSecs) % kMSecsPerDay;
  const std::int64_t Seconds = InDay / 1000;
  return TClockTime{static_cast<std::uint16_t>(Seconds / 3600), static_cast<std::uint16_t>(Seconds / 60 % 60),
                    static_cast<std::uint16_t>(Seconds % 60)};
}

/// Composes the time of day of Value in Out; false when it has none.
template <class TText>
[[gnu::always_inline]] inline bool ComposeTime(TText& Out, const TCnNumerals& N, bool WithSeconds, TDateTime Value) {
  const std::optional<TClockTime> Time = DecodeTime(Value);
  if (!Time) return false;
  // Each part with ShortTens, so 10 to 19 are 拾 … 拾玖; a part that is 0 is 零, never left out.
  AppendOneGroup(Out, N, true, false, Time->Hour);
  Out.Append(N.DateTime[3]);  // 时
  AppendOneGroup(Out, N, true, false, Time->Minute);
  Out.Append(N.DateTime[4]);  // 分
  if (WithSeconds) {
    AppendOneGroup(Out, N, true, false, Time->Second);
    Out.Append(N.DateTime[5]);  // 秒
  }
  return true;
}

// --- Amounts -------------------------------------------------------------

/// Composes the amount Value in Out; every amount has a spelling. Guarded:
/// the yuan with every 零 the rules allow (ZeroBeforeGroup).
template <bool Guarded = false, class TText>
[[gnu::always_inline]] inline bool ComposeCurrency(TText& Text, const TCnNumerals& N, Currency Value) {
  const std::int64_t C = Value.Scaled();
  const std::uint64_t Fen = cnrules::FenOf(C);  // the magnitude, halves away from zero
  const std::uint64_t Yuan = Fen / 100;         // at most 922337203685477
  const auto Fraction = static_cast<unsigned>(Fen % 100);

  TText Out = Text;                  // a local copy, as in AppendNumber
  Out.AppendIf(N.Digit[11], C < 0);  // 负, also when the amount comes to 0 fen
  // An amount below one yuan begins with its jiao or fen; otherwise the yuan
  // come first, then what follows them (TCnZeroAfterYuan says where a 零 goes).
  // The yuan are always composed and taken back when they are not written:
  // whether an amount reaches a yuan is no more predictable than its size.
  const std::size_t Start = Out.Size();
  AppendMagnitude<Guarded>(Out, N, false, false, false, Yuan);
  Out.Append(N.Money[0]);  // 元
  Out.CutBackIf(Start, (Yuan == 0) & (Fraction != 0));
  const TCnZeroAfterYuan Rule = N.FractionZero[Fraction];
  Out.AppendFraction(N, Fraction,
                     (Yuan > 0) & ((Rule == TCnZeroAfterYuan::AnyYuan) |
                                   ((Rule == TCnZeroAfterYuan::YuanEndInZero) & (Yuan % 10 == 0))));
  Text = Out;
  return true;
}

}  // namespace

// --- The spelling operations ---------------------------------------------

std::string TCnDigits::NumberToCnUpper(bool UseLiang, bool ShortTens, std::int64_t Value) {
  return SpellNarrow<kMaxNumberChars>(
      [&](auto& Out) { return AppendNumber(Out, kFinancial, UseLiang, ShortTens, Value); });
}

std::string TCnDigits::DigitsToCnUpper(std::string_view Text) {
  const TNarrowEncoding Encoding = ThreadNarrowEncoding();
  if (Encoding.Utf8) return DigitsToCnUpperUtf8(Text);
  std::u16string Out;  // any length: one numeral per byte
  Out.reserve(Text.size());
  if (!SpellDigits(kFinancial, Text, [&Out](const TCnChar& C) { Out += C.Wide; })) return {};
  return WideToNarrow(Out, Encoding);
}

std::string TCnDigits::DateToCnUpper(bool DigitByDigitYear, TDateTime Value) {
  return SpellNarrow<kMaxDateChars>(
      [&](auto& Out) { return ComposeDate(Out, kFinancial, false, DigitByDigitYear, Value); });
}

std::string TCnDigits::DateToCnBank(bool DigitByDigitYear, TDateTime Value) {
  return SpellNarrow<kMaxDateChars>(
      [&](auto& Out) { return ComposeDate(Out, kFinancial, true, DigitByDigitYear, Value); });
}

std::string TCnDigits::TimeToCnUpper(bool WithSeconds, TDateTime Value) {
  return SpellNarrow<kMaxTimeChars>([&](auto& Out) { return ComposeTime(Out, kFinancial, WithSeconds, Value); });
}

std::string TCnDigits::CurrencyToCnUpper(Currency Value) {
  return SpellNarrow<kMaxAmountChars>([&](auto& Out) { return ComposeCurrency(Out, kFinancial, Value); });
}

std::string TCnDigits::CurrencyToCnUpper(bool Guarded, Currency Value) {
  if (!Guarded) return CurrencyToCnUpper(Value);
  return SpellNarrow<kMaxAmountChars>([&](auto& Out) { return ComposeCurrency<true>(Out, kFinancial, Value); });
}

std::string TCnDigits::NumberToCnUpperUtf8(bool UseLiang, bool ShortTens, std::int64_t Value) {
  return SpellUtf8<kMaxNumberChars>(
      [&](auto& Out) { return AppendNumber(Out, kFinancial, UseLiang, ShortTens, Value); });
}

std::string TCnDigits::DigitsToCnUpperUtf8(std::string_view Text) {
  std::string Out(3 * Text.size(), '\0');  // any length: three bytes per numeral
  char* P = Out.data();
  const bool Spelled = SpellDigits(kFinancial, Text, [&P](const TCnChar& C) {
    std::memcpy(P, C.Utf8, 3);
    P += 3;
  });
  if (!Spelled) return {};
  return Out;
}

std::string TCnDigits::DateToCnUpperUtf8(bool DigitByDigitYear, TDateTime Value) {
  return SpellUtf8<kMaxDateChars>(
      [&](auto& Out) { return ComposeDate(Out, kFinancial, false, DigitByDigitYear, Value); });
}

std::string TCnDigits::DateToCnBankUtf8(bool DigitByDigitYear, TDateTime Value) {
  return SpellUtf8<kMaxDateChars>(
      [&](auto& Out) { return ComposeDate(Out, kFinancial, true, DigitByDigitYear, Value); });
}

std::string TCnDigits::TimeToCnUpperUtf8(bool WithSeconds, TDateTime Value) {
  return SpellUtf8<kMaxTimeChars>([&](auto& Out) { return ComposeTime(Out, kFinancial, WithSeconds, Value); });
}

std::string TCnDigits::TimeStyle2Utf8(bool WithSeconds, TDateTime Value) {
  std::u16string Text = Utf8ToWide(TimeToCnUpperUtf8(WithSeconds, Value));
  // Every character of style one is one UTF-16 unit, and every pair of the list is one for one.
  for (char16_t& C : Text) {
    for (std::size_t I = 0; I < TimeAliasText.size(); I += 4) {
      if (TimeAliasText[I] == C) {
        C = TimeAliasText[I + 2];
        break;
      }
    }
  }
  return WideToUtf8(Text);
}

std::string TCnDigits::CurrencyToCnUpperUtf8(Currency Value) {
  return SpellUtf8<kMaxAmountChars>([&](auto& Out) { return ComposeCurrency(Out, kFinancial, Value); });
}

std::string TCnDigits::CurrencyToCnUpperUtf8(bool Guarded, Currency Value) {
  if (!Guarded) return CurrencyToCnUpperUtf8(Value);
  return SpellUtf8<kMaxAmountChars>([&](auto& Out) { return ComposeCurrency<true>(Out, kFinancial, Value); });
}

std::size_t TCnDigits::NumberToCnUpperTo(std::span<char> Out, bool UseLiang, bool ShortTens, std::int64_t Value) {
  // Both options off, the common call, is composed on its own, with no test of either left in the group steps.
  if (!UseLiang & !ShortTens)
    return SpellUtf8To(Out, [&](auto& Text) { return AppendNumber(Text, kFinancial, false, false, Value); });
  return SpellUtf8To(Out, [&](auto& Text) { return AppendNumber(Text, kFinancial, UseLiang, ShortTens, Value); });
}

std::size_t TCnDigits::CurrencyToCnUpperTo(std::span<char> Out, Currency Value) {
  return SpellUtf8To(
      Out, [&](auto& Text) __attribute__((always_inline)) { return ComposeCurrency(Text, kFinancial, Value); });
}

std::size_t TCnDigits::CurrencyToCnUpperTo(std::span<char> Out, bool Guarded, Currency Value) {
  if (!Guarded) return CurrencyToCnUpperTo(Out, Value);
  return SpellUtf8To(
      Out, [&](auto& Text) __attribute__((always_inline)) { return ComposeCurrency<true>(Text, kFinancial, Value); });
}

cndigits_internal::TGroupSpelling cndigits_internal::GroupSpelling(unsigned Value) {
  // A run is 32 bytes: 29 from its character 1 on.
  const TCnUtf8Run<8>& Run = kFinancialGroups.Run[Value];
  return {reinterpret_cast<const char*>(Run.W) + 3, 3 * (Run.Length() - 1)};
}

// --- The same in traditional characters or lower case ---------------------

namespace {

/// Composes the decimal Text in UTF-8, when it is one: an optional '-',
/// digits, and optionally '.' and digits, the whole part at most the limit.
/// The whole part is spelled as a whole number with both options off, then
/// 点 and one numeral per decimal digit, 0 as 零 (not 〇: these are the digits
/// of a number, not of a digit string). A value that is zero has no sign.
///
/// Read in one pass over the whole part, which ends at the first byte that is
/// no digit, and one over the fraction, which checks each digit as it writes
/// it (whether a byte is a digit is then data, not a jump). Composed into
/// Bytes, which hold RoomFor(kMaxNumberChars) and three bytes for each byte
/// of Text; the length composed, or 0 when Text is no decimal.
/// Financial: N is kFinancial, whose rules the compiler then knows (an instance of its own).
template <bool Financial>
[[gnu::always_inline]] inline std::size_t ComposeDecimal(char* Bytes, const TCnNumerals& Numerals,
                                                         std::string_view Text) {
  const TCnNumerals& N = Financial ? kFinancial : Numerals;
  const char* P = Text.data();
  const char* const End = P + Text.size();
  bool Negative = P != End && *P == '-';
  P += Negative;
  const char* const WholeStart = P;
  while (P != End && *P == '0') ++P;  // leading zeros (0.5, 007.50) add nothing
  const char* const Significant = P;
  std::uint64_t Whole = 0;
  for (unsigned Digit; P != End && (Digit = static_cast<unsigned char>(*P) - unsigned{'0'}) <= 9; ++P)
    Whole = 10 * Whole + Digit;  // 19 digits at most fit 64 bits, and more are refused below
  const bool Point = P != End && *P == '.';
  const std::string_view Fraction = Point ? std::string_view(P + 1, static_cast<std::size_t>(End - P - 1)) : "";
  if ((P == WholeStart) | (P - Significant > 19) | (Whole > kNumberLimit) | ((P != End) & !Point) |
      (Point & Fraction.empty()))
    return 0;
  if (Negative && Whole == 0)
    Negative = !std::all_of(Fraction.begin(), Fraction.end(), [](char C) { return C == '0'; });

  TCnText8 Spelled(Bytes);
  AppendMagnitude(Spelled, N, false, false, Negative, Whole);
  Spelled.AppendIf(N.Unit[0], Point);  // 点
  bool NoDigit = false;
  for (const char C : Fraction) {
    const unsigned Digit = static_cast<unsigned char>(C) - unsigned{'0'};
    NoDigit |= Digit > 9;
    Spelled.Append(N.Digit[std::min(Digit, 9u)]);
  }
  return NoDigit ? 0 : Spelled.Size();
}

/// The decimal Text in UTF-8 (ComposeDecimal), in a string of its own
/// allocated before the text is read, for the most any text of its length
/// can spell, so that the allocation runs alongside the reading.
template <bool Financial>
[[gnu::always_inline]] inline std::string DecimalUtf8(const TCnNumerals& Numerals, std::string_view Text) {
  // The whole part spells to at most kMaxNumberChars, and 点 and each decimal to one numeral a byte.
  const std::size_t Room = RoomFor(kMaxNumberChars) + 3 * Text.size();
  std::string Out;
#if defined(__cpp_lib_string_resize_and_overwrite)
  Out.resize_and_overwrite(
      Room, [&](char* Bytes, std::size_t)
                __attribute__((always_inline)) { return ComposeDecimal<Financial>(Bytes, Numerals, Text); });
#else
  Out.resize(Room);
  Out.resize(ComposeDecimal<Financial>(Out.data(), Numerals, Text));
#endif
  return Out;
}

std::string DigitsUtf8(const TCnNumerals& N, std::string_view Text) {
  std::string Out(3 * Text.size(), '\0');  // any length: three bytes per numeral
  char* P = Out.data();
  const bool Spelled = SpellDigits(N, Text, [&P](const TCnChar& C) {
    std::memcpy(P, C.Utf8, 3);
    P += 3;
  });
  if (!Spelled) return {};
  return Out;
}

/// UTF-8 (of the tables' characters) as narrow text of the calling thread's locale.
std::string Utf8ToNarrow(std::string Utf8) {
  const TNarrowEncoding Encoding = ThreadNarrowEncoding();
  if (Encoding.Utf8 || Utf8.empty()) return Utf8;
  return WideToNarrow(Utf8ToWide(Utf8), Encoding);
}

}  // namespace

std::string TCnDigits::NumberToCn(TCnOptions Options, bool UseLiang, bool ShortTens, std::int64_t Value) {
  const TCnNumerals& N = NumeralsFor(Options);
  return SpellNarrow<kMaxNumberChars>([&](auto& Out) { return AppendNumber(Out, N, UseLiang, ShortTens, Value); });
}

namespace {

/// The decimal Text in UTF-8 in the numerals of Options: the financial
/// numerals, the common call, composed with their rules known to the compiler.
[[gnu::always_inline]] inline std::string DecimalUtf8For(TCnOptions Options, std::string_view Text) {
  return Options == TCnOptions{} ? DecimalUtf8<true>(kFinancial, Text) : DecimalUtf8<false>(NumeralsFor(Options), Text);
}

}  // namespace

[[gnu::flatten]] std::string TCnDigits::DecimalToCn(TCnOptions Options, std::string_view Text) {
  const TNarrowEncoding Encoding = ThreadNarrowEncoding();  // looked up once, before the spelling
  std::string Out = DecimalUtf8For(Options, Text);
  if (!Encoding.Utf8 && !Out.empty()) Out = WideToNarrow(Utf8ToWide(Out), Encoding);
  return Out;
}

std::string TCnDigits::DigitsToCn(TCnOptions Options, std::string_view Text) {
  return Utf8ToNarrow(DigitsUtf8(NumeralsFor(Options), Text));
}

std::string TCnDigits::DateToCn(TCnOptions Options, bool DigitByDigitYear, TDateTime Value) {
  const TCnNumerals& N = NumeralsFor(Options);
  return SpellNarrow<kMaxDateChars>([&](auto& Out) { return ComposeDate(Out, N, false, DigitByDigitYear, Value); });
}

std::string TCnDigits::DateToCnBank(TCnScript Script, bool DigitByDigitYear, TDateTime Value) {
  const TCnNumerals& N = NumeralsFor(Script);
  return SpellNarrow<kMaxDateChars>([&](auto& Out) { return ComposeDate(Out, N, true, DigitByDigitYear, Value); });
}

std::string TCnDigits::TimeToCn(TCnOptions Options, bool WithSeconds, TDateTime Value) {
  const TCnNumerals& N = NumeralsFor(Options);
  return SpellNarrow<kMaxTimeChars>([&](auto& Out) { return ComposeTime(Out, N, WithSeconds, Value); });
}

std::string TCnDigits::CurrencyToCn(TCnScript Script, Currency Value) {
  const TCnNumerals& N = NumeralsFor(Script);
  return SpellNarrow<kMaxAmountChars>([&](auto& Out) { return ComposeCurrency(Out, N, Value); });
}

std::string TCnDigits::NumberToCnUtf8(TCnOptions Options, bool UseLiang, bool ShortTens, std::int64_t Value) {
  const TCnNumerals& N = NumeralsFor(Options);
  return SpellUtf8<kMaxNumberChars>([&](auto& Out) { return AppendNumber(Out, N, UseLiang, ShortTens, Value); });
}

[[gnu::flatten]] std::string TCnDigits::DecimalToCnUtf8(TCnOptions Options, std::string_view Text) {
  return DecimalUtf8For(Options, Text);
}

std::string TCnDigits::DigitsToCnUtf8(TCnOptions Options, std::string_view Text) {
  return DigitsUtf8(NumeralsFor(Options), Text);
}

std::string TCnDigits::DateToCnUtf8(TCnOptions Options, bool DigitByDigitYear, TDateTime Value) {
  const TCnNumerals& N = NumeralsFor(Options);
  return SpellUtf8<kMaxDateChars>([&](auto& Out) { return ComposeDate(Out, N, false, DigitByDigitYear, Value); });
}

std::string TCnDigits::DateToCnBankUtf8(TCnScript Script, bool DigitByDigitYear, TDateTime Value) {
  const TCnNumerals& N = NumeralsFor(Script);
  return SpellUtf8<kMaxDateChars>([&](auto& Out) { return ComposeDate(Out, N, true, DigitByDigitYear, Value); });
}

std::string TCnDigits::TimeToCnUtf8(TCnOptions Options, bool WithSeconds, TDateTime Value) {
  const TCnNumerals& N = NumeralsFor(Options);
  return SpellUtf8<kMaxTimeChars>([&](auto& Out) { return ComposeTime(Out, N, WithSeconds, Value); });
}

std::string TCnDigits::CurrencyToCnUtf8(TCnScript Script, Currency Value) {
  const TCnNumerals& N = NumeralsFor(Script);
  return SpellUtf8<kMaxAmountChars>([&](auto& Out) { return ComposeCurrency(Out, N, Value); });
}

// --- The component -------------------------------------------------------

TCnDigits::TCnDigits(TComponent* Owner) : TComponent(Owner), FAlias(std::make_unique<TStringList>()) {
  FAlias->SetSorted(true);
  FAlias->SetDuplicates(TDuplicates::dupIgnore);
}

TCnDigits::~TCnDigits() = default;

std::string TCnDigits::ApplyAlias(std::string_view Text) const {
  if (FAlias->Empty()) return std::string(Text);
  std::string Out;
  Out.reserve(Text.size() + Text.size() / 2);
  ForEachNarrowChar(Text, [this, &Out](const TNarrowChar& Char) {
    // Looked up by the character in UTF-16, which is its narrow form decoded.
    const std::string* Entry = Char.Decoded() ? FAlias->EntryOfName(Char.Wide) : nullptr;
    if (Entry == nullptr) {
      Out += Char.Bytes;
      return;
    }
    Out.append(*Entry, Entry->find('=') + 1);
  });
  return Out;
}

TStrings* TCnDigits::Alias() const { return FAlias.get(); }

void TCnDigits::SetAlias(const TStrings* Value) {
  if (Value == nullptr) throw std::invalid_argument("TCnDigits::SetAlias: no list given");
  FAlias->Assign(*Value);
  FAlias->SetSorted(true);
  FAlias->SetDuplicates(TDuplicates::dupIgnore);
}

bool TCnDigits::DefaultAlias() const { return FDefaultAlias; }

void TCnDigits::SetDefaultAlias(bool Value) {
  if (Value) {
    // Every character of the four tables gets an entry: the one it has,
    // rebuilt unchanged (and so not added again), or the placeholder "c=".
    for (const std::u16string_view Table : {CnDigitChars, CnUnitChars, CnMoneyChars, CnDateTimeChars}) {
      for (const char16_t C : Table) {
        const std::string Name = WideToNarrow({&C, 1});
        FAlias->Add(Name + "=" + FAlias->Values(Name));
      }
    }
  } else {
    for (int I = FAlias->Count() - 1; I >= 0; --I) {
      const std::string& Entry = FAlias->Strings(I);
      const bool Blank =
          std::all_of(Entry.begin(), Entry.end(), [](char B) { return static_cast<unsigned char>(B) <= 32; });
      if (Blank || Entry.back() == '=') FAlias->Delete(I);
    }
  }
  FDefaultAlias = Value;
}

Currency TCnDigits::CurrencyValue() const { return FCurrencyValue; }

void TCnDigits::SetCurrencyValue(Currency Value) {
  FCurrencyValue = Value;
  FCnUpperDigits = CurrencyToCnUpper(Value);
}

const std::string& TCnDigits::CnUpperDigits() const { return FCnUpperDigits; }

void TCnDigits::SetCnUpperDigits(const std::string&) {}

std::string_view TCnDigits::ClassName() const { return "TCnDigits"; }

void TCnDigits::WriteProperties(TWriter& Writer) const {
  TComponent::WriteProperties(Writer);
  // CurrencyValue is stored once it has been written (its spelling is then
  // never empty), so a component read back spells its amount exactly when the
  // written one did. DefaultAlias goes before Alias: read back in this order,
  // the list ends up exactly as written; after Alias, a False would strip the
  // entries with empty values that the written list holds.
  if (!FCnUpperDigits.empty()) Writer.WriteCurrency("CurrencyValue", FCurrencyValue);
  Writer.WriteBoolean("DefaultAlias", FDefaultAlias);
  // An empty list is written too after DefaultAlias True, whose placeholders
  // it must clear again when read back.
  Writer.WriteStrings("Alias", *FAlias, FDefaultAlias);
}

bool TCnDigits::ReadProperty(std::string_view Name, TReader& Reader) {
  if (Name == "CurrencyValue") {
    SetCurrencyValue(Reader.ReadCurrency());
  } else if (Name == "DefaultAlias") {
    SetDefaultAlias(Reader.ReadBoolean());
  } else if (Name == "Alias.Strings") {
    TStringList List;
    Reader.ReadStrings(List);
    SetAlias(&List);
  } else {
    return TComponent::ReadProperty(Name, Reader);
  }
  return true;
}
