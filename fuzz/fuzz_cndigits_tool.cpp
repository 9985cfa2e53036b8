// The command-line tool on arbitrary input: a command line from a table, the
// rest of the input as standard input, handed out in reads of a chosen size,
// and standard output that may fail after some bytes. The tool must never
// crash; it must give one output line for every input line, empty exactly
// for the lines it reports as bad; its exit status must be what it reported
// (0 nothing, 2 a bad value, 4 only cautions, 3 a failed write, told once);
// in CSV every input byte must come out again, in order, but the records
// reported as not in the input's encoding, and the output of a UTF-8 run
// must be UTF-8 whatever the input; and nothing it writes to standard error
// may hold a raw control character.
//
// Input: one byte choosing the command line, one the size of a read (0: all
// at once), one where the output fails (0: never, else after 64·n bytes),
// then standard input.

#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "UCnDigitsTool.h"

namespace {

class TFuzzStreams final : public TCnToolStreams {
 public:
  TFuzzStreams(std::string_view Input, std::size_t Chunk, std::size_t FullAfter)
      : FInput(Input), FChunk(Chunk), FFullAfter(FullAfter) {}
  bool ReadInput(std::span<char> Out, std::size_t& Got) override {
    Got = std::min({Out.size(), FChunk == 0 ? Out.size() : FChunk, FInput.size() - FRead});
    std::copy_n(FInput.data() + FRead, Got, Out.data());
    FRead += Got;
    return true;
  }
  bool WriteOutput(std::string_view Bytes) override {
    if (FFullAfter != 0 && Output.size() + Bytes.size() > FFullAfter) return Failed = true, false;
    Output += Bytes;
    return true;
  }
  void WriteError(std::string_view Text) override { Errors += Text; }
  std::string FailureReason() const override { return "No space left on device"; }

  std::string Output, Errors;
  bool Failed = false;

 private:
  std::string_view FInput;
  std::size_t FChunk, FFullAfter, FRead = 0;
};

struct TCommandLine {
  std::vector<std::string_view> Args;
  bool Csv = false;
  bool Utf8 = true;  // standard input and output in UTF-8
};

const TCommandLine kCommandLines[] = {
    {{"amount"}},
    {{"number"}},
    {{"digits"}},
    {{"date"}},
    {{"time"}},
    {{"read"}},
    {{"time", "--style", "2"}},
    {{"date", "--style", "bank"}},
    {{"amount", "--guarded"}},
    {{"number", "--liang", "--short-tens"}},
    {{"read", "--as", "amount"}},
    {{"amount", "--csv", "1"}, true},
    {{"amount", "--csv", "2", "--header"}, true},
    {{"read", "--csv", "2", "--delimiter", ";"}, true},
    {{"date", "--csv", "1", "--delimiter", "tab"}, true},
    {{"amount", "--csv", "金额", "--header"}, true},
    {{"read", "--encoding", "gbk"}},
    {{"amount", "--encoding", "big5", "--script", "traditional"}},
    {{"amount", "--encoding", "gb18030", "--csv", "2"}, true, false},
    {{"read", "--encoding", "big5", "--csv", "1", "--header"}, true, false},
};

/// True when Text is well-formed UTF-8 (RFC 3629), checked here byte by byte.
bool IsUtf8(std::string_view Text) {
  for (std::size_t I = 0; I < Text.size();) {
    const auto B = static_cast<unsigned char>(Text[I]);
    const std::size_t N = B < 0x80                 ? 1
                          : B >= 0xC2 && B <= 0xDF ? 2
                          : B >= 0xE0 && B <= 0xEF ? 3
                          : B >= 0xF0 && B <= 0xF4 ? 4
                                                   : 0;
    if (N == 0 || I + N > Text.size()) return false;
    for (std::size_t K = 1; K < N; ++K)
      if ((static_cast<unsigned char>(Text[I + K]) & 0xC0) != 0x80) return false;
    const auto B1 = static_cast<unsigned char>(Text[I + (N > 1 ? 1 : 0)]);
    if ((B == 0xE0 && B1 < 0xA0) || (B == 0xED && B1 >= 0xA0) || (B == 0xF0 && B1 < 0x90) || (B == 0xF4 && B1 >= 0x90))
      return false;
    I += N;
  }
  return true;
}

std::vector<std::string_view> Lines(std::string_view Text) {
  std::vector<std::string_view> Out;
  while (!Text.empty()) {
    const std::size_t End = Text.find('\n');
    Out.push_back(Text.substr(0, End));
    Text.remove_prefix(End == std::string_view::npos ? Text.size() : End + 1);
  }
  return Out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  fuzz::TInput In(Data, Size);
  const auto Choice = In.Take<std::uint8_t>();
  const auto Chunk = In.Take<std::uint8_t>();
  const auto Full = In.Take<std::uint8_t>();
  const std::string_view Input = In.TakeRest();
  const TCommandLine& Line = kCommandLines[Choice % std::size(kCommandLines)];
  TFuzzStreams Streams(Input, Chunk, std::size_t{Full} * 64);
  const int Status = RunCnDigitsTool(Line.Args, Streams);
  const std::string Detail = std::string(Line.Args[0]) + " status " + std::to_string(Status) + " input " +
                             fuzz::Hex(Input.substr(0, 200)) + "\nerrors: " + Streams.Errors.substr(0, 400);

  for (const char C : Streams.Errors)
    FUZZ_CHECK(static_cast<unsigned char>(C) >= 0x20 || C == '\n', "a raw control character on stderr: " + Detail);
  const auto Count = [](std::string_view Text, std::string_view What) {
    std::size_t N = 0;
    for (std::size_t At = Text.find(What); At != std::string_view::npos; At = Text.find(What, At + 1)) ++N;
    return N;
  };
  if (Streams.Failed) {
    FUZZ_CHECK(Status == CnToolUsage, "a failed write is status 3: " + Detail);
    FUZZ_CHECK(Count(Streams.Errors, "the output could not be written") == 1, "told once: " + Detail);
    return 0;
  }
  // Bad and cautioned values by their line, as reported.
  std::map<std::size_t, bool> Reported;  // line -> a bad value (not only a caution)
  for (const std::string_view Message : Lines(Streams.Errors)) {
    FUZZ_CHECK(Message.starts_with("cndigits: "), "every message is the tool's: " + Detail);
    if (!Message.starts_with("cndigits: line ")) continue;
    const std::size_t Number = std::stoul(std::string(Message.substr(15, Message.find_first_of(",:", 15) - 15)));
    // "cndigits: line N[, column C][, position P]: caution: ..." (the message itself may quote anything)
    const bool Caution = Message.substr(Message.find(": ", 15) + 2).starts_with("caution: ");
    Reported[Number] = Reported[Number] || !Caution;
  }
  const bool AnyBad = std::any_of(Reported.begin(), Reported.end(), [](const auto& Entry) { return Entry.second; });
  if (Status == CnToolUsage) {
    FUZZ_CHECK(Line.Csv && Streams.Errors.find("the header has no column") != std::string::npos,
               "status 3 only for a header without the column: " + Detail);
    FUZZ_CHECK(Streams.Output.empty(), "nothing written before a refusal: " + Detail);
    return 0;
  }
  FUZZ_CHECK(Status == (AnyBad             ? CnToolBadValue
                        : Reported.empty() ? CnToolOk
                                           : CnToolCaution),
             "the status says what was reported: " + Detail);
  if (Line.Csv) {
    FUZZ_CHECK(!Line.Utf8 || IsUtf8(Streams.Output), "a UTF-8 run writes UTF-8 only: " + Detail);
    // Every input byte comes out again, in order, with the new fields between,
    // unless a record was not in the encoding: nothing of it is written.
    const bool Dropped = Streams.Errors.find(" are not UTF-8") != std::string::npos ||
                         Streams.Errors.find(" does not decode in ") != std::string::npos;
    std::size_t At = 0;
    for (const char C : Streams.Output)
      if (At < Input.size() && C == Input[At]) ++At;
    FUZZ_CHECK(Dropped || At == Input.size(), "CSV keeps every byte: " + Detail);
    return 0;
  }
  // One output line for every input line, empty exactly when the line was bad.
  std::vector<std::string_view> In0 = Lines(Input), Out = Lines(Streams.Output);
  FUZZ_CHECK(Streams.Output.empty() || Streams.Output.back() == '\n', "every output line ends: " + Detail);
  FUZZ_CHECK(Out.size() == In0.size(), "one output line for every input line: " + Detail);
  for (std::size_t I = 0; I < Out.size(); ++I) {
    const auto Found = Reported.find(I + 1);
    const bool Bad = Found != Reported.end() && Found->second;
    std::string_view Text = Out[I];
    if (Text.ends_with('\r')) Text.remove_suffix(1);
    FUZZ_CHECK(Text.empty() == Bad, "line " + std::to_string(I + 1) + " empty exactly when bad: " + Detail);
  }
  return 0;
}
