#include "UPngImage.h"

#include <QImageReader>

QImage ReadPng(const QString& Path) {
  QImageReader Reader(Path, "png");
  Reader.setAutoDetectImageFormat(false);  // the format given, no plugin asked
  return Reader.read();
}
