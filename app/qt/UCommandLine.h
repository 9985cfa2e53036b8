#pragma once
// The program's command line, read the way QCommandLineParser reads one: the
// window takes no arguments, and the only options are -h/--help (and
// --help-all, with Qt's own options) and -v/--version, which print and end
// the program before any window exists. Qt's own options (-platform, -style,
// ...) have been taken out by the application object already.

#include <QStringList>
#include <optional>

/// Reads Arguments (the program's name first). Returns the exit code when the
/// program is to end here: 0 after printing the help or the version, 2 after
/// an unknown option or an argument, with a message on the error stream;
/// nothing when the window is to open.
std::optional<int> ReadCommandLine(const QStringList& Arguments);
