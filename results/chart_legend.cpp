/*
 * Finds which inputs tell the runs apart, writes them as a table of texts and lays it out as boxes
 * and line samples, ready to be drawn. legendTable and legendEntries both ask differingInputs, so
 * with the same trial they name the same inputs. The table can go to arrangeLegend as it is or cut
 * down by namesAlone; there column 0 is the name and column c belongs to headings[c - 1]. No
 * function keeps state between calls.
 */
#include "results/chart_legend.h"

#include "model/basin.h"
#include "runtime/form_table.h"
#include "runtime/numbers.h"
#include "runtime/table_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <set>

namespace tolvaru {
namespace {

constexpr std::string_view kRunSuffix = ". hesaplama";
constexpr std::string_view kVariableRun = "değişken yağış";
constexpr int kLegendDigits = 6;
constexpr double kLongestFixed = 1e10;  // from here values are written with an exponent
constexpr double kSmallestFixed = 1e-4;
constexpr double kGap = 4;        // between the sample and the name
constexpr double kColumnGap = 8;  // between columns

// Splits at spaces and skips empty pieces, so doubled or outer spaces yield no empty word. The
// views point into `text`, which has to outlive them.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// `text` in lines no wider than `width`, broken between words.
std::vector<std::string> wrapped(std::string_view text, double width, const ChartMetrics& m) {
  std::vector<std::string> lines;
  for (std::string_view word : words(text)) {
    std::string longer = lines.empty() ? std::string() : lines.back();
    longer.append(" ").append(word);
    // A word wider than `width` still gets a line of its own, unbroken.
    if (!lines.empty() && m.widthOf(longer) <= width) {
      lines.back() = std::move(longer);
    } else {
      lines.emplace_back(word);
    }
  }
  return lines;
}

}  // namespace

std::string runName(std::size_t run) { return std::to_string(run + 1) + std::string(kRunSuffix); }

std::string monthName(std::int64_t month) { return groupedCount(month) + ". ay"; }

DifferingInputs differingInputs(const FlowRows& rows, std::size_t labels, const RunInputs* trial) {
  std::vector<const RunInputs*> all;
  for (std::size_t run = 0; run < rows.runCount(); ++run) all.push_back(&rows.runInputs(run));
  if (trial != nullptr) all.push_back(trial);
  std::size_t variable = 0;
  for (const RunInputs* inputs : all) variable += inputs->variableRainfall;
  DifferingInputs out;
  out.mixed = variable != 0 && variable != all.size();
  // Bounded by both counts, so each index into `differs` is valid in kInputOrder and among the
  // labels alike.
  out.differs.assign(std::min(labels, kInputCount), false);
  for (std::size_t i = 0; i < out.differs.size(); ++i) {
    std::set<double> values;
    for (const RunInputs* inputs : all) {
      if (i == kRainfallInput && inputs->variableRainfall) continue;
      values.insert(inputs->basin.*kInputOrder[i]);
    }
    // Constant runs that all have rainfall 100 leave a single value in the set; beside a variable
    // run the column is still needed, which `mixed` adds.
    out.differs[i] = values.size() > 1 || (i == kRainfallInput && out.mixed && !values.empty());
  }
  return out;
}

std::string legendValueText(double value, const ChartNumbers& numbers) {
  if (value == 0 || !std::isfinite(value)) return shortestText(value, numbers.decimalSeparator);
  std::array<char, 64> buffer{};
  const double magnitude = std::abs(value);
  const bool fixed = magnitude >= kSmallestFixed && magnitude < kLongestFixed;
  // At six digits the general form takes an exponent from a million up: 123456789 gives
  // "1.23457e+08". Small values come out fixed from 0.0001 up, so only large ones need the second
  // pass.
  auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                           std::chars_format::general, kLegendDigits)
                 .ptr;
  std::string text(buffer.data(), end);
  if (fixed && text.find('e') != std::string::npos) {
    // Six digits of a large whole number, written out: "123457000".
    double rounded = 0;
    // Reading the rounded text back, instead of printing `value`, keeps the digits past the sixth
    // at zero. 9999999999 rounds up to 1e+10 and is written with eleven digits, though it began
    // below the limit.
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded,
                        std::chars_format::fixed, 0)
              .ptr;
    text.assign(buffer.data(), end);
  }
  // The locale's separator goes in only now, since from_chars above reads a point whatever the
  // locale. Text with an exponent is left ungrouped.
  const std::size_t point = text.find('.');
  if (point != std::string::npos) text.replace(point, 1, numbers.decimalSeparator);
  if (text.find('e') == std::string::npos) text = groupedDigits(text, numbers.groupSeparator);
  return text;
}

namespace {

// A row of the table: the name, then the value under each heading.
std::vector<std::string> legendRow(std::string name, const RunInputs& runInputs,
                                   const DifferingInputs& inputs, const ChartNumbers& numbers) {
  std::vector<std::string> row{std::move(name)};
  for (std::size_t i = 0; i < inputs.differs.size(); ++i) {
    // Skips the same inputs in the same order as legendTable's headings, which keeps each value
    // under its own heading.
    if (!inputs.differs[i]) continue;
    row.push_back(i == kRainfallInput && runInputs.variableRainfall
                      ? std::string(kVariableCell)
                      : legendValueText(runInputs.basin.*kInputOrder[i], numbers));
  }
  return row;
}

}  // namespace

LegendTable legendTable(const FlowRows& rows, std::span<const std::string_view> inputLabels,
                        const ChartNumbers& numbers, const RunInputs* trial) {
  // The trial counts here, so an input equal in every run but changed in the trial still gets its
  // column.
  const DifferingInputs inputs = differingInputs(rows, inputLabels.size(), trial);
  LegendTable table;
  for (std::size_t i = 0; i < inputs.differs.size(); ++i) {
    if (inputs.differs[i]) table.headings.push_back(fieldName(inputLabels[i]));
  }
  for (std::size_t run = 0; run < rows.runCount(); ++run) {
    table.rows.push_back(legendRow(runName(run), rows.runInputs(run), inputs, numbers));
  }
  // Added after the runs, so that a row's index is its run's index and the trial's is the run
  // count; addMonthColumn tells them apart by that.
  if (trial != nullptr) {
    table.rows.push_back(legendRow(std::string(kTrialName), *trial, inputs, numbers));
    table.keepLast = true;
  }
  return table;
}

LegendTable namesAlone(LegendTable table) {
  const bool numbers = table.numbersLast && !table.headings.empty();
  auto keep = [numbers](std::vector<std::string>& row) {
    if (row.empty()) return;
    std::string last = std::move(row.back());
    row.resize(1);
    if (numbers) row.push_back(std::move(last));
  };
  for (std::vector<std::string>& row : table.rows) keep(row);
  if (!table.exemplars.empty()) keep(table.exemplars);
  if (numbers) {
    table.headings = {table.headings.back()};
  } else {
    table.headings.clear();
    table.numbersLast = false;
  }
  return table;
}

double dashPeriod(ChartDash dash, double penWidth) {
  // Qt's patterns in pen widths (dash and gap), which GDI's geometric pens follow closely.
  switch (dash) {
    case ChartDash::solid: return 0;
    case ChartDash::dashed: return 6 * penWidth;
    case ChartDash::dotted: return 3 * penWidth;
    case ChartDash::dashDotted: return 9 * penWidth;
  }
  return 0;
}

// At scale 1 this is 3 × 9 × 2 = 54 pixels, room for 4.5 dashed or 9 dotted periods; at a figure's
// 3.125 it is 168.75.
double legendSampleLength(double scale) {
  return 3 * dashPeriod(ChartDash::dashDotted, kLegendPenWidth * scale);
}

// Measures the columns, splits them into bands, then places headings and rows with `y` as the
// running bottom edge. The final box is made from `y` and the furthest right edge reached, so it
// can be smaller than the space offered.
ChartLegend arrangeLegend(const LegendTable& table, const ChartMetrics& metrics, double scale,
                          double left, double top, double width, double height) {
  ChartLegend legend;
  const double line = metrics.lineHeight;
  const double sample = legendSampleLength(scale);
  const double gap = kGap * scale;
  const double columnGap = kColumnGap * scale;
  const std::size_t columns = table.headings.size() + 1;
  // Each column as wide as its widest value, and its heading in one line
  // while the whole table fits, else broken between its words.
  std::vector<double> valueWidth(columns, 0);
  for (const std::vector<std::string>& row : table.rows) {
    for (std::size_t c = 0; c < columns && c < row.size(); ++c) {
      valueWidth[c] = std::max(valueWidth[c], metrics.widthOf(row[c]));
    }
  }
  for (std::size_t c = 0; c < columns && c < table.exemplars.size(); ++c) {
    valueWidth[c] = std::max(valueWidth[c], metrics.widthOf(table.exemplars[c]));
  }
  std::vector<double> columnWidth = valueWidth;
  double whole = sample + gap + valueWidth[0];
  for (std::size_t c = 1; c < columns; ++c) {
    columnWidth[c] = std::max(valueWidth[c], metrics.widthOf(table.headings[c - 1]));
    whole += columnGap + columnWidth[c];
  }
  if (whole > width) {
    for (std::size_t c = 1; c < columns; ++c) {
      double widestWord = 0;
      for (std::string_view word : words(table.headings[c - 1])) {
        widestWord = std::max(widestWord, metrics.widthOf(word));
      }
      columnWidth[c] = std::max(valueWidth[c], widestWord);
    }
    // What room is left widens the headings that were broken, from the first.
    double spare = width - (whole - [&] {
                     double full = 0;
                     for (std::size_t c = 1; c < columns; ++c) {
                       full += std::max(valueWidth[c], metrics.widthOf(table.headings[c - 1])) -
                               columnWidth[c];
                     }
                     return full;
                   }());
    for (std::size_t c = 1; c < columns && spare > 0; ++c) {
      const double full = std::max(valueWidth[c], metrics.widthOf(table.headings[c - 1]));
      const double extra = std::min(spare, full - columnWidth[c]);
      columnWidth[c] += extra;
      spare -= extra;
    }
  }
  // The columns in bands: one that no longer fits goes on below, under the names.
  const double nameLeft = left + sample + gap;
  std::vector<double> columnLeft(columns, nameLeft);
  std::vector<std::size_t> band(columns, 0);
  double x = nameLeft + columnWidth[0];
  for (std::size_t c = 1; c < columns; ++c) {
    band[c] = band[c - 1];
    // The second test avoids opening a new band while the current one holds nothing of any width.
    // On a new band `x` starts one gap back, so that the gap added below puts the column exactly
    // under the names.
    if (x + columnGap + columnWidth[c] > left + width && x > nameLeft) {
      ++band[c];
      x = nameLeft - columnGap;
    }
    columnLeft[c] = x + columnGap;
    x = columnLeft[c] + columnWidth[c];
  }
  legend.bands = band.back() + 1;
  std::vector<std::vector<std::string>> headingLines(columns);
  std::vector<std::size_t> bandLines(legend.bands, 0);
  for (std::size_t c = 1; c < columns; ++c) {
    headingLines[c] = wrapped(table.headings[c - 1], columnWidth[c], metrics);
    bandLines[band[c]] = std::max(bandLines[band[c]], headingLines[c].size());
  }
  std::vector<double> bandTop(legend.bands, top);
  for (std::size_t b = 1; b < legend.bands; ++b) {
    // The headings of all bands stand above the first run, one band's lines under another's. Band
    // 0 has no lines when the first input column already moved down.
    bandTop[b] = bandTop[b - 1] + static_cast<double>(bandLines[b - 1]) * line;
  }
  double y = bandTop.back() + static_cast<double>(bandLines.back()) * line;
  for (std::size_t c = 1; c < columns; ++c) {
    // Each heading's last line just above its column's values.
    const std::size_t below = bandLines[band[c]] - headingLines[c].size();
    for (std::size_t l = 0; l < headingLines[c].size(); ++l) {
      const std::string& text = headingLines[c][l];
      const double lineTop = bandTop[band[c]] + static_cast<double>(below + l) * line;
      legend.headings.push_back(
          ChartText{{columnLeft[c], lineTop, metrics.widthOf(text), line}, text});
    }
  }
  // As many runs as fit, keeping a line for how many are left out.
  const double rowHeight = static_cast<double>(legend.bands) * line;
  const std::size_t runs = table.rows.size();
  const double room = top + height - y;
  std::size_t shown = runs;
  if (static_cast<double>(runs) * rowHeight > room + 1e-9) {
    // With lines of 16, one band, room 50 and five runs, 80 is too much: floor((50 - 16) / 16) = 2
    // runs are shown, and the next line tells of the other 3. The 1e-9 absorbs rounding error
    // where a run fits exactly, and the 0 keeps a negative count out of the unsigned cast.
    shown = static_cast<std::size_t>(std::max(0.0, std::floor((room - line) / rowHeight + 1e-9)));
  }
  double right = left + sample;
  for (std::size_t c = 0; c < columns; ++c) right = std::max(right, columnLeft[c] + columnWidth[c]);
  // Where runs are left out, a kept last row stands in place of the last run shown.
  const bool keepLast = table.keepLast && shown < runs && shown > 0;
  for (std::size_t place = 0; place < shown; ++place) {
    // Six rows with room for three give rows 0, 1 and 5; the number left out is still 6 - 3.
    const std::size_t run = keepLast && place + 1 == shown ? runs - 1 : place;
    ChartLegendRow row{run, {left, y + line / 2}, {left + sample, y + line / 2}, {}};
    for (std::size_t c = 0; c < columns && c < table.rows[run].size(); ++c) {
      const std::string& text = table.rows[run][c];
      const double textWidth = metrics.widthOf(text);
      // Right edges line up in a last column of numbers, so a shorter text has its box start
      // further right.
      const bool toTheRight = table.numbersLast && c > 0 && c + 1 == columns;
      const double textLeft =
          toTheRight ? columnLeft[c] + columnWidth[c] - textWidth : columnLeft[c];
      row.cells.push_back(
          ChartText{{textLeft, y + static_cast<double>(band[c]) * line, textWidth, line}, text});
    }
    legend.rows.push_back(std::move(row));
    y += rowHeight;
  }
  if (shown < runs) {
    std::string text =
        "… ve " + groupedCount(static_cast<std::int64_t>(runs - shown)) + " hesaplama daha";
    // Braced initialisers are evaluated left to right, so the text is measured before it is moved
    // away.
    legend.more = ChartText{{left, y, metrics.widthOf(text), line}, std::move(text)};
    right = std::max(right, left + legend.more.box.width);
    y += line;
  }
  legend.box = ChartRect{left, top, right - left, y - top};
  return legend;
}

std::vector<std::string> legendEntries(const FlowRows& rows,
                                       std::span<const std::string_view> inputLabels,
                                       const ChartNumbers& numbers, const RunInputs* trial) {
  const DifferingInputs inputs = differingInputs(rows, inputLabels.size(), trial);
  std::vector<std::string> entries;
  // The trial gets no entry of its own here, though its inputs helped decide which ones are named.
  for (std::size_t run = 0; run < rows.runCount(); ++run) {
    const RunInputs& runInputs = rows.runInputs(run);
    std::vector<std::string> parts;
    if (inputs.mixed && runInputs.variableRainfall) parts.emplace_back(kVariableRun);
    for (std::size_t i = 0; i < inputs.differs.size(); ++i) {
      if (!inputs.differs[i] || (i == kRainfallInput && runInputs.variableRainfall)) continue;
      // Not rounded to six digits as in the table: 100.0001 and 100.0002 both show as 100 there
      // but stay apart here.
      parts.push_back(fieldName(inputLabels[i]) + ": " +
                      shortestText(runInputs.basin.*kInputOrder[i], numbers.decimalSeparator));
    }
    std::string entry = runName(run);
    for (std::size_t p = 0; p < parts.size(); ++p) {
      entry.append(p == 0 ? " — " : ", ");
      entry.append(parts[p]);
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace tolvaru
