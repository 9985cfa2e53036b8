/*
 * Turns the argument list into a filled TCnToolOptions in one pass from left to right, then checks
 * the combinations that no single argument can show. The first bare word becomes the command and
 * later ones its values, so an option tied to a command is accepted only after that command. The
 * first problem ends the parse with a message for the user, while nullopt means success. The
 * encoding set-up later reads Locale and Encoding from the result, and the line runner takes
 * standard input when Values is empty.
 */
#include "UCnToolOptions.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

// The parser below never consults this text, so a command, option or choice changed in one place
// has to be changed by hand in the other.
const std::string_view CnToolUsageText =
    "Usage: cndigits [--locale] [--encoding E] COMMAND [OPTIONS] [VALUE...]\n"
    "Writes numbers, digit strings, dates, times and money amounts in Chinese\n"
    "financial numerals, and reads such texts back.\n"
    "\n"
    "Commands:\n"
    "  number [--liang] [--short-tens] N   whole number: 2012 -> 贰仟零壹拾贰;\n"
    "                                     a decimal, every digit kept: 13.50 -> 壹拾叁点伍零\n"
    "  digits D                           one numeral per digit: 2012 -> 贰零壹贰\n"
    "  date [--style normal|bank] [--year whole|digits] DATE\n"
    "                                     the year digit by digit in the bank style\n"
    "                                     and in lower case (二〇一二年), else whole\n"
    "  time [--style 1|2] TIME\n"
    "  amount [--guarded] A               money: 1234.56 -> 壹仟贰佰叁拾肆元伍角陆分;\n"
    "                                     --guarded writes every 零 the rules allow\n"
    "                                     (107000 -> 壹拾万零柒仟元整)\n"
    "  read [--as amount|number|decimal|date|time] TEXT\n"
    "                                     the value of a written text, as the\n"
    "                                     commands above take it\n"
    "  check AMOUNT TEXT                  exit 0 when TEXT is AMOUNT to the fen, 1\n"
    "                                     when it is another amount, 2 when it does\n"
    "                                     not read, 4 when it is AMOUNT with a caution\n"
    "\n"
    "  --script simplified|traditional   characters (all commands): traditional\n"
    "              writes 貳參陸萬億負兩點時, 10^12 as 兆 and 10^16 as 京; read and\n"
    "              check take a text with neither script's own characters as it says\n"
    "  --case upper|lower   financial (壹贰叁) or everyday (一二三) numerals, for\n"
    "              number, digits, date and time: 一千零一十, 二〇二六年十二月二十一日\n"
    "\n"
    "Values as they are written:\n"
    "  amounts  1234.56  1,234.56  ¥1234.56  ￥1,234.56  人民币1234.56  RMB1234.56\n"
    "           CNY 1234.56  1234.56元  -5; up to four decimals, rounded to the\n"
    "           fen (a third or fourth decimal gives a caution)\n"
    "  dates    2012-10-28  2012/10/28  2012.10.28  2012-1-5  20121028\n"
    "           2012年10月28日 (the year first)\n"
    "  times    12:30:45  12:30  9:05  9:05:07  9时5分7秒\n"
    "  numbers  2012  -5  1,234,567\n"
    "Full-width digits and marks (１２３４．５６) count as the ASCII ones; blanks\n"
    "around a value (also U+3000 and U+00A0) are ignored.\n"
    "\n"
    "CSV (RFC 4180, as spreadsheets save it) on standard input, for number,\n"
    "digits, date, time, amount and read:\n"
    "  --csv COLUMN       convert field COLUMN (from 1) of each record and add\n"
    "                     the text as a last field; every other byte is kept.\n"
    "                     A blank field gives a blank new field and counts as\n"
    "                     converted (a debit or credit column)\n"
    "  --header           the first record names the fields: COLUMN may be a name,\n"
    "                     and the new field is named NAME（大写）\n"
    "  --delimiter D      ';' or tab instead of ','\n"
    "A quoted field not closed, a quote inside an unquoted field (O\"Brien) and a\n"
    "record not in the encoding (nothing of it is written) are reported.\n"
    "\n"
    "Without VALUEs, each line of standard input is one value (a byte-order mark\n"
    "and CR LF line ends are fine: the output keeps the line ends). A value that\n"
    "does not convert leaves its output line empty and is reported on standard\n"
    "error; so is a line longer than 64 MiB, unread. A text read with a caution\n"
    "(兆 without a 万亿 group, 10^12 for some writers; an amount with 拾 for 壹拾)\n"
    "prints its value and the caution on standard error.\n"
    "Exit status: 0 all converted, 2 some value did not, 3 bad command line or\n"
    "input or output that failed, 4 all converted but some with a caution.\n"
    "\n"
    "  --encoding utf-8|gbk|gb18030|big5   standard input and output in that\n"
    "              encoding (UTF-8 if not given), every byte written included; a\n"
    "              text it cannot hold (贰 in Big5) is an error for its line, and\n"
    "              nothing is written for it. VALUEs are read in the terminal's\n"
    "              encoding, or in this one when they are not text in that\n"
    "  --locale    the encoding of the user's locale (GBK under zh_CN.GBK, Big5\n"
    "              under zh_TW.BIG5), not UTF-8, for VALUEs, messages and, without\n"
    "              --encoding, standard input and output; exit status 3 when that\n"
    "              locale is not installed\n"
    "  -h, --help  this text\n"
    "  -v, --version  the version\n"
    "See cndigits(1).\n";

// Help and Version are only ever set to true here, and Options keeps whatever no argument touches,
// so the caller supplies the starting values. On an error Options may be partly filled and should
// not be used.
std::optional<std::string> ParseCnToolArguments(std::span<const std::string_view> Args, TCnToolOptions& Options,
                                                bool& Help, bool& Version) {
  static constexpr std::pair<std::string_view, TCnToolCommand> kCommands[] = {
      {"number", TCnToolCommand::Number}, {"digits", TCnToolCommand::Digits}, {"date", TCnToolCommand::Date},
      {"time", TCnToolCommand::Time},     {"amount", TCnToolCommand::Amount}, {"read", TCnToolCommand::Read},
      {"check", TCnToolCommand::Check}};
  // Empty until the first bare word. Options limited to a command test it, so "number --liang 2"
  // parses but "--liang number 2" is refused.
  std::optional<TCnToolCommand> Command;
  bool OptionsEnd = false;
  for (std::size_t I = 0; I < Args.size(); ++I) {
    const std::string_view Arg = Args[I];
    // Tested before the bare-word branch, which would otherwise take these one-dash forms as a
    // command or a value. After "--" they are ordinary words again.
    if (!OptionsEnd && (Arg == "-h" || Arg == "-v")) {
      (Arg == "-h" ? Help : Version) = true;
      continue;
    }
    // Only two dashes mark an option, so a negative number needs no "--" before it: in "amount -5"
    // the -5 is a value.
    if (OptionsEnd || !Arg.starts_with("--")) {
      if (Command) {
        Options.Values.push_back(Arg);
        continue;
      }
      // Names match whole and in lower case only; a shortened command is unknown.
      const auto Found = std::find_if(std::begin(kCommands), std::end(kCommands),
                                      [Arg](const auto& Entry) { return Entry.first == Arg; });
      if (Found == std::end(kCommands)) return "unknown command '" + std::string(Arg) + "'";
      Command = Found->second;
      continue;
    }
    // The first "--" is dropped and everything after it is a bare word, so a later "--" is itself
    // a value.
    if (Arg == "--") {
      OptionsEnd = true;
      continue;
    }
    std::string_view Name = Arg, Value;
    bool HasValue = false;
    // Splits at the first '=' only, so "--csv=a=b" gives the name --csv and the value "a=b".
    // HasValue is kept apart from Value because "--locale=" has a value, though an empty one, and
    // must still be refused.
    if (const auto Equals = Arg.find('='); Equals != std::string_view::npos) {
      Name = Arg.substr(0, Equals), Value = Arg.substr(Equals + 1), HasValue = true;
    }
    // Takes the text after '=' or else the next argument, whatever it looks like: "--csv --header"
    // makes "--header" the column. Without '=' it advances I, so it must run at most once for an
    // option and only after the name has matched.
    const auto TakeValue = [&]() -> bool {
      if (HasValue) return true;
      if (I + 1 >= Args.size()) return false;
      Value = Args[++I];
      return true;
    };
    // The commands that turn one field into one text; check is left out because it compares two
    // values.
    static constexpr std::initializer_list<TCnToolCommand> kCsvCommands = {
        TCnToolCommand::Number, TCnToolCommand::Digits, TCnToolCommand::Date,
        TCnToolCommand::Time,   TCnToolCommand::Amount, TCnToolCommand::Read};
    // False while no command has been seen, which is what makes the order of command and option
    // matter.
    const auto Allowed = [&](std::initializer_list<TCnToolCommand> For) {
      return Command && std::find(For.begin(), For.end(), *Command) != For.end();
    };
    // For options that are switches: "--locale=yes" is an error instead of a silently ignored
    // value.
    const auto Flag = [&](bool& Target) -> std::optional<std::string> {
      if (HasValue) return "option " + std::string(Name) + " takes no value";
      Target = true;
      return std::nullopt;
    };
    std::optional<std::string> Problem;
    if (Name == "--help") {
      Problem = Flag(Help);
    } else if (Name == "--version") {
      Problem = Flag(Version);
    } else if (Name == "--locale") {
      Problem = Flag(Options.Locale);
    } else if (Name == "--encoding") {
      // The assignment inside the condition stores the encoding and tests it at once; an unknown
      // name ends the parse. When the option is repeated, the last one counts.
      if (!TakeValue() || !(Options.Encoding = CnEncodingNamed(Value)))
        return "option --encoding takes utf-8, gbk, gb18030 or big5";
    } else if (Name == "--liang" && Allowed({TCnToolCommand::Number})) {
      Problem = Flag(Options.UseLiang);
    } else if (Name == "--short-tens" && Allowed({TCnToolCommand::Number})) {
      Problem = Flag(Options.ShortTens);
    } else if (Name == "--guarded" && Allowed({TCnToolCommand::Amount})) {
      Problem = Flag(Options.Guarded);
    } else if (Name == "--style" && Allowed({TCnToolCommand::Date, TCnToolCommand::Time})) {
      // The two commands share the option but not its choices, so the value is judged by the
      // command: "time --style bank" is an unknown style. Assigning the comparison, not just true,
      // lets a later "--style normal" undo an earlier "--style bank".
      if (!TakeValue()) return "option --style needs a value";
      if (*Command == TCnToolCommand::Date && (Value == "normal" || Value == "bank"))
        Options.Bank = Value == "bank";
      else if (*Command == TCnToolCommand::Time && (Value == "1" || Value == "2"))
        Options.TimeStyle2 = Value == "2";
      else
        return "unknown style '" + std::string(Value) + "'";
    } else if (Name == "--year" && Allowed({TCnToolCommand::Date})) {
      // TakeValue has to come first in the condition, since Value is empty until it has run.
      if (!TakeValue() || (Value != "whole" && Value != "digits")) return "option --year takes whole or digits";
      Options.DigitByDigitYear = Value == "digits";
    } else if (Name == "--csv" && Allowed(kCsvCommands)) {
      // Refusing an empty COLUMN here matters further down, where the all-digits test would pass
      // an empty text on to std::stoul.
      if (!TakeValue() || Value.empty()) return "option --csv needs a COLUMN";
      Options.CsvColumn = Value;
    } else if (Name == "--header" && Allowed(kCsvCommands)) {
      Problem = Flag(Options.Header);
    } else if (Name == "--delimiter" && Allowed(kCsvCommands)) {
      if (!TakeValue()) return "option --delimiter needs a value";
      // Accepts the word tab or a backslash followed by t, both easier to type in a shell than a
      // real tab character, and reduces them to the single byte tested next.
      if (Value == "tab" || Value == "\\t") Value = "\t";
      // The quote and the line-end characters already have a meaning in CSV and cannot separate
      // fields too. A byte from 0x80 up belongs to a non-ASCII character, and a full-width ；,
      // three bytes in UTF-8, fails on its size.
      if (Value.size() != 1 || Value[0] == '"' || Value[0] == '\r' || Value[0] == '\n' ||
          static_cast<unsigned char>(Value[0]) >= 0x80)
        return "option --delimiter takes one character, such as ';' or tab";
      Options.Delimiter = Value[0];
    } else if (Name == "--as" && Allowed({TCnToolCommand::Read})) {
      if (!TakeValue()) return "option --as needs a value";
      if (Value == "amount")
        Options.As = TCnToolReadAs::Amount;
      else if (Value == "number")
        Options.As = TCnToolReadAs::Number;
      else if (Value == "decimal")
        Options.As = TCnToolReadAs::Decimal;
      else if (Value == "date")
        Options.As = TCnToolReadAs::Date;
      else if (Value == "time")
        Options.As = TCnToolReadAs::Time;
      else
        return "option --as takes amount, number, decimal, date or time";
    } else if (Name == "--script") {
      // Not tied to a command, so it may also stand before one.
      if (!TakeValue() || (Value != "simplified" && Value != "traditional"))
        return "option --script takes simplified or traditional";
      Options.Forms.Script = Value == "traditional" ? TCnScript::Traditional : TCnScript::Simplified;
    } else if (Name == "--case" &&
               Allowed({TCnToolCommand::Number, TCnToolCommand::Digits, TCnToolCommand::Date, TCnToolCommand::Time})) {
      if (!TakeValue() || (Value != "upper" && Value != "lower")) return "option --case takes upper or lower";
      Options.Forms.Case = Value == "lower" ? TCnCase::Lower : TCnCase::Upper;
    } else {
      // Reached by unknown names and by known ones whose command does not match, as in "digits
      // --liang". The ending "for this command" appears only once a command has been read.
      return "unknown option '" + std::string(Name) + "'" + (Command ? " for this command" : "");
    }
    // Only Flag reports through Problem; the options that take a value return their messages
    // directly.
    if (Problem) return Problem;
  }
  // Help or version needs no command and skips the checks below, leaving Options.Command unset. A
  // bad argument anywhere in the list has already returned its error, so "--help --bogus" still
  // fails.
  if (Help || Version) return std::nullopt;
  if (!Command) return std::string("no command given");
  Options.Command = *Command;
  // The checks from here on wait for the whole list, because the options and values they compare
  // may come in either order.
  if (*Command == TCnToolCommand::Check && Options.Values.size() != 2)
    return std::string("check takes AMOUNT and TEXT");
  // The bank style is a cheque's, and the second time style the window's alias list.
  if (Options.Bank && Options.Forms.Case == TCnCase::Lower)
    return std::string("the bank style is written in financial numerals only (no --case lower)");
  // Compares the resulting forms, not whether the options were given, so spelling out the default
  // script or case is accepted.
  if (Options.TimeStyle2 && Options.Forms != TCnOptions{})
    return std::string("time style 2 is the window's: it takes neither --script nor --case");
  if (Options.Guarded && Options.Forms.Script == TCnScript::Traditional)
    return std::string("--guarded is written in simplified characters only");
  // Also goes by the value: "--delimiter ," without --csv equals the default and passes.
  if ((Options.Header || Options.Delimiter != ',') && !Options.CsvColumn)
    return std::string("--header and --delimiter go with --csv COLUMN");
  if (Options.CsvColumn) {
    if (!Options.Values.empty()) return std::string("--csv reads standard input: give no values");
    const std::string_view Column = *Options.CsvColumn;
    const bool Number = std::all_of(Column.begin(), Column.end(), [](char C) { return C >= '0' && C <= '9'; });
    // The order of the tests protects std::stoul: a name never reaches it, and at most nine
    // digits, up to 999999999, fit an unsigned long of 32 bits, so it cannot throw. "0" and "000"
    // are refused since columns count from 1, and so is "0000000001" for its ten digits. With
    // --header the column may be a name, so none of this applies.
    if (!Options.Header && (!Number || Column.size() > 9 || std::stoul(std::string(Column)) == 0))
      return "the COLUMN of --csv is a number from 1 (a name needs --header): '" + std::string(Column) + "'";
  }
  return std::nullopt;
}
