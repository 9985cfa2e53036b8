/*
 * Decides, before a window is made, whether the program goes on or ends with an exit code. One
 * check reads the raw arguments and environment and needs no application object; the parser works
 * on the argument list and either returns a code or lets the start continue. Messages go to stderr
 * in the local encoding.
 */
#include "UCommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool Unset(const char* Name) {
  const char* Value = std::getenv(Name);
  // A variable set to nothing, as by DISPLAY=, counts as unset.
  return Value == nullptr || *Value == '\0';
}

QString ProgramName(const QStringList& Arguments) {
  return QFileInfo(Arguments.value(0, QStringLiteral("daxie"))).fileName();
}

}  // namespace

std::optional<int> ReadCommandLine(const QStringList& Arguments, TProgram Which) {
  QCommandLineParser Parser;
  Parser.setApplicationDescription(
      Which == TProgram::Date ? QStringLiteral("把日期和时间写成中文大写数字（普通格式和银行格式），一键复制。")
                              : QStringLiteral("把小写金额写成人民币大写金额，一键复制；并核对一段大写金额。"));
  const QCommandLineOption Help = Parser.addHelpOption();
  const QCommandLineOption Version = Parser.addVersionOption();

  QString Error;
  // parse() only records an error, where process() would print its own and exit.
  if (!Parser.parse(Arguments))
    Error = Parser.errorText();
  else if (!Parser.positionalArguments().isEmpty())
    Error = QStringLiteral("多余的参数“%1”。").arg(Parser.positionalArguments().constFirst());
  // Errors come before help: "daxie --help x" ends with 2.
  if (!Error.isEmpty()) {
    const QString Program = ProgramName(Arguments);
    // Both texts go in at once, so a "%2" inside Program is not replaced.
    const QString Message = QStringLiteral("%1: %2\n请尝试执行“%1 --help”来获取更多信息。\n").arg(Program, Error);
    std::fputs(Message.toLocal8Bit().constData(), stderr);
    return 2;
  }
  // Help and version are printed, and the program ended, the parser's own way.
  if (Parser.isSet(Help) || Parser.isSet(QStringLiteral("help-all")) || Parser.isSet(Version))
    Parser.process(Arguments);
  return std::nullopt;
}

bool NoDisplayAtHand(int Argc, char** Argv) {
  // Starts at 1 to skip the program's name.
  for (int I = 1; I < Argc; ++I)
    if (std::strcmp(Argv[I], "-platform") == 0 || std::strcmp(Argv[I], "--platform") == 0) return false;
  const char* Session = std::getenv("XDG_SESSION_TYPE");
  const bool WaylandSession = Session != nullptr && std::strcmp(Session, "wayland") == 0;
  return Unset("QT_QPA_PLATFORM") && Unset("DISPLAY") && Unset("WAYLAND_DISPLAY") && !WaylandSession;
}

int RefuseWindowWithoutDisplay(const QStringList& Arguments) {
  const QString Message = QStringLiteral("%1: 没有可用的显示（DISPLAY 和 WAYLAND_DISPLAY 均未设置），无法打开窗口。\n")
                              .arg(ProgramName(Arguments));
  std::fputs(Message.toLocal8Bit().constData(), stderr);
  return 1;
}
