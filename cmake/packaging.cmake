# Packages: a Debian package of the Linux program (cpack -G DEB) and a
# portable zip of the Windows program (cpack -G ZIP). See the deb and
# windows-zip workflow presets.
set(CPACK_PACKAGE_NAME tolvaru)
set(CPACK_PACKAGE_VENDOR "The Tolvaru developers")
set(CPACK_PACKAGE_VERSION "${TOLVARU_VERSION_TEXT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Havza Modeli: monthly outflow of a drainage basin")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES TRUE)

if(TOLVARU_PLATFORM STREQUAL "win32")
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "Tolvaru-${TOLVARU_VERSION_TEXT}-windows-x64")
  # The zip's text files, with Windows line ends.
  foreach(file LICENSE:LICENSE.txt assets/BENIOKU.txt:BENIOKU.txt assets/README.txt:README.txt)
    string(REPLACE ":" ";" parts "${file}")
    list(GET parts 0 from)
    list(GET parts 1 to)
    configure_file("${PROJECT_SOURCE_DIR}/${from}" "${PROJECT_BINARY_DIR}/package/${to}"
      @ONLY NEWLINE_STYLE CRLF)
    install(FILES "${PROJECT_BINARY_DIR}/package/${to}" DESTINATION .)
  endforeach()
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tolvaru developers <tolvaru@users.noreply.invalid>")
  set(CPACK_DEBIAN_PACKAGE_SECTION science)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # What the program needs at run time beyond its libraries: the fonts its
  # form falls back to and Qt's Turkish texts.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
  # The long description; CPack puts the summary line before it.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Type a drainage basin's area, the monthly rainfall, three coefficients and\nthe water initially stored on the surface and underground, and read the\nbasin's monthly outflow in m3/s in a results list. For hydrology students\nand engineers; the window is in Turkish.")
endif()
include(CPack)
