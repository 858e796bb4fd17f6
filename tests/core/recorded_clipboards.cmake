# Writes a C++ file holding the recorded clipboards' formats that the
# pasted-rainfall reader reads, as byte arrays, so that the tests read the
# same bytes on every platform without opening files.
# -DDATA=<tests/data/clipboards> -DOUT=<file.cpp>
file(GLOB folders LIST_DIRECTORIES true "${DATA}/*")
set(entries "")
set(arrays "")
set(n 0)
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY "${folder}")
    continue()
  endif()
  get_filename_component(name "${folder}" NAME)
  foreach(file IN ITEMS sylk.slk gnumeric.xml text.txt)
    if(EXISTS "${folder}/${file}")
      file(READ "${folder}/${file}" hex HEX)
      string(LENGTH "${hex}" length)
      math(EXPR size "${length} / 2")
      string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
      string(APPEND arrays "const char kBytes${n}[] = {${bytes} 0};\n")
      string(APPEND entries "    {\"${name}\", \"${file}\", {kBytes${n}, ${size}}},\n")
      math(EXPR n "${n} + 1")
    endif()
  endforeach()
endforeach()
file(WRITE "${OUT}.new" "// Generated from tests/data/clipboards; do not edit.
#include \"tests/core/recorded_clipboards.h\"

namespace tolvaru::testing {
namespace {
${arrays}}  // namespace

const std::vector<RecordedFormat>& recordedClipboards() {
  static const std::vector<RecordedFormat> formats = {
${entries}  };
  return formats;
}

}  // namespace tolvaru::testing
")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
