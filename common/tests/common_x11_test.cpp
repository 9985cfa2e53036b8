// TCommon on a real X server (Xvfb), against a real second X client: xclip,
// which takes the clipboard and serves its own text as any other program
// would. What another program pastes is read by a second xclip, so the
// answer comes from the X server's selection owner, not from Qt's own idea of
// who owns the clipboard.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>

#include "UCommon.h"

namespace {

class X11Clipboard : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "run on an X server (cmake/with-xvfb.sh) with QT_QPA_PLATFORM=xcb";
  }
  void TearDown() override {
    if (Holder.state() != QProcess::NotRunning) {
      Holder.kill();
      Holder.waitForFinished(5000);
    }
  }

  /// What another program pastes. While we may own the clipboard our events
  /// are served, so that our side answers the paste.
  static std::string Pasted(bool ServeOurEvents = true, int Milliseconds = 10000) {
    QProcess Paste;
    Paste.start(QStringLiteral("xclip"),
                {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    if (!Paste.waitForStarted(5000)) return "<xclip did not start>";
    const QDeadlineTimer Deadline(Milliseconds);
    while (Paste.state() != QProcess::NotRunning && !Deadline.hasExpired()) {
      if (ServeOurEvents) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      Paste.waitForFinished(10);
    }
    if (Paste.state() != QProcess::NotRunning) {  // nobody answered
      Paste.kill();
      Paste.waitForFinished(5000);
      return "<no answer>";
    }
    return Paste.readAllStandardOutput().toStdString();
  }

  /// xclip takes the clipboard with Text and holds it until someone takes it
  /// back. Our events wait meanwhile, so that we learn nothing of its claim (no
  /// newer server time) before the next copy: the X server then refuses ours.
  void OtherProgramTakes(const QByteArray& Text) {
    Holder.start(QStringLiteral("xclip"), {QStringLiteral("-i"), QStringLiteral("-quiet"), QStringLiteral("-selection"),
                                           QStringLiteral("clipboard")});
    ASSERT_TRUE(Holder.waitForStarted(5000));
    Holder.write(Text);
    Holder.waitForBytesWritten(5000);  // written now, with no event loop running
    Holder.closeWriteChannel();
    const QDeadlineTimer Deadline(10000);
    // Until it has, the paste asks us, and we do not answer.
    while (Pasted(false, 200) != Text.toStdString())
      ASSERT_FALSE(Deadline.hasExpired()) << "xclip never took the clipboard";
  }

  int Argc = 1;
  char Name[8] = "test";
  char* Argv[2] = {Name, nullptr};
  QGuiApplication App{Argc, Argv};
  QProcess Holder;
};

TEST_F(X11Clipboard, ACopyIsPastedByAnotherProgram) {
  TCommon::CopyToClipboard("贰零壹贰年零壹拾月贰拾捌日");
  EXPECT_EQ(Pasted(), "贰零壹贰年零壹拾月贰拾捌日");
}

TEST_F(X11Clipboard, ACopyReportsSuccessOnlyWhenTheClipboardHoldsItsText) {
  TCommon::CopyToClipboard("ours");
  ASSERT_EQ(Pasted(), "ours");
  OtherProgramTakes("theirs");
  // The X server refuses an owner whose claim is older than the other
  // program's; then the copy must fail and the other text stay.
  bool Copied = true;
  try {
    TCommon::CopyToClipboard("拾贰时叁拾分肆拾伍秒");
  } catch (const EClipboardException&) {
    Copied = false;
  }
  const std::string Now = Pasted();
  if (Copied) {
    EXPECT_EQ(Now, "拾贰时叁拾分肆拾伍秒") << "reported as copied, yet another program pastes this";
  } else {
    EXPECT_EQ(Now, "theirs") << "reported as failed, yet the clipboard changed";
  }
  // Once our events are served (as the window serves them before the user
  // clicks again), the next copy takes the clipboard.
  TCommon::CopyToClipboard("贰零壹贰年");
  EXPECT_EQ(Pasted(), "贰零壹贰年");
}

}  // namespace
