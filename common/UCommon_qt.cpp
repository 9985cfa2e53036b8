// TCommon on the platforms Qt serves (X11, Wayland, macOS): the clipboard is
// QClipboard's clipboard mode (not X11's mouse selection) and the address goes
// to QDesktopServices as a URL, never through a shell command line.
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QString>
#include <QUrl>

#include "TextEncoding.h"
#include "UClipboardOwner.h"
#include "UCommonServices.h"

namespace {

QString ToQString(const std::string& Narrow) { return QString::fromStdU16String(NarrowToWide(Narrow)); }

class TQtShellServices final : public TShellServices {
 public:
  bool SetClipboardText(const std::string& Text) override {
    if (qGuiApp == nullptr) return false;  // no application, no clipboard
    QClipboard* Clipboard = QGuiApplication::clipboard();
    if (Clipboard == nullptr) return false;
    const QString Wide = ToQString(Text);
    Clipboard->setText(Wide, QClipboard::Clipboard);
    // On X11 only the X server knows whether it took us as the owner: it
    // refuses a claim older than another program's, and Qt still reports the
    // clipboard as ours and reads our own text back.
    if (const std::optional<bool> Owned = ClipboardOwnedHere()) return *Owned;
    // Wayland reports whether we now own the clipboard. Where the platform
    // keeps the clipboard in the process it reports nothing, and the text read
    // back is the proof.
    return Clipboard->ownsClipboard() || Clipboard->text(QClipboard::Clipboard) == Wide;
  }

  void OpenUrl(const std::string& Address) override {
    // fromUserInput gives "www.example.com" the http scheme the Windows shell
    // would assume for it.
    QDesktopServices::openUrl(QUrl::fromUserInput(ToQString(Address)));
  }
};

}  // namespace

TShellServices& PlatformShellServices() {
  static TQtShellServices Services;
  return Services;
}
