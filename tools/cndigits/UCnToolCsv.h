#pragma once
// CSV on standard input (RFC 4180, as spreadsheets save it): one field of
// each record converted and put after the record as a new last field.

#include "UCnDigitsTool.h"
#include "UCnToolEncoding.h"
#include "UCnToolOptions.h"

/// Runs a command (not check) on the --csv column of standard input, in the
/// data's encoding (its COLUMN name in the arguments'); returns the exit status.
int RunCnToolCsv(const TCnToolOptions& Options, const TCnToolEncodings& Encodings, TCnToolStreams& Streams);
