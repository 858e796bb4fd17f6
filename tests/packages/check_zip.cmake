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
# The read-me files open right in any Notepad: a UTF-8 byte-order mark,
# Windows line ends, and they tell of the copies, the chart and the missing
# signature.
foreach(name BENIOKU.txt README.txt)
  set(text "${STAGE}/Tolvaru-1.00-windows-x64/${name}")
  file(READ "${text}" head LIMIT 3 HEX)
  if(NOT head STREQUAL "efbbbf")
    message(FATAL_ERROR "${name} does not begin with a UTF-8 byte-order mark")
  endif()
  # Every line feed follows a carriage return (read as bytes: a text read
  # loses its carriage returns).
  file(READ "${text}" bytes HEX)
  string(REGEX MATCHALL "[0-9a-f][0-9a-f]" bytes "${bytes}")
  string(JOIN " " bytes ${bytes})
  string(REGEX MATCHALL "0a" feeds "${bytes}")
  string(REGEX MATCHALL "0d 0a" crlfs "${bytes}")
  list(LENGTH feeds feed_count)
  list(LENGTH crlfs crlf_count)
  if(feed_count EQUAL 0 OR NOT feed_count EQUAL crlf_count)
    message(FATAL_ERROR "${name} does not end its lines as Windows does")
  endif()
  file(READ "${text}" content)
  foreach(mention "Tablo olarak kopyala" "Hidrografı göster" "Resmi kopyala" "SmartScreen")
    string(FIND "${content}" "${mention}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${name} does not mention ${mention}")
    endif()
  endforeach()
endforeach()
string(FIND "${content}" "not digitally signed" at)
if(at EQUAL -1)
  message(FATAL_ERROR "README.txt does not say the program is unsigned")
endif()

# Wine sees the Linux root as drive Z:.
string(REPLACE "/" "\\" program "Z:${STAGE}/Tolvaru-1.00-windows-x64/tolvaru.exe")
set(ENV{TOLVARU_PROGRAM} "${program}")
execute_process(COMMAND bash "${RUNNER}" "${TEST_EXE}" --gtest_filter=Win32Program.*
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the zip's tolvaru.exe did not run and end under Wine")
endif()
