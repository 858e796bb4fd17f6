#!/bin/sh
# Runs a command on an X display of its own (Xvfb on the first free number
# from 60), with Qt's X platform for it and the window tests, and ends that
# server afterwards.
set -eu
display=""
for n in $(seq 60 99); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=:$n; break; fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
# No session bus: the X platform's desktop theme would connect to one.
DBUS_SESSION_BUS_ADDRESS=disabled: DISPLAY=$display QT_QPA_PLATFORM=xcb TOLVARU_TEST_PLATFORM=xcb "$@"
