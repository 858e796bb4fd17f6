# LibreOffice reads the table copy's huge flow back as a number, from the
# text (Turkish, decimal comma) and from the SYLK, and the infinite flow as
# text. -DSAMPLE=... -DSOFFICE=... -DWORK=...
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${SAMPLE}" "${WORK}/table" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the sample ended with ${result}")
endif()
# Tab-separated, UTF-8, from line 1, read in Turkish (1055).
foreach(input IN ITEMS "table.tsv;--infilter=Text - txt - csv (StarCalc):9,34,76,1,,1055"
                       "table.slk;--infilter=SYLK")
  list(GET input 0 name)
  list(GET input 1 filter)
  execute_process(COMMAND "${SOFFICE}" "-env:UserInstallation=file://${WORK}/profile" --headless
      "${filter}" --convert-to fods --outdir "${WORK}/${name}.out" "${WORK}/${name}"
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  string(REGEX REPLACE "\\.[a-z]+$" ".fods" converted "${name}")
  if(NOT result EQUAL 0 OR NOT EXISTS "${WORK}/${name}.out/${converted}")
    message(FATAL_ERROR "LibreOffice did not read ${name}: ${result} ${out} ${err}")
  endif()
  file(READ "${WORK}/${name}.out/${converted}" sheet)
  # LibreOffice writes the number back with its own 15 digits.
  if(NOT sheet MATCHES "office:value-type=\"float\"[ \n]+office:value=\"1\\.866786140979[0-9]*E\\+300\"")
    string(REGEX MATCHALL "<table:table-cell[^>]*>(<text:p>[^<]*</text:p>)?" cells "${sheet}")
    message(FATAL_ERROR "${name}: the flow is no number 1.8667861409796895E+300:\n${cells}")
  endif()
  if(NOT sheet MATCHES "office:value-type=\"string\"[^>]*>[ \n]*<text:p>inf</text:p>")
    message(FATAL_ERROR "${name}: the infinite flow is no text inf")
  endif()
endforeach()
