/*
 * Changes the C runtime's descriptors, so it must precede any I/O.
 */
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "UBinaryStreams.h"

void UseBinaryStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}
