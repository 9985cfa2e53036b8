#include "UCnReader.h"

#include <array>
#include <cstring>
#include <iterator>
#include <optional>
#include <vector>

#include "TextEncoding.h"
#include "UCnDigits.h"
#include "Utf8Char.h"

// The reader works on the text's code points. It first decodes the whole text
// (a byte that does not decode becomes a mark of its own, so every position
// still counts one character), then takes it apart from the front: a number
// is read place by place into its non-zero digits, each with the power of ten
// it stands for, and the rules of 零 and 两 and the ranges are checked on
// those places once the number ends; a 兆 that no 万亿 group follows is noted
// as a caution. The texts that read are bounded, so the work is a few hundred
// steps for any text.

namespace {

// --- Characters ------------------------------------------------------------

enum class TKind : std::uint8_t {
  Unknown,
  Digit,     // 零 壹 … 玖, 两, 貳 陸; the everyday 一 … 九 (Everyday)
  Ten,       // 拾, the everyday 十
  Hundred,   // 佰
  Thousand,  // 仟
  Wan,       // 万 萬
  Yi,        // 亿 億
  Zhao,      // 兆
  Minus,     // 负
  Yuan,      // 元 圆 圓
  Jiao,      // 角
  Fen,       // 分 (fen of an amount, minute of a time)
  Whole,     // 整 正
  Year,      // 年
  Month,     // 月
  Day,       // 日
  Hour,      // 时
  HourDot,   // 点 (the hour of the everyday time style)
  Second,    // 秒
  Foreign,   // numerals the texts never hold: 〇 百 千 and the like
};

struct TClass {
  TKind Kind = TKind::Unknown;
  std::uint8_t Digit = 0;  // for TKind::Digit
  bool Everyday = false;   // an everyday numeral (一 … 九, 十), the alias forms of the time style
  bool Liang = false;      // 两
};

struct TClassEntry {
  char32_t C;
  TClass Class;
};

/// Every character the texts may hold, and the numerals they must not.
constexpr TClassEntry kClassEntries[] = {
    {0, {}},  // id 0: a character of no class
    {U'零', {TKind::Digit, 0}},
    {U'壹', {TKind::Digit, 1}},
    {U'贰', {TKind::Digit, 2}},
    {U'貳', {TKind::Digit, 2}},
    {U'叁', {TKind::Digit, 3}},
    {U'參', {TKind::Digit, 3}},
    {U'肆', {TKind::Digit, 4}},
    {U'伍', {TKind::Digit, 5}},
    {U'陆', {TKind::Digit, 6}},
    {U'陸', {TKind::Digit, 6}},
    {U'柒', {TKind::Digit, 7}},
    {U'捌', {TKind::Digit, 8}},
    {U'玖', {TKind::Digit, 9}},
    {U'两', {TKind::Digit, 2, false, true}},
    {U'一', {TKind::Digit, 1, true}},
    {U'二', {TKind::Digit, 2, true}},
    {U'三', {TKind::Digit, 3, true}},
    {U'四', {TKind::Digit, 4, true}},
    {U'五', {TKind::Digit, 5, true}},
    {U'六', {TKind::Digit, 6, true}},
    {U'七', {TKind::Digit, 7, true}},
    {U'八', {TKind::Digit, 8, true}},
    {U'九', {TKind::Digit, 9, true}},
    {U'拾', {TKind::Ten}},
    {U'十', {TKind::Ten, 0, true}},
    {U'佰', {TKind::Hundred}},
    {U'仟', {TKind::Thousand}},
    {U'万', {TKind::Wan}},
    {U'萬', {TKind::Wan}},
    {U'亿', {TKind::Yi}},
    {U'億', {TKind::Yi}},
    {U'兆', {TKind::Zhao}},
    {U'负', {TKind::Minus}},
    {U'負', {TKind::Minus}},
    {U'元', {TKind::Yuan}},
    {U'圆', {TKind::Yuan}},
    {U'圓', {TKind::Yuan}},
    {U'角', {TKind::Jiao}},
    {U'分', {TKind::Fen}},
    {U'整', {TKind::Whole}},
    {U'正', {TKind::Whole}},
    {U'年', {TKind::Year}},
    {U'月', {TKind::Month}},
    {U'日', {TKind::Day}},
    {U'时', {TKind::Hour}},
    {U'点', {TKind::HourDot}},
    {U'秒', {TKind::Second}},
    {U'〇', {TKind::Foreign}},
    {U'百', {TKind::Foreign}},
    {U'千', {TKind::Foreign}},
};

/// The class of every BMP character, as an index in kClassEntries (0 for none).
struct TClassTable {
  std::uint8_t Ids[0x10000] = {};
};

constexpr TClassTable MakeClassTable() {
  TClassTable Table;
  for (std::size_t I = 1; I < std::size(kClassEntries); ++I)
    Table.Ids[kClassEntries[I].C] = static_cast<std::uint8_t>(I);
  return Table;
}

constexpr TClassTable kClassTable = MakeClassTable();

/// The class of C, as an index in kClassEntries.
inline std::uint8_t ClassId(char32_t C) { return C > 0xFFFF ? 0 : kClassTable.Ids[C]; }

bool IsNumeral(TKind K) { return K >= TKind::Digit && K <= TKind::Zhao; }
bool IsUnit(TKind K) { return K >= TKind::Ten && K <= TKind::Zhao; }

/// A byte that does not decode, kept with its value: no code point lies this high.
constexpr char32_t kBadByte = 0x80000000u;

void AppendUtf8(std::string& Out, char32_t C) {
  char Bytes[4];
  std::size_t N = 0;
  if (C < 0x80) {
    Bytes[N++] = static_cast<char>(C);
  } else if (C < 0x800) {
    Bytes[N++] = static_cast<char>(0xC0 | (C >> 6));
    Bytes[N++] = static_cast<char>(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    Bytes[N++] = static_cast<char>(0xE0 | (C >> 12));
    Bytes[N++] = static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Bytes[N++] = static_cast<char>(0x80 | (C & 0x3F));
  } else {
    Bytes[N++] = static_cast<char>(0xF0 | (C >> 18));
    Bytes[N++] = static_cast<char>(0x80 | ((C >> 12) & 0x3F));
    Bytes[N++] = static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Bytes[N++] = static_cast<char>(0x80 | (C & 0x3F));
  }
  Out.append(Bytes, N);
}

/// A character as a message names it: itself, or the byte that did not decode.
std::string Name(char32_t C) {
  std::string Out;
  if (C >= kBadByte) {
    static const char kHex[] = "0123456789ABCDEF";
    const unsigned B = C & 0xFFu;
    Out = "byte 0x";
    Out += kHex[B >> 4];
    Out += kHex[B & 15];
    return Out;
  }
  AppendUtf8(Out, C);
  return Out;
}

// --- The decoded text ----------------------------------------------------------

/// A decoded text: its code points and the class of each, on the stack for
/// every text short enough to read, on the heap beyond. Room is made for as
/// many characters as the text has bytes.
class TCodePoints {
 public:
  explicit TCodePoints(std::size_t Bytes) {
    if (Bytes > kInline) {
      HeapChars.resize(Bytes);
      HeapClasses.resize(Bytes);
      Chars = HeapChars.data();
      Classes = HeapClasses.data();
    }
  }
  TCodePoints(const TCodePoints&) = delete;
  TCodePoints& operator=(const TCodePoints&) = delete;
  void Push(char32_t C) {
    Chars[Size] = C;
    Classes[Size++] = ClassId(C);
  }
  /// For a decoder that writes the characters and their classes itself, then sets their number.
  char32_t* CharData() { return Chars; }
  std::uint8_t* ClassData() { return Classes; }
  void SetSize(std::size_t N) { Size = N; }
  std::u32string_view View() const { return {Chars, Size}; }
  const std::uint8_t* ClassData() const { return Classes; }

 private:
  static constexpr std::size_t kInline = 192;
  char32_t InlineChars[kInline];
  std::uint8_t InlineClasses[kInline];
  char32_t* Chars = InlineChars;
  std::uint8_t* Classes = InlineClasses;
  std::size_t Size = 0;
  std::vector<char32_t> HeapChars;
  std::vector<std::uint8_t> HeapClasses;
};

/// The text as the readers see it: each character and its class; past the
/// end, the class of no character.
struct TText {
  std::u32string_view Chars;
  const std::uint8_t* Classes;  // indexes in kClassEntries
  std::size_t size() const { return Chars.size(); }
  bool empty() const { return Chars.empty(); }
  char32_t operator[](std::size_t I) const { return Chars[I]; }
  TClass ClassAt(std::size_t I) const { return kClassEntries[I < Chars.size() ? Classes[I] : 0].Class; }
  TKind KindAt(std::size_t I) const { return ClassAt(I).Kind; }
};

void DecodeUtf8(std::string_view Text, TCodePoints& Out) {
  const auto* P = reinterpret_cast<const unsigned char*>(Text.data());
  const auto* const End = P + Text.size();
  char32_t* const Chars = Out.CharData();
  std::uint8_t* const Classes = Out.ClassData();
  std::size_t N = 0;
  while (P < End) {
    // The numerals are three bytes from U+1000 up (lead E1..EC, EE, EF): taken
    // at once; everything else through the full check.
    char32_t C = 0;
    if (End - P >= 3 && (P[0] & 0xF0) == 0xE0 && (P[1] & 0xC0) == 0x80 && (P[2] & 0xC0) == 0x80 &&
        (C = static_cast<char32_t>((P[0] & 0x0Fu) << 12 | (P[1] & 0x3Fu) << 6 | (P[2] & 0x3Fu))) >= 0x800 &&
        (C < 0xD800 || C > 0xDFFF)) {
      P += 3;
    } else if (const std::size_t Length = DecodeUtf8Char(P, static_cast<std::size_t>(End - P), C); Length != 0) {
      P += Length;
    } else {
      C = kBadByte | *P++;
    }
    Chars[N] = C;
    Classes[N++] = ClassId(C);
  }
  Out.SetSize(N);
}

void DecodeNarrow(std::string_view Text, TCodePoints& Out) {
  ForEachNarrowChar(Text, [&Out](const TNarrowChar& Char) {
    if (!Char.Decoded()) {
      Out.Push(kBadByte | static_cast<unsigned char>(Char.Bytes[0]));
    } else if (Char.Wide.size() == 2) {
      Out.Push(0x10000 + ((static_cast<char32_t>(Char.Wide[0]) - 0xD800) << 10) + (Char.Wide[1] - 0xDC00u));
    } else {
      Out.Push(Char.Wide[0]);
    }
  });
}

// --- Errors --------------------------------------------------------------

/// An error found while reading; Index is 0-based (the position less one).
struct TFault {
  std::size_t Index = 0;
  std::string Message;
};

TFault Fault(std::size_t Index, std::string Message) { return TFault{Index, std::move(Message)}; }

/// Why the character at Index does not belong where it stands.
TFault Misplaced(const TText& Text, std::size_t Index, const char* Where) {
  if (Index >= Text.size()) return Fault(Index, std::string("the text ends too early: ") + Where);
  const char32_t C = Text[Index];
  const TClass Class = Text.ClassAt(Index);
  if (C >= kBadByte) return Fault(Index, Name(C) + " does not decode");
  if (Class.Kind == TKind::Unknown) return Fault(Index, "unknown character '" + Name(C) + "'");
  if (Class.Kind == TKind::Foreign || Class.Everyday) return Fault(Index, Name(C) + " is not a financial numeral");
  return Fault(Index, Name(C) + " may not stand here: " + Where);
}

// --- Numbers ---------------------------------------------------------------

/// What a number may hold beyond the plain financial numerals.
struct TNumberRules {
  bool Liang = false;               // 两 for the 2 of 2000..2999 (whole numbers, years)
  bool ShortTens = false;           // 拾 without its 壹 at the front or after 零 (whole numbers, amounts, times)
  bool Financial = true;            // 壹 … 玖 and 拾
  bool Everyday = false;            // 一 … 九 and 十 (the everyday time style)
  const char* StyleNote = nullptr;  // why a numeral of the other kind is refused
};

struct TNumber {
  std::uint64_t Magnitude = 0;
  std::size_t End = 0;                      // the index after the number
  bool Empty = true;                        // no numeral at all
  bool Zhao = false;                        // holds 兆 (so the value is at least 10^16)
  bool HasUnit = false;                     // holds any unit (not only digits)
  bool ZhaoAlone = false;                   // holds 兆 and no 万亿 group after it: 10^12 for other writers
  std::size_t ZhaoIndex = 0;                // where the 兆 stands
  std::optional<std::size_t> BareTenIndex;  // where the first 拾 without its 壹 stands
};

struct TPlace {
  std::int8_t Place;      // the power of ten the digit stands for
  std::uint8_t Value;     // 1..9
  bool ZeroBefore;        // a 零 stands just before it
  bool Liang;             // written 两
  std::size_t Index;      // where the digit (or a bare 拾) stands
  std::size_t ZeroIndex;  // where its 零 stands
  std::size_t UnitIndex;  // where its unit 拾, 佰 or 仟 stands
};

std::string DigitName(std::uint8_t Value) { return Name(U"零壹贰叁肆伍陆柒捌玖"[Value]); }

/// Reads the number that begins at Start: every numeral character up to the
/// first character that is none. Syntax faults are reported at once; the
/// rules on places (零, 两) once the number is complete, the first in the
/// text winning. A 兆 alone is no fault: Out tells the caller, who cautions.
std::optional<TFault> ReadNumber(const TText& Given, std::size_t Start, const TNumberRules& Rules, TNumber& Out) {
  // A copy the compiler may keep in registers: the stores into D below could
  // otherwise be taken to change the caller's text and force it to reload.
  const TText Text = Given;
  TPlace D[24];
  int N = 0;
  int SectionStart = 0;         // first digit since the last group unit
  int YiStart = 0;              // first digit since the last 亿 or 兆
  int ZhaoStart = 0;            // first digit since the last 兆
  char32_t GroupSinceZhao = 0;  // a 万 or 亿 read since the last 兆
  bool YiSinceZhao = false;     // a 亿 read since the last 兆 (or the front)
  bool WanSinceGroup = false;   // a 万 read since the last 亿 or 兆 (or the front)
  std::optional<std::size_t> BareTenIndex;
  std::size_t ZhaoIndex = 0;
  bool Zhao = false;
  bool ZeroPending = false;
  std::size_t ZeroIndex = 0;
  bool LastUnitless = false;  // the last numeral was a digit still without its unit
  bool Empty = true;
  bool HasUnit = false;
  Out = TNumber{};

  std::size_t I = Start;
  for (; I < Text.size(); ++I) {
    const char32_t C = Text[I];
    const TClass Class = Text.ClassAt(I);
    if (!IsNumeral(Class.Kind)) break;
    Empty = false;
    if ((Class.Kind == TKind::Digit && Class.Digit != 0) || Class.Kind == TKind::Ten) {
      if (Class.Everyday ? !Rules.Everyday : !Rules.Financial && !Class.Liang) {
        if (Rules.StyleNote != nullptr) return Fault(I, Name(C) + " " + Rules.StyleNote);
        return Fault(I, Name(C) + " is not a financial numeral (write " +
                            (Class.Kind == TKind::Ten ? std::string("拾") : DigitName(Class.Digit)) + ")");
      }
    }
    if (Class.Kind == TKind::Digit && Class.Digit == 0) {  // 零
      const TKind Next = Text.KindAt(I + 1);
      if (LastUnitless) return Fault(I, "a unit is missing between " + Name(Text[I - 1]) + " and 零");
      if (ZeroPending) return Fault(I, "two 零 in a row");
      if (IsUnit(Next) && !(Next == TKind::Ten && Rules.ShortTens && N > 0))
        return Fault(I, "零 may not stand before " + Name(Text[I + 1]) + " here");
      if (N == 0) {
        if (Next == TKind::Digit && Text.ClassAt(I + 1).Digit == 0) return Fault(I + 1, "two 零 in a row");
        if (IsNumeral(Next)) return Fault(I, "零 may not stand before the first digit");
        continue;  // the number 零
      }
      if (!IsNumeral(Next)) return Fault(I, "零 may not end a number");
      ZeroPending = true;
      ZeroIndex = I;
      continue;
    }

    if (Class.Kind == TKind::Digit) {
      if (LastUnitless) return Fault(I, "a unit is missing between " + Name(Text[I - 1]) + " and " + Name(C));
      if (Class.Liang && !Rules.Liang)
        return Fault(I, Rules.Everyday ? "两 may not stand here (write 二)" : "两 may not stand here (write 贰)");
      if (N == static_cast<int>(std::size(D))) return Fault(I, "too many digits");
      D[N++] = TPlace{0, Class.Digit, ZeroPending, Class.Liang, I, ZeroIndex, I};
      ZeroPending = false;
      LastUnitless = true;
      continue;
    }

    HasUnit = true;
    if (Class.Kind == TKind::Ten || Class.Kind == TKind::Hundred || Class.Kind == TKind::Thousand) {
      const int Place = Class.Kind == TKind::Ten ? 1 : Class.Kind == TKind::Hundred ? 2 : 3;
      if (!LastUnitless) {
        // A bare 拾 stands for 壹拾 at the front of the number and after 零.
        const bool Bare = Class.Kind == TKind::Ten && Rules.ShortTens && (I == Start || ZeroPending);
        if (!Bare) {
          if (Class.Kind == TKind::Ten) return Fault(I, "壹 missing before " + Name(C));
          return Fault(I, Name(C) + " needs a digit before it");
        }
        if (N == static_cast<int>(std::size(D))) return Fault(I, "too many digits");
        D[N++] = TPlace{0, 1, ZeroPending, false, I, ZeroIndex, I};
        ZeroPending = false;
        if (!BareTenIndex) BareTenIndex = I;
      }
      LastUnitless = false;
      TPlace& Digit = D[N - 1];
      Digit.Place = static_cast<std::int8_t>(Place);
      Digit.UnitIndex = I;
      if (N - 1 > SectionStart && D[N - 2].Place <= Place)
        return Fault(I, "unit out of order: " + Name(C) + " after " + Name(Text[D[N - 2].UnitIndex]));
      continue;
    }

    // A group unit multiplies what stands since the last unit of its rank or
    // above: 万 its own section, 亿 everything since the last 亿 (so 壹万亿 is
    // 10^12), 兆 everything since the last 兆.
    LastUnitless = false;
    const int Shift = Class.Kind == TKind::Wan ? 4 : Class.Kind == TKind::Yi ? 8 : 16;
    const int From = Class.Kind == TKind::Wan ? SectionStart : Class.Kind == TKind::Yi ? YiStart : ZhaoStart;
    if (From == N) return Fault(I, Name(C) + " needs a digit before it");
    if (Class.Kind == TKind::Zhao && GroupSinceZhao != 0)
      return Fault(I, "unit out of order: 兆 after " + Name(GroupSinceZhao));
    for (int K = From; K < N; ++K) D[K].Place = static_cast<std::int8_t>(D[K].Place + Shift);
    if (From > 0 && D[From - 1].Place <= D[From].Place) return Fault(I, "unit out of order: " + Name(C));
    // Each group unit once, from the top down: 兆 once; between two 兆 one
    // 亿; before and after that 亿 one 万 each (壹万亿零壹万). A unit written
    // again would add a second value to its group (壹拾万贰万, 壹拾亿贰亿).
    const bool Again = Class.Kind == TKind::Wan ? WanSinceGroup : Class.Kind == TKind::Yi ? YiSinceZhao : Zhao;
    if (Again) return Fault(I, "unit out of order: a second " + Name(C) + " in the number");
    SectionStart = N;
    if (Class.Kind == TKind::Wan) {
      GroupSinceZhao = C;
      WanSinceGroup = true;
    } else if (Class.Kind == TKind::Yi) {
      GroupSinceZhao = C;
      YiStart = N;
      YiSinceZhao = true;
      WanSinceGroup = false;
    } else {
      YiStart = ZhaoStart = N;
      GroupSinceZhao = 0;
      YiSinceZhao = WanSinceGroup = false;
      Zhao = true;
      ZhaoIndex = I;
    }
  }
  Out.End = I;
  Out.Empty = Empty;
  Out.HasUnit = HasUnit;
  Out.BareTenIndex = BareTenIndex;
  if (Empty) return std::nullopt;
  if (N == 0) return std::nullopt;  // 零 alone

  // The place rules, the first fault in the text winning.
  std::optional<TFault> First;
  const auto Note = [&First](std::size_t Index, std::string Message) {
    if (!First || Index < First->Index) First = Fault(Index, std::move(Message));
  };
  for (int K = 0; K < N; ++K) {
    const TPlace& Digit = D[K];
    if (Digit.Liang && !(K == 0 && Digit.Place == 3)) Note(Digit.Index, "两 stands only for the 2 of 2000 to 2999");
    if (K == 0) continue;
    const int Gap = D[K - 1].Place - Digit.Place - 1;  // zero places between the two digits
    if (Digit.ZeroBefore && Gap == 0) {
      Note(Digit.ZeroIndex, "零 may not stand before " + Name(Text[Digit.Index]) + " here: no digit between is 0");
    } else if (!Digit.ZeroBefore && Gap > 0 && Digit.Place % 4 != 3) {
      // Before a digit of a thousands place the 零 may be left out; elsewhere
      // a zero between two digits is always written.
      Note(Digit.Index, "零 missing before " + Name(Text[Digit.Index]));
    }
  }
  if (First) return First;

  if (D[0].Place > 18) return Fault(D[0].Index, "the number is beyond the 64-bit range");
  static constexpr auto kPow10 = [] {
    std::array<std::uint64_t, 19> Powers{};
    Powers[0] = 1;
    for (std::size_t K = 1; K < Powers.size(); ++K) Powers[K] = Powers[K - 1] * 10;
    return Powers;
  }();
  std::uint64_t Sum = 0;  // at most 9.99×10^18: no overflow
  for (int K = 0; K < N; ++K) Sum += D[K].Value * kPow10[static_cast<std::size_t>(D[K].Place)];
  Out.Magnitude = Sum;
  Out.Zhao = Zhao;
  if (Zhao) {
    // 兆 is 10^16 here, 10^12 for other writers. Only a 万亿 group after it
    // (壹兆贰万亿) tells the two apart: no writer that means 10^12 puts one there.
    bool WanYi = false;
    for (int K = 0; K < N; ++K) WanYi = WanYi || (D[K].Place >= 12 && D[K].Place <= 15);
    Out.ZhaoAlone = !WanYi;
    Out.ZhaoIndex = ZhaoIndex;
  }
  return std::nullopt;
}

// --- The four readers ------------------------------------------------------------

template <class T>
using TRead = TCnReadResult<T>;

/// A fault as the interface gives it: the position 1-based, the message
/// (UTF-8) in the thread's narrow encoding when Narrow.
TCnReadError ToError(TFault Fault, bool Narrow) {
  std::string Message = std::move(Fault.Message);
  if (Narrow) {
    TCodePoints Points(Message.size());
    DecodeUtf8(Message, Points);
    std::u16string Wide;
    for (const char32_t C : Points.View()) {
      char16_t Units[2];
      Wide.append(Units, PutUtf16(C, Units));
    }
    Message = WideToNarrow(Wide);
  }
  return TCnReadError{Fault.Index + 1, std::move(Message)};
}

/// The result of a reader: its fault as the error of the interface, or its
/// value with the caution it found, if any.
template <class T>
TRead<T> Finish(std::optional<TFault> Fault, std::optional<TFault> Caution, T Value, bool Narrow) {
  if (Fault) return TRead<T>::Failure(ToError(std::move(*Fault), Narrow));
  if (Caution) return TRead<T>::Success(std::move(Value), ToError(std::move(*Caution), Narrow));
  return TRead<T>::Success(std::move(Value));
}

/// Each reader gives its value, or a fault; a caution it may note beside a value.
template <class T>
using TReader = std::optional<TFault> (*)(const TText&, T&, std::optional<TFault>& Caution);

std::optional<TFault> ReadWholeNumber(const TText& Text, std::int64_t& Value, std::optional<TFault>& Caution) {
  std::size_t I = 0;
  const bool Negative = !Text.empty() && Text.KindAt(0) == TKind::Minus;
  if (Negative) ++I;
  TNumberRules Rules;
  Rules.Liang = true;
  Rules.ShortTens = true;
  TNumber Number;
  if (auto F = ReadNumber(Text, I, Rules, Number)) return F;
  if (Number.Empty) return Misplaced(Text, I, "a number expected");
  if (Number.End < Text.size()) return Misplaced(Text, Number.End, "a whole number holds numerals only");
  if (Negative && Number.Magnitude == 0) return Fault(1, "负 may not stand before 零");
  constexpr std::uint64_t kMax = static_cast<std::uint64_t>(INT64_MAX);
  if (Number.Magnitude > kMax + (Negative ? 1 : 0)) return Fault(I, "the number is beyond the 64-bit range");
  Value = Negative ? static_cast<std::int64_t>(0 - Number.Magnitude) : static_cast<std::int64_t>(Number.Magnitude);
  if (Number.ZhaoAlone)
    Caution = Fault(Number.ZhaoIndex, "兆 without a 万亿 group after it: read as 10^16; other writers mean 10^12");
  return std::nullopt;
}

std::optional<TFault> ReadAmount(const TText& Text, Currency& Value, std::optional<TFault>& Caution) {
  std::size_t I = 0;
  if (Text.Chars.substr(0, 3) == U"人民币") I = 3;
  const bool Negative = Text.KindAt(I) == TKind::Minus;
  if (Negative) ++I;
  const std::size_t NumberStart = I;

  const auto KindAt = [&Text](std::size_t At) { return Text.KindAt(At); };
  TNumberRules Rules;
  Rules.ShortTens = true;
  TNumber Number;
  if (auto F = ReadNumber(Text, I, Rules, Number)) return F;

  std::uint64_t Yuan = 0;
  bool HasYuan = false;
  unsigned Jiao = 0, Fen = 0;
  if (KindAt(Number.End) == TKind::Yuan) {
    if (Number.Empty) return Fault(Number.End, Name(Text[Number.End]) + " needs a number before it");
    if (Number.Zhao || Number.Magnitude > 922'337'203'685'477u)
      return Fault(NumberStart, "the amount is beyond the Currency range");
    Yuan = Number.Magnitude;
    HasYuan = true;
    I = Number.End + 1;
  } else if (!Number.Empty && (KindAt(Number.End) == TKind::Jiao || KindAt(Number.End) == TKind::Fen)) {
    // No yuan: the amount begins with its jiao or fen digit.
    if (Number.HasUnit || Number.Magnitude == 0 || Number.End != NumberStart + 1)
      return Fault(Number.End, Name(Text[Number.End]) + " takes a single digit 壹 to 玖 before it");
    I = NumberStart;
  } else if (!Number.Empty || Number.End < Text.size()) {
    if (Number.End < Text.size() && KindAt(Number.End) != TKind::Whole)
      return Misplaced(Text, Number.End, "an amount is written with 元, 角 or 分");
    return Fault(Number.End, "an amount needs 元, 角 or 分");
  } else {
    return Fault(Number.End, "an amount needs 元, 角 or 分");
  }

  // After 元: 整 alone, or the jiao and the fen.
  if (HasYuan && I == Text.size()) return Fault(I, "整 missing after " + Name(Text[I - 1]));
  if (HasYuan && KindAt(I) == TKind::Whole) {
    if (I + 1 < Text.size()) return Fault(I + 1, "nothing may follow " + Name(Text[I]));
  } else {
    bool ZeroBeforeJiao = false;
    std::size_t ZeroIndex = 0;
    if (HasYuan && KindAt(I) == TKind::Digit && Text.ClassAt(I).Digit == 0) {
      ZeroBeforeJiao = true;
      ZeroIndex = I++;
      if (KindAt(I) == TKind::Digit && Text.ClassAt(I).Digit == 0) return Fault(I, "two 零 in a row");
    }
    // One digit with its unit: 角 first, then 分.
    const auto TakeDigit = [&](TKind Unit, unsigned& Digit) -> std::optional<TFault> {
      const TClass Class = I < Text.size() ? Text.ClassAt(I) : TClass{};
      if (Class.Kind != TKind::Digit || Class.Digit == 0 || Class.Everyday || Class.Liang) return std::nullopt;
      if (KindAt(I + 1) != TKind::Jiao && KindAt(I + 1) != TKind::Fen)
        return Misplaced(Text, I + 1, "角 or 分 expected after the digit");
      if (KindAt(I + 1) != Unit) return std::nullopt;
      Digit = Class.Digit;
      I += 2;
      return std::nullopt;
    };
    const std::size_t JiaoIndex = I;
    if (auto F = TakeDigit(TKind::Jiao, Jiao)) return F;
    if (Jiao != 0 && KindAt(I) == TKind::Digit && Text.ClassAt(I).Digit == 0)
      return Fault(I, "零 may not stand after 角");
    const std::size_t FenIndex = I;
    if (auto F = TakeDigit(TKind::Fen, Fen)) return F;
    if (Jiao == 0 && Fen == 0) {
      if (ZeroBeforeJiao && I == Text.size()) return Fault(ZeroIndex, "零 may not end an amount");
      if (ZeroBeforeJiao) return Fault(ZeroIndex, "零 may not stand before " + Name(Text[I]) + " here");
      return Misplaced(Text, I, "角 or 分 expected after 元");
    }
    // 零 after 元: before the jiao only where the yuan end in a 0 (and there
    // it may be left out); before the fen whenever yuan stand before it.
    if (HasYuan && Yuan == 0) return Fault(JiaoIndex, "零元 may not stand before 角 or 分");
    if (HasYuan && Jiao != 0 && ZeroBeforeJiao && Yuan % 10 != 0)
      return Fault(ZeroIndex, "零 may not stand here: the yuan do not end in 0");
    if (HasYuan && Jiao == 0 && !ZeroBeforeJiao) return Fault(FenIndex, "零 missing before " + Name(Text[FenIndex]));
    // The closing word: optional after 角, never after 分.
    if (KindAt(I) == TKind::Whole) {
      if (Fen != 0) return Fault(I, Name(Text[I]) + " after 分");
      ++I;
    }
    if (I < Text.size()) return Fault(I, "nothing may follow " + Name(Text[I - 1]));
  }

  // At most 922337203685477.99 yuan: past either end of Currency by a few fen
  // (922337203685477.5807 up, -922337203685477.5808 down), refused on both sides.
  const std::uint64_t Scaled = ((Yuan * 10 + Jiao) * 10 + Fen) * 100;
  if (Scaled > static_cast<std::uint64_t>(INT64_MAX) + (Negative ? 1 : 0))
    return Fault(NumberStart, "the amount is beyond the Currency range");
  Value = Currency::FromScaled(Negative ? static_cast<std::int64_t>(0 - Scaled) : static_cast<std::int64_t>(Scaled));
  // The value is not in doubt, but an amount is written 壹拾: a bare 拾 is
  // what a 拾 put in front of 壹万元整 makes of it (拾壹万元整).
  if (Number.BareTenIndex)
    Caution = Fault(*Number.BareTenIndex,
                    "拾 without 壹 before it: amounts are written 壹拾, and a text may have been altered");
  return std::nullopt;
}

// --- Dates ---------------------------------------------------------------

bool IsLeap(int Year) { return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0; }

int DaysIn(int Year, int Month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return Month == 2 && IsLeap(Year) ? 29 : kDays[Month - 1];
}

/// A month or a day: the bank style's 零, then the number and its mark.
struct TDatePart {
  int Value = 0;
  bool Marked = false;  // led by the bank style's 零
  std::size_t Index = 0;
};

std::optional<TFault> ReadDatePart(const TText& Text, std::size_t& I, TKind Mark, TDatePart& Out) {
  Out.Index = I;
  const auto KindAt = [&Text](std::size_t At) { return Text.ClassAt(At); };
  // 零 before a numeral is the bank style's 零 (零壹月, 零零月), not the number.
  if (KindAt(I).Kind == TKind::Digit && KindAt(I).Digit == 0 && IsNumeral(KindAt(I + 1).Kind)) {
    Out.Marked = true;
    ++I;
    if (KindAt(I).Kind == TKind::Digit && KindAt(I).Digit == 0 && IsNumeral(KindAt(I + 1).Kind))
      return Fault(I, "two 零 in a row");
  }
  TNumber Number;
  if (auto F = ReadNumber(Text, I, TNumberRules{}, Number)) return F;
  const char* What = Mark == TKind::Month ? "月 expected after the month" : "日 expected after the day";
  if (Number.Empty && KindAt(I).Kind == Mark) return Fault(I, Name(Text[I]) + " needs a number before it");
  if (Number.Empty) return Misplaced(Text, I, What);
  if (KindAt(Number.End).Kind != Mark) return Misplaced(Text, Number.End, What);
  const int Limit = Mark == TKind::Month ? 12 : 31;
  if (Number.Magnitude > static_cast<std::uint64_t>(Limit))
    return Fault(I, std::string(Mark == TKind::Month ? "no month " : "no day ") + std::to_string(Number.Magnitude));
  Out.Value = static_cast<int>(Number.Magnitude);
  I = Number.End + 1;
  return std::nullopt;
}

std::optional<TFault> ReadDateText(const TText& Text, TCnDate& Value, std::optional<TFault>&) {
  const auto KindAt = [&Text](std::size_t At) { return Text.ClassAt(At); };
  // The year: digit by digit (贰零壹贰) or a whole number (两仟零壹拾贰).
  std::size_t I = 0;
  std::size_t End = 0;
  bool Units = false;
  for (; End < Text.size() && IsNumeral(KindAt(End).Kind); ++End) Units = Units || IsUnit(KindAt(End).Kind);
  if (End == 0) return Misplaced(Text, 0, "a date begins with its year");
  int Year = 0;
  if (!Units && End > 1) {
    for (; I < End; ++I) {
      const TClass Class = KindAt(I);
      if (Class.Everyday) return Fault(I, Name(Text[I]) + " is not a financial numeral");
      if (Class.Liang) return Fault(I, "两 may not stand in a year written digit by digit");
      if (I == 0 && Class.Digit == 0) return Fault(I, "零 may not stand before the first digit of the year");
      if (I == 4) return Fault(0, "no year beyond 9999");
      Year = Year * 10 + Class.Digit;
    }
  } else {
    TNumberRules Rules;
    Rules.Liang = true;
    TNumber Number;
    if (auto F = ReadNumber(Text, 0, Rules, Number)) return F;
    if (Number.Zhao || Number.Magnitude > 9999) return Fault(0, "no year beyond 9999");
    Year = static_cast<int>(Number.Magnitude);
  }
  if (KindAt(End).Kind != TKind::Year) return Misplaced(Text, End, "年 expected after the year");
  I = End + 1;

  TDatePart Month, Day;
  if (auto F = ReadDatePart(Text, I, TKind::Month, Month)) return F;
  if (auto F = ReadDatePart(Text, I, TKind::Day, Day)) return F;
  if (I < Text.size()) return Fault(I, "nothing may follow 日");

  // 零年零月零日 (零年零零月零零日 in the bank style) stands for the days before
  // 0001-01-01; any other date is a real one.
  const bool Zero = Year == 0 || Month.Value == 0 || Day.Value == 0;
  if (Zero && !(Year == 0 && Month.Value == 0 && Day.Value == 0)) {
    const std::size_t At = Year == 0          ? (Month.Value != 0 ? Month.Index : Day.Index)
                           : Month.Value == 0 ? Month.Index
                                              : Day.Index;
    return Fault(At, "only 零年零月零日 has a part 零");
  }
  // The bank style puts 零 before months 1, 2 and 10 and before days 1-9, 10,
  // 20 and 30 (and before 零); the normal style never. One date, one style:
  // the first part that the bank style marks decides.
  const bool MonthMarks = Month.Value <= 2 || Month.Value == 10;
  const bool DayMarks = Day.Value < 10 || Day.Value % 10 == 0;
  if (Month.Marked && !MonthMarks)
    return Fault(Month.Index, "零 may not stand before this month: the bank style marks months 1, 2 and 10");
  if (Day.Marked && !DayMarks)
    return Fault(Day.Index, "零 may not stand before this day: the bank style marks days 1 to 9, 10, 20 and 30");
  if (MonthMarks && DayMarks && Month.Marked != Day.Marked)
    return Fault(Day.Index, Month.Marked ? "零 missing before the day (bank style, as the month)"
                                         : "零 before the day but not before the month");
  if (!Zero && Day.Value > DaysIn(Year, Month.Value))
    return Fault(Day.Index, "no day " + std::to_string(Day.Value) + " in " + std::to_string(Year) + "-" +
                                std::to_string(Month.Value));
  Value = TCnDate{Year, Month.Value, Day.Value};
  return std::nullopt;
}

// --- Times ---------------------------------------------------------------

std::optional<TFault> ReadTimeText(const TText& Text, TCnTimeOfDay& Value, std::optional<TFault>&) {
  // The style: financial numerals with 时, or everyday numerals with 点 (the
  // alias list's rewrite); the first character that belongs to one decides
  // (两 belongs to neither: 两点 is refused with the everyday 二 as its hint).
  bool Everyday = false;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const TClass Class = Text.ClassAt(I);
    if (Class.Liang) continue;
    if (Class.Kind == TKind::Hour || ((Class.Kind == TKind::Digit && Class.Digit != 0) || Class.Kind == TKind::Ten)) {
      Everyday = Class.Everyday;
      break;
    }
    if (Class.Kind == TKind::HourDot) {
      Everyday = true;
      break;
    }
  }
  TNumberRules Rules;
  Rules.ShortTens = true;
  Rules.Financial = !Everyday;
  Rules.Everyday = Everyday;
  Rules.StyleNote = Everyday ? "in a time written in everyday numerals" : "in a time written in financial numerals";

  const auto KindAt = [&Text](std::size_t At) { return Text.KindAt(At); };
  std::size_t I = 0;
  int Parts[3] = {0, 0, 0};
  const TKind Marks[3] = {Everyday ? TKind::HourDot : TKind::Hour, TKind::Fen, TKind::Second};
  const char* const Expected[3] = {Everyday ? "点 expected after the hour" : "时 expected after the hour",
                                   "分 expected after the minute", "秒 expected after the second"};
  const int Limits[3] = {23, 59, 59};
  int Count = 0;
  for (; Count < 3; ++Count) {
    if (Count == 2 && I == Text.size()) break;  // no seconds
    TNumber Number;
    if (auto F = ReadNumber(Text, I, Rules, Number)) return F;
    if (Number.Empty && KindAt(I) == Marks[Count]) return Fault(I, Name(Text[I]) + " needs a number before it");
    if (Number.Empty) return Misplaced(Text, I, Expected[Count]);
    if (KindAt(Number.End) != Marks[Count]) {
      if (Count == 0 && (KindAt(Number.End) == TKind::Hour || KindAt(Number.End) == TKind::HourDot))
        return Fault(Number.End, Name(Text[Number.End]) + " " + Rules.StyleNote);
      return Misplaced(Text, Number.End, Expected[Count]);
    }
    if (Number.Magnitude > static_cast<std::uint64_t>(Limits[Count]))
      return Fault(I, std::string(Count == 0   ? "no hour "
                                  : Count == 1 ? "no minute "
                                               : "no second ") +
                          std::to_string(Number.Magnitude));
    Parts[Count] = static_cast<int>(Number.Magnitude);
    I = Number.End + 1;
  }
  if (I < Text.size()) return Fault(I, "nothing may follow 秒");
  Value = TCnTimeOfDay{Parts[0], Parts[1], Parts[2], Count == 3};
  return std::nullopt;
}

/// Narrow: the text is in the locale's encoding, which the caller has found
/// not to be UTF-8 (the narrow operations hand UTF-8 locales to the UTF-8 ones).
template <class T>
TRead<T> Read(std::string_view Text, bool Narrow, TReader<T> Reader) {
  TCodePoints Points(Text.size());
  if (Narrow) {
    DecodeNarrow(Text, Points);
  } else {
    DecodeUtf8(Text, Points);
  }
  T Value{};
  std::optional<TFault> Caution;
  std::optional<TFault> F = Points.View().empty() ? std::optional<TFault>(Fault(0, "the text is empty"))
                                                  : Reader(TText{Points.View(), Points.ClassData()}, Value, Caution);
  return Finish(std::move(F), std::move(Caution), Value, Narrow);
}

// --- The texts as they are written --------------------------------------------
//
// Most texts read are exactly what the converter writes. For those a quick
// pass over the UTF-8 bytes takes the digits and units at face value, the
// value found is spelled again, and a text equal to that spelling is its
// value: the full reading gives every spelling back its value (the round-trip
// tests hold it to that), so the quick pass can only agree with it. Any other
// text, and the spellings the full reading cautions about (a 兆 without its
// 万亿 group), go the full way.

/// The class of the three-byte UTF-8 character at P (which has three bytes
/// left). The bytes are not checked: bytes that are no such character give
/// some class, and the comparison with the spelling refuses the text anyway.
inline const TClass& ClassOfUtf8(const unsigned char* P) {
  return kClassEntries[kClassTable.Ids[(P[0] & 0x0Fu) << 12 | (P[1] & 0x3Fu) << 6 | (P[2] & 0x3Fu)]].Class;
}

/// Takes the numerals from P on at face value (unsigned arithmetic: a wrong
/// text may give a wrong value, never undefined behaviour); stops at the first
/// character that is no numeral. Liang and BareTen tell which options the
/// spelling to compare with needs.
/// What the quick pass does with a character, by its class id: 1 + the digit
/// for 零 … 玖, 11 for 两, 12 to 14 for 拾 佰 仟, 15 to 17 for 万 亿 兆, 0 to
/// stop (every other character, the everyday numerals included).
constexpr auto kQuickActions = [] {
  std::array<std::uint8_t, std::size(kClassEntries)> Actions{};
  for (std::size_t I = 1; I < Actions.size(); ++I) {
    const TClass& Class = kClassEntries[I].Class;
    if (Class.Everyday) continue;
    switch (Class.Kind) {
      case TKind::Digit:
        Actions[I] = static_cast<std::uint8_t>(Class.Liang ? 11 : 1 + Class.Digit);
        break;
      case TKind::Ten:
        Actions[I] = 12;
        break;
      case TKind::Hundred:
        Actions[I] = 13;
        break;
      case TKind::Thousand:
        Actions[I] = 14;
        break;
      case TKind::Wan:
        Actions[I] = 15;
        break;
      case TKind::Yi:
        Actions[I] = 16;
        break;
      case TKind::Zhao:
        Actions[I] = 17;
        break;
      default:
        break;
    }
  }
  return Actions;
}();

/// kQuickActions by character, in one step.
constexpr auto kQuickActionOf = [] {
  std::array<std::uint8_t, 0x10000> Actions{};
  for (std::size_t C = 0; C < Actions.size(); ++C) Actions[C] = kQuickActions[kClassTable.Ids[C]];
  return Actions;
}();

/// The index of a three-byte UTF-8 character among kQuickActionBySuffix: its
/// last two bytes, which tell apart every numeral the converter writes.
inline unsigned SuffixOf(const unsigned char* P) { return P[1] | static_cast<unsigned>(P[2]) << 8; }
constexpr unsigned SuffixOf(char16_t C) { return (0x80u | (C >> 6 & 0x3Fu)) | (0x80u | (C & 0x3Fu)) << 8; }

/// kQuickActions for the numerals the converter writes (零 … 玖, 两, 拾 佰 仟
/// 万 亿 兆) by SuffixOf, 0 for every other pair of bytes. Another character
/// with a numeral's last two bytes is taken for that numeral; the comparison
/// with the spelling refuses it, as it refuses the traditional forms.
constexpr auto kQuickActionBySuffix = [] {
  std::array<std::uint8_t, 0x10000> Actions{};
  for (const std::u16string_view Chars :
       {CnDigitChars.substr(0, 11), CnUnitChars.substr(1, 3), CnUnitChars.substr(4, 1), CnUnitChars.substr(8, 1),
        CnUnitChars.substr(16, 1)})
    for (const char16_t C : Chars) Actions[SuffixOf(C)] = kQuickActionOf[C];
  return Actions;
}();

/// No two of those numerals share their last two bytes, and the marks the
/// quick passes stop at are none of them.
constexpr bool SuffixesApart() {
  for (const char16_t C : std::u16string_view(u"零壹贰叁肆伍陆柒捌玖两拾佰仟万亿兆"))
    if (kQuickActionBySuffix[SuffixOf(C)] != kQuickActionOf[C] || kQuickActionOf[C] == 0) return false;
  for (const char16_t C : std::u16string_view(u"元圆角分整正年月日时秒"))
    if (kQuickActionBySuffix[SuffixOf(C)] != 0) return false;
  return true;
}
static_assert(SuffixesApart());

std::uint64_t FaceValue(const unsigned char*& Cursor, const unsigned char* End, bool& SawLiang, bool& SawBareTen) {
  // Locals only in the loop: a store to a bool the caller holds could
  // otherwise be taken to change the cursor.
  const unsigned char* P = Cursor;
  bool Liang = false, BareTen = false;
  std::uint64_t Zhao = 0, Yi = 0, Wan = 0, Section = 0, Digit = 0;
  for (; End - P >= 3; P += 3) {
    const unsigned Action = kQuickActionBySuffix[SuffixOf(P)];
    if (Action - 1 < 11) {  // a digit (零 is 0)
      Liang = Liang || Action == 11;
      Digit = Action == 11 ? 2 : Action - 1;
      continue;
    }
    if (Action - 12 < 3) {  // 拾 佰 仟; no digit before it (or 零) is a bare 拾
      static constexpr std::uint64_t kUnits[3] = {10, 100, 1000};
      BareTen = BareTen || Digit == 0;
      Section += (Digit == 0 ? 1 : Digit) * kUnits[Action - 12];
      Digit = 0;
      continue;
    }
    if (Action == 15) {
      Wan += (Section + Digit) * 10'000;
      Section = Digit = 0;
    } else if (Action == 16) {
      Yi += (Wan + Section + Digit) * 100'000'000;
      Wan = Section = Digit = 0;
    } else if (Action == 17) {
      Zhao += (Yi + Wan + Section + Digit) * 10'000'000'000'000'000u;
      Yi = Wan = Section = Digit = 0;
    } else {
      break;
    }
  }
  Cursor = P;
  SawLiang = SawLiang || Liang;
  SawBareTen = SawBareTen || BareTen;
  return Zhao + Yi + Wan + Section + Digit;
}

std::optional<std::int64_t> QuickNumber(std::string_view Text) {
  const auto* Begin = reinterpret_cast<const unsigned char*>(Text.data());
  const auto* const End = Begin + Text.size();
  const unsigned char* P = Begin;
  const bool Negative = End - P >= 3 && ClassOfUtf8(P).Kind == TKind::Minus;
  if (Negative) P += 3;
  bool Liang = false, BareTen = false;
  const std::uint64_t M = FaceValue(P, End, Liang, BareTen);
  if (P != End || M > 8'000'000'000'000'000'000u) return std::nullopt;
  // A 兆 alone: the full way reads it with its caution.
  if (M >= 10'000'000'000'000'000u && M / 1'000'000'000'000u % 10'000 == 0) return std::nullopt;
  const auto Value = Negative ? static_cast<std::int64_t>(0 - M) : static_cast<std::int64_t>(M);
  char Spelled[TCnDigits::CnMaxUtf8Bytes];
  const std::size_t Length = TCnDigits::NumberToCnUpperTo(Spelled, Liang, BareTen, Value);
  if (Length != Text.size() || std::memcmp(Spelled, Text.data(), Length) != 0) return std::nullopt;
  return Value;
}

std::optional<Currency> QuickAmount(std::string_view Text) {
  if (Text.substr(0, 9) == "人民币") Text.remove_prefix(9);
  const auto* Begin = reinterpret_cast<const unsigned char*>(Text.data());
  const auto* const End = Begin + Text.size();
  const unsigned char* P = Begin;
  const bool Negative = End - P >= 3 && ClassOfUtf8(P).Kind == TKind::Minus;
  if (Negative) P += 3;
  bool Liang = false, BareTen = false;
  std::uint64_t Fen = FaceValue(P, End, Liang, BareTen);  // the yuan first, if there are any
  if (Liang || BareTen || End - P < 3) return std::nullopt;
  if (ClassOfUtf8(P).Kind == TKind::Yuan) {
    if (Fen > 922'337'203'685'477u) return std::nullopt;
    Fen *= 100;
    P += 3;
  } else {
    // No yuan: what was read is the jiao or fen digit, read again below.
    Fen = 0;
    P = Begin + (Negative ? 3 : 0);
  }
  // [零] [digit 角] [零] [digit 分] [整], taken at face value.
  for (; End - P >= 6; P += 6) {
    const unsigned Action = kQuickActionBySuffix[SuffixOf(P)];  // 1 + the digit
    if (Action == 1) {
      P -= 3;  // 零 alone: one character
      continue;
    }
    const TKind Unit = ClassOfUtf8(P + 3).Kind;
    if (Action - 2 >= 9 || (Unit != TKind::Jiao && Unit != TKind::Fen)) break;
    Fen += (Action - 1) * (Unit == TKind::Jiao ? 10u : 1u);
  }
  const std::uint64_t Scaled = Fen * 100;
  if (Scaled > static_cast<std::uint64_t>(INT64_MAX) || (Negative && Fen == 0)) return std::nullopt;
  const Currency Value =
      Currency::FromScaled(Negative ? static_cast<std::int64_t>(0 - Scaled) : static_cast<std::int64_t>(Scaled));
  char Spelled[TCnDigits::CnMaxUtf8Bytes];
  const std::size_t Length = TCnDigits::CurrencyToCnUpperTo(Spelled, Value);
  if (Length != Text.size() || std::memcmp(Spelled, Text.data(), Length) != 0) return std::nullopt;
  return Value;
}

/// The UTF-8 bytes of the characters the quick passes of dates and times compare.
constexpr std::string_view kUtf8Digits = "零壹贰叁肆伍陆柒捌玖";  // three bytes each

bool At(const unsigned char* P, const unsigned char* End, std::string_view Char) {
  return static_cast<std::size_t>(End - P) >= Char.size() && std::memcmp(P, Char.data(), Char.size()) == 0;
}

/// A whole-number part of a date or a time at P, exactly as the converter
/// spells it with these options, then the character Mark; false for anything
/// else. Moves P past the mark.
bool QuickPart(const unsigned char*& P, const unsigned char* End, bool UseLiang, bool ShortTens, std::string_view Mark,
               std::uint64_t& Value) {
  const unsigned char* const From = P;
  bool Liang = false, BareTen = false;
  Value = FaceValue(P, End, Liang, BareTen);
  if (P == From || !At(P, End, Mark) || Value > 9999) return false;
  char Spelled[TCnDigits::CnMaxUtf8Bytes];
  const std::size_t Length =
      TCnDigits::NumberToCnUpperTo(Spelled, UseLiang, ShortTens, static_cast<std::int64_t>(Value));
  if (Length != static_cast<std::size_t>(P - From) || std::memcmp(Spelled, From, Length) != 0) return false;
  P += Mark.size();
  return true;
}

/// True when P begins with the bank style's 零 before a month or day: 零, then no mark.
bool QuickBankZero(const unsigned char* P, const unsigned char* End) {
  return At(P, End, "零") && !At(P + 3, End, "月") && !At(P + 3, End, "日");
}

std::optional<TCnDate> QuickDate(std::string_view Text) {
  const auto* P = reinterpret_cast<const unsigned char*>(Text.data());
  const auto* const End = P + Text.size();
  // The year digit by digit (贰零壹贰: no unit, no leading 零) or as the
  // converter spells a whole year, with 两.
  std::uint64_t Year = 0;
  const unsigned char* Q = P;
  int Digits = 0;
  for (; Digits < 5 && End - Q >= 3; Q += 3, ++Digits) {
    const unsigned Action = kQuickActions[kClassTable.Ids[(Q[0] & 0x0Fu) << 12 | (Q[1] & 0x3Fu) << 6 | (Q[2] & 0x3Fu)]];
    if (Action - 1 >= 10 || std::memcmp(Q, kUtf8Digits.data() + 3 * (Action - 1), 3) != 0) break;
    Year = Year * 10 + (Action - 1);
  }
  if (Digits >= 2 && At(Q, End, "年")) {
    if (Digits > 4 || At(P, End, "零")) return std::nullopt;
    P = Q + 3;
  } else if (!QuickPart(P, End, true, false, "年", Year)) {
    return std::nullopt;
  }
  const bool MonthMarked = QuickBankZero(P, End);
  if (MonthMarked) P += 3;
  std::uint64_t Month = 0, Day = 0;
  if (!QuickPart(P, End, false, false, "月", Month)) return std::nullopt;
  const bool DayMarked = QuickBankZero(P, End);
  if (DayMarked) P += 3;
  if (!QuickPart(P, End, false, false, "日", Day) || P != End) return std::nullopt;
  // Only real dates, with the bank style's 零 as the full reading takes it.
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1) return std::nullopt;
  const int Y = static_cast<int>(Year), M = static_cast<int>(Month), D = static_cast<int>(Day);
  const bool MonthMarks = M <= 2 || M == 10, DayMarks = D < 10 || D % 10 == 0;
  if ((MonthMarked && !MonthMarks) || (DayMarked && !DayMarks) ||
      (MonthMarks && DayMarks && MonthMarked != DayMarked) || D > DaysIn(Y, M))
    return std::nullopt;
  return TCnDate{Y, M, D};
}

std::optional<TCnTimeOfDay> QuickTime(std::string_view Text) {
  const auto* P = reinterpret_cast<const unsigned char*>(Text.data());
  const auto* const End = P + Text.size();
  std::uint64_t Hour = 0, Minute = 0, Second = 0;
  if (!QuickPart(P, End, false, true, "时", Hour) || !QuickPart(P, End, false, true, "分", Minute)) return std::nullopt;
  const bool WithSeconds = P != End;
  if (WithSeconds && (!QuickPart(P, End, false, true, "秒", Second) || P != End)) return std::nullopt;
  if (Hour > 23 || Minute > 59 || Second > 59) return std::nullopt;
  return TCnTimeOfDay{static_cast<int>(Hour), static_cast<int>(Minute), static_cast<int>(Second), WithSeconds};
}

}  // namespace

// The full reading without the quick pass, for the tests that hold the two to
// the same answers. Not part of the interface.
namespace cnreader_internal {
TCnReadResult<std::int64_t> CnUpperToNumberFullUtf8(std::string_view Text) {
  return Read<std::int64_t>(Text, false, ReadWholeNumber);
}
TCnReadResult<Currency> CnUpperToCurrencyFullUtf8(std::string_view Text) {
  return Read<Currency>(Text, false, ReadAmount);
}
TCnReadResult<TCnDate> CnUpperToDateFullUtf8(std::string_view Text) { return Read<TCnDate>(Text, false, ReadDateText); }
TCnReadResult<TCnTimeOfDay> CnUpperToTimeFullUtf8(std::string_view Text) {
  return Read<TCnTimeOfDay>(Text, false, ReadTimeText);
}
}  // namespace cnreader_internal

TCnReadResult<std::int64_t> TCnReader::CnUpperToNumber(std::string_view Text) {
  if (NarrowIsUtf8()) return CnUpperToNumberUtf8(Text);
  return Read<std::int64_t>(Text, true, ReadWholeNumber);
}
TCnReadResult<Currency> TCnReader::CnUpperToCurrency(std::string_view Text) {
  if (NarrowIsUtf8()) return CnUpperToCurrencyUtf8(Text);
  return Read<Currency>(Text, true, ReadAmount);
}
TCnReadResult<TCnDate> TCnReader::CnUpperToDate(std::string_view Text) {
  if (NarrowIsUtf8()) return CnUpperToDateUtf8(Text);
  return Read<TCnDate>(Text, true, ReadDateText);
}
TCnReadResult<TCnTimeOfDay> TCnReader::CnUpperToTime(std::string_view Text) {
  if (NarrowIsUtf8()) return CnUpperToTimeUtf8(Text);
  return Read<TCnTimeOfDay>(Text, true, ReadTimeText);
}

TCnReadResult<std::int64_t> TCnReader::CnUpperToNumberUtf8(std::string_view Text) {
  if (const auto Value = QuickNumber(Text)) return TCnReadResult<std::int64_t>::Success(*Value);
  return Read<std::int64_t>(Text, false, ReadWholeNumber);
}
TCnReadResult<Currency> TCnReader::CnUpperToCurrencyUtf8(std::string_view Text) {
  if (const auto Value = QuickAmount(Text)) return TCnReadResult<Currency>::Success(*Value);
  return Read<Currency>(Text, false, ReadAmount);
}
TCnReadResult<TCnDate> TCnReader::CnUpperToDateUtf8(std::string_view Text) {
  if (const auto Value = QuickDate(Text)) return TCnReadResult<TCnDate>::Success(*Value);
  return Read<TCnDate>(Text, false, ReadDateText);
}
TCnReadResult<TCnTimeOfDay> TCnReader::CnUpperToTimeUtf8(std::string_view Text) {
  if (const auto Value = QuickTime(Text)) return TCnReadResult<TCnTimeOfDay>::Success(*Value);
  return Read<TCnTimeOfDay>(Text, false, ReadTimeText);
}
