#!/usr/bin/env bash
# Time from launch to the window mapped under Xvfb, for the program and for
# a bare Qt window of the same size built in the same tree.
# Usage: bench/startup.sh BUILD_DIR   (needs xvfb, xdotool and hyperfine)
set -euo pipefail
build=${1:?usage: bench/startup.sh BUILD_DIR}
display=:93
Xvfb "$display" -screen 0 1024x768x24 -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb' EXIT
export DISPLAY=$display
sleep 1

# xdotool's own --sync polls only twice a second, so poll every 5 ms instead.
launch() {  # program, window title
  echo "$1 & pid=\$!; until xdotool search --onlyvisible --name '$2' >/dev/null 2>&1; do sleep 0.005; done; kill \$pid; wait \$pid 2>/dev/null || true"
}
hyperfine --warmup 3 --runs 30 --shell=bash \
  -n tolvaru "$(launch "$build/window/tolvaru" 'Havza Modeli')" \
  -n bare_window "$(launch "$build/bench/bare_window" 'Bare Window')" \
  -n bare_window_with_label "$(launch "$build/bench/bare_window --label" 'Bare Window')"
