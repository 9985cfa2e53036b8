// TCommon on the real Windows clipboard and shell. The program runs as on a
// Chinese-language Windows (system locale zh-CN, code page 936; under Wine
// through LC_ALL, see CMakeLists.txt), and again as on a Western one (en-US,
// code page 1252), where its thread takes zh-CN as the window's thread does;
// a second program, clipboard_probe, reads the clipboard or holds it open, as
// another application would.
#include "ThreadLocale.h"
#include "UCommon.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// 贰零壹贰年零壹拾月贰拾捌日 in code page 936 (iconv -t GBK) and in UTF-16.
const std::string kBankDate =
    "\xB7\xA1\xC1\xE3\xD2\xBC\xB7\xA1\xC4\xEA\xC1\xE3\xD2\xBC\xCA\xB0\xD4\xC2\xB7\xA1\xCA\xB0\xB0\xC6\xC8\xD5";
const std::string kBankDateHex = "B7A1C1E3D2BCB7A1C4EAC1E3D2BCCAB0D4C2B7A1CAB0B0C6C8D5";
const std::string kBankDateUtf16Hex = "8D3096F658F98D305E7496F658F962FE67088D3062FE634C65E5";

struct TProbeRun {
  DWORD ExitCode = 0;
  std::string Output;
};

std::wstring ProbePath() {
  wchar_t Path[MAX_PATH];
  const DWORD Length = GetModuleFileNameW(nullptr, Path, MAX_PATH);
  std::wstring Own(Path, Length);
  return Own.substr(0, Own.find_last_of(L"\\/") + 1) + L"clipboard_probe.exe";
}

/// Starts clipboard_probe with Arguments; its standard output goes to Output if given.
PROCESS_INFORMATION StartProbe(const std::wstring& Arguments, HANDLE Output) {
  std::wstring Command = L"\"" + ProbePath() + L"\" " + Arguments;
  STARTUPINFOW Startup{};
  Startup.cb = sizeof Startup;
  if (Output != nullptr) {
    Startup.dwFlags = STARTF_USESTDHANDLES;
    Startup.hStdOutput = Output;
    Startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    Startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  }
  PROCESS_INFORMATION Process{};
  if (!CreateProcessW(nullptr, Command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &Startup, &Process))
    ADD_FAILURE() << "cannot start clipboard_probe, error " << GetLastError();
  return Process;
}

/// Waits for Object (a process, an event) while serving this thread's
/// messages, as the window program's event loop does: the clipboard's owner
/// window is ours, and another program opening or reading the clipboard may
/// send it a message (under Wine it waits 5 s for the answer).
bool WaitServingMessages(HANDLE Object) {
  const auto Deadline = GetTickCount64() + 30000;
  while (GetTickCount64() < Deadline) {
    if (MsgWaitForMultipleObjects(1, &Object, FALSE, 1000, QS_ALLINPUT) == WAIT_OBJECT_0) return true;
    MSG Message;
    while (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&Message);
  }
  return false;
}

TProbeRun RunProbe(const std::wstring& Arguments) {
  SECURITY_ATTRIBUTES Inherit{sizeof Inherit, nullptr, TRUE};
  HANDLE ReadEnd = nullptr, WriteEnd = nullptr;
  EXPECT_TRUE(CreatePipe(&ReadEnd, &WriteEnd, &Inherit, 1 << 16));  // room for all it writes
  SetHandleInformation(ReadEnd, HANDLE_FLAG_INHERIT, 0);
  const PROCESS_INFORMATION Process = StartProbe(Arguments, WriteEnd);
  CloseHandle(WriteEnd);
  TProbeRun Run;
  if (Process.hProcess != nullptr) {
    EXPECT_TRUE(WaitServingMessages(Process.hProcess)) << "clipboard_probe did not end";
    GetExitCodeProcess(Process.hProcess, &Run.ExitCode);
    CloseHandle(Process.hProcess);
    CloseHandle(Process.hThread);
  }
  char Buffer[512];
  DWORD Got = 0;
  while (ReadFile(ReadEnd, Buffer, sizeof Buffer, &Got, nullptr) && Got > 0) Run.Output.append(Buffer, Got);
  CloseHandle(ReadEnd);
  return Run;
}

/// What another program finds on the clipboard: the probe's report, by line.
std::string Line(const std::string& Output, const std::string& Label) {
  const auto Start = Output.find(Label + ":");
  if (Start == std::string::npos) return "(none)";
  const auto End = Output.find('\n', Start);
  return Output.substr(Start + Label.size() + 1, End - Start - Label.size() - 1);
}

TProbeRun ReadBack() {
  TProbeRun Run = RunProbe(L"read");
  EXPECT_EQ(Run.ExitCode, 0u) << "the second program could not open the clipboard";
  return Run;
}

/// The clipboard formats the probe found.
std::set<unsigned> Formats(const TProbeRun& Run) {
  std::istringstream In(Line(Run.Output, "formats"));
  std::set<unsigned> Out;
  for (unsigned Format = 0; In >> Format;) Out.insert(Format);
  return Out;
}

/// The text as CF_UNICODETEXT, CF_TEXT and CF_LOCALE, and besides at most
/// CF_OEMTEXT, which Windows derives for every reader; no other format.
void ExpectOnlyText(const TProbeRun& Run) {
  const std::set<unsigned> Found = Formats(Run);
  const std::set<unsigned> Text = {CF_TEXT, CF_OEMTEXT, CF_UNICODETEXT, CF_LOCALE};
  for (const unsigned Placed : {unsigned{CF_UNICODETEXT}, unsigned{CF_TEXT}, unsigned{CF_LOCALE}})
    EXPECT_TRUE(Found.count(Placed) == 1) << Run.Output;
  EXPECT_TRUE(std::includes(Text.begin(), Text.end(), Found.begin(), Found.end())) << Run.Output;
}

/// The system's code page the run expects: 936 unless DAXIE_EXPECT_ACP says another.
unsigned ExpectedSystemCodePage() {
  const char* Given = std::getenv("DAXIE_EXPECT_ACP");
  return Given != nullptr ? static_cast<unsigned>(std::strtoul(Given, nullptr, 10)) : 936u;
}

class ClipboardWin32 : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(GetACP(), ExpectedSystemCodePage()) << "the system locale is not the one this run is for (LC_ALL)";
    // On a Western Windows the window's thread takes zh-CN, code page 936,
    // for its narrow text; this thread does the same.
    if (GetACP() != 936u) {
      Chinese = std::make_unique<TThreadLocale>("zh_CN.GBK");
      ASSERT_TRUE(Chinese->Ok());
    }
  }
  std::unique_ptr<TThreadLocale> Chinese;
};

TEST_F(ClipboardWin32, CopyLeavesExactlyTheTextAsCfTextAndThePictureIsGone) {
  ASSERT_EQ(RunProbe(L"picture").ExitCode, 0u);
  ASSERT_TRUE(Formats(ReadBack()).count(CF_BITMAP) == 1) << "no picture to replace";

  TCommon::CopyToClipboard(kBankDate);
  const TProbeRun Run = ReadBack();
  ExpectOnlyText(Run);
  EXPECT_EQ(Line(Run.Output, "text"), kBankDateHex);
  EXPECT_EQ(Line(Run.Output, "terminated"), "1");
  // A program that pastes Unicode text gets the same characters, whatever
  // the system's code page; one that reads the bytes learns their locale.
  EXPECT_EQ(Line(Run.Output, "unicode"), kBankDateUtf16Hex);
  EXPECT_EQ(Line(Run.Output, "locale"), "0804");
}

TEST_F(ClipboardWin32, SameTextTwiceAndTheEmptyText) {
  TCommon::CopyToClipboard("a b\r\n");
  TCommon::CopyToClipboard("a b\r\n");
  TProbeRun Run = ReadBack();
  ExpectOnlyText(Run);
  EXPECT_EQ(Line(Run.Output, "text"), "6120620D0A");  // nothing trimmed, nothing added
  EXPECT_EQ(Line(Run.Output, "unicode"), "006100200062000D000A");

  TCommon::CopyToClipboard("");
  Run = ReadBack();
  ExpectOnlyText(Run);
  EXPECT_EQ(Line(Run.Output, "text"), "");  // a lone NUL
  EXPECT_EQ(Line(Run.Output, "unicode"), "");
  EXPECT_EQ(Line(Run.Output, "terminated"), "1");
}

TEST_F(ClipboardWin32, WhileAnotherProgramHoldsItTheCopyFailsAndTheClipboardKeepsItsText) {
  TCommon::CopyToClipboard(kBankDate);
  HANDLE Held = CreateEventA(nullptr, TRUE, FALSE, "daxie-clipboard-held");
  HANDLE Release = CreateEventA(nullptr, TRUE, FALSE, "daxie-clipboard-release");
  ASSERT_NE(Held, nullptr);
  ASSERT_NE(Release, nullptr);
  const PROCESS_INFORMATION Holder = StartProbe(L"hold daxie-clipboard-held daxie-clipboard-release", nullptr);
  ASSERT_TRUE(WaitServingMessages(Held)) << "the other program did not open the clipboard";

  std::string Message = "(nothing thrown)";
  try {
    TCommon::CopyToClipboard("new text");
  } catch (const EClipboardException& Error) {
    Message = Error.what();
  }
  EXPECT_EQ(Message, "Cannot open clipboard");

  SetEvent(Release);
  EXPECT_TRUE(WaitServingMessages(Holder.hProcess));
  DWORD HolderExit = 1;
  GetExitCodeProcess(Holder.hProcess, &HolderExit);
  EXPECT_EQ(HolderExit, 0u);
  CloseHandle(Holder.hProcess);
  CloseHandle(Holder.hThread);
  CloseHandle(Held);
  CloseHandle(Release);

  EXPECT_EQ(Line(ReadBack().Output, "text"), kBankDateHex);
  TCommon::CopyToClipboard("after");  // free again
  EXPECT_EQ(Line(ReadBack().Output, "text"), "6166746572");
}

TEST(OpenUrlWin32, WithNoBrowserRaisesNothingAndReturnsAtOnce) {
  // No browser exists here (under Wine the test disables winebrowser, see
  // CMakeLists.txt), so the shell starts nothing that opens the address, and
  // nothing of that reaches the caller.
  // The bound only guards against waiting for a browser; it measures nothing.
  for (const char* Address : {"https://example.org/daxie", "", "not an address", "\"quoted\" & more"}) {
    auto Done = std::async(std::launch::async, [Address] { TCommon::OpenUrl(Address); });
    ASSERT_EQ(Done.wait_for(std::chrono::seconds(20)), std::future_status::ready) << Address;
    EXPECT_NO_THROW(Done.get()) << Address;
  }
}

}  // namespace
