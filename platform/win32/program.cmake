# The Windows program: window/main.cpp on the Win32 runtime, with its icon,
# version record and manifest.
set(TOLVARU_ASSETS_DIR "${PROJECT_SOURCE_DIR}/assets")
configure_file("${PROJECT_SOURCE_DIR}/assets/tolvaru.rc.in" tolvaru.rc @ONLY)

add_executable(tolvaru WIN32 "${PROJECT_SOURCE_DIR}/window/main.cpp"
  "${CMAKE_CURRENT_BINARY_DIR}/tolvaru.rc" "${PROJECT_SOURCE_DIR}/platform/win32/prompt.rc")
target_link_libraries(tolvaru PRIVATE tolvaru_form1 tolvaru_win32)
if(MINGW)
  target_link_options(tolvaru PRIVATE -static $<$<CONFIG:Release>:-s>)
endif()
# One folder: the program beside its licence and read-me files.
install(TARGETS tolvaru RUNTIME DESTINATION .)
