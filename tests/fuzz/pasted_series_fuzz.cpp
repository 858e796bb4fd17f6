// libFuzzer target for reading a pasted series, checked against properties
// that hold for every text under Turkish and English separators.
#include "runtime/numbers.h"
#include "runtime/pasted_series.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
  }
}

// Lines as the reader counts them: CR LF, CR or LF ends one.
std::size_t lineCount(std::string_view text) {
  std::size_t lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
      ++lines;
    }
  }
  return lines;
}

void checkSeries(std::string_view text, const tolvaru::NumberFormat& format) {
  const tolvaru::PastedSeries series = tolvaru::readPastedSeries(text, format);
  if (series.bad) {
    check(series.values.empty(), "a bad cell comes with no values");
    check(series.bad->line >= 1 && series.bad->line <= lineCount(text), "the line is the text's");
    const std::string& cell = series.bad->text;
    check(cell.find_first_of("\t;\r\n") == std::string::npos, "the cell is one cell");
    check(cell.empty() || (cell.front() != ' ' && cell.back() != ' '), "the cell is trimmed");
    check(!tolvaru::readCell(cell, format).has_value(), "the bad cell is no number");
    return;
  }
  // Every value is finite, and the values written one a line with a point
  // read back as the same series.
  std::string written;
  for (const double value : series.values) {
    check(std::isfinite(value), "values are finite");
    written += tolvaru::plainNumberText(value) + "\n";
  }
  const tolvaru::PastedSeries again = tolvaru::readPastedSeries(written, {".", ""});
  check(!again.bad && again.values == series.values, "the series reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  checkSeries(text, {",", "."});
  checkSeries(text, {".", ","});
  return 0;
}
