// X11: the owner of the CLIPBOARD selection, asked of the X server over Qt's
// own connection. A window is this program's when its id lies in the range
// of ids the server gave our connection.
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

#include "UClipboardOwner.h"

namespace {

template <class T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

}  // namespace

std::optional<bool> ClipboardOwnedHere() {
  // Wayland and offscreen are no X server (offscreen may offer the X11
  // interface, without a connection).
  if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
  const auto* X11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* Connection = X11 != nullptr ? X11->connection() : nullptr;
  if (Connection == nullptr) return std::nullopt;
  const TReply<xcb_intern_atom_reply_t> Atom(
      xcb_intern_atom_reply(Connection, xcb_intern_atom(Connection, 0, 9, "CLIPBOARD"), nullptr), &std::free);
  if (!Atom) return false;
  const TReply<xcb_get_selection_owner_reply_t> Owner(
      xcb_get_selection_owner_reply(Connection, xcb_get_selection_owner(Connection, Atom->atom), nullptr), &std::free);
  if (!Owner || Owner->owner == XCB_NONE) return false;
  const xcb_setup_t* Setup = xcb_get_setup(Connection);
  return (Owner->owner & ~Setup->resource_id_mask) == Setup->resource_id_base;
}
