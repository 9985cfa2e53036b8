#include "UFormView.h"

#include "TextEncoding.h"
#include "UExceptions.h"

void RunHandler(TFormView& View, const std::function<void()>& Handler) noexcept {
  HandleExceptions(
      Handler, [&View](std::string_view Message) { View.ShowErrorBox(ExceptionMessageText(NarrowToWide(Message))); });
}

void CopyField(TFormView& View, const TControlLayout& Field) {
  View.CopyToClipboard(View.FieldText(Field));  // a busy clipboard ends the handler here: no success box
  View.ShowCopiedBox();
}
