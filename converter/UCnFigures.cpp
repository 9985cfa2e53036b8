/*
 * Reads whole numbers, amounts, dates, times and digit strings out of UTF-8 text, and writes
 * amounts, dates and times back in one fixed form. Whole numbers, amounts, dates and times each
 * have a strict reader and a wider as-written one. The wider one folds full-width characters to
 * ASCII, rebuilds the strict spelling byte by byte with a note of where each byte came from, and
 * lets the strict reader judge it. An error therefore travels back through two offset maps, strict
 * to folded and folded to given, before the caller sees it. The calls share no state and can come
 * in any order.
 */
#include "UCnFigures.h"

#include "SysUtils.h"
#include "UCnRules.h"
#include "Utf8Char.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// A plain range comparison, so the locale plays no part and the bytes of a multi-byte character
// are simply not digits.
bool IsDigit(char C) { return C >= '0' && C <= '9'; }

/// Days from 1970-01-01 to the proleptic Gregorian Y-M-D (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t Y, unsigned M, unsigned D) {
  // Counts years from March: January and February belong to the year before, which puts the leap
  // day last and keeps it out of the month arithmetic.
  Y -= M <= 2;
  // Rounds down for negative years too, where plain division would round towards zero and leave a
  // negative year of the era.
  const std::int64_t Era = (Y >= 0 ? Y : Y - 399) / 400;
  const auto YearOfEra = static_cast<unsigned>(Y - Era * 400);
  // Days since 1 March. For 28 October the month counts as 7, (153 * 7 + 2) / 5 = 214, and 28 - 1
  // more makes 241.
  const unsigned DayOfYear = (153 * (M > 2 ? M - 3 : M + 9) + 2) / 5 + D - 1;
  const unsigned DayOfEra = YearOfEra * 365 + YearOfEra / 4 - YearOfEra / 100 + DayOfYear;
  // An era of 400 years has 146097 days, and 719468 moves day 0 from 0000-03-01 to 1970-01-01. For
  // that date itself: era 4 gives 584388, the day of the era is 135080, and the sum less 719468 is
  // 0.
  return Era * 146097 + static_cast<std::int64_t>(DayOfEra) - 719468;
}

/// Reads exactly Count digits at Text[At...] into Value; the offset of the first non-digit otherwise.
std::optional<std::size_t> FixedDigits(std::string_view Text, std::size_t At, std::size_t Count, int& Value) {
  // On failure Value holds the digits read so far, so callers read into a local variable and hand
  // the result on after all checks.
  Value = 0;
  for (std::size_t I = At; I < At + Count; ++I) {
    if (I >= Text.size() || !IsDigit(Text[I])) return I;
    Value = Value * 10 + (Text[I] - '0');
  }
  return std::nullopt;
}

// Builds the error for a byte that breaks the form. The last member is true only when there is a
// byte at the offset to show; a text that ends too soon is reported at its end, whatever larger
// offset was passed.
TCnFigureError CharError(std::size_t Offset, std::string_view Text, const char* Form) {
  if (Offset >= Text.size()) return {Text.size(), Form, false};  // cut short: the message is the form
  return {Offset, Form, true};
}

constexpr const char* kNumberForm = "a whole number is digits with an optional '-', like 2012 or -5";
// Also serves as a marker: the as-written reader compares an error's message with this text and
// puts its own, wider description in its place. More specific messages, such as the one for too
// many decimals, pass unchanged.
constexpr const char* kAmountForm = "an amount is digits with an optional '-' and up to four decimals, like 1234.56";
constexpr const char* kDateForm = "a date is written YYYY-MM-DD, like 2012-10-28";
constexpr const char* kTimeForm = "a time is written HH:MM:SS or HH:MM, like 12:30:45";

// --- Figures as written ---------------------------------------------------

/// A UTF-8 text with the full-width forms of ASCII (U+FF01 to U+FF5E) and the
/// minus sign U+2212 folded to ASCII, and ￥ (U+FFE5) to ¥. Every other
/// character is kept as it is, a byte that does not decode too.
class TFolded {
 public:
  // Pure ASCII needs no folding: FText then views the caller's bytes and FFrom stays empty, which
  // Source takes to mean that offsets are the same in both texts. The given text must outlive this
  // object in that case.
  explicit TFolded(std::string_view Text) : FGiven(Text.size()) {
    if (std::all_of(Text.begin(), Text.end(), [](char C) { return static_cast<unsigned char>(C) < 0x80; })) {
      FText = Text;
      return;
    }
    FOwn.reserve(Text.size());
    FFrom.reserve(Text.size() + 1);
    for (std::size_t I = 0; I < Text.size();) {
      const std::size_t N = CharLength(Text, I);
      // Stays 0 unless the character has three bytes. That is enough, because all the characters
      // folded below take three bytes in UTF-8.
      char32_t C = 0;
      if (N == 3) {
        C = (static_cast<char32_t>(Text[I] & 0x0F) << 12) | (static_cast<char32_t>(Text[I + 1] & 0x3F) << 6) |
            static_cast<char32_t>(Text[I + 2] & 0x3F);
      }
      // The full-width block runs parallel to ASCII at a distance of 0xFEE0: １ is U+FF11, less
      // 0xFEE0 is 0x31, the digit 1.
      if (C >= 0xFF01 && C <= 0xFF5E) {
        Put(static_cast<char>(C - 0xFEE0), I);
      } else if (C == 0x2212) {
        Put('-', I);
      } else if (C == 0xFFE5) {
        // Three bytes become two, so offsets after this point differ between the texts; both new
        // bytes point at the start of the ￥.
        Put('\xC2', I), Put('\xA5', I);
      } else {
        // Each byte of a kept character maps to the character's first byte, so an error never
        // points into the middle of it.
        for (std::size_t K = 0; K < N; ++K) Put(Text[I + K], I);
      }
      I += N;
    }
    // One entry more than there are bytes, so that an error at the end of the folded text maps to
    // the end of the given one.
    FFrom.push_back(Text.size());
    FText = FOwn;
  }
  std::string_view Text() const { return FText; }
  /// The byte of the given text that byte I of the folded one comes from (I may be the end).
  std::size_t Source(std::size_t I) const {
    if (FFrom.empty()) return std::min(I, FGiven);
    return FFrom[std::min(I, FFrom.size() - 1)];
  }

 private:
  /// Bytes of the UTF-8 character at I; 1 for a byte that does not begin a whole one.
  static std::size_t CharLength(std::string_view Text, std::size_t I) {
    const auto B = static_cast<unsigned char>(Text[I]);
    const std::size_t N = B >= 0xF0 && B < 0xF5 ? 4 : B >= 0xE0 ? 3 : B >= 0xC2 && B < 0xE0 ? 2 : 1;
    // A character cut off by the end of the text counts as a single byte; this keeps the
    // constructor's reads of the second and third byte inside the text.
    if (N == 1 || I + N > Text.size()) return 1;
    for (std::size_t K = 1; K < N; ++K)
      if ((static_cast<unsigned char>(Text[I + K]) & 0xC0) != 0x80) return 1;
    return N;
  }
  // The one place where FOwn and FFrom grow, which keeps one origin for each byte.
  void Put(char C, std::size_t From) {
    FOwn += C;
    FFrom.push_back(From);
  }

  // Views either the caller's text or FOwn, so an object must stay where it was built for as long
  // as Text() is in use.
  std::string_view FText;
  std::string FOwn;
  // Origin of each byte of FOwn, plus one entry for the end; empty when nothing had to be folded.
  std::vector<std::size_t> FFrom;
  std::size_t FGiven;
};

/// The strict form of a figure built from a folded text; From[i]: the folded
/// byte that byte i comes from, End: the folded byte after the figure.
struct TStrict {
  // Text and From grow together through Put and must keep the same length, or Folded would answer
  // for the wrong byte.
  std::string Text;
  std::vector<std::size_t> From;
  // Set once the whole figure has been consumed and before Back is called, since Back uses it for
  // errors at the end of the strict text.
  std::size_t End = 0;
  void Put(char C, std::size_t At) {
    Text += C;
    From.push_back(At);
  }
  std::size_t Folded(std::size_t Offset) const { return Offset < From.size() ? From[Offset] : End; }
};

/// The length of a blank at Text[At] (space, tab, U+00A0, U+3000), or 0.
std::size_t BlankAt(std::string_view Text, std::size_t At) {
  // The min keeps substr from throwing when At lies beyond the end; the rest is then empty and no
  // blank is found.
  const std::string_view Rest = Text.substr(std::min(At, Text.size()));
  if (Rest.empty()) return 0;
  if (Rest[0] == ' ' || Rest[0] == '\t') return 1;
  if (Rest.starts_with("\xC2\xA0")) return 2;
  if (Rest.starts_with("\xE3\x80\x80")) return 3;
  return 0;
}

// Returns 0 when At is the end of the text, so callers may ask about the byte after a comma
// without checking first.
std::size_t DigitsAt(std::string_view Text, std::size_t At) {
  std::size_t End = At;
  while (End < Text.size() && IsDigit(Text[End])) ++End;
  return End - At;
}

/// Only digits and the marks '-' (and '.' with Point): the strict form may read it as it is.
bool Plain(std::string_view Text, bool Point) {
  // When the strict reader has refused such a text, the wider forms have nothing to add, and its
  // offsets already are offsets in the given text. An empty text counts as plain, so its error
  // stands as well.
  return std::all_of(Text.begin(), Text.end(),
                     [Point](char C) { return IsDigit(C) || C == '-' || (Point && C == '.'); });
}

/// The strict reader's error at a byte of its text, as an error in the given text.
TCnFigureError Back(const TFolded& F, const TStrict& S, TCnFigureError Error) {
  // Two steps, innermost first: strict byte to folded byte, then folded byte to given byte.
  Error.Offset = F.Source(S.Folded(Error.Offset));
  return Error;
}

TCnFigureError FoldedError(const TFolded& F, std::size_t At, const char* Message) {
  const std::size_t Given = F.Source(At);
  return {Given, Message, At < F.Text().size()};
}

constexpr const char* kGrouping = "digits are grouped by threes, like 1,234,567.89";
constexpr const char* kZeroGroup = "a grouped figure never begins with 0: a decimal is written with a point (0.50)";

/// A fault at a byte of the folded text: where, and why.
struct TGroupingFault {
  std::size_t At;
  const char* Message;
};

/// Digits at Text[I...] into S, grouped by threes with ',' or not at all; I is
/// moved past them. A first group of 0 (0,500, 00,123) is refused at its comma:
/// no grouped figure begins with 0, and a user who writes one means a decimal
/// comma (0,500 is half a yuan, never five hundred).
std::optional<TGroupingFault> GroupedDigits(std::string_view Text, std::size_t& I, TStrict& S) {
  // For 1,234,567 the strict text becomes 1234567 with origins 0, 2, 3, 4, 6, 7, 8. Without a
  // comma the digits are taken whatever their number.
  const std::size_t Lead = DigitsAt(Text, I);
  for (std::size_t K = 0; K < Lead; ++K) S.Put(Text[I + K], I + K);
  I += Lead;
  if (I >= Text.size() || Text[I] != ',') return std::nullopt;
  // 1234,567 stops here, since its first group has four digits; so does a comma with no digit
  // before it.
  if (Lead == 0 || Lead > 3) return TGroupingFault{I, kGrouping};
  if (Text.substr(I - Lead, Lead).find_first_not_of('0') == std::string_view::npos)
    return TGroupingFault{I, kZeroGroup};
  while (I < Text.size() && Text[I] == ',') {
    // Exactly three digits must follow: both 1,23 and 1,2345 are refused, at the comma that opens
    // the wrong group.
    if (DigitsAt(Text, I + 1) != 3) return TGroupingFault{I, kGrouping};
    for (std::size_t K = 1; K <= 3; ++K) S.Put(Text[I + K], I + K);
    // Past the comma and its three digits.
    I += 4;
  }
  return std::nullopt;
}

/// The length of a currency mark before an amount at Text[At], or 0.
std::size_t CurrencyMarkAt(std::string_view Text, std::size_t At) {
  const std::string_view Rest = Text.substr(std::min(At, Text.size()));
  if (Rest.starts_with("\xC2\xA5")) return 2;  // ¥, and ￥ as folded
  // Three characters of three UTF-8 bytes each.
  if (Rest.starts_with("人民币")) return 9;
  if (Rest.size() >= 3) {
    // RMB and CNY count in either case, so a copy of the three bytes is raised to capitals and
    // compared.
    std::string Upper(Rest.substr(0, 3));
    for (char& C : Upper)
      if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
    if (Upper == "RMB" || Upper == "CNY") return 3;
  }
  return 0;
}

constexpr const char* kAmountAsWritten =
    "an amount is digits with an optional '-' and up to four decimals, like 1234.56, 1,234.56 or ￥1234.56";
constexpr const char* kDateAsWritten =
    "a date is written year, month, day: 2012-10-28, 2012/10/28, 2012.10.28, 20121028 or 2012年10月28日";
constexpr const char* kTimeAsWritten = "a time is written 12:30:45, 12:30, 9:05 or 9时5分7秒";

// A caution, not a refusal: the value has been read in full. Scaled() counts ten-thousandths, so
// the remainder by 100 is what lies below a fen: 12.3456 leaves 56. The offset is the third
// decimal, here 2 + 3 = 5. A remainder other than 0 implies a point with at least three decimals,
// so Point is a real position.
std::optional<TCnFigureError> FractionOfAFen(Currency Value, std::size_t Point) {
  if (Value.Scaled() % 100 == 0) return std::nullopt;
  return TCnFigureError{Point + 3, "a fraction of a fen, rounded to the fen", false};
}

/// ReadAmountAsWritten for all but the strict form.
std::optional<TCnFigureError> ReadAmountWithMarks(std::string_view Text, Currency& Value,
                                                  std::optional<TCnFigureError>& Rounding);

}  // namespace

std::optional<TCnFigureError> TCnFigures::ReadAmountAsWritten(std::string_view Text, Currency& Value,
                                                              std::optional<TCnFigureError>& Rounding) {
  // The usual case first: the strict form, as fast as it is.
  Rounding.reset();
  // Clearing Rounding first keeps a caution from an earlier call from surviving. A strict text
  // then needs no folding and no second buffer; just a refused text with some other character in
  // it goes on to the reader with marks.
  auto Error = ReadAmount(Text, Value);
  if (!Error) {
    if (Value.Scaled() % 100 != 0) Rounding = FractionOfAFen(Value, Text.find('.'));
    return std::nullopt;
  }
  if (!Plain(Text, true)) return ReadAmountWithMarks(Text, Value, Rounding);
  // Compared by content, not by pointer, through string_view.
  if (Error->Message == std::string_view(kAmountForm)) Error->Message = kAmountAsWritten;
  return Error;
}

namespace {

std::optional<TCnFigureError> ReadAmountWithMarks(std::string_view Text, Currency& Value,
                                                  std::optional<TCnFigureError>& Rounding) {
  const TFolded F(Text);
  const std::string_view T = F.Text();
  TStrict S;
  std::size_t I = 0;
  bool Negative = false;
  // Takes one minus at most, before or after the currency mark: -￥5 and ￥-5 both give -5, while
  // -￥-5 is refused at its second minus.
  const auto Sign = [&] {
    if (!Negative && I < T.size() && T[I] == '-') S.Put('-', I++), Negative = true;
  };
  Sign();
  {
    // The mark and the blanks after it are skipped without entering the strict text. Blanks are
    // accepted here only behind a mark.
    if (const std::size_t Mark = CurrencyMarkAt(T, I)) {
      I += Mark;
      while (const std::size_t Blank = BlankAt(T, I)) I += Blank;
      Sign();
    }
    // Asked before the groups are read, so that .5 or a mark with no figure gets the general
    // description of an amount.
    if (I >= T.size() || !IsDigit(T[I])) return FoldedError(F, I, kAmountAsWritten);
    if (auto Bad = GroupedDigits(T, I, S)) return FoldedError(F, Bad->At, Bad->Message);
    if (I < T.size() && T[I] == '.') {
      S.Put('.', I++);
      // Takes any number of decimals, none included; ReadAmount below refuses a missing one or a
      // fifth with its own message.
      const std::size_t Places = DigitsAt(T, I);
      for (std::size_t K = 0; K < Places; ++K) S.Put(T[I + K], I + K);
      I += Places;
    }
    // Looks ahead without moving I: blanks count only when 元 follows. "12 元" is read whole, while
    // "12 " is refused at its blank.
    std::size_t After = I;
    while (const std::size_t Blank = BlankAt(T, After)) After += Blank;
    if (T.substr(After).starts_with("元")) I = After + 3;
    // A comma can still stand here after the decimals, as in 1.5,000; it gets the message about
    // grouping.
    if (I < T.size()) return FoldedError(F, I, T[I] == ',' ? kGrouping : kAmountAsWritten);
  }
  S.End = I;
  if (auto Error = TCnFigures::ReadAmount(S.Text, Value)) {
    if (Error->Message == std::string_view(kAmountForm)) Error->Message = kAmountAsWritten;
    return Back(F, S, *Error);
  }
  // The point is looked up in the strict text, where grouping commas are gone, and Back then finds
  // the third decimal in what was typed.
  if (auto Caution = FractionOfAFen(Value, S.Text.find('.'))) Rounding = Back(F, S, *Caution);
  return std::nullopt;
}

}  // namespace

std::optional<TCnFigureError> TCnFigures::ReadNumberAsWritten(std::string_view Text, std::int64_t& Value) {
  // A strict success, or a refusal of nothing but digits and minus signs, is final. Other texts
  // are folded and may have grouping commas.
  if (auto Error = ReadNumber(Text, Value); !Error || Plain(Text, false)) return Error;
  const TFolded F(Text);
  const std::string_view T = F.Text();
  TStrict S;
  std::size_t I = 0;
  {
    if (I < T.size() && T[I] == '-') S.Put('-', I++);
    if (auto Bad = GroupedDigits(T, I, S)) return FoldedError(F, Bad->At, Bad->Message);
    if (I < T.size()) return FoldedError(F, I, kNumberForm);
  }
  S.End = I;
  // Range is judged here. A lone full-width minus also gets this far, as "-", and is refused at
  // the end of the given text.
  if (auto Error = ReadNumber(S.Text, Value)) return Back(F, S, *Error);
  return std::nullopt;
}

std::optional<TCnFigureError> TCnFigures::ReadDateAsWritten(std::string_view Text, TCnDate& Value) {
  if (Text.empty()) return TCnFigureError{0, "empty value", false};
  const TFolded F(Text);
  const std::string_view T = F.Text();
  TStrict S;
  // Pads a part to Width with zeros that take the origin of its first digit, so an error about the
  // month or day points at what was typed: 2012/1/5 becomes 2012-01-05.
  const auto PutPart = [&](std::size_t At, std::size_t Length, std::size_t Width) {
    for (std::size_t K = Length; K < Width; ++K) S.Put('0', At);
    for (std::size_t K = 0; K < Length; ++K) S.Put(T[At + K], At + K);
  };
  const std::size_t Year = DigitsAt(T, 0);
  // Eight digits are a date only when they are the whole text. The inserted hyphens take the
  // origin of the digit after them.
  if (Year == 8 && T.size() == 8) {
    PutPart(0, 4, 4), S.Put('-', 4), PutPart(4, 2, 2), S.Put('-', 6), PutPart(6, 2, 2);
    S.End = 8;
  } else if (Year == 4) {
    std::string_view Marks[3] = {"-", "-", ""};
    if (T.size() > 4 && (T[4] == '-' || T[4] == '/' || T[4] == '.')) {
      // The second separator must equal the first: 2012-10/28 is refused at the slash. Marks views
      // the folded text held by F.
      Marks[0] = Marks[1] = T.substr(4, 1);
    } else if (T.substr(4).starts_with("年")) {
      Marks[0] = "年", Marks[1] = "月", Marks[2] = "日";
    } else {
      return FoldedError(F, 4, kDateAsWritten);
    }
    std::size_t I = 4;
    PutPart(0, 4, 4);
    for (int Part = 0; Part < 2; ++Part) {
      if (!T.substr(I).starts_with(Marks[Part])) return FoldedError(F, I, kDateAsWritten);
      S.Put('-', I);
      I += Marks[Part].size();
      const std::size_t Length = DigitsAt(T, I);
      // Points at the missing digit when there is none, and at the third digit when there are too
      // many.
      if (Length == 0 || Length > 2) return FoldedError(F, I + std::min<std::size_t>(Length, 2), kDateAsWritten);
      PutPart(I, Length, 2);
      I += Length;
    }
    // With punctuation the closing mark is empty and this test passes; with 年 and 月 the 日 is
    // required.
    if (!T.substr(I).starts_with(Marks[2])) return FoldedError(F, I, kDateAsWritten);
    I += Marks[2].size();
    if (I < T.size()) return FoldedError(F, I, kDateAsWritten);
    S.End = I;
  } else {
    // 28/10/2012 and 10/28/2012 say nothing of which is the month.
    if ((Year == 1 || Year == 2) && Year < T.size() && (T[Year] == '/' || T[Year] == '-' || T[Year] == '.') &&
        T.size() >= 4 && DigitsAt(T, T.size() - 4) == 4)
      return TCnFigureError{0, "the year comes first: a date is written 2012-10-28, 2012/10/28 or 2012年10月28日",
                            false};
    return FoldedError(F, Year, kDateAsWritten);
  }
  // The strict text is well formed by now, so ReadDate is left to judge the calendar. In
  // 2012年13月5日 its error at strict byte 5 comes back as byte 7, the 1 of 13.
  if (auto Error = ReadDate(S.Text, Value)) {
    if (Error->Message == std::string_view(kDateForm)) Error->Message = kDateAsWritten;
    return Back(F, S, *Error);
  }
  return std::nullopt;
}

std::optional<TCnFigureError> TCnFigures::ReadTimeAsWritten(std::string_view Text, TCnTimeOfDay& Value) {
  if (Text.empty()) return TCnFigureError{0, "empty value", false};
  const TFolded F(Text);
  const std::string_view T = F.Text();
  TStrict S;
  // Adds a leading zero to a single digit, with that digit's origin: 9:05 becomes 09:05.
  const auto PutPart = [&](std::size_t At, std::size_t Length) {
    if (Length < 2) S.Put('0', At);
    for (std::size_t K = 0; K < Length; ++K) S.Put(T[At + K], At + K);
  };
  std::size_t I = DigitsAt(T, 0);
  if (I == 0 || I > 2) return FoldedError(F, std::min<std::size_t>(I, 2), kTimeAsWritten);
  PutPart(0, I);
  if (I < T.size() && T[I] == ':') {
    // 9:05 and 9:05:07: minutes and seconds take two digits.
    for (int Part = 0; Part < 2 && I < T.size(); ++Part) {
      if (T[I] != ':') return FoldedError(F, I, kTimeAsWritten);
      S.Put(':', I++);
      // Exactly two digits, unlike the hour: 9:5 is refused just after the 5.
      if (DigitsAt(T, I) != 2) return FoldedError(F, I + std::min<std::size_t>(DigitsAt(T, I), 2), kTimeAsWritten);
      PutPart(I, 2);
      I += 2;
    }
    if (I < T.size()) return FoldedError(F, I, kTimeAsWritten);
  } else if (T.substr(I).starts_with("时") || T.substr(I).starts_with("点")) {
    static constexpr std::string_view kMarks[2] = {"分", "秒"};
    // 时 and 点 take three bytes each, as do 分 and 秒 below.
    I += 3;
    for (int Part = 0; Part < 2 && I < T.size(); ++Part) {
      // The colon is written before the digits are checked, with the origin of the byte after the
      // last mark. 9时5分7秒 becomes 09:05:07.
      S.Put(':', I);
      const std::size_t Length = DigitsAt(T, I);
      if (Length == 0 || Length > 2) return FoldedError(F, I + std::min<std::size_t>(Length, 2), kTimeAsWritten);
      PutPart(I, Length);
      I += Length;
      if (!T.substr(I).starts_with(kMarks[Part])) return FoldedError(F, I, kTimeAsWritten);
      I += 3;
    }
    // Fewer than five bytes means an hour without minutes, such as 9时, which is refused at its
    // end; 9时5分 passes.
    if (S.Text.size() < 5 || I < T.size()) return FoldedError(F, I, kTimeAsWritten);
  } else {
    return FoldedError(F, I, kTimeAsWritten);
  }
  S.End = I;
  // The hour, minute and second limits are checked here: 9:75 fails at strict byte 3, which maps
  // back to byte 2, the 7.
  if (auto Error = ReadTime(S.Text, Value)) {
    if (Error->Message == std::string_view(kTimeForm)) Error->Message = kTimeAsWritten;
    return Back(F, S, *Error);
  }
  return std::nullopt;
}

// Checks characters, not shape: 1.2.3 passes, as a digit string is spelled byte by byte. Digits is
// left alone on failure.
std::optional<TCnFigureError> TCnFigures::ReadDigitsAsWritten(std::string_view Text, std::string& Digits) {
  if (Text.empty()) return TCnFigureError{0, "empty value", false};
  const TFolded F(Text);
  const std::string_view T = F.Text();
  for (std::size_t I = 0; I < T.size(); ++I)
    if (!IsDigit(T[I]) && T[I] != '.') return FoldedError(F, I, "digits are 0 to 9 and '.'");
  // A copy is needed, because T views F or the caller's text.
  Digits.assign(T);
  return std::nullopt;
}

bool TCnFigures::IsDecimalAsWritten(std::string_view Text) {
  // Tests for both points because the text has not been folded yet at this stage.
  return Text.find('.') != std::string_view::npos || Text.find("．") != std::string_view::npos;
}

std::optional<TCnFigureError> TCnFigures::ReadDecimalAsWritten(std::string_view Text, std::string& Decimal) {
  // The sign is taken off first, since ReadDigitsAsWritten refuses a minus; its error offset is
  // then moved on by the one byte removed.
  const bool Negative = Text.starts_with('-');
  std::string Plain;
  if (auto Bad = ReadDigitsAsWritten(Text.substr(Negative ? 1 : 0), Plain)) {
    Bad->Offset += Negative ? 1 : 0;
    return Bad;
  }
  Decimal = (Negative ? "-" : "") + Plain;
  return std::nullopt;
}

std::optional<TCnFigureError> TCnFigures::ReadNumber(std::string_view Text, std::int64_t& Value) {
  if (Text.empty()) return TCnFigureError{0, "empty value", false};
  const bool Negative = Text[0] == '-';
  std::size_t I = Negative ? 1 : 0;
  if (I == Text.size()) return CharError(I, Text, kNumberForm);
  std::uint64_t Magnitude = 0;
  constexpr std::uint64_t kLimit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  bool TooBig = false;
  for (; I < Text.size(); ++I) {
    if (!IsDigit(Text[I])) return CharError(I, Text, kNumberForm);
    const auto Digit = static_cast<std::uint64_t>(Text[I] - '0');
    // Rearranged so that nothing overflows: passing means Magnitude * 10 + Digit is at most 2^63.
    // With 922337203685477580 so far, an 8 still fits and a 9 does not. Since the loop goes on, a
    // stray character after too many digits is reported before the range.
    if (Magnitude > (kLimit + 1 - Digit) / 10) TooBig = true;  // keeps checking the characters
    if (!TooBig) Magnitude = Magnitude * 10 + Digit;
  }
  // 2^63 itself is let through the loop for the sake of the lowest negative value; without a minus
  // it is one too many.
  if (TooBig || Magnitude > kLimit + (Negative ? 1 : 0))
    return TCnFigureError{0, "out of range: a whole number lies between -9223372036854775808 and 9223372036854775807",
                          false};
  // Negated while unsigned: 2^63 has no positive int64_t, so negating after the cast would
  // overflow.
  Value = Negative ? static_cast<std::int64_t>(0 - Magnitude) : static_cast<std::int64_t>(Magnitude);
  return std::nullopt;
}

std::optional<TCnFigureError> TCnFigures::ReadAmount(std::string_view Text, Currency& Value) {
  // The figures every reader of amounts takes, in the tool's words.
  const auto Error = TextToCurrency(Text, Value);
  if (!Error) return std::nullopt;
  // Keeps the fault's own offset except for a range error, where the whole figure is at fault and
  // the offset is 0. NotAFigure leaves the switch and gets the general description.
  switch (Error->Fault) {
    case TCurrencyTextFault::Empty:
      return TCnFigureError{0, "empty value", false};
    case TCurrencyTextFault::NoDecimal:
      return TCnFigureError{Error->Offset, "no digit after the decimal point", false};
    case TCurrencyTextFault::TooManyDecimals:
      return TCnFigureError{Error->Offset, "more than four decimal places", false};
    case TCurrencyTextFault::OutOfRange:
      return TCnFigureError{0, "out of range: an amount lies between -922337203685477.5808 and 922337203685477.5807",
                            false};
    case TCurrencyTextFault::NotAFigure:
      break;
  }
  return CharError(Error->Offset, Text, kAmountForm);
}

std::optional<TCnFigureError> TCnFigures::ReadDate(std::string_view Text, TCnDate& Value) {
  if (Text.empty()) return TCnFigureError{0, "empty value", false};
  int Year = 0, Month = 0, Day = 0;
  if (auto Bad = FixedDigits(Text, 0, 4, Year)) return CharError(*Bad, Text, kDateForm);
  // The size is tested before the byte is read, here and at the second hyphen, so a short text is
  // reported at its end.
  if (Text.size() <= 4 || Text[4] != '-') return CharError(4, Text, kDateForm);
  if (auto Bad = FixedDigits(Text, 5, 2, Month)) return CharError(*Bad, Text, kDateForm);
  if (Text.size() <= 7 || Text[7] != '-') return CharError(7, Text, kDateForm);
  if (auto Bad = FixedDigits(Text, 8, 2, Day)) return CharError(*Bad, Text, kDateForm);
  if (Text.size() > 10) return CharError(10, Text, kDateForm);
  // All zeros is the one date accepted outside the calendar; DateToDateTime turns its year 0 into
  // the day before 0001-01-01. Must come before the test for year 0.
  if (Year == 0 && Month == 0 && Day == 0) {
    Value = {};
    return std::nullopt;
  }
  if (Year == 0) return TCnFigureError{0, "there is no year 0 (0000-00-00 stands for 零年零月零日)", false};
  if (Month < 1 || Month > 12) return TCnFigureError{5, "there is no such month", false};
  // The month is known to be 1 to 12 by now, which DaysInMonth relies on for its argument.
  if (Day < 1 || Day > cnrules::DaysInMonth(Year, Month))
    return TCnFigureError{8, "there is no such day in that month", false};
  Value = {Year, Month, Day};
  return std::nullopt;
}

std::optional<TCnFigureError> TCnFigures::ReadTime(std::string_view Text, TCnTimeOfDay& Value) {
  if (Text.empty()) return TCnFigureError{0, "empty value", false};
  int Hour = 0, Minute = 0, Second = 0;
  if (auto Bad = FixedDigits(Text, 0, 2, Hour)) return CharError(*Bad, Text, kTimeForm);
  if (Text.size() <= 2 || Text[2] != ':') return CharError(2, Text, kTimeForm);
  if (auto Bad = FixedDigits(Text, 3, 2, Minute)) return CharError(*Bad, Text, kTimeForm);
  // Anything beyond HH:MM must be a colon and two digits, so 12:30x is refused at the x.
  const bool WithSeconds = Text.size() > 5;
  if (WithSeconds) {
    if (Text[5] != ':') return CharError(5, Text, kTimeForm);
    if (auto Bad = FixedDigits(Text, 6, 2, Second)) return CharError(*Bad, Text, kTimeForm);
    if (Text.size() > 8) return CharError(8, Text, kTimeForm);
  }
  if (Hour > 23) return TCnFigureError{0, "an hour runs from 00 to 23", false};
  if (Minute > 59) return TCnFigureError{3, "a minute runs from 00 to 59", false};
  if (Second > 59) return TCnFigureError{6, "a second runs from 00 to 59", false};
  // WithSeconds records whether seconds were written, so TimeText can tell 12:30 from 12:30:00.
  Value = {Hour, Minute, Second, WithSeconds};
  return std::nullopt;
}

std::string TCnFigures::AmountText(Currency Value) {
  const std::int64_t Scaled = Value.Scaled();
  // Negated as unsigned, so that the lowest Currency value has a magnitude too.
  const std::uint64_t Magnitude =
      Scaled < 0 ? 0 - static_cast<std::uint64_t>(Scaled) : static_cast<std::uint64_t>(Scaled);
  std::string Out = Scaled < 0 ? "-" : "";
  Out += std::to_string(Magnitude / 10000);
  const auto Fraction = static_cast<unsigned>(Magnitude % 10000);
  char Places[6] = {'.',
                    static_cast<char>('0' + Fraction / 1000),
                    static_cast<char>('0' + Fraction / 100 % 10),
                    static_cast<char>('0' + Fraction / 10 % 10),
                    static_cast<char>('0' + Fraction % 10),
                    '\0'};
  // The point and two decimals when nothing lies below the fen, otherwise the point and all four:
  // 1234.5 gives 1234.50, 12.345 gives 12.3450.
  Out.append(Places, Fraction % 100 == 0 ? 3 : 5);
  return Out;
}

std::string TCnFigures::DateText(const TCnDate& Value) {
  char Out[16];
  // Fills from the last digit backwards, which brings leading zeros: month 5 becomes 05. Digits
  // beyond Width are dropped.
  auto Put = [&Out](std::size_t At, int Number, int Width) {
    for (int I = Width - 1; I >= 0; --I, Number /= 10)
      Out[At + static_cast<std::size_t>(I)] = static_cast<char>('0' + Number % 10);
  };
  Put(0, Value.Year, 4);
  Out[4] = '-';
  Put(5, Value.Month, 2);
  Out[7] = '-';
  Put(8, Value.Day, 2);
  // The length is given because Out has no terminating NUL.
  return std::string(Out, 10);
}

std::string TCnFigures::TimeText(const TCnTimeOfDay& Value) {
  const int Parts[3] = {Value.Hour, Value.Minute, Value.Second};
  std::string Out;
  for (int I = 0; I < (Value.WithSeconds ? 3 : 2); ++I) {
    if (I > 0) Out += ':';
    // Two digits per part, which holds for values from 0 to 99.
    Out += static_cast<char>('0' + Parts[I] / 10);
    Out += static_cast<char>('0' + Parts[I] % 10);
  }
  return Out;
}

TDateTime TCnFigures::DateToDateTime(const TCnDate& Value) {
  // TDateTime counts days from 1899-12-30, while DaysFromCivil counts from 1970-01-01; subtracting
  // this moves the origin.
  const std::int64_t Day0 = DaysFromCivil(1899, 12, 30);
  // Year 0 stands for 0000-00-00 and becomes -693594, one day before 0001-01-01, which the date
  // speller writes as 零年零月零日.
  if (Value.Year == 0) return static_cast<TDateTime>(DaysFromCivil(1, 1, 1) - Day0 - 1);
  return static_cast<TDateTime>(
      DaysFromCivil(Value.Year, static_cast<unsigned>(Value.Month), static_cast<unsigned>(Value.Day)) - Day0);
}

TDateTime TCnFigures::TimeToDateTime(const TCnTimeOfDay& Value) {
  // A fraction of a day from 0 to just below 1: 12:30:45 is 45045 / 86400. The divisor is a
  // double, so this is not integer division.
  return (Value.Hour * 3600 + Value.Minute * 60 + Value.Second) / 86400.0;
}

// Returns nullptr for a character without a name here; CodePointName then writes the number alone.
const char* TCnFigures::CharName(char32_t C) {
  return C == 0        ? "NUL"
         : C == 0x09   ? "tab"
         : C == 0x0A   ? "line feed"
         : C == 0x0D   ? "carriage return"
         : C == 0x1A   ? "Ctrl-Z"
         : C == 0x1B   ? "escape"
         : C == 0xA0   ? "no-break space"
         : C == 0x3000 ? "ideographic space"
         : C == 0xFEFF ? "byte-order mark"
         : C == 0x200B ? "zero-width space"
                       : nullptr;
}

std::string TCnFigures::CodePointName(char32_t C) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string Out = "U+";
  // Four hex digits up to U+FFFF and six above: U+3000 (ideographic space), but U+0E0001.
  for (int Shift = C > 0xFFFF ? 20 : 12; Shift >= 0; Shift -= 4) Out += kHex[(C >> Shift) & 15];
  if (const char* Name = CharName(C)) Out = Out + " (" + Name + ")";
  return Out;
}

namespace {

/// Characters that a terminal does not show as themselves: controls, blanks
/// other than the space, format marks, the byte-order mark, and the
/// private-use area (what GBK's byte FF and its user-defined areas decode to).
bool Invisible(char32_t C) {
  // Tab and line feed are below 0x20 and so count as invisible. A plain space does not.
  return C < 0x20 || (C >= 0xE000 && C <= 0xF8FF) || (C >= 0x7F && C <= 0xA0) || C == 0xAD || C == 0x34F ||
         C == 0x61C || C == 0x1680 || C == 0x180E || (C >= 0x2000 && C <= 0x200F) || (C >= 0x2028 && C <= 0x202F) ||
         (C >= 0x205F && C <= 0x206F) || C == 0x3000 || C == 0x3164 || (C >= 0xFE00 && C <= 0xFE0F) || C == 0xFEFF ||
         (C >= 0xFFF9 && C <= 0xFFFB) || (C >= 0xE0000 && C <= 0xE0FFF);
}

}  // namespace

std::string TCnFigures::Visible(std::string_view Text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string Out;
  Out.reserve(Text.size());
  for (std::size_t I = 0; I < Text.size();) {
    char32_t C = 0;
    const std::size_t N = DecodeUtf8Char(reinterpret_cast<const unsigned char*>(Text.data()) + I, Text.size() - I, C);
    if (N == 0) {
      // One byte is reported and skipped at a time, so decoding picks up again at the next whole
      // character.
      const auto B = static_cast<unsigned char>(Text[I]);
      Out += "byte 0x";
      Out += kHex[B >> 4];
      Out += kHex[B & 15];
      ++I;
    } else if (Invisible(C)) {
      // A quoted character loses its quotes when it is replaced by its name: a tab between single
      // quotes becomes U+0009 (tab). The opening quote is already in Out and is removed there; the
      // closing one is skipped in the input.
      const bool Quoted = !Out.empty() && Out.back() == '\'' && I + N < Text.size() && Text[I + N] == '\'';
      if (Quoted) Out.pop_back();
      Out += CodePointName(C);
      I += N + (Quoted ? 1 : 0);
    } else {
      Out.append(Text.substr(I, N));
      I += N;
    }
  }
  return Out;
}

// Returns a view into Text, so the caller's text must outlive it. Lead receives the number of
// bytes removed in front, which is what an offset in the result needs added to become one in Text.
std::string_view TCnFigures::Trim(std::string_view Text, std::size_t& Lead) {
  const auto BlankAfter = [Text](std::size_t At) -> std::size_t {
    const std::string_view Rest = Text.substr(At);
    if (Rest.empty()) return 0;
    if (Rest[0] == ' ' || Rest[0] == '\t') return 1;
    return Rest.starts_with("\xC2\xA0") ? 2 : Rest.starts_with("\xE3\x80\x80") ? 3 : 0;
  };
  const auto BlankBefore = [Text](std::size_t End) -> std::size_t {
    const std::string_view Head = Text.substr(0, End);
    if (Head.empty()) return 0;
    if (Head.back() == ' ' || Head.back() == '\t') return 1;
    return Head.ends_with("\xC2\xA0") ? 2 : Head.ends_with("\xE3\x80\x80") ? 3 : 0;
  };
  Lead = 0;
  while (const std::size_t N = BlankAfter(Lead)) Lead += N;
  std::size_t End = Text.size();
  // For a text of blanks alone Lead has already reached the end, the loop does not run, and the
  // result is empty.
  while (End > Lead) {
    const std::size_t N = BlankBefore(End);
    if (N == 0 || End - N < Lead) break;
    End -= N;
  }
  return Text.substr(Lead, End - Lead);
}
