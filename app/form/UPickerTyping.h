#pragma once
// TPickerTyping: how a picker takes the keys typed into it, as the Windows
// picker does, written once for every front end. A picker shows its value in
// parts (year, month and day; hour, minute and second), one of them selected:
// - digits build the selected part's number; the picker stays on that part
//   (a year takes four digits, every other part two, an hour that begins
//   with 3 to 9 one), and once the part has its digits the next ones begin
//   it anew; Backspace takes back the last digit typed into the part, as in
//   a text field, and with none typed there does nothing;
// - Right, a separator (/ - . : space, or one of the format's own 年 月 日
//   时 分 秒) or a click moves to another part; Right on the last part and
//   Left on the first stay there;
// - a Chinese input method in full-width mode types ０-９, ／ － ． ： and the
//   ideographic space (and 。 、 with Chinese punctuation): these are the same
//   digits and separators, so ２０１２／１／５ gives what 2012/1/5 gives;
// - the part shows at once what has been typed, digit by digit: a year of
//   one or two digits is read through the two-digit-year window (12 is 2012
//   where the window ends in 2049), one of three or four as it stands; a
//   month outside 1..12, an hour past 23 or a minute or second past 59
//   leaves the part as it was before the typing began; a day past the
//   month's last day (or 0) takes the nearest day the month has, and a month
//   or year typed takes the day to the new month's last day if it has fewer;
// - Up and Down step the selected part round within itself, but the year
//   stops at the ends of the range;
// - a date typed before PickerFirstDay or after PickerLastDay stops at that
//   end of the range; it never wraps round to the other.
// No toolkit: the front end hands the keys in and shows the value and the
// selected part that come out.

#include <string>
#include <string_view>
#include <vector>

enum class TPickerPart { Year, Month, Day, Hour, Minute, Second };

/// A picker's value as its parts read.
struct TPickerFields {
  int Year = 2000, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
  friend bool operator==(const TPickerFields&, const TPickerFields&) = default;
};

/// The dates every picker holds, in every window and its drop-down calendar:
/// the widest range the Windows picker takes.
inline constexpr TPickerFields PickerFirstDay{1753, 1, 1, 0, 0, 0};
inline constexpr TPickerFields PickerLastDay{9999, 12, 31, 23, 59, 59};

/// The last year of the hundred that a year typed with one or two digits
/// falls in: the system's setting on Windows, 2049 elsewhere (1950..2049).
int TwoDigitYearMax();

/// The number Part holds in Fields.
int PartOf(const TPickerFields& Fields, TPickerPart Part);

/// One run of one character in a display format: a part, written with as
/// many letters as its number shows digits at least ("MM": the month in two),
/// or text that stands as it is written.
struct TPickerFormatRun {
  std::u16string_view Text;  ///< the run, a view into the format
  bool IsPart = false;
  TPickerPart Part = TPickerPart::Year;  ///< when IsPart
};

/// The runs of a display format, in order: "yyyy 年MM" is the year, " ", "年"
/// and the month.
std::vector<TPickerFormatRun> PickerFormatRuns(std::u16string_view DisplayFormat);

class TPickerTyping {
 public:
  /// The parts of a display format ("yyyy 年MM 月dd 日": year, month, day), in
  /// order; a year of one or two digits falls in the hundred years that end
  /// in YearMax.
  explicit TPickerTyping(std::u16string_view DisplayFormat, int YearMax = TwoDigitYearMax());

  int PartCount() const { return static_cast<int>(FParts.size()); }
  /// The part selected now, from 0.
  int Selected() const { return FSelected; }

  /// True for a digit, ASCII ('0'..'9') or full-width ('０'..'９'): the only
  /// test of a digit the front ends make.
  static bool IsDigit(char16_t Key);
  /// A digit typed (as IsDigit takes it); Value is the picker's value,
  /// changed in place. True when Value changed; false for any other key.
  bool Digit(char16_t Key, TPickerFields& Value);
  /// Backspace: the last digit typed into the selected part taken back, the
  /// part then as the digits before it make it (as before the typing, when
  /// none is left). True when Value changed; nothing without a digit typed.
  bool Backspace(TPickerFields& Value);
  /// Up (Delta 1) or Down (-1), Delta steps: the selected part stepped round
  /// within itself (the twelfth month after the first, day 1 after the
  /// month's last, 0 after 23 o'clock), the day then taken to the month's last
  /// if it has fewer; the year stops at the end of the range, as a date typed
  /// past it does. The digits typed so far are forgotten. True when Value
  /// changed.
  bool Step(int Delta, TPickerFields& Value);
  /// Right, or a separator: the next part (the last stays).
  void Next();
  /// Left: the part before (the first stays).
  void Previous();
  /// A click into Part, or the front end's own move to it.
  void Select(int Part);
  /// The value was changed another way (the arrows, the calendar, code): the
  /// digits typed so far are forgotten, the next one begins the part anew.
  void Forget() {
    FDigits.clear();
    FFull = false;
  }

  /// True for a key that moves to the next part: / - . : space, their
  /// full-width forms ／ － ． ： and the ideographic space, 。 and 、, and the
  /// characters of the display format that stand between its parts.
  bool IsSeparator(char16_t Key) const;

 private:
  std::vector<TPickerPart> FParts;
  std::u16string FLiterals;  // the format's own characters between the parts
  int FYearMax;
  int FSelected = 0;
  std::string FDigits;    // the digits typed into the selected part so far
  bool FFull = false;     // the part has its digits: the next one begins it anew
  TPickerFields FBefore;  // the value before they were typed

  /// FBefore with the selected part as FDigits make it.
  TPickerFields Typed() const;
};
