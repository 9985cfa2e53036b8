// Prints today's date in the normal and in the bank-cheque style.
#include "UCnDigits.h"

#include <chrono>
#include <clocale>
#include <cstdio>
#include <ctime>

int main() {
  std::setlocale(LC_ALL, "");  // narrow text in the user's encoding
  const std::time_t Now = std::time(nullptr);
  const std::tm Local = *std::localtime(&Now);  // one thread: the shared buffer is safe here
  using namespace std::chrono;
  const year_month_day Today{year{Local.tm_year + 1900}, month{static_cast<unsigned>(Local.tm_mon + 1)},
                             day{static_cast<unsigned>(Local.tm_mday)}};
  const TDateTime Value = static_cast<double>((sys_days{Today} - sys_days{1899y / December / 30d}).count());
  std::printf("普通格式：%s\n银行格式：%s\n", TCnDigits::DateToCnUpper(false, Value).c_str(),
              TCnDigits::DateToCnBank(true, Value).c_str());
  return 0;
}
