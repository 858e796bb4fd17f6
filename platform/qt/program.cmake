# The Linux program: window/main.cpp on the Qt runtime.
qt_add_executable(tolvaru "${PROJECT_SOURCE_DIR}/window/main.cpp")
target_link_libraries(tolvaru PRIVATE tolvaru_form1 tolvaru_qt)
install(TARGETS tolvaru RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TOLVARU_DEBIAN_BUILD_FLAGS)
  # The compiler's version notes are of no use in a package.
  add_custom_command(TARGET tolvaru POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment $<TARGET_FILE:tolvaru>)
endif()
