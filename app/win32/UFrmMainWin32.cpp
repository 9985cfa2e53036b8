#include "UFrmMainWin32.h"

#include "UApplicationWin32.h"
#include "UCommon.h"

#include <commctrl.h>

#include <iterator>

namespace {

// Every character the converter writes into the four fields: the numerals of
// the financial and the plain styles and the date and time words.
constexpr std::wstring_view kFieldCharacters = L"零壹贰叁肆伍陆柒捌玖拾佰仟两一二三四五六七八九十点年月日时分秒";

constexpr TFormDescription kFrmMain{L"TFrmMain",         FrmMainCaption,  FrmMainClientWidth,
                                    FrmMainClientHeight, FrmMainControls, kFieldCharacters};

}  // namespace

TFrmMain::TFrmMain() : TFormWin32(kFrmMain) {
  for (const TControlLayout& Layout : FrmMainControls)
    if (Layout.Kind == TControlKind::DatePicker || Layout.Kind == TControlKind::TimePicker)
      FPickers.Add(Control(Layout.Name), Layout);
  FLogic.Run(TFrmMainHandler::FormCreate);  // the creation event
}

TFrmMain::~TFrmMain() { ReleaseWindow(); }  // before the pickers' keys go

bool TFrmMain::PreTranslateMessage(MSG& Msg) {
  // F4 or Alt+Down on the date picker drops its calendar down (or closes it),
  // here as on every Windows: not every picker implementation has these keys.
  const bool DropDown =
      (Msg.message == WM_KEYDOWN && Msg.wParam == VK_F4) || (Msg.message == WM_SYSKEYDOWN && Msg.wParam == VK_DOWN);
  const TControlLayout* Layout = LayoutOf(Msg.hwnd);
  if (DropDown && Layout != nullptr && Layout->Kind == TControlKind::DatePicker) {
    FPickers.ToggleCalendar(Msg.hwnd);
    return true;
  }
  return TFormWin32::PreTranslateMessage(Msg);
}

LRESULT TFrmMain::HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message == WM_NOTIFY) {
    const auto* Header = reinterpret_cast<const NMHDR*>(LParam);
    const TControlLayout* Layout = LayoutOf(Header->hwndFrom);
    if (Layout != nullptr && Header->code == DTN_DATETIMECHANGE && !FPickers.Setting()) {
      FPickers.Changed(Header->hwndFrom);
      FLogic.Run(Layout->Handler);
    }
    return 0;
  }
  return TFormWin32::HandleMessage(Message, WParam, LParam);
}

TDateTime TFrmMain::PickerValue(const TControlLayout& Picker) const {
  SYSTEMTIME Value{};
  SendMessageW(Control(Picker.Name), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&Value));
  return SystemTimeToDateTime(Value);
}

void TFrmMain::SetPickerValue(const TControlLayout& Picker, TDateTime Value) {
  FPickers.SetValue(Control(Picker.Name), DateTimeToSystemTime(Value));  // raises no change handler
}

void TFrmMain::CopyToClipboard(const std::string& Text) { TCommon::CopyToClipboard(Text); }

void TFrmMain::ShowErrorBox(std::u16string_view Text) { ShowErrorText(Text); }

void TFrmMain::RestoreDefaultCursor() { SetCursor(LoadCursorW(nullptr, IDC_ARROW)); }

void TFrmMain::OpenUrl(const std::string& Address) { TCommon::OpenUrl(Address); }
