// cndigits: the command-line face of the converter. Everything but the
// process's streams is in UCnDigitsTool.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "UBinaryStreams.h"
#include "UCnDigitsTool.h"

namespace {

class TStdStreams final : public TCnToolStreams {
 public:
  bool ReadInput(std::span<char> Out, std::size_t& Got) override {
    errno = 0;
    Got = std::fread(Out.data(), 1, Out.size(), stdin);
    if (Got > 0 || !std::ferror(stdin)) return true;
    FReason = errno;
    return false;
  }
  bool WriteOutput(std::string_view Bytes) override {
    if (FWriteFailed) return false;
    errno = 0;
    if (std::fwrite(Bytes.data(), 1, Bytes.size(), stdout) == Bytes.size() && std::fflush(stdout) == 0) return true;
    FReason = errno, FWriteFailed = true;
    return false;
  }
  void WriteError(std::string_view Text) override {
    std::fwrite(Text.data(), 1, Text.size(), stderr);
    std::fflush(stderr);
  }
  std::string FailureReason() const override { return FReason != 0 ? std::strerror(FReason) : ""; }
  /// Closes standard output; false when that fails. A failed write was told of already.
  bool Close() {
    errno = 0;
    if (std::fclose(stdout) == 0) return true;
    FReason = errno;
    if (!FWriteFailed) WriteError("cndigits: the output could not be written: " + FailureReason() + "\n");
    return false;
  }

 private:
  int FReason = 0;
  bool FWriteFailed = false;
};

}  // namespace

int main(int argc, char** argv) {
  UseBinaryStandardStreams();
  std::vector<std::string_view> Args(argv + (argc > 0 ? 1 : 0), argv + argc);
  TStdStreams Streams;
  const int Status = RunCnDigitsTool(Args, Streams);
  // A full disk shows itself at the latest when standard output is closed.
  return Streams.Close() ? Status : CnToolUsage;
}
