# What the Win32 platform needs: a resource compiler for the icon, the
# version record, the manifest and the prompt dialog.
if(NOT MSVC)
  enable_language(RC)
endif()
if(CMAKE_RC_COMPILER MATCHES "windres")
  # Resource scripts are UTF-8.
  set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 65001")
endif()
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -I${PROJECT_SOURCE_DIR}")
