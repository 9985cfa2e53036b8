#pragma once
// CSV on standard input (RFC 4180, as spreadsheets save it): one field of
// each record converted and put after the record as a new last field.

#include "UCnDigitsTool.h"
#include "UCnToolOptions.h"

/// Runs a command (not check) on the --csv column of standard input; returns the exit status.
int RunCnToolCsv(const TCnToolOptions& Options, TCnToolStreams& Streams);
