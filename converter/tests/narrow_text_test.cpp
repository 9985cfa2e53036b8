// The spelled texts in the narrow encoding of the thread's locale.
#include "UCnDigits.h"

#include "GbkCases.h"
#include "TextEncoding.h"
#include "ThreadLocale.h"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <iconv.h>
#include <locale.h>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

/// UTF-8 -> GBK through glibc's iconv, a converter the program does not use.
std::string Utf8ToGbk(const std::string& Utf8) {
  iconv_t Cd = iconv_open("GBK", "UTF-8");
  EXPECT_NE(Cd, reinterpret_cast<iconv_t>(-1));
  std::string In = Utf8, Out(Utf8.size() * 2 + 4, '\0');
  char* InP = In.data();
  char* OutP = Out.data();
  std::size_t InLeft = In.size(), OutLeft = Out.size();
  EXPECT_NE(iconv(Cd, &InP, &InLeft, &OutP, &OutLeft), static_cast<std::size_t>(-1));
  iconv_close(Cd);
  Out.resize(Out.size() - OutLeft);
  return Out;
}

std::size_t Utf8Characters(const std::string& Text) {
  std::size_t N = 0;
  for (const char C : Text) N += (static_cast<unsigned char>(C) & 0xC0) != 0x80;
  return N;
}

TEST(NarrowText, GbkLocaleGivesTwoBytesPerCharacter) {
  struct {
    std::string Utf8;
    std::string Gbk;
  } Cases[] = {
      {TCnDigits::NumberToCnUpper(false, false, 10), {}},
      {TCnDigits::NumberToCnUpper(true, false, -2012), {}},
      {TCnDigits::NumberToCnUpper(false, true, 1234567890123456789), {}},
      {TCnDigits::DigitsToCnUpper("3.14"), {}},
      {TCnDigits::DateToCnUpper(false, 41210.0), {}},  // 2012-10-28
      {TCnDigits::DateToCnBank(true, 41210.0), {}},
  };
  {
    TThreadLocale Gbk("zh_CN.GBK");
    ASSERT_TRUE(Gbk.Ok());
    Cases[0].Gbk = TCnDigits::NumberToCnUpper(false, false, 10);
    Cases[1].Gbk = TCnDigits::NumberToCnUpper(true, false, -2012);
    Cases[2].Gbk = TCnDigits::NumberToCnUpper(false, true, 1234567890123456789);
    Cases[3].Gbk = TCnDigits::DigitsToCnUpper("3.14");
    Cases[4].Gbk = TCnDigits::DateToCnUpper(false, 41210.0);
    Cases[5].Gbk = TCnDigits::DateToCnBank(true, 41210.0);
  }
  EXPECT_EQ(Cases[0].Gbk, "\xD2\xBC\xCA\xB0");  // 壹拾
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Utf8);
    EXPECT_EQ(C.Gbk.size(), 2 * Utf8Characters(C.Utf8));
    EXPECT_EQ(C.Gbk, Utf8ToGbk(C.Utf8));
  }
}

// data/gbk.tsv is what the Windows tests expect under code page 936: it must be
// iconv's GBK of every character it holds, and hold every table character.
TEST(NarrowText, GbkTableIsIconvsGbkOfEveryNumeral) {
  for (const std::u16string_view Table : {CnDigitChars, CnUnitChars, CnMoneyChars, CnDateTimeChars})
    for (const char16_t C : Table)  // the pinned locale is UTF-8
      EXPECT_EQ(GbkTable().count(WideToNarrow(std::u16string(1, C))), 1u) << static_cast<unsigned>(C);
  EXPECT_EQ(GbkTable().size(), 28u + 10u);  // and 一 to 十 of time style two
  for (const auto& [Utf8, Gbk] : GbkTable()) {
    SCOPED_TRACE(Utf8);
    EXPECT_EQ(Gbk.size(), 2u);
    EXPECT_EQ(Gbk, Utf8ToGbk(Utf8));
    EXPECT_EQ(Utf8Characters(Utf8), 1u);
  }
}

TEST(NarrowText, GbkLocaleGivesEveryWorkedExampleInGbk) {
  TThreadLocale Gbk("zh_CN.GBK");
  ASSERT_TRUE(Gbk.Ok());
  ExpectWorkedExamplesInGbk();
}

// The encoding is looked up on every call: a switch of the thread's locale,
// or of the global locale that a thread without its own follows, counts from
// the next call on.
TEST(NarrowText, EveryCallFollowsTheLocaleInForceThen) {
  const std::string Utf8 = "\xE5\xA3\xB9\xE6\x8B\xBE";  // 壹拾
  const std::string Gbk = "\xD2\xBC\xCA\xB0";
  EXPECT_EQ(TCnDigits::NumberToCnUpper(false, false, 10), Utf8);
  {
    TThreadLocale InGbk("zh_CN.GBK");
    ASSERT_TRUE(InGbk.Ok());
    EXPECT_EQ(TCnDigits::NumberToCnUpper(false, false, 10), Gbk);
    EXPECT_EQ(TCnDigits::NumberToCnUpperUtf8(false, false, 10), Utf8);
  }
  EXPECT_EQ(TCnDigits::NumberToCnUpper(false, false, 10), Utf8);

  // This thread follows the global locale (the pinned C.UTF-8) until now.
  ASSERT_EQ(uselocale(nullptr), LC_GLOBAL_LOCALE);
  const std::string Before = setlocale(LC_ALL, nullptr);
  ASSERT_NE(setlocale(LC_ALL, "zh_CN.GBK"), nullptr);
  const std::string InGbk = TCnDigits::NumberToCnUpper(false, false, 10);
  const std::string Utf8Form = TCnDigits::NumberToCnUpperUtf8(false, false, 10);
  ASSERT_NE(setlocale(LC_ALL, Before.c_str()), nullptr);
  EXPECT_EQ(InGbk, Gbk);
  EXPECT_EQ(Utf8Form, Utf8);
  EXPECT_EQ(TCnDigits::NumberToCnUpper(false, false, 10), Utf8);
}

/// A thread of its own that runs what it is handed, one job at a time, and
/// lives through the whole test, so that whatever it may keep from one call
/// to the next is kept.
class TWorker {
 public:
  TWorker() : Thread([this] { Serve(); }) {}
  ~TWorker() {
    Run([this] { Done = true; });
    Thread.join();
  }
  TWorker(const TWorker&) = delete;
  TWorker& operator=(const TWorker&) = delete;
  /// Runs Job on the worker and waits for it.
  void Run(std::function<void()> Job) {
    std::unique_lock Lock(Mutex);
    Pending = std::move(Job);
    Changed.notify_all();
    Changed.wait(Lock, [this] { return !Pending; });
  }
  std::string Spell10() {
    std::string Out;
    Run([&Out] { Out = TCnDigits::NumberToCnUpper(false, false, 10); });
    return Out;
  }

 private:
  void Serve() {
    for (bool Last = false; !Last;) {
      std::unique_lock Lock(Mutex);
      Changed.wait(Lock, [this] { return static_cast<bool>(Pending); });
      Pending();
      Last = Done;
      Pending = nullptr;
      Changed.notify_all();
    }
  }
  std::mutex Mutex;
  std::condition_variable Changed;
  std::function<void()> Pending;
  bool Done = false;
  std::thread Thread;
};

// On every thread, each call follows the locale in force at that moment: a
// thread locale counts for its own thread only, and a switch of the global
// locale counts at once on every thread that has none, however many calls it
// made before.
TEST(NarrowText, EveryThreadFollowsTheLocaleInForceAtEachCall) {
  const std::string Utf8 = "\xE5\xA3\xB9\xE6\x8B\xBE";  // 壹拾
  const std::string Gbk = "\xD2\xBC\xCA\xB0";
  TWorker Worker;
  EXPECT_EQ(Worker.Spell10(), Utf8);
  {
    TThreadLocale InGbk("zh_CN.GBK");  // this thread only
    ASSERT_TRUE(InGbk.Ok());
    EXPECT_EQ(TCnDigits::NumberToCnUpper(false, false, 10), Gbk);
    EXPECT_EQ(Worker.Spell10(), Utf8);
  }
  std::unique_ptr<TThreadLocale> WorkerGbk;
  Worker.Run([&WorkerGbk] { WorkerGbk = std::make_unique<TThreadLocale>("zh_CN.GBK"); });
  EXPECT_EQ(Worker.Spell10(), Gbk);
  EXPECT_EQ(TCnDigits::NumberToCnUpper(false, false, 10), Utf8);
  Worker.Run([&WorkerGbk] { WorkerGbk.reset(); });
  EXPECT_EQ(Worker.Spell10(), Utf8);

  // Both threads follow the global locale; the worker is idle while it changes.
  const std::string Before = setlocale(LC_ALL, nullptr);
  ASSERT_NE(setlocale(LC_ALL, "zh_CN.GBK"), nullptr);
  const std::string WorkerInGbk = Worker.Spell10();
  const std::string HereInGbk = TCnDigits::NumberToCnUpper(false, false, 10);
  ASSERT_NE(setlocale(LC_ALL, Before.c_str()), nullptr);
  EXPECT_EQ(WorkerInGbk, Gbk);
  EXPECT_EQ(HereInGbk, Gbk);
  EXPECT_EQ(Worker.Spell10(), Utf8);
  EXPECT_EQ(TCnDigits::NumberToCnUpper(false, false, 10), Utf8);
}

TEST(NarrowText, CLocaleGivesUtf8) {
  TThreadLocale C("C");
  ASSERT_TRUE(C.Ok());
  EXPECT_EQ(TCnDigits::NumberToCnUpper(false, false, 10), "\xE5\xA3\xB9\xE6\x8B\xBE");  // 壹拾
}

TEST(NarrowText, ACharacterTheEncodingLacksBecomesItsReplacement) {
  // Latin-1 holds no numeral: each becomes the converter's substitution byte.
  UErrorCode Status = U_ZERO_ERROR;
  UConverter* Latin1 = ucnv_open("ISO-8859-1", &Status);
  char Sub[8];
  int8_t SubLength = sizeof Sub;
  ucnv_getSubstChars(Latin1, Sub, &SubLength, &Status);
  ucnv_close(Latin1);
  ASSERT_TRUE(U_SUCCESS(Status));
  const std::string Replacement(Sub, static_cast<std::size_t>(SubLength));

  TThreadLocale Western("en_US.ISO-8859-1");
  ASSERT_TRUE(Western.Ok());
  EXPECT_EQ(TCnDigits::NumberToCnUpper(false, false, 10), Replacement + Replacement);
  EXPECT_EQ(TCnDigits::DigitsToCnUpper("007"), Replacement + Replacement + Replacement);
}

}  // namespace
