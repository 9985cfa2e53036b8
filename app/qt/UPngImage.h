#pragma once
// The icons and the house picture are PNG resources. They are read by Qt's
// own PNG reader, named outright: left to guess, Qt would load and ask every
// image-format plugin installed before it settled on PNG, at each start.

#include <QImage>
#include <QString>

/// Reads the PNG at Path (a file or a ":/" resource); a null image when it is
/// missing or not a PNG.
QImage ReadPng(const QString& Path);
