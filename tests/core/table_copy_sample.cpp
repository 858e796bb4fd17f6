// Writes "Tablo olarak kopyala" of a run with a flow of 1.8667861409796895e300
// as the clipboard gets it: the text with a decimal comma to <prefix>.tsv and
// the SYLK to <prefix>.slk, for a spreadsheet to read back; and the HTML,
// with a decimal comma, of a table of ten rows (a run of six months, four
// of them ordinary flows) to <prefix>.html.
#include "results/run_inputs.h"
#include "results/table_text.h"

#include <cmath>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  using namespace tolvaru;
  if (argc != 2) return 2;
  FlowRows rows;
  rows.startRun(RunInputs{false, {1e300, 0.1, 0.2, 0.1, 0.05, 0, 0}});
  rows.append(1, 1.8667861409796895e300, 0.1);
  rows.append(2, HUGE_VAL, 0.1);
  const std::string prefix = argv[1];
  std::ofstream(prefix + ".tsv", std::ios::binary)
      << resultsTableText(rows, kInputLabels, ",", "\n");
  std::ofstream(prefix + ".slk", std::ios::binary) << resultsTableSylk(rows, kInputLabels);
  std::int64_t month = 3;
  for (double flow : {0.038, 0.076, 12.5, 1234.567}) rows.append(month++, flow, 0.1);
  std::ofstream(prefix + ".html", std::ios::binary) << resultsTableHtml(rows, kInputLabels, ",");
  return 0;
}
