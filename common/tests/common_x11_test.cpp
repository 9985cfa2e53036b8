// TCommon on a real X server (Xvfb), against a real second X client: xclip,
// which takes the clipboard and serves its own text as any other program
// would. What another program pastes is read by a second xclip, so the
// answer comes from the X server's selection owner, not from Qt's own idea of
// who owns the clipboard.
#include "UCommon.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

namespace {

class X11Clipboard : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under xvfb-run with QT_QPA_PLATFORM=xcb";
  }
  void TearDown() override {
    if (Holder.state() != QProcess::NotRunning) {
      Holder.kill();
      Holder.waitForFinished(5000);
    }
  }

  /// Runs a process while serving our own events, so that a paste from our
  /// clipboard is answered.
  static QString Run(const QStringList& Arguments, const QByteArray& Input = {}) {
    QProcess Process;
    Process.start(QStringLiteral("xclip"), Arguments);
    if (!Process.waitForStarted(5000)) return QStringLiteral("<xclip did not start>");
    Process.write(Input);
    Process.closeWriteChannel();
    const QDeadlineTimer Deadline(10000);
    while (Process.state() != QProcess::NotRunning && !Deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      Process.waitForFinished(10);
    }
    return QString::fromUtf8(Process.readAllStandardOutput());
  }

  /// What another program pastes.
  static std::string Pasted() {
    return Run({QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")}).toStdString();
  }

  /// xclip takes the clipboard with Text and holds it until someone takes it back.
  void OtherProgramTakes(const QByteArray& Text) {
    Holder.start(QStringLiteral("xclip"),
                 {QStringLiteral("-i"), QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    ASSERT_TRUE(Holder.waitForStarted(5000));
    Holder.write(Text);
    Holder.closeWriteChannel();
    const QDeadlineTimer Deadline(10000);
    while (Pasted() != Text.toStdString()) ASSERT_FALSE(Deadline.hasExpired()) << "xclip never took the clipboard";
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
}

}  // namespace
