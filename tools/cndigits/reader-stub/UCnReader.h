/*
 * Each reading operation here ignores its text and returns the same failure, so a caller takes its
 * error path whatever it passes. The outcome travels in a TCnReadResult, which is either a success
 * or a failure; test it before asking for the value or the error, since the wrong accessor throws.
 */
#pragma once
// TEMPORARY stand-in for converter/UCnReader.h (branch i12-reader) until it is
// merged; the declarations follow the agreed interface. Removed at that merge.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "SysTypes.h"

struct TCnReadError {
  std::size_t Position = 0;
  std::string Message;
};

template <class T>
class TCnReadResult {
 public:
  bool Ok() const { return FOk; }
  explicit operator bool() const { return FOk; }
  // The reference points into this result and lasts no longer than it does.
  const T& Value() const {
    if (!FOk) throw std::logic_error("no value");
    return FValue;
  }
  const TCnReadError& Error() const {
    if (FOk) throw std::logic_error("no error");
    return FError;
  }
  static TCnReadResult Success(T Value) {
    TCnReadResult R;
    R.FOk = true, R.FValue = std::move(Value);
    return R;
  }
  static TCnReadResult Failure(TCnReadError Error) {
    TCnReadResult R;
    R.FError = std::move(Error);
    return R;
  }

 private:
  bool FOk = false;
  // Present after a failure too, so T needs a default constructor.
  T FValue{};
  TCnReadError FError;
};

// The default, 0000-00-00, is itself a readable date, so it cannot mark a date as unset.
struct TCnDate {
  int Year = 0;
  int Month = 0;
  int Day = 0;
};
struct TCnTimeOfDay {
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  // Tells 12:30 (false) from 12:30:00 (true), whose three numbers are equal.
  bool WithSeconds = true;
};

class TCnReader {
 public:
  TCnReader() = delete;
  static TCnReadResult<std::int64_t> CnUpperToNumber(std::string_view) { return Fail<std::int64_t>(); }
  static TCnReadResult<Currency> CnUpperToCurrency(std::string_view) { return Fail<Currency>(); }
  static TCnReadResult<TCnDate> CnUpperToDate(std::string_view) { return Fail<TCnDate>(); }
  static TCnReadResult<TCnTimeOfDay> CnUpperToTime(std::string_view) { return Fail<TCnTimeOfDay>(); }
  static TCnReadResult<std::int64_t> CnUpperToNumberUtf8(std::string_view) { return Fail<std::int64_t>(); }
  static TCnReadResult<Currency> CnUpperToCurrencyUtf8(std::string_view) { return Fail<Currency>(); }
  static TCnReadResult<TCnDate> CnUpperToDateUtf8(std::string_view) { return Fail<TCnDate>(); }
  static TCnReadResult<TCnTimeOfDay> CnUpperToTimeUtf8(std::string_view) { return Fail<TCnTimeOfDay>(); }

 private:
  template <class T>
  static TCnReadResult<T> Fail() {
    return TCnReadResult<T>::Failure({1, "reader not merged yet"});
  }
};
