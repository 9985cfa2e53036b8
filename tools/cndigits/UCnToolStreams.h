#pragma once
// The tool's streams: standard input cut into units (lines or records) in
// blocks, standard output gathered into blocks, and the messages on standard
// error that name a value's place and say what is wrong with it.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "UCnDigitsTool.h"
#include "UCnTextCodec.h"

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

/// The most bytes a line or a record may take, its line end included: a
/// longer one is refused, and memory stays bounded whatever the input.
inline constexpr std::size_t kCnMaxUnit = std::size_t{64} << 20;

/// Standard input cut into units (lines, records) by Split(Rest, AtEnd): the
/// length of the unit at the front of Rest, 0 when it goes on beyond the
/// bytes read so far (at the end, all of Rest). After a 0, the next call has
/// the same unit at the front with more bytes after it, so Split may go on
/// where it stopped. Visit(Unit) returns false to stop. A unit longer than
/// kCnMaxUnit goes to Overlong() instead, which returns true to go on after
/// the next line end (Split then starts afresh on the unit after it), false
/// to stop.
template <class TSplit, class TVisit, class TOverlong>
TCnInputEnd ReadUnits(TCnToolStreams& Streams, TSplit&& Split, TVisit&& Visit, TOverlong&& Overlong) {
  std::vector<char> Buffer(std::size_t{1} << 20);
  std::size_t Held = 0;
  bool Skipping = false;  // the rest of a unit too long, up to its line end
  for (;;) {
    if (Held == Buffer.size() && Held < kCnMaxUnit) {
      Buffer.resize(std::min(Buffer.size() * 2, kCnMaxUnit));  // a unit longer than the buffer
    } else if (Held == Buffer.size()) {
      if (!Overlong()) return TCnInputEnd::Stopped;
      Skipping = true, Held = 0;
    }
    std::size_t Got = 0;
    if (!Streams.ReadInput({Buffer.data() + Held, Buffer.size() - Held}, Got)) return TCnInputEnd::Failed;
    const bool AtEnd = Got == 0;
    std::string_view Rest(Buffer.data(), Held + Got);
    if (Skipping) {
      const auto* Stop = static_cast<const char*>(std::memchr(Rest.data(), '\n', Rest.size()));
      Skipping = Stop == nullptr;
      Rest.remove_prefix(Stop ? static_cast<std::size_t>(Stop - Rest.data()) + 1 : Rest.size());
    }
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
/// UTF-8 named (see Visible); in Codec's encoding when there is one, a
/// character it cannot hold named by its code point.
class TCnMessageStreams final : public TCnToolStreams {
 public:
  TCnMessageStreams(TCnToolStreams& Streams, const TCnTextCodec* Codec) : FStreams(Streams), FCodec(Codec) {}
  bool ReadInput(std::span<char> Out, std::size_t& Got) override { return FStreams.ReadInput(Out, Got); }
  bool WriteOutput(std::string_view Bytes) override { return FStreams.WriteOutput(Bytes); }
  std::string FailureReason() const override { return FStreams.FailureReason(); }
  void WriteError(std::string_view Text) override;

 private:
  TCnToolStreams& FStreams;
  const TCnTextCodec* FCodec;
};

/// Output gathered in a string (Text), for a text made before it is written.
class TCnStringSink final : public TCnToolStreams {
 public:
  bool ReadInput(std::span<char>, std::size_t& Got) override { return Got = 0, true; }
  bool WriteOutput(std::string_view Bytes) override { return Text.append(Bytes), true; }
  void WriteError(std::string_view) override {}
  std::string Text;
};
