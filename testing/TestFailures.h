#pragma once
// TFailures collects the first few failures of a loop over millions of cases,
// so that a broken rule reports a handful of examples and the count, not a
// flood; the test fails when it goes out of scope with any failure added.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

class TFailures {
 public:
  void Add(const std::string& What) {
    if (Count++ < 8) Examples += What + "\n";
  }
  ~TFailures() { EXPECT_EQ(Count, 0u) << Examples; }

 private:
  std::uint64_t Count = 0;
  std::string Examples;
};
