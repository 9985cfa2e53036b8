// The C interface (cndigits.h) over TCnBindings: options checked as the
// command line checks them, answers copied into the caller's buffer whole or
// not at all, a refusal or a caution put into the caller's cn_status, and
// every exception stopped here.

#include "cndigits.h"

#include <cstring>
#include <exception>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "UCnBindings.h"
#include "UCnFigures.h"
#include "UCnRules.h"
#include "Utf8Char.h"

#ifndef CNDIGITS_VERSION
// Stands in only when the build passes no CNDIGITS_VERSION of its own; cn_version returns
// whichever string is defined here.
#define CNDIGITS_VERSION "unknown"
#endif

namespace {

/// The options a call takes; any other bit is refused.
constexpr unsigned kFormOptions = CN_TRADITIONAL | CN_LOWER;

/// Message into Out, cut at a whole UTF-8 character to fit CN_MESSAGE_SIZE.
void CopyMessage(char (&Out)[CN_MESSAGE_SIZE], std::string_view Message) {
  // Length grows by whole characters only, so the cut never falls inside one. With 254 bytes
  // taken, a three-byte character would make 257, past the 255 that leave room for the NUL, so the
  // message ends at 254.
  std::size_t Length = 0;
  while (Length < Message.size()) {
    char32_t C = 0;
    std::size_t N =
        DecodeUtf8Char(reinterpret_cast<const unsigned char*>(Message.data()) + Length, Message.size() - Length, C);
    // A byte that does not decode is stepped over as one character; with N left at 0 the loop
    // would never advance.
    if (N == 0) N = 1;
    if (Length + N > CN_MESSAGE_SIZE - 1) break;
    Length += N;
  }
  std::memcpy(Out, Message.data(), Length);
  Out[Length] = '\0';
}

// Sets every field, so nothing of an earlier answer survives in a reused cn_status. A NULL status
// is accepted here, which spares most callers the test.
void Tell(cn_status* Status, int Code, bool Caution, std::size_t Position, std::string_view Message) {
  if (Status == nullptr) return;
  Status->code = Code;
  Status->caution = Caution ? 1 : 0;
  Status->position = Position;
  CopyMessage(Status->message, Message);
}

// Each call that takes a status runs this before its checks, so a later plain answer need not
// touch the status at all.
void Clear(cn_status* Status) { Tell(Status, CN_OK, false, 0, ""); }

/// An empty answer where there is room for one, so a refused call leaves no old text behind.
void Empty(char* Buf, std::size_t Size) {
  if (Buf != nullptr && Size > 0) Buf[0] = '\0';
}

// Gives -1 in every case, so a call can end with "return Refuse(...)". Buf and Size are left out
// where there is no buffer to empty.
int Refuse(cn_status* Status, int Code, std::size_t Position, std::string_view Message, char* Buf = nullptr,
           std::size_t Size = 0) {
  Empty(Buf, Size);
  Tell(Status, Code, false, Position, Message);
  return -1;
}

/// Whether the reason a value was refused is its size rather than its form:
/// past the 64-bit range, the Currency range or 8×10^18, or a year past 9999.
int CodeOf(std::string_view Message) {
  // The code is chosen by the wording of the message, so these three phrases must stay in step
  // with the messages the bindings produce. A range message worded otherwise would come out as
  // CN_ERR_INVALID.
  const bool Range = Message.starts_with("out of range") || Message.find("beyond the ") != std::string_view::npos ||
                     Message.starts_with("no year beyond");
  return Range ? CN_ERR_RANGE : CN_ERR_INVALID;
}

/// The answer Text into Buf, whole or not at all; its length.
int Give(std::string_view Text, char* Buf, std::size_t Size, cn_status* Status) {
  // Tested before the cast to int below, which could not hold a longer length. Refusing here also
  // overwrites a caution already put into the status.
  if (Text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return Refuse(Status, CN_ERR_RANGE, 0, "the answer is longer than an int counts", Buf, Size);
  // Strictly less, to leave a byte for the NUL: a 6-byte text needs Size 7, and with Size 6 the
  // buffer gets "" while 6 is still returned. With Size 0 this is never true, so a NULL Buf is not
  // written.
  if (Text.size() < Size) {
    std::memcpy(Buf, Text.data(), Text.size());
    Buf[Text.size()] = '\0';
  } else {
    Empty(Buf, Size);
  }
  return static_cast<int>(Text.size());
}

/// A writing call's result: its text, its refusal, or its text with a caution.
int Answer(const TCnReadResult<std::string>& Result, char* Buf, std::size_t Size, cn_status* Status) {
  if (!Result) {
    const TCnReadError& Error = Result.Error();
    // In cn_status position 0 means that no character is at fault, so an error that carries 0 is
    // reported at the first character instead.
    return Refuse(Status, CodeOf(Error.Message), Error.Position == 0 ? 1 : Error.Position, Error.Message, Buf, Size);
  }
  if (Result.HasCaution()) {
    // Never a plain answer: a caller who cannot be told of the caution gets none.
    if (Status == nullptr) return Refuse(nullptr, CN_OK, 0, "", Buf, Size);
    // The code stays CN_OK because the answer stands; the flag alone marks it. Give leaves the
    // status as set here unless the text is too long for an int.
    Tell(Status, CN_OK, true, Result.Caution().Position, Result.Caution().Message);
  }
  return Give(Result.Value(), Buf, Size, Status);
}

/// The checks every call makes first: a text, and a buffer where one is wanted.
bool Arguments(const char* Text, char* Buf, std::size_t Size, cn_status* Status) {
  // Give copies into Buf whenever Size is large enough, so a NULL Buf with a size must be stopped
  // here.
  if (Buf == nullptr && Size > 0) {
    Refuse(Status, CN_ERR_ARGUMENT, 0, "no buffer given (NULL) for a size above 0");
    return false;
  }
  // Must come before the text is turned into a std::string_view, which measures it by looking for
  // its NUL.
  if (Text == nullptr) {
    Refuse(Status, CN_ERR_ARGUMENT, 0, "no text given (NULL)", Buf, Size);
    return false;
  }
  return true;
}

/// Options outside Allowed, refused as the command line refuses an unknown option.
bool Allowed(unsigned Options, unsigned Allowed, char* Buf, std::size_t Size, cn_status* Status) {
  // Any bit outside the mask refuses the call, unknown bits included. cn_number allows 0x000F, so
  // CN_BANK (0x0020) leaves 0x0020 after the masking and is refused.
  if ((Options & ~Allowed) == 0) return true;
  Refuse(Status, CN_ERR_OPTION, 0, "an option this call does not take", Buf, Size);
  return false;
}

// With neither bit set this gives simplified upper case, the financial numerals.
TCnOptions FormsOf(unsigned Options) {
  return {(Options & CN_TRADITIONAL) != 0 ? TCnScript::Traditional : TCnScript::Simplified,
          (Options & CN_LOWER) != 0 ? TCnCase::Lower : TCnCase::Upper};
}

TCnScript ScriptOf(unsigned Options) {
  return (Options & CN_TRADITIONAL) != 0 ? TCnScript::Traditional : TCnScript::Simplified;
}

/// Runs Call with no exception let out: what escapes becomes a refusal.
template <class TCall>
int Guarded(char* Buf, std::size_t Size, cn_status* Status, TCall&& Call) noexcept {
  // The function is noexcept, so an exception that got past these handlers would end the process.
  // std::bad_alloc is caught first because it derives from std::exception and would otherwise be
  // reported as an internal error.
  try {
    return Call();
  } catch (const std::bad_alloc&) {
    return Refuse(Status, CN_ERR_MEMORY, 0, "out of memory", Buf, Size);
  } catch (const std::exception& Error) {
    // Joining the message allocates and may throw in its turn; the inner handler then falls back
    // on a fixed text that needs no string built.
    try {
      return Refuse(Status, CN_ERR_INTERNAL, 0, std::string("internal error: ") + Error.what(), Buf, Size);
    } catch (...) {
      return Refuse(Status, CN_ERR_INTERNAL, 0, "internal error", Buf, Size);
    }
  } catch (...) {
    return Refuse(Status, CN_ERR_INTERNAL, 0, "internal error", Buf, Size);
  }
}

int KindCode(TCnKind Kind) {
  // There is no default, so a compiler that warns about unhandled enumerators can point out a new
  // kind; until it is added, it would be given as CN_AS_NUMBER.
  switch (Kind) {
    case TCnKind::Amount:
      return CN_AS_AMOUNT;
    case TCnKind::Date:
      return CN_AS_DATE;
    case TCnKind::Time:
      return CN_AS_TIME;
    case TCnKind::Decimal:
      return CN_AS_DECIMAL;
    case TCnKind::Number:
      break;
  }
  return CN_AS_NUMBER;
}

}  // namespace

extern "C" {

int cn_number(const char* figure, unsigned options, char* buf, size_t size, cn_status* status) {
  return Guarded(buf, size, status, [&] {
    Clear(status);
    // Whichever check fails has already filled the status and emptied the buffer, so a bare -1 is
    // enough.
    if (!Arguments(figure, buf, size, status) ||
        !Allowed(options, kFormOptions | CN_LIANG | CN_SHORT_TENS, buf, size, status))
      return -1;
    return Answer(
        TCnBindings::Number(figure, (options & CN_LIANG) != 0, (options & CN_SHORT_TENS) != 0, FormsOf(options)), buf,
        size, status);
  });
}

int cn_digits(const char* text, unsigned options, char* buf, size_t size, cn_status* status) {
  return Guarded(buf, size, status, [&] {
    Clear(status);
    if (!Arguments(text, buf, size, status) || !Allowed(options, kFormOptions, buf, size, status)) return -1;
    return Answer(TCnBindings::Digits(text, FormsOf(options)), buf, size, status);
  });
}

int cn_date(const char* figure, unsigned options, char* buf, size_t size, cn_status* status) {
  return Guarded(buf, size, status, [&] {
    Clear(status);
    if (!Arguments(figure, buf, size, status) ||
        !Allowed(options, kFormOptions | CN_BANK | CN_YEAR_WHOLE | CN_YEAR_DIGITS, buf, size, status))
      return -1;
    // TCnBindings::Date leaves this refusal to its callers, and the mask above lets both bits
    // through, since each is valid alone.
    if ((options & CN_BANK) != 0 && (options & CN_LOWER) != 0)
      return Refuse(status, CN_ERR_OPTION, 0, "the bank style is written in financial numerals only (no CN_LOWER)", buf,
                    size);
    if ((options & CN_YEAR_WHOLE) != 0 && (options & CN_YEAR_DIGITS) != 0)
      return Refuse(status, CN_ERR_OPTION, 0, "the year is written whole or digit by digit, not both", buf, size);
    std::optional<bool> DigitByDigitYear;
    // Three states: with neither year option the value stays unset and Date picks the style's own
    // way; CN_YEAR_DIGITS gives true and CN_YEAR_WHOLE false.
    if ((options & (CN_YEAR_WHOLE | CN_YEAR_DIGITS)) != 0) DigitByDigitYear = (options & CN_YEAR_DIGITS) != 0;
    return Answer(TCnBindings::Date(figure, (options & CN_BANK) != 0, DigitByDigitYear, FormsOf(options)), buf, size,
                  status);
  });
}

int cn_time(const char* figure, unsigned options, char* buf, size_t size, cn_status* status) {
  return Guarded(buf, size, status, [&] {
    Clear(status);
    if (!Arguments(figure, buf, size, status) || !Allowed(options, kFormOptions | CN_STYLE2, buf, size, status))
      return -1;
    // Time's style two does not use the script and case options, so they are refused rather than
    // silently dropped.
    if ((options & CN_STYLE2) != 0 && (options & kFormOptions) != 0)
      return Refuse(status, CN_ERR_OPTION, 0,
                    "time style 2 is the window's: it takes neither CN_TRADITIONAL nor CN_LOWER", buf, size);
    return Answer(TCnBindings::Time(figure, (options & CN_STYLE2) != 0, FormsOf(options)), buf, size, status);
  });
}

int cn_amount(const char* figure, unsigned options, char* buf, size_t size, cn_status* status) {
  return Guarded(buf, size, status, [&] {
    Clear(status);
    if (!Arguments(figure, buf, size, status) || !Allowed(options, CN_GUARDED | CN_TRADITIONAL, buf, size, status))
      return -1;
    if ((options & CN_GUARDED) != 0 && (options & CN_TRADITIONAL) != 0)
      return Refuse(status, CN_ERR_OPTION, 0, "guarded amounts are written in simplified characters only", buf, size);
    return Answer(TCnBindings::Amount(figure, (options & CN_GUARDED) != 0, ScriptOf(options)), buf, size, status);
  });
}

int cn_read(const char* text, int as, unsigned options, char* buf, size_t size, int* kind, cn_status* status) {
  return Guarded(buf, size, status, [&] {
    Clear(status);
    // Set before the checks, so a call refused by them, or a text that does not read, leaves
    // CN_AS_ANY and not the kind of an earlier call.
    if (kind != nullptr) *kind = CN_AS_ANY;
    if (!Arguments(text, buf, size, status) || !Allowed(options, CN_TRADITIONAL, buf, size, status)) return -1;
    std::optional<TCnKind> As;
    switch (as) {
      case CN_AS_ANY:
        break;
      case CN_AS_NUMBER:
        As = TCnKind::Number;
        break;
      case CN_AS_AMOUNT:
        As = TCnKind::Amount;
        break;
      case CN_AS_DATE:
        As = TCnKind::Date;
        break;
      case CN_AS_TIME:
        As = TCnKind::Time;
        break;
      case CN_AS_DECIMAL:
        As = TCnKind::Decimal;
        break;
      // as is a plain int from the caller, so values such as -1 or 6 can arrive.
      default:
        return Refuse(status, CN_ERR_OPTION, 0, "as is one of CN_AS_ANY to CN_AS_DECIMAL", buf, size);
    }
    const auto Read = TCnBindings::Read(text, As, ScriptOf(options));
    // The same steps as Answer, repeated because the value here is a TCnReading and its kind has
    // to be handed out too.
    if (!Read) {
      const TCnReadError& Error = Read.Error();
      return Refuse(status, CodeOf(Error.Message), Error.Position == 0 ? 1 : Error.Position, Error.Message, buf, size);
    }
    if (Read.HasCaution()) {
      if (status == nullptr) return Refuse(nullptr, CN_OK, 0, "", buf, size);
      Tell(status, CN_OK, true, Read.Caution().Position, Read.Caution().Message);
    }
    // Written before Give, so a call that only asks for the length, or whose buffer is too small,
    // still learns the kind.
    if (kind != nullptr) *kind = KindCode(Read.Value().Kind);
    return Give(Read.Value().Value, buf, size, status);
  });
}

int cn_check(const char* amount, const char* text, unsigned options, cn_status* status) {
  return Guarded(nullptr, 0, status, [&] {
    Clear(status);
    if (amount == nullptr || text == nullptr) return Refuse(status, CN_ERR_ARGUMENT, 0, "no text given (NULL)");
    if (!Allowed(options, CN_TRADITIONAL, nullptr, 0, status)) return -1;
    std::optional<TCnCheckFault> Fault;
    std::optional<TCnReadError> Caution;
    const bool Same = TCnBindings::Check(amount, text, Fault, Caution, ScriptOf(options));
    if (Fault) {
      const TCnReadError& Error = Fault->Error;
      const std::size_t Position = Error.Position == 0 ? 1 : Error.Position;
      // A bad amount figure is a wrong call and gives -1; a bad text is one of the check's answers
      // and gives CN_UNREADABLE, with the error's code, position and message in the status.
      if (!Fault->InText) return Refuse(status, CodeOf(Error.Message), Position, Error.Message);
      Tell(status, CodeOf(Error.Message), false, Position, Error.Message);
      return CN_UNREADABLE;
    }
    if (Caution) {
      Tell(status, CN_OK, true, Caution->Position, Caution->Message);
      // Tested before the plain CN_SAME, so a match read with a caution never passes for a clean
      // one, even when status is NULL.
      return Same ? CN_CAUTION : CN_OTHER;
    }
    if (Same) return CN_SAME;
    // The answer is already settled; the text is read again only to word the message, so this is
    // skipped when nobody receives it.
    if (status != nullptr) {
      // What the text reads, to the fen it was compared at.
      const auto Read = TCnBindings::Read(text, TCnKind::Amount, ScriptOf(options));
      Currency Expected;
      std::optional<TCnFigureError> Rounding;
      // ReadAmountAsWritten returns its error, so a false result means that Expected is filled.
      // Should either reading fail, the status stays clear and the answer is still CN_OTHER.
      if (Read && !TCnFigures::ReadAmountAsWritten(amount, Expected, Rounding)) {
        // Scaled counts ten-thousandths, a hundred to the fen: 1234.565 is 12345650, rounds to
        // 123457 fen, and times 100 is 12345700, shown as 1234.57.
        const Currency ToTheFen = Currency::FromScaled(cnrules::SignedFenOf(Expected.Scaled()) * 100);
        Tell(status, CN_OK, false, 0,
             "the text reads " + Read.Value().Value + ", not " + TCnFigures::AmountText(ToTheFen));
      }
    }
    return CN_OTHER;
  });
}

// Points to a string literal that lasts as long as the library is loaded; the caller must not free
// it.
const char* cn_version(void) { return CNDIGITS_VERSION; }

}  // extern "C"
