#pragma once
// What the Win32 windows' tests share: a control's text, the thread's
// messages pumped, a control's place in its parent, and every message box of
// the thread recorded as the user saw it and closed as soon as it shows (as
// Enter on its OK button), through a CBT hook the test sets (WatchBoxes).

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

inline std::u16string Text(HWND Window) {
  wchar_t Buffer[512] = {};
  const int Length = GetWindowTextW(Window, Buffer, 512);
  return {Buffer, Buffer + Length};
}

inline std::string Utf8(std::u16string_view Wide) {  // for failure messages only
  std::string Out;
  for (const char16_t C : Wide) {
    if (C < 0x80) {
      Out += static_cast<char>(C);
    } else if (C < 0x800) {
      Out += static_cast<char>(0xC0 | (C >> 6));
      Out += static_cast<char>(0x80 | (C & 0x3F));
    } else {
      Out += static_cast<char>(0xE0 | (C >> 12));
      Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
      Out += static_cast<char>(0x80 | (C & 0x3F));
    }
  }
  return Out;
}

inline std::u16string ClassName(HWND Window) {
  wchar_t Buffer[64] = {};
  const int Length = GetClassNameW(Window, Buffer, 64);
  return {Buffer, Buffer + Length};
}

inline void Pump() {
  MSG Msg;
  while (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {
    if (Msg.message == WM_QUIT) continue;  // a window of an earlier test closed
    TranslateMessage(&Msg);
    DispatchMessageW(&Msg);
  }
}

inline RECT RectInParent(HWND Window) {
  RECT Box;
  GetWindowRect(Window, &Box);
  MapWindowPoints(nullptr, GetParent(Window), reinterpret_cast<POINT*>(&Box), 2);
  return Box;
}

// Every message box of this thread, as the user saw it, closed as soon as it shows.
struct TBox {
  std::u16string Caption;
  std::vector<std::u16string> Texts;
  HICON Icon = nullptr;
};
inline std::vector<TBox> Boxes;

inline LRESULT CALLBACK WatchBoxes(int Code, WPARAM WParam, LPARAM LParam) {
  if (Code == HCBT_ACTIVATE) {
    const auto Box = reinterpret_cast<HWND>(WParam);
    if (ClassName(Box) == u"#32770") {
      TBox Seen{Text(Box), {}, nullptr};
      for (HWND Child = GetWindow(Box, GW_CHILD); Child != nullptr; Child = GetWindow(Child, GW_HWNDNEXT)) {
        if ((GetWindowLongW(Child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON && ClassName(Child) == u"Static")
          Seen.Icon = reinterpret_cast<HICON>(SendMessageW(Child, STM_GETICON, 0, 0));
        Seen.Texts.push_back(Text(Child));
      }
      Boxes.push_back(Seen);
      PostMessageW(Box, WM_COMMAND, IDOK, 0);  // as Enter on its OK button
    }
  }
  return CallNextHookEx(nullptr, Code, WParam, LParam);
}
