#include "UJpegImage.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

namespace {

// libjpeg reports a fatal error through error_exit, which must not return:
// it jumps back to the decoder, which then gives up.
struct TJpegError {
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
};

[[noreturn]] void JumpBack(j_common_ptr Info) { std::longjmp(reinterpret_cast<TJpegError*>(Info->err)->Jump, 1); }

void IgnoreMessage(j_common_ptr /*Info*/) {}

// Every automatic object here is trivially destructible, so the jump back from
// libjpeg skips no destructor; the image being filled is the caller's.
bool Decode(jpeg_decompress_struct* Info, TJpegError* Error, const unsigned char* Bytes, unsigned long Size,
            QImage* Out) {
  Info->err = jpeg_std_error(&Error->Manager);
  Error->Manager.error_exit = JumpBack;
  Error->Manager.output_message = IgnoreMessage;
  if (setjmp(Error->Jump) != 0) {
    jpeg_destroy_decompress(Info);
    return false;
  }
  jpeg_create_decompress(Info);
  jpeg_mem_src(Info, Bytes, Size);
  jpeg_read_header(Info, TRUE);
  Info->out_color_space = JCS_RGB;  // grey pictures are widened to RGB as well
  jpeg_start_decompress(Info);
  *Out = QImage(static_cast<int>(Info->output_width), static_cast<int>(Info->output_height), QImage::Format_RGB888);
  if (Out->isNull()) {  // no memory for the picture
    jpeg_destroy_decompress(Info);
    return false;
  }
  while (Info->output_scanline < Info->output_height) {
    JSAMPROW Row = Out->scanLine(static_cast<int>(Info->output_scanline));
    jpeg_read_scanlines(Info, &Row, 1);
  }
  jpeg_finish_decompress(Info);
  jpeg_destroy_decompress(Info);
  return true;
}

}  // namespace

QImage DecodeJpeg(QByteArrayView Data) noexcept {
  if (Data.isEmpty()) return {};
  jpeg_decompress_struct Info{};
  TJpegError Error{};
  QImage Image;
  if (!Decode(&Info, &Error, reinterpret_cast<const unsigned char*>(Data.data()),
              static_cast<unsigned long>(Data.size()), &Image))
    return {};
  return Image;
}
