#pragma once
// Standard input and output as bytes: no line-end translation and no end of
// the input at a Ctrl-Z (0x1A), which Windows' C runtime does in text mode.

/// Puts stdin and stdout in binary mode; nothing to do on POSIX systems.
void UseBinaryStandardStreams();
