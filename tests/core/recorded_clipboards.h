#pragma once

#include <string_view>
#include <vector>

namespace tolvaru::testing {

// A format a real spreadsheet put on the clipboard (tests/data/clipboards):
// the recording's folder, the format's file and its bytes.
struct RecordedFormat {
  std::string_view folder;  // "<client>-<locale>-<case>"
  std::string_view file;    // sylk.slk, gnumeric.xml or text.txt
  std::string_view bytes;
};

const std::vector<RecordedFormat>& recordedClipboards();

}  // namespace tolvaru::testing
