#pragma once
// A logout, a task manager's "end" and `kill` ask the program to end by
// SIGTERM, whose default action ends the process at once. On X11 a copied
// text lives in the program that copied it, and Qt hands it to the desktop's
// clipboard manager only while the application object is destroyed: a process
// ended by the signal itself takes the copy with it. While a TTerminateSignal
// lives, SIGTERM instead quits the event loop as closing the window does, so
// the program ends through its ordinary teardown. The handler only writes a
// byte to a pipe; the event loop reads it (the only safe way to reach Qt from
// a signal).
#include <memory>

class TTerminateSignal {
 public:
  /// Takes SIGTERM over, for the application's event loop (QCoreApplication
  /// must exist). Where the signal cannot be taken, it keeps its default; a
  /// SIGTERM the program was started with ignored stays ignored.
  TTerminateSignal();
  /// Gives SIGTERM its former action back: a second SIGTERM during the
  /// teardown ends the process at once.
  ~TTerminateSignal();
  TTerminateSignal(const TTerminateSignal&) = delete;
  TTerminateSignal& operator=(const TTerminateSignal&) = delete;

  /// Whether SIGTERM came while this lived.
  [[nodiscard]] bool Received() const;

 private:
  struct TState;
  std::unique_ptr<TState> FState;
};

/// Ends the process by SIGTERM's default action, so that whoever started the
/// program sees it ended by the signal it sent. Call it once the application
/// object is gone. Returns only where the signal does not end the process.
void EndByTerminateSignal();
