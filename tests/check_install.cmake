# Installs the build into STAGE and fails unless each desktop file is there.
file(REMOVE_RECURSE "${STAGE}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${STAGE}"
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "install failed: ${result}")
endif()
foreach(path
    bin/tolvaru
    share/applications/org.tolvaru.Tolvaru.desktop
    share/metainfo/org.tolvaru.Tolvaru.metainfo.xml
    share/icons/hicolor/48x48/apps/org.tolvaru.Tolvaru.png
    share/icons/hicolor/128x128/apps/org.tolvaru.Tolvaru.png
    share/icons/hicolor/256x256/apps/org.tolvaru.Tolvaru.png)
  if(NOT EXISTS "${STAGE}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

# Neither the built nor the installed program carries a library search path:
# it runs on the system's Qt, and an empty entry would search the current
# directory for libraries.
find_program(READELF readelf)
if(READELF)
  foreach(binary "${BUILD_DIR}/window/tolvaru" "${STAGE}/bin/tolvaru")
    execute_process(COMMAND "${READELF}" -d "${binary}" OUTPUT_VARIABLE dynamic)
    if(dynamic MATCHES "\\((RPATH|RUNPATH)\\)[^\n]*")
      message(FATAL_ERROR "${binary} has a library search path: ${CMAKE_MATCH_0}")
    endif()
  endforeach()
endif()
