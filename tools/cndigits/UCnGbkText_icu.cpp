/*
 * Decodes GBK to UTF-16 with an ICU converter, then to UTF-8; a failure at any ICU step gives
 * nothing.
 */
#include <unicode/ucnv.h>

#include <memory>

#include "TextEncoding.h"
#include "UCnGbkText.h"

std::optional<std::string> GbkToUtf8(std::string_view Text) {
  UErrorCode Status = U_ZERO_ERROR;
  const std::unique_ptr<UConverter, decltype(&ucnv_close)> Converter(ucnv_open("GBK", &Status), &ucnv_close);
  if (U_FAILURE(Status)) return std::nullopt;
  // ICU's default puts U+FFFD for bad bytes and reports success; stopping makes them an error.
  ucnv_setToUCallBack(Converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &Status);
  // Room for a terminator, which Length leaves out.
  std::u16string Wide(Text.size() + 1, u'\0');
  const std::int32_t Length = ucnv_toUChars(Converter.get(), Wide.data(), static_cast<std::int32_t>(Wide.size()),
                                            Text.data(), static_cast<std::int32_t>(Text.size()), &Status);
  if (U_FAILURE(Status) || Status == U_STRING_NOT_TERMINATED_WARNING) return std::nullopt;
  Wide.resize(static_cast<std::size_t>(Length));
  return WideToUtf8(Wide);
}
