# Started without a desktop (no DISPLAY, no WAYLAND_DISPLAY, no Qt platform
# asked for), or pointed at a display nobody answers, the program says so in
# one line in both languages and ends with status 1. -DPROGRAM=...
set(missing "tolvaru: masaüstü oturumu bulunamadı (DISPLAY / WAYLAND_DISPLAY yok) — no desktop session found\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
    --unset=QT_QPA_PLATFORM "${PROGRAM}"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
if(NOT result EQUAL 1 OR NOT err STREQUAL missing OR NOT out STREQUAL "")
  message(FATAL_ERROR "without a desktop: exit status ${result}; said '${out}' and '${err}'")
endif()

# A display number with no X server's socket.
set(number 99)
while(EXISTS "/tmp/.X11-unix/X${number}" OR EXISTS "/tmp/.X${number}-lock")
  math(EXPR number "${number} + 1")
endwhile()
set(unreachable "tolvaru: masaüstü oturumuna bağlanılamadı — cannot connect to the desktop session (DISPLAY=:${number})\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env DISPLAY=:${number} --unset=WAYLAND_DISPLAY
    --unset=QT_QPA_PLATFORM "${PROGRAM}"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
if(NOT result EQUAL 1 OR NOT err STREQUAL unreachable OR NOT out STREQUAL "")
  message(FATAL_ERROR "on DISPLAY=:${number}: exit status ${result}; said '${out}' and '${err}'")
endif()
