// Other systems (macOS): every face the window may find, in order.
#include "ULayoutFonts.h"

QStringList LayoutFontFamilies() {
  return {QStringLiteral("MS Sans Serif"), QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
          QStringLiteral("Microsoft YaHei"), QStringLiteral("SimSun")};
}
