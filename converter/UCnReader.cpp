#include "UCnReader.h"

#include <array>
#include <cstring>
#include <optional>

#include "TextEncoding.h"
#include "Utf8Char.h"

// The reader works on the text's code points. It first decodes the whole text
// (a byte that does not decode becomes a mark of its own, so every position
// still counts one character), then takes it apart from the front: a number
// is read place by place into its non-zero digits, each with the power of ten
// it stands for, and the rules of 零, 两, 兆 and the ranges are checked on
// those places once the number ends. The texts that read are bounded, so the
// work is a few hundred steps for any text.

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

TClass Classify(char32_t C) {
  switch (C) {
    case U'零':
      return {TKind::Digit, 0};
    case U'壹':
      return {TKind::Digit, 1};
    case U'贰':
    case U'貳':
      return {TKind::Digit, 2};
    case U'叁':
      return {TKind::Digit, 3};
    case U'肆':
      return {TKind::Digit, 4};
    case U'伍':
      return {TKind::Digit, 5};
    case U'陆':
    case U'陸':
      return {TKind::Digit, 6};
    case U'柒':
      return {TKind::Digit, 7};
    case U'捌':
      return {TKind::Digit, 8};
    case U'玖':
      return {TKind::Digit, 9};
    case U'两':
      return {TKind::Digit, 2, false, true};
    case U'一':
      return {TKind::Digit, 1, true};
    case U'二':
      return {TKind::Digit, 2, true};
    case U'三':
      return {TKind::Digit, 3, true};
    case U'四':
      return {TKind::Digit, 4, true};
    case U'五':
      return {TKind::Digit, 5, true};
    case U'六':
      return {TKind::Digit, 6, true};
    case U'七':
      return {TKind::Digit, 7, true};
    case U'八':
      return {TKind::Digit, 8, true};
    case U'九':
      return {TKind::Digit, 9, true};
    case U'拾':
      return {TKind::Ten};
    case U'十':
      return {TKind::Ten, 0, true};
    case U'佰':
      return {TKind::Hundred};
    case U'仟':
      return {TKind::Thousand};
    case U'万':
    case U'萬':
      return {TKind::Wan};
    case U'亿':
    case U'億':
      return {TKind::Yi};
    case U'兆':
      return {TKind::Zhao};
    case U'负':
      return {TKind::Minus};
    case U'元':
    case U'圆':
    case U'圓':
      return {TKind::Yuan};
    case U'角':
      return {TKind::Jiao};
    case U'分':
      return {TKind::Fen};
    case U'整':
    case U'正':
      return {TKind::Whole};
    case U'年':
      return {TKind::Year};
    case U'月':
      return {TKind::Month};
    case U'日':
      return {TKind::Day};
    case U'时':
      return {TKind::Hour};
    case U'点':
      return {TKind::HourDot};
    case U'秒':
      return {TKind::Second};
    case U'〇':
    case U'百':
    case U'千':
      return {TKind::Foreign};
    default:
      return {};
  }
}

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

/// The code points of a text: on the stack for every text short enough to
/// read, on the heap beyond.
class TCodePoints {
 public:
  void Push(char32_t C) {
    if (Size < kInline) {
      Inline[Size++] = C;
      return;
    }
    if (Heap.empty()) Heap.assign(Inline.data(), Size);
    Heap += C;
    ++Size;
  }
  std::u32string_view View() const { return Heap.empty() ? std::u32string_view(Inline.data(), Size) : Heap; }

 private:
  static constexpr std::size_t kInline = 96;
  std::array<char32_t, kInline> Inline;
  std::size_t Size = 0;
  std::u32string Heap;
};

void DecodeUtf8(std::string_view Text, TCodePoints& Out) {
  const auto* P = reinterpret_cast<const unsigned char*>(Text.data());
  const auto* const End = P + Text.size();
  while (P < End) {
    char32_t C = 0;
    const std::size_t Length = DecodeUtf8Char(P, static_cast<std::size_t>(End - P), C);
    if (Length == 0) {
      Out.Push(kBadByte | *P++);
    } else {
      Out.Push(C);
      P += Length;
    }
  }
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
TFault Misplaced(std::u32string_view Text, std::size_t Index, const char* Where) {
  if (Index >= Text.size()) return Fault(Index, std::string("the text ends too early: ") + Where);
  const char32_t C = Text[Index];
  const TClass Class = Classify(C);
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
  std::size_t End = 0;   // the index after the number
  bool Empty = true;     // no numeral at all
  bool Zhao = false;     // holds 兆 (so the value is at least 10^16)
  bool HasUnit = false;  // holds any unit (not only digits)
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
/// rules on places (零, 两, 兆) once the number is complete, the first in the
/// text winning.
std::optional<TFault> ReadNumber(std::u32string_view Text, std::size_t Start, const TNumberRules& Rules, TNumber& Out) {
  TPlace D[24];
  int N = 0;
  int SectionStart = 0;         // first digit since the last group unit
  int YiStart = 0;              // first digit since the last 亿 or 兆
  int ZhaoStart = 0;            // first digit since the last 兆
  char32_t GroupSinceZhao = 0;  // a 万 or 亿 read since the last 兆
  std::size_t ZhaoIndex = 0;
  bool Zhao = false;
  bool ZeroPending = false;
  std::size_t ZeroIndex = 0;
  bool LastUnitless = false;  // the last numeral was a digit still without its unit
  Out = TNumber{};

  std::size_t I = Start;
  for (; I < Text.size(); ++I) {
    const char32_t C = Text[I];
    const TClass Class = Classify(C);
    if (!IsNumeral(Class.Kind)) break;
    Out.Empty = false;
    if ((Class.Kind == TKind::Digit && Class.Digit != 0) || Class.Kind == TKind::Ten) {
      if (Class.Everyday ? !Rules.Everyday : !Rules.Financial && !Class.Liang) {
        if (Rules.StyleNote != nullptr) return Fault(I, Name(C) + " " + Rules.StyleNote);
        return Fault(I, Name(C) + " is not a financial numeral (write " +
                            (Class.Kind == TKind::Ten ? std::string("拾") : DigitName(Class.Digit)) + ")");
      }
    }
    const TKind Next = I + 1 < Text.size() ? Classify(Text[I + 1]).Kind : TKind::Unknown;

    if (Class.Kind == TKind::Digit && Class.Digit == 0) {  // 零
      if (LastUnitless) return Fault(I, "a unit is missing between " + Name(Text[I - 1]) + " and 零");
      if (ZeroPending) return Fault(I, "two 零 in a row");
      if (IsUnit(Next) && !(Next == TKind::Ten && Rules.ShortTens && N > 0))
        return Fault(I, "零 may not stand before " + Name(Text[I + 1]) + " here");
      if (N == 0) {
        if (Next == TKind::Digit && Classify(Text[I + 1]).Digit == 0) return Fault(I + 1, "two 零 in a row");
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
      if (Class.Liang && !Rules.Liang) return Fault(I, "两 may not stand here (write 贰)");
      if (N == static_cast<int>(std::size(D))) return Fault(I, "too many digits");
      D[N++] = TPlace{0, Class.Digit, ZeroPending, Class.Liang, I, ZeroIndex, I};
      ZeroPending = false;
      LastUnitless = true;
      continue;
    }

    Out.HasUnit = true;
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
    SectionStart = N;
    if (Class.Kind == TKind::Wan) {
      GroupSinceZhao = C;
    } else if (Class.Kind == TKind::Yi) {
      GroupSinceZhao = C;
      YiStart = N;
    } else {
      YiStart = ZhaoStart = N;
      GroupSinceZhao = 0;
      Zhao = true;
      ZhaoIndex = I;
    }
  }
  Out.End = I;
  if (Out.Empty) return std::nullopt;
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
    const std::string Here = Name(Text[Digit.Index]);
    if (Digit.ZeroBefore && Gap == 0) {
      Note(Digit.ZeroIndex, "零 may not stand before " + Here + " here: no digit between is 0");
    } else if (!Digit.ZeroBefore && Gap > 0 && Digit.Place % 4 != 3) {
      // Before a digit of a thousands place the 零 may be left out; elsewhere
      // a zero between two digits is always written.
      Note(Digit.Index, "零 missing before " + Here);
    }
  }
  if (Zhao) {
    // 兆 is 10^16 here, 10^12 for other writers. Only a 万亿 group after it
    // (壹兆贰万亿) tells the two apart; without one the text is refused.
    bool WanYi = false;
    for (int K = 0; K < N; ++K) WanYi = WanYi || (D[K].Place >= 12 && D[K].Place <= 15);
    if (!WanYi) Note(ZhaoIndex, "兆 without a 万亿 group after it is ambiguous: 10^16 here, 10^12 for others");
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
  return std::nullopt;
}

// --- The four readers ------------------------------------------------------------

template <class T>
using TRead = TCnReadResult<T>;

/// The result of a reader, or its fault as the error of the interface. The
/// message is UTF-8; Narrow turns it into the thread's narrow encoding.
template <class T>
TRead<T> Finish(std::optional<TFault> Fault, T Value, bool Narrow) {
  if (!Fault) return TRead<T>::Success(std::move(Value));
  std::string Message = std::move(Fault->Message);
  if (Narrow) {
    TCodePoints Points;
    DecodeUtf8(Message, Points);
    std::u16string Wide;
    for (const char32_t C : Points.View()) {
      char16_t Units[2];
      Wide.append(Units, PutUtf16(C, Units));
    }
    Message = WideToNarrow(Wide);
  }
  return TRead<T>::Failure(TCnReadError{Fault->Index + 1, std::move(Message)});
}

std::optional<TFault> ReadWholeNumber(std::u32string_view Text, std::int64_t& Value) {
  std::size_t I = 0;
  const bool Negative = !Text.empty() && Text[0] == U'负';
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
  return std::nullopt;
}

std::optional<TFault> ReadAmount(std::u32string_view Text, Currency& Value) {
  std::size_t I = 0;
  if (Text.substr(0, 3) == U"人民币") I = 3;
  const bool Negative = I < Text.size() && Text[I] == U'负';
  if (Negative) ++I;
  const std::size_t NumberStart = I;

  const auto KindAt = [&Text](std::size_t At) { return At < Text.size() ? Classify(Text[At]).Kind : TKind::Unknown; };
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
    if (HasYuan && KindAt(I) == TKind::Digit && Classify(Text[I]).Digit == 0) {
      ZeroBeforeJiao = true;
      ZeroIndex = I++;
      if (KindAt(I) == TKind::Digit && Classify(Text[I]).Digit == 0) return Fault(I, "two 零 in a row");
    }
    // One digit with its unit: 角 first, then 分.
    const auto TakeDigit = [&](TKind Unit, unsigned& Digit) -> std::optional<TFault> {
      const TClass Class = I < Text.size() ? Classify(Text[I]) : TClass{};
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
    if (Jiao != 0 && KindAt(I) == TKind::Digit && Classify(Text[I]).Digit == 0)
      return Fault(I, "零 may not stand after 角");
    const std::size_t FenIndex = I;
    if (auto F = TakeDigit(TKind::Fen, Fen)) return F;
    if (Jiao == 0 && Fen == 0) {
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

  const std::uint64_t Scaled = ((Yuan * 10 + Jiao) * 10 + Fen) * 100;  // at most 9223372036854775800
  if (!Negative && Scaled > static_cast<std::uint64_t>(INT64_MAX))
    return Fault(NumberStart, "the amount is beyond the Currency range");
  Value = Currency::FromScaled(Negative ? static_cast<std::int64_t>(0 - Scaled) : static_cast<std::int64_t>(Scaled));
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

std::optional<TFault> ReadDatePart(std::u32string_view Text, std::size_t& I, TKind Mark, TDatePart& Out) {
  Out.Index = I;
  const auto KindAt = [&Text](std::size_t At) { return At < Text.size() ? Classify(Text[At]) : TClass{}; };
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

std::optional<TFault> ReadDateText(std::u32string_view Text, TCnDate& Value) {
  const auto KindAt = [&Text](std::size_t At) { return At < Text.size() ? Classify(Text[At]) : TClass{}; };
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

std::optional<TFault> ReadTimeText(std::u32string_view Text, TCnTimeOfDay& Value) {
  // The style: financial numerals with 时, or everyday numerals with 点 (the
  // alias list's rewrite); the first character that belongs to one decides.
  bool Everyday = false;
  for (const char32_t C : Text) {
    const TClass Class = Classify(C);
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

  const auto KindAt = [&Text](std::size_t At) { return At < Text.size() ? Classify(Text[At]).Kind : TKind::Unknown; };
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

template <class T>
TRead<T> Read(std::string_view Text, bool Narrow, std::optional<TFault> (*Reader)(std::u32string_view, T&)) {
  TCodePoints Points;
  const bool Utf8 = !Narrow || NarrowIsUtf8();
  if (Utf8) {
    DecodeUtf8(Text, Points);
  } else {
    DecodeNarrow(Text, Points);
  }
  T Value{};
  std::optional<TFault> F =
      Points.View().empty() ? std::optional<TFault>(Fault(0, "the text is empty")) : Reader(Points.View(), Value);
  return Finish(std::move(F), Value, Narrow && !Utf8);
}

}  // namespace

TCnReadResult<std::int64_t> TCnReader::CnUpperToNumber(std::string_view Text) {
  return Read<std::int64_t>(Text, true, ReadWholeNumber);
}
TCnReadResult<Currency> TCnReader::CnUpperToCurrency(std::string_view Text) {
  return Read<Currency>(Text, true, ReadAmount);
}
TCnReadResult<TCnDate> TCnReader::CnUpperToDate(std::string_view Text) {
  return Read<TCnDate>(Text, true, ReadDateText);
}
TCnReadResult<TCnTimeOfDay> TCnReader::CnUpperToTime(std::string_view Text) {
  return Read<TCnTimeOfDay>(Text, true, ReadTimeText);
}

TCnReadResult<std::int64_t> TCnReader::CnUpperToNumberUtf8(std::string_view Text) {
  return Read<std::int64_t>(Text, false, ReadWholeNumber);
}
TCnReadResult<Currency> TCnReader::CnUpperToCurrencyUtf8(std::string_view Text) {
  return Read<Currency>(Text, false, ReadAmount);
}
TCnReadResult<TCnDate> TCnReader::CnUpperToDateUtf8(std::string_view Text) {
  return Read<TCnDate>(Text, false, ReadDateText);
}
TCnReadResult<TCnTimeOfDay> TCnReader::CnUpperToTimeUtf8(std::string_view Text) {
  return Read<TCnTimeOfDay>(Text, false, ReadTimeText);
}
