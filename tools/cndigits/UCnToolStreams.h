#pragma once
// The tool's streams: standard input cut into units (lines or records) in
// blocks, standard output gathered into blocks, and the messages on standard
// error that name a value's place and say what is wrong with it.

#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "UCnDigitsTool.h"

/// Where a value goes wrong, or why it may be meant otherwise (a caution).
struct TCnValueError {
  std::size_t Position = 1;  // 1-based character of the value as given
  std::string Message;
};

/// Standard output in large blocks.
class TCnOutBuffer {
 public:
  explicit TCnOutBuffer(TCnToolStreams& Streams) : FStreams(Streams), FData(new char[kSize]) {}
  /// Room for N more bytes, written with Commit.
  char* Room(std::size_t N) {
    if (kSize - FUsed < N) Flush();
    return FData.get() + FUsed;
  }
  void Commit(std::size_t N) { FUsed += N; }
  void Put(std::string_view Bytes) {
    if (Bytes.empty()) return;  // its data() may be null, which memcpy may not take
    if (Bytes.size() > kSize / 2) {
      Flush();
      Write(Bytes);
      return;
    }
    std::memcpy(Room(Bytes.size()), Bytes.data(), Bytes.size());
    Commit(Bytes.size());
  }
  void Put(char C) { *Room(1) = C, Commit(1); }
  /// False when some output could not be written.
  bool Flush() {
    Write({FData.get(), FUsed});
    FUsed = 0;
    return !FFailed;
  }
  /// True once a write has failed: nothing more is written, and the run ends.
  bool Failed() const { return FFailed; }

 private:
  static constexpr std::size_t kSize = std::size_t{1} << 20;
  void Write(std::string_view Bytes) {
    if (!Bytes.empty() && !FFailed && !FStreams.WriteOutput(Bytes)) FFailed = true;
  }
  TCnToolStreams& FStreams;
  std::unique_ptr<char[]> FData;
  std::size_t FUsed = 0;
  bool FFailed = false;
};

/// How reading standard input ended.
enum class TCnInputEnd { Done, Stopped, Failed };

/// Standard input cut into units (lines, records) by Split(Rest, AtEnd): the
/// length of the unit at the front of Rest, 0 when it goes on beyond the
/// bytes read so far (at the end, all of Rest). Visit(Unit) returns false to stop.
template <class TSplit, class TVisit>
TCnInputEnd ReadUnits(TCnToolStreams& Streams, TSplit&& Split, TVisit&& Visit) {
  std::vector<char> Buffer(std::size_t{1} << 20);
  std::size_t Held = 0;
  for (;;) {
    if (Held == Buffer.size()) Buffer.resize(Buffer.size() * 2);  // a unit longer than the buffer
    std::size_t Got = 0;
    if (!Streams.ReadInput({Buffer.data() + Held, Buffer.size() - Held}, Got)) return TCnInputEnd::Failed;
    const bool AtEnd = Got == 0;
    std::string_view Rest(Buffer.data(), Held + Got);
    while (!Rest.empty()) {
      const std::size_t N = Split(Rest, AtEnd);
      if (N == 0) break;
      if (!Visit(Rest.substr(0, N))) return TCnInputEnd::Stopped;
      Rest.remove_prefix(N);
    }
    if (AtEnd) return TCnInputEnd::Done;
    Held = Rest.size();
    std::memmove(Buffer.data(), Rest.data(), Held);
  }
}

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// "cndigits: line 3, position 5: MESSAGE", or with "caution: " before a caution's message.
void Report(TCnToolStreams& Streams, std::string_view Where, std::size_t Number, const TCnValueError& Error,
            bool Caution = false);

/// How a batch went so far: the exit status it ends with.
class TCnBatchOutcome {
 public:
  /// Reports the error or the caution (if any) of the value at Where Number.
  void Tell(TCnToolStreams& Streams, std::string_view Where, std::size_t Number,
            const std::optional<TCnValueError>& Error, const std::optional<TCnValueError>& Caution);
  /// Counts a value that did not convert, told of by the caller.
  void Failed() { FAllGood = false; }
  int Status() const { return !FAllGood ? CnToolBadValue : FCautioned ? CnToolCaution : CnToolOk; }

 private:
  bool FAllGood = true, FCautioned = false;
};

/// "cndigits: MESSAGE (see cndigits --help)"; returns CnToolUsage.
int UsageError(TCnToolStreams& Streams, const std::string& Message);
/// Says that standard output could not be written, and why; returns CnToolUsage.
int OutputFailed(TCnToolStreams& Streams);
/// Says that standard input could not be read after line LineNumber, and why; returns CnToolUsage.
int InputFailed(TCnToolStreams& Streams, std::size_t LineNumber);

/// Standard error for people: invisible characters and bytes that are not
/// UTF-8 named (see Visible), in the locale's encoding with --locale.
class TCnMessageStreams final : public TCnToolStreams {
 public:
  TCnMessageStreams(TCnToolStreams& Streams, bool Narrow) : FStreams(Streams), FNarrow(Narrow) {}
  bool ReadInput(std::span<char> Out, std::size_t& Got) override { return FStreams.ReadInput(Out, Got); }
  bool WriteOutput(std::string_view Bytes) override { return FStreams.WriteOutput(Bytes); }
  std::string FailureReason() const override { return FStreams.FailureReason(); }
  void WriteError(std::string_view Text) override;

 private:
  TCnToolStreams& FStreams;
  bool FNarrow;
};
