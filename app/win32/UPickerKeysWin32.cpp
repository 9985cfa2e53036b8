#include "UPickerKeysWin32.h"

#include "UPickerValues.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

namespace {

constexpr UINT kShowPart = WM_APP + 2;  // a picker that has taken the focus posts it to itself

/// A picker's value as the typing rules read it.
TPickerFields FieldsOf(const SYSTEMTIME& Value) {
  return {Value.wYear, Value.wMonth, Value.wDay, Value.wHour, Value.wMinute, Value.wSecond};
}

SYSTEMTIME SystemTimeOf(const TPickerFields& Value, WORD Milliseconds) {
  SYSTEMTIME Time{};
  Time.wYear = static_cast<WORD>(Value.Year);
  Time.wMonth = static_cast<WORD>(Value.Month);
  Time.wDay = static_cast<WORD>(Value.Day);
  Time.wHour = static_cast<WORD>(Value.Hour);
  Time.wMinute = static_cast<WORD>(Value.Minute);
  Time.wSecond = static_cast<WORD>(Value.Second);
  Time.wMilliseconds = Milliseconds;
  return Time;
}

}  // namespace

void TPickerKeysWin32::Add(HWND Picker, const TControlLayout& Layout) {
  // The pickers' range, which the drop-down calendar takes from the picker.
  // The system picker holds no moment of the last day after its midnight.
  SYSTEMTIME Ends[2] = {SystemTimeOf(PickerFirstDay, 0), SystemTimeOf(PickerLastDay, 0)};
  Ends[1].wHour = Ends[1].wMinute = Ends[1].wSecond = 0;
  SendMessageW(Picker, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(Ends));
  FPickers.push_back({Picker, &Layout, TPickerTyping(Layout.Caption)});
  SetWindowSubclass(Picker, PickerProc, FPickers.size() - 1, reinterpret_cast<DWORD_PTR>(this));
}

void TPickerKeysWin32::SetValue(HWND Picker, const SYSTEMTIME& Value) {
  FSetting = true;  // a value set from code raises no change handler
  SendMessageW(Picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&Value));
  FSetting = false;
}

void TPickerKeysWin32::Changed(HWND Picker) {
  for (TPicker& Keys : FPickers)
    if (Keys.Window == Picker && FTypedInto != Picker) Keys.Typing.Forget();
}

LRESULT CALLBACK TPickerKeysWin32::PickerProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR Picker,
                                              DWORD_PTR Keys) {
  auto& Self = *reinterpret_cast<TPickerKeysWin32*>(Keys);
  if (Message == WM_NCDESTROY) {
    RemoveWindowSubclass(Window, PickerProc, Picker);
  } else if (!Self.FDriving && Picker < Self.FPickers.size()) {
    return Self.PickerMessage(Self.FPickers[Picker], Message, WParam, LParam);
  }
  return DefSubclassProc(Window, Message, WParam, LParam);
}

LRESULT TPickerKeysWin32::PickerMessage(TPicker& Picker, UINT Message, WPARAM WParam, LPARAM LParam) {
  const HWND Window = Picker.Window;
  TPickerTyping& Typing = Picker.Typing;
  switch (Message) {
    case WM_GETDLGCODE:  // the arrows and the characters are the picker's, not the dialog keys'
      return DefSubclassProc(Window, Message, WParam, LParam) | DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_CHAR: {
      const auto Key = static_cast<char16_t>(WParam);
      if (TPickerTyping::IsDigit(Key) || Key == u'\b') {
        ChangeValue(Picker, [&](TPickerFields& Value) {
          return Key == u'\b' ? Typing.Backspace(Value) : Typing.Digit(Key, Value);
        });
      } else if (Typing.IsSeparator(Key)) {
        Typing.Next();
        ShowPart(Picker);
      } else if (Key < u' ') {
        break;  // Escape and the other control characters: the system picker's
      }
      return 0;  // no other character types into a picker
    }
    case WM_KEYDOWN:
      switch (WParam) {
        case VK_LEFT:
        case VK_RIGHT:
          if (WParam == VK_LEFT)
            Typing.Previous();
          else
            Typing.Next();
          ShowPart(Picker);
          return 0;
        case VK_UP:
        case VK_DOWN:
          // Stepped by the rules: the system picker would leave a day the
          // month lacks (31 February) and wrap the year round its range.
          ChangeValue(Picker, [&](TPickerFields& Value) { return Typing.Step(WParam == VK_UP ? 1 : -1, Value); });
          return 0;
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END:
          // Nothing, as in the other windows: the system picker would jump to
          // an end of the part, or of the range for the year.
          return 0;
        default:
          // A key that types a character: its WM_CHAR follows, and only that
          // counts. (The top bit marks a dead key; Tab, Enter, Esc and
          // Backspace are characters below the space, and Backspace's is ours.)
          if (WParam == VK_BACK || (MapVirtualKeyW(static_cast<UINT>(WParam), MAPVK_VK_TO_CHAR) & 0x7FFFFFFF) >= u' ' ||
              (WParam >= VK_NUMPAD0 && WParam <= VK_DIVIDE))
            return 0;
          break;
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // A click into the parts selects the part under it (the nearest one
      // between two); a click on the calendar's button is the picker's own.
      const int X = GET_X_LPARAM(LParam);
      const POINT At{X, GET_Y_LPARAM(LParam)};
      const RECT Button = CalendarButton(Window);
      if (Picker.Layout->Kind == TControlKind::DatePicker && PtInRect(&Button, At)) {
        Typing.Forget();
        break;
      }
      const std::vector<std::pair<int, int>> Spans = PartSpans(Picker);
      int Nearest = 0, Distance = INT_MAX;
      for (std::size_t Part = 0; Part < Spans.size(); ++Part) {
        const int Off = X < Spans[Part].first ? Spans[Part].first - X : std::max(X - Spans[Part].second, 0);
        if (Off < Distance) {
          Distance = Off;
          Nearest = static_cast<int>(Part);
        }
      }
      SetFocus(Window);
      Typing.Select(Nearest);
      ShowPart(Picker);
      return 0;
    }
    case WM_SETFOCUS:
      // The part the rules have, also where the picker at first shows none
      // (Wine's); once the focus has come, so that a click that brought it
      // (on the calendar's button) is done first.
      PostMessageW(Window, kShowPart, 0, 0);
      break;
    case kShowPart:
      if (GetFocus() == Window) ShowPart(Picker);
      return 0;
    case WM_KILLFOCUS:
      Typing.Forget();
      break;
    default:
      break;
  }
  return DefSubclassProc(Window, Message, WParam, LParam);
}

void TPickerKeysWin32::ChangeValue(TPicker& Picker, const std::function<bool(TPickerFields&)>& Change) {
  SYSTEMTIME Old{};
  SendMessageW(Picker.Window, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&Old));
  TPickerFields Value = FieldsOf(Old);
  if (Change(Value)) {
    SYSTEMTIME Typed = SystemTimeOf(Value, Old.wMilliseconds);
    if (Value.Year == PickerLastDay.Year && Value.Month == PickerLastDay.Month && Value.Day == PickerLastDay.Day)
      Typed.wHour = Typed.wMinute = Typed.wSecond = Typed.wMilliseconds = 0;  // the latest moment it holds
    Typed = DateTimeToSystemTime(SystemTimeToDateTime(Typed));                // with its day of the week
    FSetting = true;  // told below, once, as a change the user made
    const bool Set = SendMessageW(Picker.Window, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&Typed)) != 0;
    FSetting = false;
    SYSTEMTIME Now{};
    SendMessageW(Picker.Window, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&Now));
    if (Set && std::memcmp(&Now, &Old, sizeof(Now)) != 0) {
      // The picker tells its window of the change as it tells of its own.
      NMDATETIMECHANGE Changed{};
      Changed.nmhdr = {Picker.Window, static_cast<UINT_PTR>(GetDlgCtrlID(Picker.Window)), DTN_DATETIMECHANGE};
      Changed.dwFlags = GDT_VALID;
      Changed.st = Now;
      FTypedInto = Picker.Window;
      SendMessageW(GetParent(Picker.Window), WM_NOTIFY, Changed.nmhdr.idFrom, reinterpret_cast<LPARAM>(&Changed));
      FTypedInto = nullptr;
    }
  }
  ShowPart(Picker);
}

void TPickerKeysWin32::ShowPart(const TPicker& Picker) {
  // The system picker has no message that selects a part: a click into the
  // first part selects it (on Windows as on Wine, which at first selects
  // none), and Right, which passes over the texts between the parts, moves
  // on to the rules' part. Ours, so the rules do not take them as the user's.
  const std::vector<std::pair<int, int>> Spans = PartSpans(Picker);
  const auto Calendar = reinterpret_cast<HWND>(SendMessageW(Picker.Window, DTM_GETMONTHCAL, 0, 0));
  if (Spans.empty() || (Calendar != nullptr && IsWindowVisible(Calendar))) return;  // a click would close it
  RECT Client{};
  GetClientRect(Picker.Window, &Client);
  const LPARAM At = MAKELPARAM((Spans[0].first + Spans[0].second) / 2, (Client.top + Client.bottom) / 2);
  FDriving = true;
  SendMessageW(Picker.Window, WM_LBUTTONDOWN, MK_LBUTTON, At);
  SendMessageW(Picker.Window, WM_LBUTTONUP, 0, At);
  const auto Right = static_cast<LPARAM>(MapVirtualKeyW(VK_RIGHT, MAPVK_VK_TO_VSC)) << 16 | 1 | 1 << 24;
  for (int Part = 0; Part < Picker.Typing.Selected(); ++Part) {
    SendMessageW(Picker.Window, WM_KEYDOWN, VK_RIGHT, Right);
    SendMessageW(Picker.Window, WM_KEYUP, VK_RIGHT, Right | 0xC0000000);
  }
  FDriving = false;
}

std::vector<std::pair<int, int>> TPickerKeysWin32::PartSpans(const TPicker& Picker) const {
  // The picker's text as its format shows the value: each run of a date or
  // time letter a number (as many digits as letters, the year four), every
  // other character as it stands, measured in the picker's font from the
  // left end of its text (past the check box, where a picker has one).
  const TControlLayout* Layout = Picker.Layout;
  SYSTEMTIME Value{};
  SendMessageW(Picker.Window, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&Value));
  DATETIMEPICKERINFO Info{};
  Info.cbSize = sizeof(Info);
  int X = GetSystemMetricsForDpi(SM_CXEDGE, static_cast<UINT>(FDpi()));
  if (SendMessageW(Picker.Window, DTM_GETDATETIMEPICKERINFO, 0, reinterpret_cast<LPARAM>(&Info)) != 0 &&
      Info.rcCheck.right > X)
    X = Info.rcCheck.right;
  const HDC Dc = GetDC(Picker.Window);
  const HGDIOBJ Unselected = SelectObject(Dc, reinterpret_cast<HGDIOBJ>(SendMessageW(Picker.Window, WM_GETFONT, 0, 0)));
  std::vector<std::pair<int, int>> Spans;
  const TPickerFields Fields = FieldsOf(Value);
  for (const TPickerFormatRun& Run : PickerFormatRuns(Layout->Caption)) {
    std::wstring Shown(Run.Text.begin(), Run.Text.end());
    if (Run.IsPart) {
      Shown = std::to_wstring(PartOf(Fields, Run.Part));
      if (Shown.size() < Run.Text.size()) Shown.insert(0, Run.Text.size() - Shown.size(), L'0');
    }
    SIZE Extent{};
    GetTextExtentPoint32W(Dc, Shown.c_str(), static_cast<int>(Shown.size()), &Extent);
    if (Run.IsPart) Spans.emplace_back(X, X + Extent.cx);
    X += Extent.cx;
  }
  SelectObject(Dc, Unselected);
  ReleaseDC(Picker.Window, Dc);
  return Spans;
}

void TPickerKeysWin32::ToggleCalendar(HWND DateTimePicker1) {
  const auto Dropped = [DateTimePicker1] {
    const auto Calendar = reinterpret_cast<HWND>(SendMessageW(DateTimePicker1, DTM_GETMONTHCAL, 0, 0));
    return Calendar != nullptr && IsWindowVisible(Calendar);
  };
  const bool WasDropped = Dropped();
  if (WasDropped) {
    SendMessageW(DateTimePicker1, DTM_CLOSEMONTHCAL, 0, 0);
    if (!Dropped()) return;
  }
  // A click on the picker's drop-down button: it drops the calendar down, or
  // closes it where DTM_CLOSEMONTHCAL did not.
  const RECT Button = CalendarButton(DateTimePicker1);
  const LPARAM At = MAKELPARAM((Button.left + Button.right) / 2, (Button.top + Button.bottom) / 2);
  FDriving = true;
  SendMessageW(DateTimePicker1, WM_LBUTTONDOWN, MK_LBUTTON, At);
  SendMessageW(DateTimePicker1, WM_LBUTTONUP, 0, At);
  FDriving = false;
}

RECT TPickerKeysWin32::CalendarButton(HWND Picker) const {
  // Where the picker says it is, else at the right end, a scroll bar's width wide.
  DATETIMEPICKERINFO Info{};
  Info.cbSize = sizeof(Info);
  if (SendMessageW(Picker, DTM_GETDATETIMEPICKERINFO, 0, reinterpret_cast<LPARAM>(&Info)) != 0 &&
      Info.rcButton.right > Info.rcButton.left)
    return Info.rcButton;
  RECT Button{};
  GetClientRect(Picker, &Button);
  Button.left = Button.right - GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<UINT>(FDpi()));
  return Button;
}
