"""Two X11 steps the end-to-end tests take that xdotool cannot.

  owner SELECTION SECONDS  waits until SELECTION (e.g. CLIPBOARD_MANAGER) has
                           an owner; exit status 1 if none came in time
  close WINDOW             asks the window to close with WM_DELETE_WINDOW, the
                           message a window manager sends for the title bar's
                           close button and for Alt+F4
"""
import sys
import time

from Xlib import X, display
from Xlib.protocol import event


def wait_for_owner(screen, selection, seconds):
    atom = screen.intern_atom(selection)
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if screen.get_selection_owner(atom) != X.NONE:
            return 0
        time.sleep(0.05)
    return 1


def close(screen, window_id):
    window = screen.create_resource_object("window", window_id)
    message = event.ClientMessage(
        window=window,
        client_type=screen.intern_atom("WM_PROTOCOLS"),
        data=(32, [screen.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
    window.send_event(message, event_mask=X.NoEventMask)
    screen.sync()
    return 0


def main(arguments):
    screen = display.Display()
    if len(arguments) == 3 and arguments[0] == "owner":
        return wait_for_owner(screen, arguments[1], float(arguments[2]))
    if len(arguments) == 2 and arguments[0] == "close":
        return close(screen, int(arguments[1], 0))
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
