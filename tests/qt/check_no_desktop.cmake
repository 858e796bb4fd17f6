# Started without a desktop (no DISPLAY, no WAYLAND_DISPLAY, no Qt platform
# asked for), the program says so in one line and ends with status 1.
# -DPROGRAM=...
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
    --unset=QT_QPA_PLATFORM "${PROGRAM}"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "exit status ${result}, not 1; said: ${err}")
endif()
set(expected "tolvaru: masaüstü oturumu bulunamadı (DISPLAY / WAYLAND_DISPLAY yok) — no desktop session found\n")
if(NOT err STREQUAL expected OR NOT out STREQUAL "")
  message(FATAL_ERROR "said '${out}' and '${err}'")
endif()
