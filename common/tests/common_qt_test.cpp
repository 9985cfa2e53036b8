// TCommon on its Qt backend, run on Qt's offscreen platform (its clipboard lives
// in the process), and the shared rules behind the test seam: the busy
// clipboard's error and the swallowed failures of OpenUrl.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QStringList>
#include <QUrl>
#include <string>
#include <vector>

#include "FakeShell.h"
#include "TextEncoding.h"
#include "ThreadLocale.h"
#include "UCommon.h"
#include "UCommonServices.h"

namespace {

std::string Narrow(const char16_t* Wide) { return WideToNarrow(Wide); }

class QtClipboard : public testing::Test {
 protected:
  int Argc = 1;
  char Name[8] = "test";
  char* Argv[2] = {Name, nullptr};
  QGuiApplication App{Argc, Argv};
  QClipboard& Clipboard = *QGuiApplication::clipboard();
};

TEST_F(QtClipboard, HoldsExactlyTheTextAndNothingElse) {
  const char16_t* const Texts[] = {u"贰零壹贰年零壹拾月贰拾捌日", u"拾贰时叁拾分肆拾伍秒", u" 拾 \n", u"", u"abc"};
  for (const char16_t* Text : Texts) {
    SCOPED_TRACE(QString::fromUtf16(Text).toStdString());
    QImage Picture(8, 8, QImage::Format_RGB32);
    Picture.fill(Qt::red);
    Clipboard.setImage(Picture);            // another program's picture
    for (int Copy = 0; Copy < 2; ++Copy) {  // the same text twice is still one text
      TCommon::CopyToClipboard(Narrow(Text));
      const QMimeData* Data = Clipboard.mimeData();
      ASSERT_NE(Data, nullptr);
      EXPECT_EQ(Data->formats(), QStringList{QStringLiteral("text/plain")});
      EXPECT_FALSE(Data->hasImage());
      EXPECT_EQ(Clipboard.text(), QString::fromUtf16(Text));  // no line break added, nothing trimmed
    }
  }
}

TEST_F(QtClipboard, TakesNarrowTextInTheThreadsEncoding) {
  TThreadLocale Gbk("zh_CN.GBK");
  ASSERT_TRUE(Gbk.Ok());
  const std::string GbkBytes = "\xB7\xA1\xC1\xE3";  // 贰零 in GBK, two bytes each
  TCommon::CopyToClipboard(GbkBytes);
  EXPECT_EQ(Clipboard.text(), QStringLiteral("贰零"));
}

TEST(NoApplication, HasNoClipboardToOpen) {
  try {
    TCommon::CopyToClipboard("x");
    FAIL() << "no exception";
  } catch (const EClipboardException& E) {
    EXPECT_STREQ(E.what(), "Cannot open clipboard");
  }
}

TEST(ShellSeam, BusyClipboardRaisesAndKeepsItsContent) {
  TFakeShell Fake;
  const TShellServicesOverride Use(Fake);
  TCommon::CopyToClipboard("first");
  EXPECT_EQ(Fake.Held, "first");
  Fake.Busy = true;
  EXPECT_THROW(
      {
        try {
          TCommon::CopyToClipboard("second");
        } catch (const std::exception& E) {
          EXPECT_STREQ(E.what(), "Cannot open clipboard");
          throw;
        }
      },
      EClipboardException);
  EXPECT_EQ(Fake.Held, "first");
}

TEST(ShellSeam, OpenUrlSwallowsEveryFailure) {
  TFakeShell Fake;
  Fake.BrowserFails = true;
  {
    const TShellServicesOverride Use(Fake);
    EXPECT_NO_THROW(TCommon::OpenUrl("www.example.com"));
  }
  EXPECT_EQ(Fake.Opened, std::vector<std::string>{"www.example.com"});
}

/// The desktop's side of OpenUrl: a handler for a URL scheme receives the
/// address exactly as the desktop would be given it.
class TUrlCatcher : public QObject {
  Q_OBJECT

 public:
  std::vector<QUrl> Opened;

 public slots:
  void Open(const QUrl& Url) { Opened.push_back(Url); }
};

TEST_F(QtClipboard, OpenUrlHandsTheDesktopAWebAddress) {
  // An address without a scheme is a web address, as the Windows shell reads
  // it, not a file path relative to nowhere.
  const struct {
    const char* Address;
    const char* Reached;
  } kCases[] = {
      {"www.example.com", "http://www.example.com"},
      {"https://example.org/daxie", "https://example.org/daxie"},
      {"example.org/a b", "http://example.org/a%20b"},
  };
  TUrlCatcher Catcher;
  for (const char* Scheme : {"http", "https"})
    QDesktopServices::setUrlHandler(QString::fromLatin1(Scheme), &Catcher, "Open");
  for (const auto& Case : kCases) TCommon::OpenUrl(Case.Address);
  for (const char* Scheme : {"http", "https"}) QDesktopServices::unsetUrlHandler(QString::fromLatin1(Scheme));
  ASSERT_EQ(Catcher.Opened.size(), std::size(kCases));
  for (std::size_t I = 0; I < std::size(kCases); ++I)
    EXPECT_EQ(Catcher.Opened[I].toString(QUrl::FullyEncoded).toStdString(), kCases[I].Reached) << kCases[I].Address;
}

TEST_F(QtClipboard, OpenUrlWithNoBrowserReturnsQuietly) {
  // The offscreen platform has no desktop services: nothing can open the page.
  EXPECT_NO_THROW(TCommon::OpenUrl("www.example.com"));
  EXPECT_NO_THROW(TCommon::OpenUrl(""));
}

}  // namespace

#include "common_qt_test.moc"
