// Windows: the layout's own face first, then the Chinese faces every
// Chinese-language Windows has.
#include "ULayoutFonts.h"

QStringList LayoutFontFamilies() {
  return {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft YaHei"), QStringLiteral("SimSun")};
}
