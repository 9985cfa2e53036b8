// Start-up of a window program measured from outside, on the X server: the
// probe listens for windows being mapped on the root window, starts the
// program, and stops the clock when the program's 600 x 397 window is mapped
// (shown). The program is then killed and its peak resident memory read from
// wait4(). Runs of the programs alternate, so drift in the machine touches all
// of them alike; the first program is compared with each of the others.
//
// startup_probe <runs> <program>... (DISPLAY names the X server, e.g. Xvfb)
// With DAXIE_PROBE_FRAMED=1 the window may be up to 40 x 60 pixels larger: a
// Windows program under Wine with no window manager has Wine draw its frame
// into the same X window.
#include <xcb/xcb.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct TRun {
  double Milliseconds;
  long PeakKilobytes;
};

bool IsOurWindow(xcb_connection_t* Connection, xcb_window_t Window) {
  const auto Cookie = xcb_get_geometry(Connection, Window);
  const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> Geometry(
      xcb_get_geometry_reply(Connection, Cookie, nullptr), &std::free);
  static const bool Framed = std::getenv("DAXIE_PROBE_FRAMED") != nullptr;
  if (!Geometry) return false;
  if (!Framed) return Geometry->width == 600 && Geometry->height == 397;
  return Geometry->width >= 600 && Geometry->width <= 640 && Geometry->height >= 397 && Geometry->height <= 457;
}

TRun RunOnce(xcb_connection_t* Connection, const char* Program) {
  const auto Start = std::chrono::steady_clock::now();
  const pid_t Child = fork();
  if (Child == 0) {
    execl(Program, Program, static_cast<char*>(nullptr));
    std::perror(Program);
    _exit(127);
  }
  std::chrono::steady_clock::time_point Shown{};
  while (xcb_generic_event_t* Event = xcb_wait_for_event(Connection)) {
    const bool Mapped = (Event->response_type & 0x7f) == XCB_MAP_NOTIFY;
    const xcb_window_t Window = Mapped ? reinterpret_cast<xcb_map_notify_event_t*>(Event)->window : 0;
    std::free(Event);
    if (Mapped && IsOurWindow(Connection, Window)) {
      Shown = std::chrono::steady_clock::now();
      break;
    }
  }
  kill(Child, SIGKILL);
  int Status = 0;
  rusage Usage{};
  wait4(Child, &Status, 0, &Usage);
  return {std::chrono::duration<double, std::milli>(Shown - Start).count(), Usage.ru_maxrss};
}

template <class T>
T Median(std::vector<T> Values) {
  std::sort(Values.begin(), Values.end());
  return Values[Values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <runs> <program>...\n", argv[0]);
    return 2;
  }
  const int Runs = std::atoi(argv[1]);
  const std::vector<const char*> Programs(argv + 2, argv + argc);
  int ScreenNumber = 0;
  xcb_connection_t* Connection = xcb_connect(nullptr, &ScreenNumber);
  if (xcb_connection_has_error(Connection) != 0) {
    std::fprintf(stderr, "startup_probe: no X server (run it under xvfb-run)\n");
    return 1;
  }
  const xcb_screen_t* Screen = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data;
  const std::uint32_t Mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(Connection, Screen->root, XCB_CW_EVENT_MASK, &Mask);
  xcb_flush(Connection);

  std::vector<std::vector<TRun>> Results(Programs.size());
  for (int Run = -2; Run < Runs; ++Run)  // two rounds to warm the caches, not counted
    for (std::size_t P = 0; P < Programs.size(); ++P) {
      const TRun Result = RunOnce(Connection, Programs[P]);
      if (Run >= 0) Results[P].push_back(Result);
    }

  std::vector<double> Times(Programs.size());
  std::vector<long> Peaks(Programs.size());
  for (std::size_t P = 0; P < Programs.size(); ++P) {
    std::vector<double> Ms;
    std::vector<long> Kb;
    for (const TRun& R : Results[P]) {
      Ms.push_back(R.Milliseconds);
      Kb.push_back(R.PeakKilobytes);
    }
    Times[P] = Median(Ms);
    Peaks[P] = Median(Kb);
    std::printf("%-40s start-up %7.1f ms (median of %d)   peak memory %7.1f MB\n", Programs[P], Times[P], Runs,
                static_cast<double>(Peaks[P]) / 1024.0);
  }
  for (std::size_t P = 1; P < Programs.size(); ++P)
    std::printf("ratio to %-31s start-up %.2f x   peak memory %.2f x\n", Programs[P], Times[0] / Times[P],
                static_cast<double>(Peaks[0]) / static_cast<double>(Peaks[P]));
  xcb_disconnect(Connection);
  return 0;
}
