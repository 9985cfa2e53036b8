#pragma once
// The faces the window's texts are set in, in the order they are tried: the
// layout's "MS Sans Serif" where the system has it, else a face that shows
// the Chinese texts. Each system names only faces it can have, since every
// name the font system does not know costs a search for a substitute at start.

#include <QStringList>

QStringList LayoutFontFamilies();
