// The C interface through the shared library, as a C program sees it: the
// command-line tool's own table of invocations made call by call, the same
// calls under a GBK and a Latin-1 locale and on many threads at once, every
// buffer size around each answer, and the refusals' codes, characters and
// messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ThreadLocale.h"
#include "TsvTable.h"
#include "cndigits.h"

namespace {

/// One call of the interface and what it answered.
struct TCall {
  std::string Command;  // number, digits, date, time, amount, read, check
  std::string Value;
  std::string Text;  // check's second value
  // CN_ flag bits ORed together, passed unchanged to whichever call Command names.
  unsigned Options = 0;
  // The CN_AS_ kind asked of cn_read; the other calls are never given it.
  int As = CN_AS_ANY;
};

// Everything a call hands back, gathered so that two calls can be compared as one value: between
// locales, between threads, or between the first round and a later one.
struct TAnswer {
  // For a writing call the length of the text in bytes, or -1 when it refuses; for cn_check its
  // answer.
  int Result = 0;
  std::string Text;
  // Stays CN_AS_ANY unless the command is read, because Write passes the Kind pointer to cn_read
  // alone.
  int Kind = CN_AS_ANY;
  cn_status Status{};
  // The message is compared with strcmp, as text up to its terminator, so whatever bytes lie
  // behind the terminator do not count.
  bool operator==(const TAnswer& Other) const {
    return Result == Other.Result && Text == Other.Text && Kind == Other.Kind && Status.code == Other.Status.code &&
           Status.caution == Other.Status.caution && Status.position == Other.Status.position &&
           std::strcmp(Status.message, Other.Status.message) == 0;
  }
};

// gtest finds this operator when it reports a failed comparison of two answers; without it the
// report would be a dump of the object's bytes.
std::ostream& operator<<(std::ostream& Out, const TAnswer& A) {
  return Out << "{" << A.Result << ", \"" << A.Text << "\", kind " << A.Kind << ", code " << A.Status.code
             << ", caution " << A.Status.caution << ", position " << A.Status.position << ", \"" << A.Status.message
             << "\"}";
}

/// A writing call or cn_read into Buf of Size bytes.
int Write(const TCall& Call, char* Buf, std::size_t Size, int* Kind, cn_status* Status) {
  // Points into Call, so it holds for the length of this one call only.
  const char* V = Call.Value.c_str();
  if (Call.Command == "number") return cn_number(V, Call.Options, Buf, Size, Status);
  if (Call.Command == "digits") return cn_digits(V, Call.Options, Buf, Size, Status);
  if (Call.Command == "date") return cn_date(V, Call.Options, Buf, Size, Status);
  if (Call.Command == "time") return cn_time(V, Call.Options, Buf, Size, Status);
  if (Call.Command == "amount") return cn_amount(V, Call.Options, Buf, Size, Status);
  if (Call.Command == "read") return cn_read(V, Call.As, Call.Options, Buf, Size, Kind, Status);
  ADD_FAILURE() << "no such call " << Call.Command;
  // Neither a length nor the -1 of a refusal, so a mistyped command cannot pass for either.
  return -2;
}

// Makes the call the ordinary way, with a status and a buffer of CN_MAX_TEXT bytes. Tests of other
// buffer sizes, null pointers or longer answers go to Write or to the interface directly.
TAnswer Make(const TCall& Call) {
  TAnswer A;
  std::memset(&A.Status, 0x55, sizeof A.Status);  // every field must be written
  if (Call.Command == "check") {
    // For check, Text is an input and there is no output buffer, so A.Text stays empty.
    A.Result = cn_check(Call.Value.c_str(), Call.Text.c_str(), Call.Options, &A.Status);
    return A;
  }
  char Buf[CN_MAX_TEXT];
  A.Result = Write(Call, Buf, sizeof Buf, &A.Kind, &A.Status);
  // Reads up to the terminator, so this relies on the call ending the buffer even when it refuses;
  // the refusal tests then expect an empty text here.
  A.Text = Buf;
  return A;
}

// --- The tool's table of invocations -------------------------------------

/// A cell's bytes (\n, \t, \r and \xHH escapes); nullopt when they are not UTF-8.
std::optional<std::string> Unescape(const std::string& Cell) {
  std::string Out;
  for (std::size_t I = 0; I < Cell.size(); ++I) {
    // A backslash that starts none of the known escapes, or that ends the cell, falls through and
    // is kept as an ordinary character.
    if (Cell[I] == '\\' && I + 1 < Cell.size()) {
      const char E = Cell[I + 1];
      if (E == 'n' || E == 't' || E == 'r') {
        Out += E == 'n' ? '\n' : E == 't' ? '\t' : '\r';
        ++I;
        continue;
      }
      if (E == 'x' && I + 3 < Cell.size()) {
        // The two characters after the x are read as one hexadecimal byte: \xA0 adds the single
        // byte 160. That byte need not be valid UTF-8 by itself, which is why the check below runs
        // on the finished string.
        Out += static_cast<char>(std::stoi(Cell.substr(I + 2, 2), nullptr, 16));
        // Skips three characters here and the fourth through the loop's own increment.
        I += 3;
        continue;
      }
    }
    Out += Cell[I];
  }
  // An independent UTF-8 check: lead byte, continuation bytes, no overlong form or surrogate.
  for (std::size_t I = 0; I < Out.size();) {
    const auto B = static_cast<unsigned char>(Out[I]);
    // The length comes from the lead byte's top bits: 0xE5 >> 4 is 14, so three bytes. A stray
    // continuation byte such as 0x80, or a lead byte from 0xF8 up, fits no case and gives 0, which
    // is refused.
    const std::size_t N = B < 0x80 ? 1 : (B >> 5) == 6 ? 2 : (B >> 4) == 14 ? 3 : (B >> 3) == 30 ? 4 : 0;
    if (N == 0 || I + N > Out.size()) return std::nullopt;
    // Keeps the payload bits of the lead byte: for N = 3 the mask is 0x7F >> 3 = 0x0F, for N = 2
    // it is 0x1F.
    char32_t C = N == 1 ? B : B & (0x7F >> N);
    for (std::size_t K = 1; K < N; ++K) {
      const auto T = static_cast<unsigned char>(Out[I + K]);
      if ((T & 0xC0) != 0x80) return std::nullopt;
      C = (C << 6) | (T & 0x3F);
    }
    // The smallest code point that needs N bytes, indexed by N. The bytes C0 80 decode to 0, which
    // is below 0x80, so that overlong form is refused.
    const char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (C < Least[N] || (C >= 0xD800 && C <= 0xDFFF) || C > 0x10FFFF) return std::nullopt;
    I += N;
  }
  return Out;
}

// Gives one piece more than there are separators, empty pieces included: "a\n" gives "a" and "",
// and an empty text gives one empty piece. Plan depends on this when it drops the last piece of an
// input or output, and guards against it for an empty argument cell.
std::vector<std::string> Split(const std::string& Text, char By) {
  std::vector<std::string> Out;
  std::size_t From = 0;
  for (std::size_t At; (At = Text.find(By, From)) != std::string::npos; From = At + 1)
    Out.push_back(Text.substr(From, At - From));
  Out.push_back(Text.substr(From));
  return Out;
}

/// What the tool's standard error says about value K (1-based; 0 for check's).
struct TReport {
  // Empty when the table has the pattern [0-9]+ in place of a number; the position is then not
  // compared.
  std::optional<std::size_t> Position;
  bool Caution = false;
  std::string Reason;  // a pattern
};

// Finds the tool's report in the table's error cell, which is itself written as a pattern. Gives
// nullopt when nothing there has the form of a report, or when the first one found names a value
// other than K.
std::optional<TReport> Reported(const std::string& Errors, std::size_t K) {
  static const std::regex Pattern(
      R"((?:line|argument|TEXT|AMOUNT) ?(\d*),? position (\d+|\[0-9\]\+): (caution: )?(.*)$)");
  std::smatch M;
  if (!std::regex_search(Errors, M, Pattern)) return std::nullopt;
  // A report without a number is accepted for whatever K was asked, which is how check's reports
  // get through with K = 0.
  if (M[1].length() > 0 && std::stoul(M[1]) != K) return std::nullopt;
  TReport R;
  if (std::all_of(M[2].first, M[2].second, [](char C) { return C >= '0' && C <= '9'; })) R.Position = std::stoul(M[2]);
  R.Caution = M[3].matched;
  R.Reason = M[4].str();
  // The reason is later matched as the beginning of a message, so an end anchor taken over from
  // the table's pattern must go.
  if (!R.Reason.empty() && R.Reason.back() == '$') R.Reason.pop_back();
  return R;
}

/// One row of the table as calls, with what the tool printed for each.
struct TPlanned {
  int Line = 0;
  std::string Name;
  int Status = 0;  // the tool's exit status
  // Calls and Reports run in parallel, one entry for each value. Want does too, except for check,
  // which leaves it empty because it prints no converted text to compare.
  std::vector<TCall> Calls;
  std::vector<std::string> Want;  // the output line of each call
  std::vector<std::optional<TReport>> Reports;
  bool Usage = false;  // the tool refused the command line
};

/// The row as C calls, or nullopt when the C interface has no such call
/// (help, version, CSV, the locale's own encoding, bytes that are not UTF-8).
std::optional<TPlanned> Plan(const TTsvRow& Row) {
  // The cells used are 0 the name, 3 the arguments, 4 the input, 5 the output, 6 the errors and 7
  // the exit status.
  TPlanned P{Row.Line, Row[0], std::stoi(Row[7]), {}, {}, {}, false};
  // Arguments are parted at single spaces with no quoting. The empty cell needs its own case,
  // since Split would turn it into one empty argument.
  std::vector<std::string> Args = Row[3].empty() ? std::vector<std::string>{} : Split(Row[3], ' ');
  if (Args.empty() || Args[0] == "--locale" || Row[5] == "(full)") return std::nullopt;
  const auto Input = Unescape(Row[4]);
  const auto Output = Unescape(Row[5]);
  if (!Input || !Output) return std::nullopt;
  const std::string Command = Args[0];
  static const std::vector<std::string> kCalls = {"number", "digits", "date", "time", "amount", "read", "check"};
  if (std::find(kCalls.begin(), kCalls.end(), Command) == kCalls.end()) return std::nullopt;
  // Collects the options, which hold for the whole command line; each value later gets its own
  // copy.
  TCall Base{Command, {}, {}, 0, CN_AS_ANY};
  std::vector<std::string> Values;
  if (Input->find('\0') != std::string::npos) return std::nullopt;  // a C string ends at its first NUL
  bool Ended = false;
  for (std::size_t I = 1; I < Args.size(); ++I) {
    const std::string& Arg = Args[I];
    // Only a double dash marks an option, so a negative figure such as -5 is taken as a value;
    // after a bare -- everything is.
    if (Ended || !Arg.starts_with("--")) {
      Values.push_back(Arg);
      continue;
    }
    if (Arg == "--") {
      Ended = true;
      continue;
    }
    const std::size_t Eq = Arg.find('=');
    const std::string Name = Arg.substr(0, Eq);
    const auto Take = [&]() -> std::string {
      if (Eq != std::string::npos) return Arg.substr(Eq + 1);
      return I + 1 < Args.size() ? Args[++I] : std::string();
    };
    if (Name == "--liang") {
      Base.Options |= CN_LIANG;
    } else if (Name == "--short-tens") {
      Base.Options |= CN_SHORT_TENS;
    } else if (Name == "--guarded") {
      Base.Options |= CN_GUARDED;
    } else if (Name == "--style") {
      // The default styles, normal for date and 1 for time, set no flag. A style that does not
      // belong to the command drops the row.
      const std::string Style = Take();
      if (Command == "date" && Style == "bank")
        Base.Options |= CN_BANK;
      else if (Command == "time" && Style == "2")
        Base.Options |= CN_STYLE2;
      else if (!(Command == "date" && Style == "normal") && !(Command == "time" && Style == "1"))
        return std::nullopt;
    } else if (Name == "--year") {
      Base.Options |= Take() == "whole" ? CN_YEAR_WHOLE : CN_YEAR_DIGITS;
    } else if (Name == "--script") {
      const std::string Script = Take();
      if (Script == "traditional")
        Base.Options |= CN_TRADITIONAL;
      else if (Script != "simplified")
        return std::nullopt;
    } else if (Name == "--case") {
      const std::string Case = Take();
      if (Case == "lower")
        Base.Options |= CN_LOWER;
      else if (Case != "upper")
        return std::nullopt;
    } else if (Name == "--as" && Command == "read") {
      const std::string As = Take();
      // The index in this list is passed on as the CN_AS_ value, so the order must follow the
      // numbering of those constants: "date" gives 3.
      const std::vector<std::string> kAs = {"", "number", "amount", "date", "time", "decimal"};
      const auto Found = std::find(kAs.begin(), kAs.end(), As);
      if (Found == kAs.end()) return std::nullopt;
      Base.As = static_cast<int>(Found - kAs.begin());
    } else {
      return std::nullopt;  // an option the C calls have no flag for (CSV, help, version)
    }
  }
  // For check, exit status 3 instead stands for an amount that cannot be read; ExpectAsTheTool
  // handles check before it looks at Usage.
  P.Usage = P.Status == 3;
  if (Command == "check") {
    // check takes its amount and its text from the command line, so a row with any other number of
    // values has no matching call.
    if (Values.size() != 2) return std::nullopt;
    TCall Call = Base;
    Call.Value = Values[0];
    Call.Text = Values[1];
    P.Calls.push_back(Call);
    P.Reports.push_back(Reported(Row[6], 0));
    return P;
  }
  if (Values.empty()) {
    // Each line as the tool reads it, the blanks around it kept: the calls take
    // them as the tool does and count them in positions.
    std::string In = *Input;
    // A byte order mark is no part of the first value; left in, it would reach the call as a
    // character of the figure.
    if (In.starts_with("\xEF\xBB\xBF")) In.erase(0, 3);
    std::vector<std::string> Lines = Split(In, '\n');
    // A final newline ends the last line and does not begin another: "1\n2\n" gives two values,
    // while "1\n\n" gives "1" and an empty value that must still be tried.
    if (!Lines.empty() && Lines.back().empty()) Lines.pop_back();
    for (std::string& Line : Lines) {
      if (!Line.empty() && Line.back() == '\r') Line.pop_back();
      Values.push_back(Line);
    }
  }
  std::string Out = *Output;
  if (Out.starts_with("\xEF\xBB\xBF")) Out.erase(0, 3);
  std::vector<std::string> Want = Split(Out, '\n');
  // Drops the piece behind the last newline. An empty line before it stays, because it marks a
  // value the tool refused.
  if (!Want.empty()) Want.pop_back();
  for (std::string& Line : Want)
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
  // A refused command line may come with no value at all; the figure 1 still gives ExpectAsTheTool
  // a call whose options have to be refused.
  if (P.Usage && Values.empty()) Values.push_back("1");
  for (std::size_t K = 0; K < Values.size(); ++K) {
    TCall Call = Base;
    Call.Value = Values[K];
    P.Calls.push_back(Call);
    // A missing output line becomes an empty one, which reads as a refusal. Outside usage rows the
    // count check below reports the mismatch as a failure.
    P.Want.push_back(K < Want.size() ? Want[K] : std::string());
    P.Reports.push_back(Reported(Row[6], K + 1));
  }
  if (!P.Usage && Want.size() != Values.size()) ADD_FAILURE() << "line " << Row.Line << ": one output line per value";
  return P;
}

// Rows for which Plan finds no C call are left out here, so every test built on this list sees the
// same calls in the same order.
std::vector<TPlanned> Plans() {
  std::vector<TPlanned> Out;
  for (const TTsvRow& Row : LoadTsv(CNDIGITS_INVOCATIONS, 8))
    if (auto P = Plan(Row)) Out.push_back(std::move(*P));
  return Out;
}

// The reason is a pattern anchored at the start only, so the library's message may go on after the
// part the table gives.
void ExpectReason(const cn_status& Status, const TReport& Report, const std::string& Where) {
  if (Report.Position) {
    EXPECT_EQ(Status.position, *Report.Position) << Where;
  }
  EXPECT_TRUE(std::regex_search(Status.message, std::regex("^" + Report.Reason)))
      << Where << ": \"" << Status.message << "\" against /" << Report.Reason << "/";
}

/// What the tool printed for the row, through the calls.
void ExpectAsTheTool(const TPlanned& P) {
  for (std::size_t K = 0; K < P.Calls.size(); ++K) {
    const TCall& Call = P.Calls[K];
    const std::string Where = "line " + std::to_string(P.Line) + " (" + P.Name + "), value '" + Call.Value + "'";
    const TAnswer A = Make(Call);
    const auto& Report = P.Reports[K];
    if (Call.Command == "check") {
      // The amount itself was refused, so cn_check gives -1 and no comparison took place.
      if (P.Status == 3) {
        EXPECT_EQ(A.Result, -1) << Where;
        EXPECT_EQ(A.Status.code, CN_ERR_INVALID) << Where;
        if (Report) ExpectReason(A.Status, *Report, Where);
        continue;
      }
      // In the remaining cases the tool's exit status and cn_check's answer are the same number.
      EXPECT_EQ(A.Result, P.Status) << Where << ": " << A;
      // Another amount may have been read with a caution too; the same amount never without one.
      if (P.Status != 1) {
        EXPECT_EQ(A.Status.caution, P.Status == 4 ? 1 : 0) << Where;
      }
      // From 2 up the status tells of an unreadable text or a caution, and the report says where
      // and why.
      if (P.Status >= 2 && Report) ExpectReason(A.Status, *Report, Where);
      continue;
    }
    // The value does not matter here: the options alone must bring the refusal, with its own code.
    if (P.Usage) {
      EXPECT_EQ(A.Result, -1) << Where;
      EXPECT_EQ(A.Status.code, CN_ERR_OPTION) << Where << ": " << A;
      continue;
    }
    // An empty output line means the tool refused this value. The table does not say whether it
    // was malformed or too large, so either code will do.
    if (P.Want[K].empty()) {
      EXPECT_EQ(A.Result, -1) << Where << ": " << A;
      EXPECT_TRUE(A.Status.code == CN_ERR_INVALID || A.Status.code == CN_ERR_RANGE) << Where << ": " << A;
      EXPECT_EQ(A.Text, "") << Where;
      if (Report && !Report->Caution) ExpectReason(A.Status, *Report, Where);
      continue;
    }
    EXPECT_EQ(A.Text, P.Want[K]) << Where << ": " << A;
    // The result counts bytes, not characters: 元 alone counts for 3.
    EXPECT_EQ(A.Result, static_cast<int>(P.Want[K].size())) << Where;
    EXPECT_EQ(A.Status.code, CN_OK) << Where;
    const bool Caution = Report && Report->Caution;
    // A row of cautions names one; the others may have theirs as well.
    if (P.Status != 4 || Report) {
      EXPECT_EQ(A.Status.caution, Caution ? 1 : 0) << Where << ": " << A;
    }
    if (Caution) ExpectReason(A.Status, *Report, Where);
  }
}

// Compares row by row. The lower bound on the number of rows keeps the test from passing idly if
// Plan came to skip most of the table.
TEST(CnDigitsC, AnswersAsTheToolPrintsRowByRowOfItsTable) {
  const auto All = Plans();
  for (const TPlanned& P : All) ExpectAsTheTool(P);
  // The table is the tool's: most of it is made through the C calls.
  EXPECT_GE(All.size(), 50u);
}

/// The locales a database backend or a host program may run the calls in.
class CnDigitsCUnderLocale : public testing::TestWithParam<const char*> {};

TEST_P(CnDigitsCUnderLocale, GivesTheSameAnswersSetGloballyOrForTheThread) {
  const auto All = Plans();
  // The reference answers, made before any locale is changed.
  std::vector<TAnswer> Utf8;
  for (const TPlanned& P : All)
    for (const TCall& C : P.Calls) Utf8.push_back(Make(C));
  const auto Compare = [&](const char* How) {
    std::size_t I = 0;
    for (const TPlanned& P : All)
      for (const TCall& C : P.Calls) EXPECT_EQ(Make(C), Utf8[I++]) << How << " " << GetParam() << ", line " << P.Line;
  };
  {
    // Copied into a string because a later setlocale may overwrite the text its pointer refers to.
    const std::string Before = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale leaves the locale as it was, so leaving the test here has nothing to
    // restore.
    ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr) << GetParam() << " is not installed";
    Compare("setlocale");
    // Put back before the second half, so that there only the thread's own locale differs.
    std::setlocale(LC_ALL, Before.c_str());
  }
  TThreadLocale Locale(GetParam());
  ASSERT_TRUE(Locale.Ok()) << GetParam();
  Compare("uselocale");
}

INSTANTIATE_TEST_SUITE_P(Locales, CnDigitsCUnderLocale,
                         testing::Values("zh_CN.GBK", "de_DE.ISO-8859-1", "C", "en_US.ISO-8859-1"));

TEST(CnDigitsC, ManyThreadsInDifferentLocalesGetTheOneAnswer) {
  const auto All = Plans();
  std::vector<TCall> Calls;
  for (const TPlanned& P : All)
    for (const TCall& C : P.Calls) Calls.push_back(C);
  // The threads make the process's first calls (each test runs in a process
  // of its own), so whatever the library sets up on first use is set up by
  // several threads at once; the answers are compared afterwards.
  const char* kLocales[] = {"C.UTF-8", "zh_CN.GBK", "de_DE.ISO-8859-1", "C"};
  // Sized in full before the threads start. Each thread writes only to its own element of Got and
  // Unstable, so no lock is needed and no vector is resized while shared.
  std::vector<std::vector<TAnswer>> Got(8, std::vector<TAnswer>(Calls.size()));
  std::vector<std::size_t> Unstable(Got.size(), 0);
  std::vector<std::thread> Threads;
  for (std::size_t T = 0; T < Got.size(); ++T) {
    // T is captured by value because the loop goes on changing it; the rest is captured by
    // reference and outlives the threads, which are joined below.
    Threads.emplace_back([&, T] {
      TThreadLocale Locale(kLocales[T % 4]);
      if (!Locale.Ok()) {
        // Counts every call as unstable, so that a locale that could not be set shows up as a
        // failure in the main thread's last loop.
        Unstable[T] = Calls.size();
        return;
      }
      // The first round stores the answers and the other nineteen are compared with them, so an
      // answer that changes between rounds is counted even if the stored one is right.
      for (int Round = 0; Round < 20; ++Round)
        for (std::size_t I = 0; I < Calls.size(); ++I) {
          // Each thread walks the calls from its own place, so different calls run side by side.
          const std::size_t K = (I + T * 37) % Calls.size();
          TAnswer A = Make(Calls[K]);
          if (Round == 0)
            Got[T][K] = std::move(A);
          else if (!(A == Got[T][K]))
            ++Unstable[T];
        }
    });
  }
  // Got and Unstable may be read only after this.
  for (auto& T : Threads) T.join();
  // Made once more in the main thread, so all eight threads are held to one answer and not merely
  // to themselves.
  for (std::size_t K = 0; K < Calls.size(); ++K) {
    const TAnswer Want = Make(Calls[K]);
    for (std::size_t T = 0; T < Got.size(); ++T)
      EXPECT_EQ(Got[T][K], Want) << "thread " << T << " in " << kLocales[T % 4] << ": " << Calls[K].Value;
  }
  for (std::size_t T = 0; T < Got.size(); ++T) EXPECT_EQ(Unstable[T], 0u) << "thread " << T;
}

// --- Buffers ----------------------------------------------------------------

TEST(CnDigitsC, ABufferGetsTheWholeAnswerOrNoneAndNeverAByteBeyondItsSize) {
  const std::vector<TCall> Calls = {
      {"amount", "-922337203685477.58", {}, 0, CN_AS_ANY},
      {"amount", "1234.565", {}, 0, CN_AS_ANY},  // with a caution
      {"number", "1234567890123456789", {}, CN_TRADITIONAL, CN_AS_ANY},
      {"date", "2012-10-28", {}, CN_BANK, CN_AS_ANY},
      {"time", "23:59:59", {}, CN_STYLE2, CN_AS_ANY},
      {"digits", "3.14", {}, CN_LOWER, CN_AS_ANY},
      {"read", "壹仟贰佰叁拾肆元伍角陆分", {}, 0, CN_AS_ANY},
  };
  for (const TCall& Call : Calls) {
    const TAnswer Whole = Make(Call);
    // A refused call would give -1, which must not be turned into a size below.
    ASSERT_GT(Whole.Result, 0) << Call.Value;
    const auto Length = static_cast<std::size_t>(Whole.Result);
    // Strictly less, which leaves room for the terminator in a buffer of CN_MAX_TEXT bytes.
    EXPECT_LT(Length, static_cast<std::size_t>(CN_MAX_TEXT));
    cn_status Status;
    // The length alone.
    EXPECT_EQ(Write(Call, nullptr, 0, nullptr, &Status), Whole.Result) << Call.Value;
    for (std::size_t Size = 0; Size <= Length + 2; ++Size) {
      // Eight marked bytes lie behind the Size the call is told of, to show a write past the end.
      std::vector<char> Buf(Size + 8, '#');
      const int Got = Write(Call, Buf.data(), Size, nullptr, &Status);
      // The full length is returned whatever the size, as snprintf does, so a caller with too
      // small a buffer learns what it needs.
      EXPECT_EQ(Got, Whole.Result) << Call.Value << ", size " << Size;
      EXPECT_EQ(Status.caution, Whole.Status.caution) << Call.Value << ", size " << Size;
      // The terminator needs a byte of its own: a text of 36 bytes fits a buffer of 37, while at
      // 36 only an empty string is written.
      if (Size > Length) {
        EXPECT_EQ(std::string(Buf.data()), Whole.Text) << Call.Value << ", size " << Size;
      } else if (Size > 0) {
        EXPECT_EQ(Buf[0], '\0') << Call.Value << ", size " << Size << ": no part of a text";
        EXPECT_TRUE(
            std::all_of(Buf.begin() + 1, Buf.begin() + static_cast<long>(Size), [](char C) { return C == '#'; }))
            << Call.Value << ", size " << Size;
      }
      // With Size 0 this range covers the whole vector, so not even a terminator may be written.
      EXPECT_TRUE(std::all_of(Buf.begin() + static_cast<long>(Size), Buf.end(), [](char C) { return C == '#'; }))
          << Call.Value << ", size " << Size << ": a byte written past the buffer";
    }
  }
}

TEST(CnDigitsC, AnAnswerAsLongAsItsTextIsAskedForByItsLength) {
  // Digit strings and decimals have no greatest length: ask, then write.
  const std::string Digits(1000, '7');
  for (const TCall& Call :
       {TCall{"digits", Digits, {}, 0, CN_AS_ANY}, TCall{"number", "0." + Digits, {}, 0, CN_AS_ANY}}) {
    cn_status Status;
    const int Length = Write(Call, nullptr, 0, nullptr, &Status);
    // Longer than the buffer Make uses, hence the direct calls to Write.
    ASSERT_GT(Length, CN_MAX_TEXT) << Call.Command;
    // At most three bytes for each character of input. "0." with 1000 digits has 1002 characters
    // and gives 零点 and 1000 numerals, 3006 bytes.
    EXPECT_LE(Length, static_cast<int>(3 * Call.Value.size()));
    std::vector<char> Buf(static_cast<std::size_t>(Length) + 1);
    ASSERT_EQ(Write(Call, Buf.data(), Buf.size(), nullptr, &Status), Length);
    std::string Want = Call.Command == "number" ? "零点" : "";
    for (int I = 0; I < 1000; ++I) Want += "柒";
    EXPECT_EQ(std::string(Buf.data()), Want) << Call.Command;
  }
}

// --- Refusals and cautions -----------------------------------------------------

struct TRefusal {
  TCall Call;
  int Code;
  // Counted in characters from 1, not in bytes; 0 where the options are at fault and not the
  // value.
  std::size_t Position;
  const char* Message;  // a pattern
};

// In "¥1234.56 7" the space is character 9 although ¥ takes two bytes. A figure out of range is
// reported at 1, as a whole: 922337203685477.5808 is one ten-thousandth past what a 64-bit integer
// of ten-thousandths can hold.
TEST(CnDigitsC, ARefusalGivesItsCodeItsCharacterAndWhy) {
  const TRefusal kCases[] = {
      {{"amount", "1,234.5x", {}, 0, CN_AS_ANY}, CN_ERR_INVALID, 8, "^unexpected 'x'"},
      {{"amount", "¥1234.56 7", {}, 0, CN_AS_ANY}, CN_ERR_INVALID, 9, "^unexpected ' '"},
      {{"amount", "922337203685477.5808", {}, 0, CN_AS_ANY}, CN_ERR_RANGE, 1, "^out of range"},
      {{"amount", "1.23456", {}, 0, CN_AS_ANY}, CN_ERR_INVALID, 7, "four decimal"},
      {{"amount", "", {}, 0, CN_AS_ANY}, CN_ERR_INVALID, 1, "empty"},
      {{"number", "8000000000000000001", {}, 0, CN_AS_ANY}, CN_ERR_RANGE, 1, "^out of range"},
      {{"number", "9223372036854775808", {}, 0, CN_AS_ANY}, CN_ERR_RANGE, 1, "^out of range"},
      {{"number", "12a", {}, 0, CN_AS_ANY}, CN_ERR_INVALID, 3, "^unexpected 'a'"},
      {{"date", "2013-02-29", {}, 0, CN_AS_ANY}, CN_ERR_INVALID, 9, "no such day"},
      {{"date", "28/10/2012", {}, 0, CN_AS_ANY}, CN_ERR_INVALID, 1, "year comes first"},
      {{"time", "24:00", {}, 0, CN_AS_ANY}, CN_ERR_INVALID, 1, "hour"},
      {{"digits", "12\xA0", {}, 0, CN_AS_ANY}, CN_ERR_INVALID, 3, ""},
      {{"read", "壹仟零零壹元", {}, 0, CN_AS_AMOUNT}, CN_ERR_INVALID, 4, "零"},
      {{"read", "壹万年壹月壹日", {}, 0, CN_AS_DATE}, CN_ERR_RANGE, 1, "beyond 9999"},
      {{"read", "玖佰贰拾贰万叁仟叁佰柒拾贰亿零叁佰陆拾捌万伍仟肆佰柒拾柒元伍角玖分", {}, 0, CN_AS_ANY},
       CN_ERR_RANGE,
       1,
       "beyond the Currency range"},
      // Options a call does not take, and options that exclude each other.
      {{"number", "1", {}, CN_GUARDED, CN_AS_ANY}, CN_ERR_OPTION, 0, "option"},
      {{"amount", "1", {}, CN_LOWER, CN_AS_ANY}, CN_ERR_OPTION, 0, "option"},
      {{"amount", "1", {}, CN_GUARDED | CN_TRADITIONAL, CN_AS_ANY}, CN_ERR_OPTION, 0, "simplified"},
      {{"date", "2012-10-28", {}, CN_BANK | CN_LOWER, CN_AS_ANY}, CN_ERR_OPTION, 0, "financial numerals only"},
      {{"date", "2012-10-28", {}, CN_YEAR_WHOLE | CN_YEAR_DIGITS, CN_AS_ANY}, CN_ERR_OPTION, 0, "not both"},
      {{"time", "12:00", {}, CN_STYLE2 | CN_LOWER, CN_AS_ANY}, CN_ERR_OPTION, 0, "style 2"},
      {{"time", "12:00", {}, 0x10000u, CN_AS_ANY}, CN_ERR_OPTION, 0, "option"},
      {{"read", "壹", {}, 0, 9}, CN_ERR_OPTION, 0, "CN_AS_"},
  };
  for (const TRefusal& Case : kCases) {
    const TAnswer A = Make(Case.Call);
    const std::string Where = Case.Call.Command + " '" + Case.Call.Value + "'";
    EXPECT_EQ(A.Result, -1) << Where << ": " << A;
    EXPECT_EQ(A.Status.code, Case.Code) << Where << ": " << A;
    EXPECT_EQ(A.Status.caution, 0) << Where;
    EXPECT_EQ(A.Status.position, Case.Position) << Where << ": " << A;
    EXPECT_TRUE(std::regex_search(A.Status.message, std::regex(Case.Message))) << Where << ": " << A;
    EXPECT_EQ(A.Text, "") << Where;
    // The same refusal without a status to fill: -1 all the same.
    char Buf[CN_MAX_TEXT] = "old";
    // The buffer starts out with old text, so this also shows that a refusal clears it and leaves
    // nothing a caller could take for an answer.
    EXPECT_EQ(Write(Case.Call, Buf, sizeof Buf, nullptr, nullptr), -1) << Where;
    EXPECT_EQ(Buf[0], '\0') << Where;
  }
}

TEST(CnDigitsC, NullArgumentsAreRefusedNotFollowed) {
  cn_status Status;
  char Buf[8] = "old";
  EXPECT_EQ(cn_amount(nullptr, 0, Buf, sizeof Buf, &Status), -1);
  EXPECT_EQ(Status.code, CN_ERR_ARGUMENT);
  EXPECT_EQ(Buf[0], '\0');
  // A null buffer is accepted only with size 0, where it asks for the length; with a size of 5 it
  // is an error.
  EXPECT_EQ(cn_number("1", 0, nullptr, 5, &Status), -1);
  EXPECT_EQ(Status.code, CN_ERR_ARGUMENT);
  EXPECT_EQ(cn_read(nullptr, CN_AS_ANY, 0, nullptr, 0, nullptr, &Status), -1);
  EXPECT_EQ(Status.code, CN_ERR_ARGUMENT);
  EXPECT_EQ(cn_check("1", nullptr, 0, &Status), -1);
  EXPECT_EQ(Status.code, CN_ERR_ARGUMENT);
  // With no status to fill, the return value alone has to carry the refusal.
  EXPECT_EQ(cn_check(nullptr, "壹元整", 0, nullptr), -1);
}

TEST(CnDigitsC, ACautionIsAFlagOnAnAnswerThatStandsAndNeverAPlainAnswer) {
  struct TCase {
    TCall Call;
    const char* Text;
    std::size_t Position;
    const char* Message;
  };
  // In 1234.565 the last 5 is character 8, the first digit below the fen, and the amount is
  // rounded up to 57 fen.
  const TCase kCases[] = {
      {{"amount", "1234.565", {}, 0, CN_AS_ANY}, "壹仟贰佰叁拾肆元伍角柒分", 8, "fraction of a fen"},
      {{"read", "壹兆", {}, 0, CN_AS_ANY}, "10000000000000000", 2, "兆"},
      {{"read", "拾元整", {}, 0, CN_AS_ANY}, "10.00", 1, "拾"},
  };
  for (const TCase& Case : kCases) {
    const TAnswer A = Make(Case.Call);
    EXPECT_EQ(A.Text, Case.Text) << Case.Call.Value;
    EXPECT_EQ(A.Result, static_cast<int>(std::strlen(Case.Text))) << Case.Call.Value;
    EXPECT_EQ(A.Status.code, CN_OK) << Case.Call.Value;
    EXPECT_EQ(A.Status.caution, 1) << Case.Call.Value;
    EXPECT_EQ(A.Status.position, Case.Position) << Case.Call.Value << ": " << A;
    EXPECT_NE(std::strstr(A.Status.message, Case.Message), nullptr) << Case.Call.Value << ": " << A;
    // Without a status to carry the caution there is no answer.
    char Buf[CN_MAX_TEXT] = "old";
    EXPECT_EQ(Write(Case.Call, Buf, sizeof Buf, nullptr, nullptr), -1) << Case.Call.Value;
    EXPECT_EQ(Buf[0], '\0') << Case.Call.Value;
  }
  // The traditional reading of 兆 is 10^12, silently.
  EXPECT_EQ(Make({"read", "壹兆", {}, CN_TRADITIONAL, CN_AS_ANY}).Text, "1000000000000");
  // The same character read as simplified gives 10^16 with a caution, as in the second case above.
  EXPECT_EQ(Make({"read", "壹兆", {}, CN_TRADITIONAL, CN_AS_ANY}).Status.caution, 0);
}

TEST(CnDigitsC, CheckAnswersAsTheToolExitsAndGoesOnPastEveryAnswer) {
  struct TCase {
    const char* Amount;
    const char* Text;
    int Answer;
    int Code;
    int Caution;
    const char* Message;
  };
  // A different amount outweighs a caution: 拾元整 against 10 answers CN_CAUTION, but against 20
  // CN_OTHER, with the caution flag still set in the status.
  const TCase kCases[] = {
      {"1234.56", "壹仟贰佰叁拾肆元伍角陆分", CN_SAME, CN_OK, 0, ""},
      {"1234.564", "壹仟贰佰叁拾肆元伍角陆分", CN_SAME, CN_OK, 0, ""},  // compared at the fen
      {"1234.56", "壹仟贰佰叁拾肆元伍角整", CN_OTHER, CN_OK, 0, "the text reads 1234.50, not 1234.56"},
      {"1234.56", "壹仟贰佰叁拾肆元伍角陆", CN_UNREADABLE, CN_ERR_INVALID, 0, ""},
      {"10", "拾元整", CN_CAUTION, CN_OK, 1, "拾"},
      {"20", "拾元整", CN_OTHER, CN_OK, 1, "拾"},
  };
  for (const TCase& Case : kCases) {
    cn_status Status;
    EXPECT_EQ(cn_check(Case.Amount, Case.Text, 0, &Status), Case.Answer) << Case.Amount << " " << Case.Text;
    EXPECT_EQ(Status.code, Case.Code) << Case.Text;
    EXPECT_EQ(Status.caution, Case.Caution) << Case.Text;
    EXPECT_NE(std::strstr(Status.message, Case.Message), nullptr) << Case.Text << ": " << Status.message;
    // Unlike the writing calls, cn_check keeps its answer without a status, since CN_CAUTION can
    // be told from CN_SAME by the return value.
    EXPECT_EQ(cn_check(Case.Amount, Case.Text, 0, nullptr), Case.Answer) << Case.Text;
  }
  cn_status Status;
  // An unreadable amount gives -1, whereas an unreadable text has an answer of its own,
  // CN_UNREADABLE.
  EXPECT_EQ(cn_check("1x", "壹元整", 0, &Status), -1);
  EXPECT_EQ(Status.code, CN_ERR_INVALID);
  EXPECT_EQ(Status.position, 2u);
}

TEST(CnDigitsC, TheVersionIsTheLibrarys) {
  EXPECT_STREQ(cn_version(), CNDIGITS_EXPECTED_VERSION);
  // stoi stops at the first character that is no digit, so only the major number is compared. This
  // checks the header's macro, while the line above asks the library itself.
  EXPECT_EQ(CNDIGITS_VERSION_MAJOR, std::stoi(CNDIGITS_EXPECTED_VERSION));
}

}  // namespace
