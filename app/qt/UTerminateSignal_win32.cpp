// Windows ends a session with window messages, which Qt already turns into
// the ordinary quit: no signal is taken over.
#include "UTerminateSignal.h"

struct TTerminateSignal::TState {};

TTerminateSignal::TTerminateSignal() = default;
TTerminateSignal::~TTerminateSignal() = default;

bool TTerminateSignal::Received() const { return false; }

void EndByTerminateSignal() {}
