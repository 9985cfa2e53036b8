/*
 * Leaves both streams untouched, because POSIX stdio makes no text/binary distinction.
 */
#include "UBinaryStreams.h"

void UseBinaryStandardStreams() {}
