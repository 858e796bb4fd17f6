// Start-up time to the first mapped window: for each command, the time from
// just before exec to the X server's MapNotify of a top-level window, and
// the process CPU the command used until then. Runs the commands in turn,
// RUNS times each, after one warm-up each, and prints median and mean.
// Usage: map_time RUNS COMMAND [ARGS] [-- COMMAND [ARGS]]...   (needs DISPLAY)
#include <xcb/xcb.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

double now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Sample {
  double wall;
  double cpu;
};

// One launch: milliseconds to MapNotify and CPU of the child until then.
Sample launch(xcb_connection_t* x, xcb_window_t root, const std::vector<char*>& argv) {
  const double start = now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[0], argv.data());
    _exit(127);
  }
  double mapped = 0;
  while (xcb_generic_event_t* event = xcb_wait_for_event(x)) {
    const bool isMap = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
    std::free(event);
    if (isMap) {
      mapped = now();
      break;
    }
  }
  // CPU up to the map: read the child's clock before stopping it.
  clockid_t clock{};
  timespec cpu{};
  double cpuSeconds = -1;
  if (clock_getcpuclockid(child, &clock) == 0 && clock_gettime(clock, &cpu) == 0) {
    cpuSeconds = static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9;
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  // Let the window's unmap and destroy events pass before the next launch.
  usleep(50'000);
  while (xcb_generic_event_t* event = xcb_poll_for_event(x)) std::free(event);
  return {(mapped - start) * 1000, cpuSeconds * 1000};
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double mean(const std::vector<double>& v) {
  double sum = 0;
  for (double d : v) sum += d;
  return sum / static_cast<double>(v.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: map_time RUNS COMMAND [ARGS] [-- COMMAND [ARGS]]...\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  std::vector<std::vector<char*>> commands(1);
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) {
      commands.emplace_back();
    } else {
      commands.back().push_back(argv[i]);
    }
  }
  for (auto& command : commands) command.push_back(nullptr);

  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "map_time: cannot open the display\n");
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(x);

  std::vector<std::vector<Sample>> samples(commands.size());
  for (auto& command : commands) launch(x, root, command);  // warm-up
  for (int run = 0; run < runs; ++run) {
    for (std::size_t c = 0; c < commands.size(); ++c) {
      samples[c].push_back(launch(x, root, commands[c]));
    }
  }
  for (std::size_t c = 0; c < commands.size(); ++c) {
    std::vector<double> wall, cpu;
    for (const Sample& s : samples[c]) {
      wall.push_back(s.wall);
      cpu.push_back(s.cpu);
    }
    std::string name;
    for (char* arg : commands[c]) {
      if (arg != nullptr) name += (name.empty() ? "" : " ") + std::string(arg);
    }
    std::printf("%-50s to map: median %6.1f ms, mean %6.1f ms; CPU: median %6.1f ms\n",
                name.c_str(), median(wall), mean(wall), median(cpu));
  }
  xcb_disconnect(x);
  return 0;
}
