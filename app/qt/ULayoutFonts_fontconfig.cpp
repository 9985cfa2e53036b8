// Linux and the other fontconfig systems: no "MS Sans Serif" or Windows CJK
// faces there, so fontconfig is asked only for the free CJK faces daxie's
// package depends on (fonts-wqy-microhei | fonts-noto-cjk).
#include "ULayoutFonts.h"

QStringList LayoutFontFamilies() { return {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")}; }
