# The Linux program: window/main.cpp on the Qt runtime, with its icon.
qt_add_executable(tolvaru "${PROJECT_SOURCE_DIR}/window/main.cpp")
target_link_libraries(tolvaru PRIVATE tolvaru_form1 tolvaru_qt)
qt_add_resources(tolvaru "icon"
  PREFIX "/tolvaru"
  BASE "${PROJECT_SOURCE_DIR}/assets"
  FILES "${PROJECT_SOURCE_DIR}/assets/icon.png")
install(TARGETS tolvaru RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
