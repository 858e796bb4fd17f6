# What the Qt platform needs from the system: Qt 6 Widgets and Qt SVG (the
# chart's vector copy), and Qt Test for the window tests and benchmarks.
set(tolvaru_qt_components Widgets Svg)
if(BUILD_TESTING OR TOLVARU_BENCHMARKS)
  list(APPEND tolvaru_qt_components Test)
endif()
find_package(Qt6 6.4 REQUIRED COMPONENTS ${tolvaru_qt_components})
qt_standard_project_setup()
# Qt's set-up adds $ORIGIN entries to the install RPATH, and CMake pads the
# build tree's RPATH with empty entries to make room for them; an empty
# entry makes the loader search the current directory for every library.
# The program uses the system's Qt, so it needs no RPATH at all.
set(CMAKE_INSTALL_RPATH "")
