#pragma once
// What a program of another project does with the converter library, built once
// against an installed daxie and once with daxie added as a subdirectory (each
// main.cpp includes the library its own way first). It fails when the library
// it links does not spell what the README promises.
#include <clocale>
#include <cstdio>
#include <string>

inline int SpellAndCheck() {
  if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) {
    std::fputs("consumer: the C.UTF-8 locale is missing\n", stderr);
    return 2;
  }
  // 41210 days after 1899-12-30 is 28 October 2012. The C-style cast is on
  // purpose: this file is compiled with -Werror, and daxie's own warning flags
  // (which forbid such casts) must not reach the projects that use it.
  const TDateTime Value = (double)41210;
  const std::string Bank = TCnDigits::DateToCnBank(true, Value);
  const std::string Number = TCnDigits::NumberToCnUpper(true, false, 2012);
  std::printf("%s\n%s\n", Bank.c_str(), Number.c_str());
  bool Right = Bank == "贰零壹贰年零壹拾月贰拾捌日" && Number == "两仟零壹拾贰";
#ifdef CNDIGITS_H
  // The C interface beside the C++ one, from the same package.
  char Amount[CN_MAX_TEXT];
  const bool Written = cn_amount("1234.56", 0, Amount, sizeof Amount, nullptr) > 0;
  std::printf("%s\n", Written ? Amount : "(no amount)");
  Right = Right && Written && std::string(Amount) == "壹仟贰佰叁拾肆元伍角陆分";
#endif
  return Right ? 0 : 1;
}
