#pragma once
// The values of a command one by one: from the arguments, or one a line from
// standard input, one output line each in the same place.

#include "UCnDigitsTool.h"
#include "UCnToolEncoding.h"
#include "UCnToolOptions.h"

/// Runs a command (not check) on its values or the lines of standard input; returns the exit status.
int RunCnToolValues(const TCnToolOptions& Options, const TCnToolEncodings& Encodings, TCnToolStreams& Streams);
