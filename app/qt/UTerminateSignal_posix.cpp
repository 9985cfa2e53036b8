// SIGTERM through a pipe: the handler writes one byte (write is
// async-signal-safe), a socket notifier in the event loop reads it and asks
// the application to quit, which closes the windows as a user would.
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

#include "UTerminateSignal.h"

namespace {

// The pipe's write end for the handler: set before the handler is installed,
// cleared after it is removed.
volatile std::sig_atomic_t TerminatePipeWrite = -1;

extern "C" void OnTerminateSignal(int) {
  const int SavedErrno = errno;
  const char Byte = 'T';
  // A full pipe already holds a byte the event loop has yet to read.
  [[maybe_unused]] const ssize_t Written = write(TerminatePipeWrite, &Byte, 1);
  errno = SavedErrno;
}

}  // namespace

struct TTerminateSignal::TState {
  int Pipe[2] = {-1, -1};
  struct sigaction Former = {};
  bool Installed = false;
  bool Received = false;
  std::unique_ptr<QSocketNotifier> Notifier;
};

TTerminateSignal::TTerminateSignal() : FState(std::make_unique<TState>()) {
  TState& State = *FState;
  // A program started with SIGTERM ignored keeps ignoring it, as it would
  // without us.
  struct sigaction Inherited = {};
  if (sigaction(SIGTERM, nullptr, &Inherited) != 0 || Inherited.sa_handler == SIG_IGN) return;
  if (pipe2(State.Pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;  // SIGTERM keeps its default
  State.Notifier = std::make_unique<QSocketNotifier>(State.Pipe[0], QSocketNotifier::Read);
  QObject::connect(State.Notifier.get(), &QSocketNotifier::activated, [&State] {
    char Bytes[16];
    while (read(State.Pipe[0], Bytes, sizeof Bytes) > 0) {
    }
    State.Received = true;
    QCoreApplication::quit();
  });
  TerminatePipeWrite = State.Pipe[1];
  struct sigaction Action = {};
  Action.sa_handler = OnTerminateSignal;
  sigemptyset(&Action.sa_mask);
  Action.sa_flags = SA_RESTART;
  State.Installed = sigaction(SIGTERM, &Action, &State.Former) == 0;
}

TTerminateSignal::~TTerminateSignal() {
  TState& State = *FState;
  if (State.Installed) sigaction(SIGTERM, &State.Former, nullptr);
  TerminatePipeWrite = -1;
  State.Notifier.reset();
  for (const int End : State.Pipe)
    if (End >= 0) close(End);
}

bool TTerminateSignal::Received() const { return FState->Received; }

void EndByTerminateSignal() {
  std::signal(SIGTERM, SIG_DFL);
  std::raise(SIGTERM);
}
