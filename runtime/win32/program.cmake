# The Windows program: window/main.cpp on the Win32 runtime, with its icon,
# version record and manifest.
# The version record's strings: "1.00" for version 1.0.
string(LENGTH "${PROJECT_VERSION_MINOR}" minor_digits)
if(minor_digits EQUAL 1)
  set(TOLVARU_VERSION_TEXT "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}0")
else()
  set(TOLVARU_VERSION_TEXT "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
endif()
set(TOLVARU_ASSETS_DIR "${PROJECT_SOURCE_DIR}/assets")
configure_file("${PROJECT_SOURCE_DIR}/assets/tolvaru.rc.in" tolvaru.rc @ONLY)

add_executable(tolvaru WIN32 "${PROJECT_SOURCE_DIR}/window/main.cpp"
  "${CMAKE_CURRENT_BINARY_DIR}/tolvaru.rc" "${PROJECT_SOURCE_DIR}/runtime/win32/prompt.rc")
target_link_libraries(tolvaru PRIVATE tolvaru_form1 tolvaru_win32)
if(MINGW)
  target_link_options(tolvaru PRIVATE -static $<$<CONFIG:Release>:-s>)
endif()
install(TARGETS tolvaru RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
