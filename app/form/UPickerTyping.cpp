#include "UPickerTyping.h"

#include <algorithm>
#include <tuple>

namespace {

bool Leap(int Year) { return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0; }

int DaysIn(int Year, int Month) {
  static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return Month == 2 && Leap(Year) ? 29 : Days[Month - 1];
}

/// How many digits the part takes before the next ones begin it anew.
int Width(TPickerPart Part, int FirstDigit) {
  if (Part == TPickerPart::Year) return 4;
  if (Part == TPickerPart::Hour && FirstDigit >= 3) return 1;  // no hour 30 or more
  return 2;
}

/// Value with Part set to Number where the part can hold it; otherwise Value.
TPickerFields WithPart(TPickerFields Value, TPickerPart Part, int Number) {
  switch (Part) {
    case TPickerPart::Year:
      Value.Year = Number;
      break;
    case TPickerPart::Month:
      if (Number < 1 || Number > 12) return Value;
      Value.Month = Number;
      break;
    case TPickerPart::Day:
      Value.Day = std::clamp(Number, 1, DaysIn(Value.Year, Value.Month));  // the nearest day the month has
      return Value;
    case TPickerPart::Hour:
      if (Number > 23) return Value;
      Value.Hour = Number;
      return Value;
    case TPickerPart::Minute:
      if (Number > 59) return Value;
      Value.Minute = Number;
      return Value;
    case TPickerPart::Second:
      if (Number > 59) return Value;
      Value.Second = Number;
      return Value;
  }
  Value.Day = std::min(Value.Day, DaysIn(Value.Year, Value.Month));  // a new month or year
  return Value;
}

/// Value's date where it lies in the pickers' range, else the end it passed;
/// its time of day stays.
TPickerFields InRange(TPickerFields Value) {
  const auto Day = [](const TPickerFields& F) { return std::tuple(F.Year, F.Month, F.Day); };
  const TPickerFields* End = Day(Value) < Day(PickerFirstDay)  ? &PickerFirstDay
                             : Day(Value) > Day(PickerLastDay) ? &PickerLastDay
                                                               : nullptr;
  if (End != nullptr) {
    Value.Year = End->Year;
    Value.Month = End->Month;
    Value.Day = End->Day;
  }
  return Value;
}

}  // namespace

int PartOf(const TPickerFields& Fields, TPickerPart Part) {
  switch (Part) {
    case TPickerPart::Year:
      return Fields.Year;
    case TPickerPart::Month:
      return Fields.Month;
    case TPickerPart::Day:
      return Fields.Day;
    case TPickerPart::Hour:
      return Fields.Hour;
    case TPickerPart::Minute:
      return Fields.Minute;
    case TPickerPart::Second:
      return Fields.Second;
  }
  return 0;
}

std::vector<TPickerFormatRun> PickerFormatRuns(std::u16string_view DisplayFormat) {
  std::vector<TPickerFormatRun> Runs;
  for (std::size_t I = 0; I < DisplayFormat.size();) {
    const char16_t C = DisplayFormat[I];
    std::size_t Length = 1;
    while (I + Length < DisplayFormat.size() && DisplayFormat[I + Length] == C) ++Length;
    TPickerFormatRun Run{DisplayFormat.substr(I, Length)};
    Run.IsPart = true;
    switch (C) {
      case u'y':
        Run.Part = TPickerPart::Year;
        break;
      case u'M':
        Run.Part = TPickerPart::Month;
        break;
      case u'd':
        Run.Part = TPickerPart::Day;
        break;
      case u'H':
      case u'h':
        Run.Part = TPickerPart::Hour;
        break;
      case u'm':
        Run.Part = TPickerPart::Minute;
        break;
      case u's':
        Run.Part = TPickerPart::Second;
        break;
      default:
        Run.IsPart = false;
        break;
    }
    Runs.push_back(Run);
    I += Length;
  }
  return Runs;
}

TPickerTyping::TPickerTyping(std::u16string_view DisplayFormat, int YearMax) : FYearMax(YearMax) {
  for (const TPickerFormatRun& Run : PickerFormatRuns(DisplayFormat)) {
    if (Run.IsPart)
      FParts.push_back(Run.Part);
    else
      FLiterals += Run.Text;
  }
}

bool TPickerTyping::IsSeparator(char16_t Key) const {
  // The space is also in the format's literals, but a format without spaces
  // takes it too. The full-width forms are what a Chinese input method types
  // in full-width mode; 。 and 、 what it types for . and / with Chinese
  // punctuation.
  static constexpr std::u16string_view Separators = u"/-.: \uFF0F\uFF0D\uFF0E\uFF1A\u3000\u3002\u3001";
  return Separators.find(Key) != std::u16string_view::npos || FLiterals.find(Key) != std::u16string::npos;
}

bool TPickerTyping::IsDigit(char16_t Key) {
  return (Key >= u'0' && Key <= u'9') || (Key >= u'\uFF10' && Key <= u'\uFF19');
}

TPickerFields TPickerTyping::Typed() const {
  if (FDigits.empty()) return FBefore;
  const TPickerPart Part = FParts[static_cast<std::size_t>(FSelected)];
  int Number = 0;
  for (const char D : FDigits) Number = Number * 10 + (D - '0');
  if (Part == TPickerPart::Year && FDigits.size() <= 2)  // the year of the window that ends so
    Number = FYearMax - ((FYearMax - Number) % 100 + 100) % 100;
  return InRange(WithPart(FBefore, Part, Number));
}

bool TPickerTyping::Digit(char16_t Key, TPickerFields& Value) {
  if (!IsDigit(Key) || FParts.empty()) return false;
  const int D = Key >= u'\uFF10' ? Key - u'\uFF10' : Key - u'0';
  if (FDigits.empty() || FFull) {  // a new number for the part
    FBefore = Value;
    FDigits.clear();
  }
  FDigits += static_cast<char>('0' + D);
  const TPickerPart Part = FParts[static_cast<std::size_t>(FSelected)];
  FFull = static_cast<int>(FDigits.size()) >= Width(Part, FDigits[0] - '0');  // the next begin it anew, here
  const TPickerFields Now = Typed();
  if (Now == Value) return false;
  Value = Now;
  return true;
}

bool TPickerTyping::Backspace(TPickerFields& Value) {
  if (FDigits.empty()) return false;
  FDigits.pop_back();
  FFull = false;
  const TPickerFields Now = Typed();
  if (Now == Value) return false;
  Value = Now;
  return true;
}

bool TPickerTyping::Step(int Delta, TPickerFields& Value) {
  Forget();
  if (FParts.empty()) return false;
  const TPickerPart Part = FParts[static_cast<std::size_t>(FSelected)];
  const auto Round = [Delta](int Number, int First, int Last) {
    const int Count = Last - First + 1;
    return First + ((Number - First + Delta % Count) % Count + Count) % Count;
  };
  TPickerFields Now = Value;
  switch (Part) {
    case TPickerPart::Year:  // far past the range too: no overflow, the end it passed
      Now = InRange(WithPart(Value, Part, std::clamp(Value.Year + std::clamp(Delta, -10000, 10000), 0, 10000)));
      break;
    case TPickerPart::Month:
      Now = InRange(WithPart(Value, Part, Round(Value.Month, 1, 12)));
      break;
    case TPickerPart::Day:
      Now.Day = Round(Value.Day, 1, DaysIn(Value.Year, Value.Month));
      break;
    case TPickerPart::Hour:
      Now.Hour = Round(Value.Hour, 0, 23);
      break;
    case TPickerPart::Minute:
      Now.Minute = Round(Value.Minute, 0, 59);
      break;
    case TPickerPart::Second:
      Now.Second = Round(Value.Second, 0, 59);
      break;
  }
  if (Now == Value) return false;
  Value = Now;
  return true;
}

void TPickerTyping::Next() { Select(std::min(FSelected + 1, PartCount() - 1)); }

void TPickerTyping::Previous() { Select(std::max(FSelected - 1, 0)); }

void TPickerTyping::Select(int Part) {
  FSelected = std::clamp(Part, 0, std::max(PartCount() - 1, 0));
  Forget();
}
