#include "UCommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

std::optional<int> ReadCommandLine(const QStringList& Arguments) {
  QCommandLineParser Parser;
  Parser.setApplicationDescription(QStringLiteral("把日期和时间写成中文大写数字（普通格式和银行格式），一键复制。"));
  const QCommandLineOption Help = Parser.addHelpOption();
  const QCommandLineOption Version = Parser.addVersionOption();

  QString Error;
  if (!Parser.parse(Arguments))
    Error = Parser.errorText();
  else if (!Parser.positionalArguments().isEmpty())
    Error = QStringLiteral("多余的参数“%1”。").arg(Parser.positionalArguments().constFirst());
  if (!Error.isEmpty()) {
    const QString Program = QFileInfo(Arguments.value(0, QStringLiteral("daxie"))).fileName();
    const QString Message = QStringLiteral("%1: %2\n请尝试执行“%1 --help”来获取更多信息。\n").arg(Program, Error);
    std::fputs(Message.toLocal8Bit().constData(), stderr);
    return 2;
  }
  // Help and version are printed, and the program ended, the parser's own way.
  if (Parser.isSet(Help) || Parser.isSet(QStringLiteral("help-all")) || Parser.isSet(Version))
    Parser.process(Arguments);
  return std::nullopt;
}
