# What the Qt platform needs from the system: Qt 6 Widgets, and Qt Test for
# the window tests and benchmarks.
set(tolvaru_qt_components Widgets)
if(BUILD_TESTING OR TOLVARU_BENCHMARKS)
  list(APPEND tolvaru_qt_components Test)
endif()
find_package(Qt6 6.4 REQUIRED COMPONENTS ${tolvaru_qt_components})
qt_standard_project_setup()
