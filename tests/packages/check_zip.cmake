# Builds the portable Windows zip with its workflow preset, checks its files,
# unpacks it and lets the Win32 program test drive the exe from it under Wine.
# -DSOURCE_DIR=... -DSTAGE=... -DTEST_EXE=... (the Win32 test binary) -DRUNNER=... (wine-run)
execute_process(COMMAND "${CMAKE_COMMAND}" --workflow --preset windows-zip
  WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --workflow --preset windows-zip failed: ${result}")
endif()
set(zip "${SOURCE_DIR}/build/windows-zip/Tolvaru-1.00-windows-x64.zip")
if(NOT EXISTS "${zip}")
  message(FATAL_ERROR "not made: ${zip}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar tf "${zip}" OUTPUT_VARIABLE listing)
string(REPLACE "\n" ";" listing "${listing}")
list(SORT listing)
set(expected Tolvaru-1.00-windows-x64/BENIOKU.txt Tolvaru-1.00-windows-x64/LICENSE.txt
  Tolvaru-1.00-windows-x64/README.txt Tolvaru-1.00-windows-x64/tolvaru.exe)
list(FILTER listing EXCLUDE REGEX "/$|^$")
if(NOT listing STREQUAL expected)
  message(FATAL_ERROR "zip holds: ${listing}")
endif()

file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${STAGE}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${zip}" WORKING_DIRECTORY "${STAGE}")
# Wine sees the Linux root as drive Z:.
string(REPLACE "/" "\\" program "Z:${STAGE}/Tolvaru-1.00-windows-x64/tolvaru.exe")
set(ENV{TOLVARU_PROGRAM} "${program}")
execute_process(COMMAND bash "${RUNNER}" "${TEST_EXE}" --gtest_filter=Win32Program.*
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the zip's tolvaru.exe did not run and end under Wine")
endif()
