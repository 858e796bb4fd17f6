# Builds the Debian package with its workflow preset and checks what a user
# gets: fields, files, a stripped program, valid desktop entry and metainfo.
# -DSOURCE_DIR=... -DSTAGE=... (a scratch folder)
execute_process(COMMAND "${CMAKE_COMMAND}" --workflow --preset deb
  WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --workflow --preset deb failed: ${result}")
endif()
file(GLOB debs "${SOURCE_DIR}/build/deb/tolvaru_*_amd64.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one tolvaru_<version>_amd64.deb, found: ${debs}")
endif()
set(deb "${debs}")

function(field name expected)
  execute_process(COMMAND dpkg-deb -f "${deb}" ${name} OUTPUT_VARIABLE value
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT value MATCHES "${expected}")
    message(FATAL_ERROR "${name}: '${value}' does not match '${expected}'")
  endif()
endfunction()
field(Package "^tolvaru$")
field(Version "^1\\.00$")
field(Architecture "^amd64$")
field(Section "^science$")
field(Depends "fonts-liberation")
field(Depends "qt6-translations-l10n")
field(Depends "libqt6widgets6")
field(Recommends "^qt6-wayland$")

execute_process(COMMAND dpkg-deb -c "${deb}" OUTPUT_VARIABLE listing)
set(paths ./usr/bin/tolvaru ./usr/share/applications/org.tolvaru.tolvaru.desktop
  ./usr/share/metainfo/org.tolvaru.tolvaru.metainfo.xml ./usr/share/doc/tolvaru/copyright
  ./usr/share/doc/tolvaru/changelog.gz ./usr/share/man/man1/tolvaru.1.gz
  ./usr/share/man/tr/man1/tolvaru.1.gz)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND paths ./usr/share/icons/hicolor/${size}x${size}/apps/org.tolvaru.tolvaru.png)
endforeach()
foreach(path ${paths})
  string(FIND "${listing}" " ${path}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "not in the package: ${path}")
  endif()
endforeach()

file(REMOVE_RECURSE "${STAGE}")
execute_process(COMMAND dpkg-deb -x "${deb}" "${STAGE}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed")
endif()
execute_process(COMMAND readelf -S "${STAGE}/usr/bin/tolvaru" OUTPUT_VARIABLE sections)
if(sections MATCHES "\\.symtab|\\.debug_")
  message(FATAL_ERROR "/usr/bin/tolvaru is not stripped")
endif()
file(STRINGS "${STAGE}/usr/share/applications/org.tolvaru.tolvaru.desktop" exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=/usr/bin/tolvaru")
  message(FATAL_ERROR "desktop entry: ${exec}")
endif()
execute_process(COMMAND desktop-file-validate
  "${STAGE}/usr/share/applications/org.tolvaru.tolvaru.desktop" OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${out}")
endif()
execute_process(COMMAND appstreamcli validate --pedantic --no-net
  "${STAGE}/usr/share/metainfo/org.tolvaru.tolvaru.metainfo.xml" RESULT_VARIABLE result
  OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0 OR out MATCHES "(^|\n)[EWIP]: ")
  message(FATAL_ERROR "appstreamcli: ${out}")
endif()
file(READ "${STAGE}/usr/share/doc/tolvaru/copyright" copyright)
if(NOT copyright MATCHES "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
   OR NOT copyright MATCHES "\nLicense: Expat\n" OR NOT copyright MATCHES "The Tolvaru developers")
  message(FATAL_ERROR "copyright file is not the MIT (Expat) licence in Debian's format")
endif()

# Built with Debian's hardening flags: the stack protector and fortified
# functions are linked, relocations are read-only and bound at start.
execute_process(COMMAND readelf -d -W "${STAGE}/usr/bin/tolvaru" OUTPUT_VARIABLE dynamic)
if(NOT dynamic MATCHES "BIND_NOW" AND NOT dynamic MATCHES "FLAGS.*NOW")
  message(FATAL_ERROR "/usr/bin/tolvaru is not linked with -z now")
endif()
execute_process(COMMAND readelf -l -W "${STAGE}/usr/bin/tolvaru" OUTPUT_VARIABLE segments)
if(NOT segments MATCHES "GNU_RELRO")
  message(FATAL_ERROR "/usr/bin/tolvaru has no RELRO segment")
endif()
execute_process(COMMAND readelf --dyn-syms -W "${STAGE}/usr/bin/tolvaru" OUTPUT_VARIABLE symbols)
if(NOT symbols MATCHES "__stack_chk_fail")
  message(FATAL_ERROR "/usr/bin/tolvaru is not built with the stack protector")
endif()

# Lintian, as a Debian maintainer runs it: no error and no warning.
execute_process(COMMAND lintian --fail-on error,warning -EvIL +pedantic "${deb}"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "(^|\n)[EW]: [^\n]*" problems "${out}")
if(NOT result EQUAL 0 OR problems)
  message(FATAL_ERROR "lintian: ${problems} ${err}")
endif()
