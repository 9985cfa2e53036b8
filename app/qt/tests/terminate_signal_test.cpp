// SIGTERM ends the window's event loop, as closing the window does, only while
// a TTerminateSignal lives: the signal sent inside the loop or before it
// starts, the action found before it (a handler, or SIGTERM ignored) back in
// place afterwards, and the process finally ended by the signal itself.
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <csignal>

#include "UApplicationQt.h"
#include "UTerminateSignal.h"

namespace {

volatile std::sig_atomic_t FormerHandlerCalls = 0;
extern "C" void CountingHandler(int) { FormerHandlerCalls = FormerHandlerCalls + 1; }

void (*CurrentHandler())(int) {
  struct sigaction Action = {};
  sigaction(SIGTERM, nullptr, &Action);
  return Action.sa_handler;
}

// Runs the event loop until something quits it, or gives up after 5 s with
// the status 99.
int RunLoop() {
  QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
  return QCoreApplication::exec();
}

}  // namespace

class TerminateSignalTest : public QObject {
  Q_OBJECT

 private slots:
  void sigterm_endsTheEventLoop_data() {
    QTest::addColumn<bool>("BeforeTheLoop");
    QTest::newRow("sent while the loop runs") << false;
    QTest::newRow("sent before the loop starts") << true;
  }
  void sigterm_endsTheEventLoop() {
    QFETCH(bool, BeforeTheLoop);
    const TTerminateSignal Terminate;
    QVERIFY(!Terminate.Received());
    if (BeforeTheLoop)
      std::raise(SIGTERM);
    else
      QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    QCOMPARE(RunLoop(), 0);
    QVERIFY(Terminate.Received());
  }

  void formerHandler_isBackAfterwards() {
    FormerHandlerCalls = 0;
    std::signal(SIGTERM, CountingHandler);
    {
      const TTerminateSignal Terminate;
      QVERIFY(CurrentHandler() != CountingHandler);
      std::raise(SIGTERM);
      QCOMPARE(RunLoop(), 0);
      QCOMPARE(int{FormerHandlerCalls}, 0);
    }
    QVERIFY(CurrentHandler() == CountingHandler);
    std::raise(SIGTERM);
    QCOMPARE(int{FormerHandlerCalls}, 1);
    std::signal(SIGTERM, SIG_DFL);
  }

  void ignoredSigterm_staysIgnored() {
    std::signal(SIGTERM, SIG_IGN);
    {
      const TTerminateSignal Terminate;
      QVERIFY(CurrentHandler() == SIG_IGN);
      std::raise(SIGTERM);
      QTimer::singleShot(200, [] { QCoreApplication::exit(7); });
      QCOMPARE(QCoreApplication::exec(), 7);  // the loop went on
      QVERIFY(!Terminate.Received());
    }
    QVERIFY(CurrentHandler() == SIG_IGN);
    std::signal(SIGTERM, SIG_DFL);
  }

  void endByTerminateSignal_endsTheProcessByTheSignal() {
    std::signal(SIGTERM, CountingHandler);  // even where a handler was left behind
    const pid_t Child = fork();
    QVERIFY(Child >= 0);
    if (Child == 0) {
      EndByTerminateSignal();
      _exit(3);
    }
    std::signal(SIGTERM, SIG_DFL);
    int Status = 0;
    QCOMPARE(waitpid(Child, &Status, 0), Child);
    QVERIFY(WIFSIGNALED(Status));
    QCOMPARE(WTERMSIG(Status), SIGTERM);
  }
};

int main(int Argc, char** Argv) {
  TApplication Application(Argc, Argv);
  TerminateSignalTest Test;
  return QTest::qExec(&Test, Argc, Argv);
}

#include "terminate_signal_test.moc"
