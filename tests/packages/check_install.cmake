# Installs the build into STAGE and fails unless each desktop file is there.
file(REMOVE_RECURSE "${STAGE}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${STAGE}"
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "install failed: ${result}")
endif()
set(paths bin/tolvaru share/applications/org.tolvaru.tolvaru.desktop
  share/metainfo/org.tolvaru.tolvaru.metainfo.xml share/doc/tolvaru/copyright)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND paths share/icons/hicolor/${size}x${size}/apps/org.tolvaru.tolvaru.png)
endforeach()
foreach(path ${paths})
  if(NOT EXISTS "${STAGE}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
# The menu entry starts the program from where it was installed.
file(STRINGS "${STAGE}/share/applications/org.tolvaru.tolvaru.desktop" exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=${STAGE}/bin/tolvaru")
  message(FATAL_ERROR "installed desktop entry says ${exec}, not Exec=${STAGE}/bin/tolvaru")
endif()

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
