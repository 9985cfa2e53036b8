// cndigits: the command-line face of the converter. Everything but the
// process's streams is in UCnDigitsTool.
#include <cstdio>
#include <string_view>
#include <vector>

#include "UCnDigitsTool.h"

namespace {

class TStdStreams final : public TCnToolStreams {
 public:
  bool ReadInput(std::span<char> Out, std::size_t& Got) override {
    Got = std::fread(Out.data(), 1, Out.size(), stdin);
    return Got > 0 || !std::ferror(stdin);
  }
  bool WriteOutput(std::string_view Bytes) override {
    return std::fwrite(Bytes.data(), 1, Bytes.size(), stdout) == Bytes.size() && std::fflush(stdout) == 0;
  }
  void WriteError(std::string_view Text) override {
    std::fwrite(Text.data(), 1, Text.size(), stderr);
    std::fflush(stderr);
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> Args(argv + (argc > 0 ? 1 : 0), argv + argc);
  TStdStreams Streams;
  const int Status = RunCnDigitsTool(Args, Streams);
  // A full disk shows itself at the latest when standard output is closed.
  if (std::fclose(stdout) != 0) {
    Streams.WriteError("cndigits: the output could not be written\n");
    return CnToolUsage;
  }
  return Status;
}
