#pragma once
// The program's command line, read the way QCommandLineParser reads one: the
// window takes no arguments, and the only options are -h/--help (and
// --help-all, with Qt's own options) and -v/--version, which print and end
// the program before any window exists. Qt's own options (-platform, -style,
// ...) have been taken out by the application object already.

#include <QStringList>
#include <optional>

/// The program whose command line it is: the date window or the amount window.
enum class TProgram { Date, Rmb };

/// Reads Arguments (the program's name first) of Program. Returns the exit code when the
/// program is to end here: 0 after printing the help or the version, 2 after
/// an unknown option or an argument, with a message on the error stream;
/// nothing when the window is to open.
std::optional<int> ReadCommandLine(const QStringList& Arguments, TProgram Program = TProgram::Date);

/// True when no window could open, as on a server, over SSH or in a
/// container: no -platform among Argv's arguments, no QT_QPA_PLATFORM, no X
/// display (DISPLAY) and no Wayland one (WAYLAND_DISPLAY, or a Wayland
/// session, whose default display Qt would find by itself). The application
/// then starts on Qt's offscreen platform, so that the command line is still
/// read; before any application object exists.
bool NoDisplayAtHand(int Argc, char** Argv);

/// Says on the error stream that the window cannot open for want of a
/// display; returns the exit code, 1.
int RefuseWindowWithoutDisplay(const QStringList& Arguments);
