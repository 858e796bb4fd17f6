# LibreOffice reads the table copy's huge flow back as a number, from the
# text (Turkish, decimal comma) and from the SYLK, and the infinite flow as
# text; and every number of the HTML copy as a number, in Turkish and in
# English. -DSAMPLE=... -DSOFFICE=... -DWORK=...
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

# The HTML of a ten-row table, its numbers with a decimal comma, read in
# Turkish (1055) and in English (1033), where "0,038" as text says 38: each
# number cell is its number, from the value with a point it carries. The
# sheet is written back as tab-separated text, texts quoted, numbers bare
# (with a point, in LibreOffice's own 15 digits).
set(expected
  "1\t\"sabit\"\t1E+300\t0.1\t0.2\t0.1\t0.05\t0\t0\n"
  "\t\t\t\t\t\t\t\t\n"
  "\"Hesaplama\"\t\"Ay\"\t\"Yağış (m3/m2/ay)\"\t\"Debi (m3/sn)\"\t\t\t\t\t\n"
  "1\t1\t0.1\t1.86678614097969E+300\t\t\t\t\t\n"
  "1\t2\t0.1\t\"inf\"\t\t\t\t\t\n"
  "1\t3\t0.1\t0.038\t\t\t\t\t\n"
  "1\t4\t0.1\t0.076\t\t\t\t\t\n"
  "1\t5\t0.1\t12.5\t\t\t\t\t\n"
  "1\t6\t0.1\t1234.567\t\t\t\t\t\n")
string(CONCAT expected ${expected})
foreach(language IN ITEMS 1055 1033)
  set(out "${WORK}/table.html.${language}")
  execute_process(COMMAND "${SOFFICE}" "-env:UserInstallation=file://${WORK}/profile" --headless
      "--infilter=HTML (StarCalc):${language}"
      "--convert-to" "csv:Text - txt - csv (StarCalc):9,34,76,1,,1033,true"
      --outdir "${out}" "${WORK}/table.html"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE err TIMEOUT 120)
  if(NOT result EQUAL 0 OR NOT EXISTS "${out}/table.csv")
    message(FATAL_ERROR "LibreOffice did not read table.html: ${result} ${output} ${err}")
  endif()
  file(READ "${out}/table.csv" sheet)
  # The first row is the inputs' headers.
  string(REPLACE "\r\n" "\n" sheet "${sheet}")
  string(FIND "${sheet}" "\n" headerEnd)
  string(SUBSTRING "${sheet}" 0 ${headerEnd} header)
  math(EXPR headerEnd "${headerEnd} + 1")
  string(SUBSTRING "${sheet}" ${headerEnd} -1 rest)
  if(NOT header MATCHES "^\"Hesaplama\"\t\"Yağış\"\t\"Havza Alanı \\(km2\\)\"\t" OR
     NOT rest STREQUAL expected)
    message(FATAL_ERROR "table.html read in ${language} is not the table with its numbers as "
      "numbers:\n${sheet}\nnot, after its header:\n${expected}")
  endif()
endforeach()
