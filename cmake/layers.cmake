# Each library of the product sees only its own headers and those of the
# libraries it links: its headers are linked into a folder of its own in the
# build tree, which is its only include root. An include against the
# direction of the dependencies (model/ including a header of runs/, say)
# then fails to compile instead of building by accident.
#
# tolvaru_expose_headers(<target> <folder>) makes the target's listed
# headers reachable as "<folder>/<name>.h" to the target and to everything
# that links it.
function(tolvaru_expose_headers target folder)
  set(root "${PROJECT_BINARY_DIR}/include/${target}")
  file(MAKE_DIRECTORY "${root}/${folder}")
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.h$" AND NOT IS_ABSOLUTE "${source}")
      file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}/${source}" "${root}/${folder}/${source}"
        COPY_ON_ERROR SYMBOLIC)
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()
