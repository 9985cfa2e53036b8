#include "UCnReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <optional>
#include <vector>

#include "TextEncoding.h"
#include "UCnReaderInternal.h"
#include "UCnRules.h"
#include "Utf8Char.h"

// The reader, its full way: it works on the text's code points. It first
// decodes the whole text (a byte that does not decode becomes a mark of its
// own, so every position still counts one character), then takes it apart
// from the front: a number is read place by place into its non-zero digits,
// each with the power of ten it stands for, and the rules of 零 and 两 and the
// ranges are checked on those places once the number ends; a 兆 that no 万亿
// group follows, or a bare 拾 in an amount, is noted as a caution. The texts
// that read are bounded, so the work is a few hundred steps for any text.
// Texts exactly as the converter writes them are first offered to the quick
// pass (UCnReaderQuick.cpp), which reads them without decoding.

namespace {

using namespace cnreader_internal;

bool IsNumeral(TKind K) { return K >= TKind::Digit && K <= TKind::Jing; }
bool IsUnit(TKind K) { return K >= TKind::Ten && K <= TKind::Jing; }

/// A byte that does not decode, kept with its value: no code point lies this high.
constexpr char32_t kBadByte = 0x80000000u;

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
  char Bytes[4];
  Out.assign(Bytes, PutUtf8(Bytes, C));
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
  const std::uint8_t* Classes;    // indexes in kClassEntries
  bool Traditional = false;       // traditional units: 兆 10^12, 京 10^16
  bool TraditionalChars = false;  // written in traditional characters: messages name those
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
  std::int8_t* Case = nullptr;      // either case, the first numeral deciding (-1 not yet, 0 upper, 1 lower)
  bool ShortTens = false;           // 拾 without its 壹 at the front or after 零 (whole numbers, amounts, times)
  bool Financial = true;            // 壹 … 玖 and 拾
  bool Everyday = false;            // 一 … 九 and 十 (the everyday time style)
  const char* StyleNote = nullptr;  // why a numeral of the other kind is refused
};

struct TNumber {
  std::uint64_t Magnitude = 0;
  std::size_t End = 0;                      // the index after the number
  bool Empty = true;                        // no numeral at all
  bool Zhao = false;                        // holds the unit of 10^16 (兆, or 京 in traditional units)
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

/// The financial numeral of Value in the text's own characters.
std::string DigitName(std::uint8_t Value, bool Traditional) {
  return Name((Traditional ? U"零壹貳參肆伍陸柒捌玖" : U"零壹贰叁肆伍陆柒捌玖")[Value]);
}

/// A number being read: its non-zero digits so far, each with the power of
/// ten it stands for once its units are read, and what the rules still need
/// to know about the characters read.
struct TNumberScan {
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
  int LastRank = 0;  // traditional units: the rank of the last group unit (萬 1 … 京 4)
  std::size_t LastGroupIndex = 0;
  bool ZeroPending = false;  // a 零 read that the next digit takes
  std::size_t ZeroIndex = 0;
  bool LastUnitless = false;  // the last numeral was a digit still without its unit
  bool HasUnit = false;
};

/// 零 at I: between two digits (noted for the next one), or the number 零 itself.
std::optional<TFault> TakeZero(const TText& Text, std::size_t I, const TNumberRules& Rules, TNumberScan& S) {
  const TKind Next = Text.KindAt(I + 1);
  if (S.LastUnitless) return Fault(I, "a unit is missing between " + Name(Text[I - 1]) + " and 零");
  if (S.ZeroPending) return Fault(I, "two 零 in a row");
  if (IsUnit(Next) && !(Next == TKind::Ten && Rules.ShortTens && S.N > 0))
    return Fault(I, "零 may not stand before " + Name(Text[I + 1]) + " here");
  if (S.N == 0) {
    if (Next == TKind::Digit && Text.ClassAt(I + 1).Digit == 0) return Fault(I + 1, "two 零 in a row");
    if (IsNumeral(Next)) return Fault(I, "零 may not stand before the first digit");
    return std::nullopt;  // the number 零
  }
  if (!IsNumeral(Next)) return Fault(I, "零 may not end a number");
  S.ZeroPending = true;
  S.ZeroIndex = I;
  return std::nullopt;
}

/// A digit 壹 … 玖 (or 两) at I, still without its unit.
std::optional<TFault> TakeDigit(const TText& Text, std::size_t I, const TClass& Class, const TNumberRules& Rules,
                                TNumberScan& S) {
  if (S.LastUnitless) return Fault(I, "a unit is missing between " + Name(Text[I - 1]) + " and " + Name(Text[I]));
  if (Class.Liang && !Rules.Liang)
    return Fault(I, Name(Text[I]) + " may not stand here (write " +
                        (Rules.Everyday ? std::string("二") : DigitName(2, Text.TraditionalChars)) + ")");
  if (S.N == static_cast<int>(std::size(S.D))) return Fault(I, "too many digits");
  S.D[S.N++] = TPlace{0, Class.Digit, S.ZeroPending, Class.Liang, I, S.ZeroIndex, I};
  S.ZeroPending = false;
  S.LastUnitless = true;
  return std::nullopt;
}

/// 拾, 佰 or 仟 at I: the place of the digit before it, or of a bare 拾.
std::optional<TFault> TakePlaceUnit(const TText& Text, std::size_t I, std::size_t Start, TKind Kind,
                                    const TNumberRules& Rules, TNumberScan& S) {
  const int Place = Kind == TKind::Ten ? 1 : Kind == TKind::Hundred ? 2 : 3;
  if (!S.LastUnitless) {
    // A bare 拾 stands for 壹拾 at the front of the number and after 零.
    const bool Bare = Kind == TKind::Ten && Rules.ShortTens && (I == Start || S.ZeroPending);
    if (!Bare) {
      if (Kind == TKind::Ten)
        return Fault(I, std::string(Text.ClassAt(I).Everyday ? "一" : "壹") + " missing before " + Name(Text[I]));
      return Fault(I, Name(Text[I]) + " needs a digit before it");
    }
    if (S.N == static_cast<int>(std::size(S.D))) return Fault(I, "too many digits");
    S.D[S.N++] = TPlace{0, 1, S.ZeroPending, false, I, S.ZeroIndex, I};
    S.ZeroPending = false;
    if (!S.BareTenIndex) S.BareTenIndex = I;
  }
  S.LastUnitless = false;
  TPlace& Digit = S.D[S.N - 1];
  Digit.Place = static_cast<std::int8_t>(Place);
  Digit.UnitIndex = I;
  if (S.N - 1 > S.SectionStart && S.D[S.N - 2].Place <= Place)
    return Fault(I, "unit out of order: " + Name(Text[I]) + " after " + Name(Text[S.D[S.N - 2].UnitIndex]));
  return std::nullopt;
}

/// 万, 亿 or 兆 at I: it multiplies what stands since the last unit of its
/// rank or above: 万 its own section, 亿 everything since the last 亿 (so
/// 壹万亿 is 10^12), 兆 everything since the last 兆.
std::optional<TFault> TakeGroupUnit(const TText& Text, std::size_t I, TKind Kind, TNumberScan& S) {
  const char32_t C = Text[I];
  S.LastUnitless = false;
  if (Text.Traditional) {
    // Traditional units each multiply their own section only, from the top
    // down, each once: 京 10^16, 兆 10^12, 億 10^8, 萬 10^4 (no 萬億).
    const int Rank = Kind == TKind::Wan ? 1 : Kind == TKind::Yi ? 2 : Kind == TKind::Zhao ? 3 : 4;
    if (S.SectionStart == S.N) return Fault(I, Name(C) + " needs a digit before it");
    if (S.LastRank != 0 && Rank >= S.LastRank)
      return Fault(I, "unit out of order: " + Name(C) + " after " + Name(Text[S.LastGroupIndex]));
    for (int K = S.SectionStart; K < S.N; ++K) S.D[K].Place = static_cast<std::int8_t>(S.D[K].Place + 4 * Rank);
    S.SectionStart = S.N;
    S.LastRank = Rank;
    S.LastGroupIndex = I;
    if (Rank == 4) {
      S.Zhao = true;
      S.ZhaoIndex = I;
    }
    return std::nullopt;
  }
  if (Kind == TKind::Jing) return Fault(I, "京 stands only in a traditional text (10^16 is 兆 here)");
  const int Shift = Kind == TKind::Wan ? 4 : Kind == TKind::Yi ? 8 : 16;
  const int From = Kind == TKind::Wan ? S.SectionStart : Kind == TKind::Yi ? S.YiStart : S.ZhaoStart;
  if (From == S.N) return Fault(I, Name(C) + " needs a digit before it");
  if (Kind == TKind::Zhao && S.GroupSinceZhao != 0)
    return Fault(I, "unit out of order: 兆 after " + Name(S.GroupSinceZhao));
  for (int K = From; K < S.N; ++K) S.D[K].Place = static_cast<std::int8_t>(S.D[K].Place + Shift);
  if (From > 0 && S.D[From - 1].Place <= S.D[From].Place) return Fault(I, "unit out of order: " + Name(C));
  // Each group unit once, from the top down: 兆 once; between two 兆 one
  // 亿; before and after that 亿 one 万 each (壹万亿零壹万). A unit written
  // again would add a second value to its group (壹拾万贰万, 壹拾亿贰亿).
  const bool Again = Kind == TKind::Wan ? S.WanSinceGroup : Kind == TKind::Yi ? S.YiSinceZhao : S.Zhao;
  if (Again) return Fault(I, "unit out of order: a second " + Name(C) + " in the number");
  S.SectionStart = S.N;
  if (Kind == TKind::Wan) {
    S.GroupSinceZhao = C;
    S.WanSinceGroup = true;
  } else if (Kind == TKind::Yi) {
    S.GroupSinceZhao = C;
    S.YiStart = S.N;
    S.YiSinceZhao = true;
    S.WanSinceGroup = false;
  } else {
    S.YiStart = S.ZhaoStart = S.N;
    S.GroupSinceZhao = 0;
    S.YiSinceZhao = S.WanSinceGroup = false;
    S.Zhao = true;
    S.ZhaoIndex = I;
  }
  return std::nullopt;
}

/// The rules on the places of a complete number (零 and 两), the first fault
/// in the text winning.
std::optional<TFault> CheckPlaces(const TText& Text, const TNumberScan& S) {
  std::optional<TFault> First;
  const auto Note = [&First](std::size_t Index, std::string Message) {
    if (!First || Index < First->Index) First = Fault(Index, std::move(Message));
  };
  for (int K = 0; K < S.N; ++K) {
    const TPlace& Digit = S.D[K];
    if (Digit.Liang && !(K == 0 && Digit.Place == 3))
      Note(Digit.Index, Name(Text[Digit.Index]) + " stands only for the 2 of 2000 to 2999");
    if (K == 0) continue;
    const int Gap = S.D[K - 1].Place - Digit.Place - 1;  // zero places between the two digits
    if (Digit.ZeroBefore && Gap == 0) {
      Note(Digit.ZeroIndex, "零 may not stand before " + Name(Text[Digit.Index]) + " here: no digit between is 0");
    } else if (!Digit.ZeroBefore && Gap > 0 && Digit.Place % 4 != 3) {
      // Before a digit of a thousands place the 零 may be left out; elsewhere
      // a zero between two digits is always written.
      Note(Digit.Index, "零 missing before " + Name(Text[Digit.Index]));
    }
  }
  return First;
}

/// Reads the number that begins at Start: every numeral character up to the
/// first character that is none. Syntax faults are reported at once; the
/// rules on places (零, 两) once the number is complete, the first in the
/// text winning. A 兆 alone is no fault: Out tells the caller, who cautions.
std::optional<TFault> ReadNumber(const TText& Given, std::size_t Start, const TNumberRules& Rules, TNumber& Out) {
  // A copy the compiler may keep in registers: the stores into the scan below
  // could otherwise be taken to change the caller's text and force it to reload.
  const TText Text = Given;
  TNumberScan S;
  bool Empty = true;
  Out = TNumber{};

  std::size_t I = Start;
  for (; I < Text.size(); ++I) {
    const TClass Class = Text.ClassAt(I);
    if (!IsNumeral(Class.Kind)) break;
    Empty = false;
    if (Class.Circle) return Fault(I, "〇 stands only in a year written digit by digit (write 零)");
    const bool CaseBearing = (Class.Kind == TKind::Digit && Class.Digit != 0 && !Class.Liang) ||
                             Class.Kind == TKind::Ten || Class.Kind == TKind::Hundred || Class.Kind == TKind::Thousand;
    if (CaseBearing && Rules.Case != nullptr) {
      const std::int8_t Case = Class.Everyday ? 1 : 0;
      if (*Rules.Case < 0) *Rules.Case = Case;
      if (*Rules.Case != Case)
        return Fault(I, Name(Text[I]) + (Case == 1 ? " is an everyday numeral among financial ones"
                                                   : " is a financial numeral among everyday ones"));
    } else if (CaseBearing) {
      if (Class.Everyday ? !Rules.Everyday : !Rules.Financial) {
        if (Rules.StyleNote != nullptr) return Fault(I, Name(Text[I]) + " " + Rules.StyleNote);
        const std::string Hint = Class.Kind == TKind::Ten        ? "拾"
                                 : Class.Kind == TKind::Hundred  ? "佰"
                                 : Class.Kind == TKind::Thousand ? "仟"
                                                                 : DigitName(Class.Digit, Text.TraditionalChars);
        return Fault(I, Name(Text[I]) + " is not a financial numeral (write " + Hint + ")");
      }
    }
    std::optional<TFault> F;
    if (Class.Kind == TKind::Digit) {
      F = Class.Digit == 0 ? TakeZero(Text, I, Rules, S) : TakeDigit(Text, I, Class, Rules, S);
    } else if (Class.Kind == TKind::Ten || Class.Kind == TKind::Hundred || Class.Kind == TKind::Thousand) {
      S.HasUnit = true;
      F = TakePlaceUnit(Text, I, Start, Class.Kind, Rules, S);
    } else {
      S.HasUnit = true;
      F = TakeGroupUnit(Text, I, Class.Kind, S);
    }
    if (F) return F;
  }
  Out.End = I;
  Out.Empty = Empty;
  Out.HasUnit = S.HasUnit;
  Out.BareTenIndex = S.BareTenIndex;
  if (Empty || S.N == 0) return std::nullopt;  // nothing, or 零 alone
  if (auto F = CheckPlaces(Text, S)) return F;

  if (S.D[0].Place > 18) return Fault(S.D[0].Index, "the number is beyond the 64-bit range");
  static constexpr auto kPow10 = [] {
    std::array<std::uint64_t, 19> Powers{};
    Powers[0] = 1;
    for (std::size_t K = 1; K < Powers.size(); ++K) Powers[K] = Powers[K - 1] * 10;
    return Powers;
  }();
  std::uint64_t Sum = 0;  // at most 9.99×10^18: no overflow
  for (int K = 0; K < S.N; ++K) Sum += S.D[K].Value * kPow10[static_cast<std::size_t>(S.D[K].Place)];
  Out.Magnitude = Sum;
  Out.Zhao = S.Zhao;
  if (S.Zhao && !Text.Traditional) {
    // 兆 is 10^16 here, 10^12 for other writers. Only a 万亿 group after it
    // (壹兆贰万亿) tells the two apart: no writer that means 10^12 puts one there.
    Out.ZhaoAlone = cnrules::ZhaoWithoutWanYi(Sum);
    Out.ZhaoIndex = S.ZhaoIndex;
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
using TReadText = std::optional<TFault> (*)(const TText&, T&, std::optional<TFault>& Caution);

std::optional<TFault> ReadWholeNumber(const TText& Text, std::int64_t& Value, std::optional<TFault>& Caution) {
  std::size_t I = 0;
  const bool Negative = !Text.empty() && Text.KindAt(0) == TKind::Minus;
  if (Negative) ++I;
  std::int8_t Case = -1;  // financial or everyday numerals, never both
  TNumberRules Rules;
  Rules.Liang = true;
  Rules.ShortTens = true;
  Rules.Case = &Case;
  TNumber Number;
  if (auto F = ReadNumber(Text, I, Rules, Number)) return F;
  if (Number.Empty) return Misplaced(Text, I, "a number expected");
  if (Number.End < Text.size()) return Misplaced(Text, Number.End, "a whole number holds numerals only");
  if (Negative && Number.Magnitude == 0) return Fault(1, Name(Text[0]) + " may not stand before 零");
  constexpr std::uint64_t kMax = static_cast<std::uint64_t>(INT64_MAX);
  if (Number.Magnitude > kMax + (Negative ? 1 : 0)) return Fault(I, "the number is beyond the 64-bit range");
  Value = Negative ? static_cast<std::int64_t>(0 - Number.Magnitude) : static_cast<std::int64_t>(Number.Magnitude);
  if (Number.ZhaoAlone)
    Caution = Fault(Number.ZhaoIndex, "兆 without a 万亿 group after it: read as 10^16; other writers mean 10^12");
  return std::nullopt;
}

/// The currency names an amount may begin with: the yuan of the mainland
/// (simplified and traditional), the Taiwan dollar and the Hong Kong dollar.
/// The units and the rules are the same for all, only the name differs.
constexpr std::u32string_view kCurrencyNames[] = {U"人民币", U"人民幣", U"新臺幣", U"新台幣", U"港幣", U"港元"};

std::optional<TFault> ReadAmount(const TText& Text, Currency& Value, std::optional<TFault>& Caution) {
  std::size_t I = 0;
  for (const std::u32string_view Name : kCurrencyNames)
    if (Text.Chars.starts_with(Name)) I = Name.size();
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
    if (Number.Zhao || Number.Magnitude > cnrules::kGreatestYuan)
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
    // The payment rules write 零 there, never 〇 (nor 0).
    const auto IsZero = [&Text](std::size_t At) {
      return Text.KindAt(At) == TKind::Digit && Text.ClassAt(At).Digit == 0;
    };
    const auto Circle = [&Text](std::size_t At) {
      return Fault(At, Name(Text[At]) + " may not stand in an amount (write 零)");
    };
    bool ZeroBeforeJiao = false;
    std::size_t ZeroIndex = 0;
    if (HasYuan && IsZero(I)) {
      if (Text.ClassAt(I).Circle) return Circle(I);
      ZeroBeforeJiao = true;
      ZeroIndex = I++;
      if (IsZero(I)) return Text.ClassAt(I).Circle ? Circle(I) : Fault(I, "two 零 in a row");
    }
    // One digit with its unit: 角 first, then 分.
    const auto TakeDigit = [&](TKind Unit, unsigned& Digit) -> std::optional<TFault> {
      const TClass Class = I < Text.size() ? Text.ClassAt(I) : TClass{};
      if (Class.Liang)
        return Fault(I, Name(Text[I]) + " may not stand here (write " + DigitName(2, Text.TraditionalChars) + ")");
      if (Class.Kind != TKind::Digit || Class.Digit == 0 || Class.Everyday) return std::nullopt;
      if (KindAt(I + 1) != TKind::Jiao && KindAt(I + 1) != TKind::Fen)
        return Misplaced(Text, I + 1, "角 or 分 expected after the digit");
      if (KindAt(I + 1) != Unit) return std::nullopt;
      Digit = Class.Digit;
      I += 2;
      return std::nullopt;
    };
    const std::size_t JiaoIndex = I;
    if (auto F = TakeDigit(TKind::Jiao, Jiao)) return F;
    if (Jiao != 0 && IsZero(I)) return Text.ClassAt(I).Circle ? Circle(I) : Fault(I, "零 may not stand after 角");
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

  // The greatest whole yuan with 99 fen lie a few fen past either end of
  // Currency: refused on both sides, never wrapped to the other sign.
  const std::uint64_t InFen = (Yuan * 10 + Jiao) * 10 + Fen;
  if (InFen > cnrules::kGreatestFen) return Fault(NumberStart, "the amount is beyond the Currency range");
  const std::uint64_t Scaled = InFen * 100;
  Value = Currency::FromScaled(Negative ? static_cast<std::int64_t>(0 - Scaled) : static_cast<std::int64_t>(Scaled));
  // The value is not in doubt, but an amount is written 壹拾: a bare 拾 is
  // what a 拾 put in front of 壹万元整 makes of it (拾壹万元整).
  if (Number.BareTenIndex)
    Caution = Fault(*Number.BareTenIndex,
                    "拾 without 壹 before it: amounts are written 壹拾, and a text may have been altered");
  return std::nullopt;
}

// --- Dates ---------------------------------------------------------------

/// A month or a day: the bank style's 零, then the number and its mark.
struct TDatePart {
  int Value = 0;
  bool Marked = false;  // led by the bank style's 零
  std::size_t Index = 0;
};

/// A month or a day in the case of the date so far (Case: see TNumberRules).
std::optional<TFault> ReadDatePart(const TText& Text, std::size_t& I, TKind Mark, std::int8_t& Case, TDatePart& Out) {
  Out.Index = I;
  const auto KindAt = [&Text](std::size_t At) { return Text.ClassAt(At); };
  // 零 before a numeral is the bank style's 零 (零壹月, 零零月), not the number.
  if (KindAt(I).Kind == TKind::Digit && KindAt(I).Digit == 0 && IsNumeral(KindAt(I + 1).Kind)) {
    if (KindAt(I).Circle) return Fault(I, "〇 may not stand before a month or a day (the bank style writes 零)");
    Out.Marked = true;
    ++I;
    if (KindAt(I).Kind == TKind::Digit && KindAt(I).Digit == 0 && IsNumeral(KindAt(I + 1).Kind))
      return Fault(I, KindAt(I).Circle ? "〇 may not stand before a month or a day (the bank style writes 零)"
                                       : "two 零 in a row");
  }
  // The everyday numerals write the first ten 十 (十月, 十二日); the financial ones always 壹拾.
  TNumberRules Rules;
  Rules.ShortTens = true;
  Rules.Case = &Case;
  TNumber Number;
  if (auto F = ReadNumber(Text, I, Rules, Number)) return F;
  if (Number.BareTenIndex && Case != 1) return Fault(*Number.BareTenIndex, "壹 missing before 拾");
  if (Out.Marked && Case == 1) return Fault(Out.Index, "the bank style's 零 stands only in financial numerals");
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
  std::int8_t Case = -1;  // financial or everyday numerals, never both
  if (End == 1 && KindAt(0).Circle) {
    Case = 1;  // 〇年零月零日, the everyday text for the days before 0001-01-01
  } else if (!Units && End > 1) {
    // Digit by digit: 0 is 零, or 〇 in everyday numerals (二〇二六).
    for (; I < End; ++I) {
      const TClass Class = KindAt(I);
      if (Class.Liang) return Fault(I, Name(Text[I]) + " may not stand in a year written digit by digit");
      if (I == 0 && Class.Digit == 0)
        return Fault(I, Name(Text[I]) + " may not stand before the first digit of the year");
      if (I == 4) return Fault(0, "no year beyond 9999");
      if (Class.Digit != 0) {
        const std::int8_t DigitCase = Class.Everyday ? 1 : 0;
        if (Case < 0) Case = DigitCase;
        if (Case != DigitCase)
          return Fault(I, Name(Text[I]) + (DigitCase == 1 ? " is an everyday numeral among financial ones"
                                                          : " is a financial numeral among everyday ones"));
      }
      // The first digit is never 0, so the case is known by the first 〇.
      if (Class.Circle && Case == 0) return Fault(I, "〇 stands only among everyday numerals (write 零)");
      Year = Year * 10 + Class.Digit;
    }
  } else {
    TNumberRules Rules;
    Rules.Liang = true;
    Rules.ShortTens = true;
    Rules.Case = &Case;
    TNumber Number;
    if (auto F = ReadNumber(Text, 0, Rules, Number)) return F;
    if (Number.BareTenIndex && Case != 1) return Fault(*Number.BareTenIndex, "壹 missing before 拾");
    if (Number.Zhao || Number.Magnitude > 9999) return Fault(0, "no year beyond 9999");
    Year = static_cast<int>(Number.Magnitude);
  }
  if (KindAt(End).Kind != TKind::Year) return Misplaced(Text, End, "年 expected after the year");
  I = End + 1;

  TDatePart Month, Day;
  if (auto F = ReadDatePart(Text, I, TKind::Month, Case, Month)) return F;
  if (auto F = ReadDatePart(Text, I, TKind::Day, Case, Day)) return F;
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
  const bool MonthMarks = cnrules::BankMarksMonth(static_cast<unsigned>(Month.Value));
  const bool DayMarks = cnrules::BankMarksDay(static_cast<unsigned>(Day.Value));
  if (Month.Marked && !MonthMarks)
    return Fault(Month.Index, "零 may not stand before this month: the bank style marks months 1, 2 and 10");
  if (Day.Marked && !DayMarks)
    return Fault(Day.Index, "零 may not stand before this day: the bank style marks days 1 to 9, 10, 20 and 30");
  if (MonthMarks && DayMarks && Month.Marked != Day.Marked)
    return Fault(Day.Index, Month.Marked ? "零 missing before the day (bank style, as the month)"
                                         : "零 before the day but not before the month");
  if (!Zero && Day.Value > cnrules::DaysInMonth(Year, Month.Value))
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
    if ((Class.Kind == TKind::Digit && Class.Digit != 0) || Class.Kind == TKind::Ten) {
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
  // The hour's mark named in the text's own characters (時, 點 in a traditional text).
  const char* const HourMark =
      Everyday ? (Text.TraditionalChars ? "點 expected after the hour" : "点 expected after the hour")
               : (Text.TraditionalChars ? "時 expected after the hour" : "时 expected after the hour");
  const char* const Expected[3] = {HourMark, "分 expected after the minute", "秒 expected after the second"};
  const int Limits[3] = {23, 59, 59};
  int Count = 0;
  for (; Count < 3; ++Count) {
    if (Count == 2 && I == Text.size()) break;  // no seconds
    TNumber Number;
    if (auto F = ReadNumber(Text, I, Rules, Number)) return F;
    if (Number.Empty && KindAt(I) == Marks[Count]) return Fault(I, Name(Text[I]) + " needs a number before it");
    if (Number.Empty) return Misplaced(Text, I, Expected[Count]);
    // The everyday numerals take 时 as well as 点 after the hour (十二时三十分).
    const bool EverydayHour = Count == 0 && Everyday && KindAt(Number.End) == TKind::Hour;
    if (KindAt(Number.End) != Marks[Count] && !EverydayHour) {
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

// --- Decimals ------------------------------------------------------------

/// A decimal as the converter writes it: a whole number (either case), then
/// optionally 点 (點) and one digit per decimal; Value its digits as written.
std::optional<TFault> ReadDecimalText(const TText& Text, std::string& Value, std::optional<TFault>& Caution) {
  std::size_t I = 0;
  const bool Negative = Text.KindAt(0) == TKind::Minus;
  if (Negative) ++I;
  std::int8_t Case = -1;
  TNumberRules Rules;
  Rules.ShortTens = true;
  Rules.Case = &Case;
  TNumber Number;
  if (auto F = ReadNumber(Text, I, Rules, Number)) return F;
  if (Number.Empty) return Misplaced(Text, I, "a number expected");
  std::string Decimals;
  if (Number.End < Text.size()) {
    if (Text.KindAt(Number.End) != TKind::HourDot)
      return Misplaced(
          Text, Number.End,
          Text.TraditionalChars ? "a decimal holds numerals and 點 only" : "a decimal holds numerals and 点 only");
    I = Number.End + 1;
    if (I == Text.size()) return Fault(I, "a digit expected after " + Name(Text[Number.End]));
    for (; I < Text.size(); ++I) {
      const TClass Class = Text.ClassAt(I);
      if (Class.Circle) return Fault(I, "〇 may not stand after the point (write 零)");
      if (Class.Kind != TKind::Digit || Class.Liang)
        return Misplaced(Text, I, "after the point, one digit per decimal (0 is 零)");
      const std::int8_t DigitCase = Class.Everyday ? 1 : 0;
      if (Class.Digit != 0 && Case < 0) Case = DigitCase;
      if (Class.Digit != 0 && Case != DigitCase)
        return Fault(I, Name(Text[I]) + (DigitCase == 1 ? " is an everyday numeral among financial ones"
                                                        : " is a financial numeral among everyday ones"));
      Decimals += static_cast<char>('0' + Class.Digit);
    }
  }
  const bool Zero = Number.Magnitude == 0 && Decimals.find_first_not_of('0') == std::string::npos;
  if (Negative && Zero) return Fault(0, Name(Text[0]) + " may not stand before a value that is 0");
  Value = (Negative ? "-" : "") + std::to_string(Number.Magnitude);
  if (Number.End < Text.size()) Value += "." + Decimals;
  if (Number.ZhaoAlone)
    Caution = Fault(Number.ZhaoIndex, "兆 without a 万亿 group after it: read as 10^16; other writers mean 10^12");
  return std::nullopt;
}

/// The other script's form of a character that only one script writes.
char32_t TwinOf(char32_t C) {
  static constexpr std::u32string_view kSimplified = U"万亿贰陆负两点时", kTraditional = U"萬億貳陸負兩點時";
  if (const auto At = kSimplified.find(C); At != kSimplified.npos) return kTraditional[At];
  if (const auto At = kTraditional.find(C); At != kTraditional.npos) return kSimplified[At];
  return C;
}

/// How a decoded text takes its units and names its characters. A text holds
/// traditional units (兆 10^12, 京 10^16) when Script says so, whatever its
/// characters; otherwise when it holds characters only traditional texts hold
/// (萬 億 貳 參 陸 負 兩 點 時 京) and none that only simplified ones hold (万 亿
/// 贰 陆 负 两 点 时; 叁 is Hong Kong's traditional 3 as well). A text that
/// holds both reads with simplified units, as ever, unless it holds 兆 or 京,
/// whose value the two scripts tell apart: then its one character of the
/// fewer script is at fault, named with its twin.
std::optional<TFault> DecideScript(const TCodePoints& Points, TCnScript Script, TText& Text) {
  std::size_t Counts[3] = {0, 0, 0}, First[3] = {0, 0, 0};
  bool Zhao = false;
  const std::uint8_t* Classes = Points.ClassData();
  for (std::size_t I = 0; I < Points.View().size(); ++I) {
    const TClass& Class = kClassEntries[Classes[I]].Class;
    const auto Of = static_cast<std::size_t>(Class.Script);
    if (Counts[Of]++ == 0) First[Of] = I;
    Zhao = Zhao || Class.Kind == TKind::Zhao || Class.Kind == TKind::Jing;
  }
  const std::size_t S = static_cast<std::size_t>(TScriptOf::Simplified),
                    T = static_cast<std::size_t>(TScriptOf::Traditional);
  const bool Given = Script == TCnScript::Traditional;
  Text.Traditional = Given || (Counts[T] != 0 && Counts[S] == 0);
  Text.TraditionalChars = Counts[T] > Counts[S] || (Counts[T] == Counts[S] && Given);
  if (Given || Counts[S] == 0 || Counts[T] == 0 || !Zhao) return std::nullopt;
  // The character of the fewer script; of two as many, the one that came second.
  const bool Odd = Counts[S] != Counts[T] ? Counts[S] < Counts[T] : First[S] > First[T];
  const std::size_t At = Odd ? First[S] : First[T];
  const char32_t C = Points.View()[At];
  if (TwinOf(C) == C) return std::nullopt;  // 京, which the simplified reading refuses itself
  return Fault(At, Name(C) +
                       (Odd ? " is a simplified character among traditional ones (write "
                            : " is a traditional character among simplified ones (write ") +
                       Name(TwinOf(C)) + "): 兆 is 10^12 in traditional text, 10^16 in simplified");
}

/// Narrow: the text is in the locale's encoding, which the caller has found
/// not to be UTF-8 (the narrow operations hand UTF-8 locales to the UTF-8 ones).
template <class T>
TRead<T> Read(std::string_view Text, bool Narrow, TReadText<T> Reader, TCnScript Script = TCnScript::Simplified) {
  TCodePoints Points(Text.size());
  if (Narrow) {
    DecodeNarrow(Text, Points);
  } else {
    DecodeUtf8(Text, Points);
  }
  T Value{};
  std::optional<TFault> Caution;
  TText Decoded{Points.View(), Points.ClassData()};
  std::optional<TFault> F = Points.View().empty() ? std::optional<TFault>(Fault(0, "the text is empty"))
                                                  : DecideScript(Points, Script, Decoded);
  if (!F) F = Reader(Decoded, Value, Caution);
  return Finish(std::move(F), std::move(Caution), Value, Narrow);
}

/// The kind of a decoded text, by its marks: a time before a date before an amount.
TCnTextKind KindOfText(const TCodePoints& Points) {
  bool Date = false, Amount = false, Dot = false;
  const TText Text{Points.View(), Points.ClassData()};
  for (std::size_t I = 0; I < Text.size(); ++I) {
    switch (Text.KindAt(I)) {
      case TKind::Hour:
      case TKind::Second:
        return TCnTextKind::Time;
      case TKind::HourDot:  // the hour of a time (十二点三十分), or a decimal point (十三点五)
        Dot = true;
        break;
      case TKind::Year:
        Date = true;
        break;
      case TKind::Yuan:
      case TKind::Jiao:
      case TKind::Fen:
      case TKind::Whole:
        Amount = true;
        break;
      default:
        break;
    }
  }
  // 点 with a minute after it (分) is a time's; without one, a decimal's.
  const bool Minute =
      Amount && std::any_of(Text.Chars.begin(), Text.Chars.end(), [](char32_t C) { return C == U'分'; });
  if (Dot) return Minute ? TCnTextKind::Time : TCnTextKind::Decimal;
  return Date ? TCnTextKind::Date : Amount ? TCnTextKind::Amount : TCnTextKind::Number;
}

}  // namespace

TCnTextKind TCnReader::KindOf(std::string_view Text) {
  if (NarrowIsUtf8()) return KindOfUtf8(Text);
  TCodePoints Points(Text.size());
  DecodeNarrow(Text, Points);
  return KindOfText(Points);
}

TCnTextKind TCnReader::KindOfUtf8(std::string_view Text) {
  TCodePoints Points(Text.size());
  DecodeUtf8(Text, Points);
  return KindOfText(Points);
}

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
TCnReadResult<std::int64_t> CnToNumberFullUtf8(TCnScript Script, std::string_view Text) {
  return Read<std::int64_t>(Text, false, ReadWholeNumber, Script);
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
  if (const auto Value = cnreader_internal::QuickNumber(Text)) return TCnReadResult<std::int64_t>::Success(*Value);
  return Read<std::int64_t>(Text, false, ReadWholeNumber);
}
TCnReadResult<Currency> TCnReader::CnUpperToCurrencyUtf8(std::string_view Text) {
  if (const auto Value = cnreader_internal::QuickAmount(Text)) return TCnReadResult<Currency>::Success(*Value);
  return Read<Currency>(Text, false, ReadAmount);
}
TCnReadResult<TCnDate> TCnReader::CnUpperToDateUtf8(std::string_view Text) {
  if (const auto Value = cnreader_internal::QuickDate(Text)) return TCnReadResult<TCnDate>::Success(*Value);
  return Read<TCnDate>(Text, false, ReadDateText);
}
TCnReadResult<TCnTimeOfDay> TCnReader::CnUpperToTimeUtf8(std::string_view Text) {
  if (const auto Value = cnreader_internal::QuickTime(Text)) return TCnReadResult<TCnTimeOfDay>::Success(*Value);
  return Read<TCnTimeOfDay>(Text, false, ReadTimeText);
}

// A text read with a script: the quick pass serves the simplified one, since
// every text it answers reads alike there (a 兆 without its 万亿 group is never
// answered by it). Traditional units are never its: 壹万亿 is out of order there.

TCnReadResult<std::int64_t> TCnReader::CnToNumber(TCnScript Script, std::string_view Text) {
  if (NarrowIsUtf8()) return CnToNumberUtf8(Script, Text);
  return Read<std::int64_t>(Text, true, ReadWholeNumber, Script);
}
TCnReadResult<Currency> TCnReader::CnToCurrency(TCnScript Script, std::string_view Text) {
  if (NarrowIsUtf8()) return CnToCurrencyUtf8(Script, Text);
  return Read<Currency>(Text, true, ReadAmount, Script);
}
TCnReadResult<std::string> TCnReader::CnToDecimal(TCnScript Script, std::string_view Text) {
  if (NarrowIsUtf8()) return CnToDecimalUtf8(Script, Text);
  return Read<std::string>(Text, true, ReadDecimalText, Script);
}

TCnReadResult<std::int64_t> TCnReader::CnToNumberUtf8(TCnScript Script, std::string_view Text) {
  if (Script == TCnScript::Simplified)
    if (const auto Value = cnreader_internal::QuickNumber(Text)) return TCnReadResult<std::int64_t>::Success(*Value);
  return Read<std::int64_t>(Text, false, ReadWholeNumber, Script);
}
TCnReadResult<Currency> TCnReader::CnToCurrencyUtf8(TCnScript Script, std::string_view Text) {
  if (Script == TCnScript::Simplified)
    if (const auto Value = cnreader_internal::QuickAmount(Text)) return TCnReadResult<Currency>::Success(*Value);
  return Read<Currency>(Text, false, ReadAmount, Script);
}
TCnReadResult<std::string> TCnReader::CnToDecimalUtf8(TCnScript Script, std::string_view Text) {
  return Read<std::string>(Text, false, ReadDecimalText, Script);
}
