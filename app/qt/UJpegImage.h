#pragma once
// The header picture is a JPEG. It is decoded here with libjpeg-turbo itself,
// so the program never depends on Qt's JPEG image plugin being deployed.

#include <QByteArrayView>
#include <QImage>

/// Decodes a baseline or progressive JPEG (colour or grey) into an RGB image.
/// A null image when Data is not a JPEG that libjpeg can read; never throws.
QImage DecodeJpeg(QByteArrayView Data) noexcept;
