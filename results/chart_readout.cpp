/*
 * Writes the flows of one month as text, either as lines in a box over the plot or as a last
 * column of the legend table. runFlowAt and trialFlowAt look the flows up for both. placeReadout
 * boxes the actual month, dropping lines until the box is small enough; readoutFits puts the
 * widest texts through the same wrapping and size test, so its answer does not hang on the month
 * chosen. readoutExemplars has to run first, since readoutFits and addMonthColumn take its result.
 */
#include "results/chart_readout.h"

#include "model/basin.h"
#include "results/hydrograph.h"
#include "runtime/numbers.h"
#include "runtime/table_writer.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tolvaru {
namespace {

constexpr std::string_view kUnit = " m³/sn";
constexpr std::string_view kNoFlow = "–";    // in the month column, for a run without the month
constexpr std::string_view kNoMonth = "ay";  // the month column's heading while no month is chosen

std::optional<double> runFlowAt(const FlowRows& rows, std::size_t run, std::int64_t month) {
  // A run's months are taken to follow each other without gaps, so the offset picks the row: in a
  // run starting at month 5, month 7 is the third row. An offset equal to the run's length is
  // already outside.
  const auto offset = month - rows.month(rows.runStart(run));
  if (offset < 0 || static_cast<std::size_t>(offset) >= rows.runEnd(run) - rows.runStart(run)) {
    return std::nullopt;
  }
  return rows.value(rows.runStart(run) + static_cast<std::size_t>(offset));
}

std::optional<double> trialFlowAt(const ChartTrial* trial, std::int64_t month) {
  // A trial's flows start with month 1 at index 0, hence the lower bound.
  if (trial == nullptr || month < 1 || static_cast<std::size_t>(month) > trial->flows.size()) {
    return std::nullopt;
  }
  return trial->flows[static_cast<std::size_t>(month - 1)];
}

// "12. ay: name value m³/sn; name value m³/sn" from the month's name and the
// entries' names and values.
class ReadoutText {
 public:
  explicit ReadoutText(std::string month) : text_(std::move(month) + ":") {}
  void add(std::string_view name, std::string_view value) {
    text_.append(first_ ? " " : "; ").append(name).append(" ").append(value).append(kUnit);
    first_ = false;
  }
  bool empty() const { return first_; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  bool first_ = true;
};

// The box of `lines`: as wide as the widest and a gap, within the plot.
ChartRect readoutBox(const std::vector<std::string>& lines, const ChartMetrics& metrics, double gap,
                     const ChartRect& plot) {
  double widest = 0;
  for (const std::string& text : lines) widest = std::max(widest, metrics.widthOf(text));
  return ChartRect{0, 0, std::min(widest + 2 * gap, plot.width - 2 * gap),
                   static_cast<double>(lines.size()) * metrics.lineHeight + gap};
}

bool withinShare(const ChartRect& box, const ChartRect& plot, double gap) {
  // A narrow plot can make the capped width zero or negative, and the area test alone would let
  // such a box pass.
  return box.width > 0 && box.height <= plot.height - 2 * gap &&
         box.width * box.height <= kReadoutShare * plot.width * plot.height + 1e-9;
}

}  // namespace

std::string readoutValueText(double flow, const ChartNumbers& numbers) {
  std::string text = fixedText(flow, kFlowDecimals, numbers.decimalSeparator);
  // The exponent form has one digit before its separator: nothing to group.
  if (text.find_first_of("Ee") != std::string::npos) return text;
  return groupedDigits(std::move(text), numbers.groupSeparator);
}

std::string monthReadout(const FlowRows& rows, std::int64_t month, const ChartNumbers& numbers,
                         const ChartTrial* trial) {
  ReadoutText text(monthName(month));
  for (std::size_t run = 0; run < rows.runCount(); ++run) {
    // A run that lacks the month is left out, not shown as "–" as in the legend's column.
    if (const auto flow = runFlowAt(rows, run, month)) {
      text.add(runName(run), readoutValueText(*flow, numbers));
    }
  }
  if (const auto flow = trialFlowAt(trial, month)) {
    text.add(kTrialName, readoutValueText(*flow, numbers));
  }
  return text.text();
}

std::vector<std::string> readoutLines(std::string_view readout, double width,
                                      const ChartMetrics& metrics, std::size_t most,
                                      bool keepLast) {
  // Each run's flow in one piece, a piece wider than the box in its words.
  std::vector<std::string> pieces;
  // `keep` is how much of the separator stays on the piece before it: with "; " and 1 the
  // semicolon stays and the space goes, since joining the pieces puts a space back.
  auto split = [&pieces](std::string_view text, std::string_view between, std::size_t keep) {
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t found = text.find(between, start);
      const std::size_t end = found == std::string_view::npos ? text.size() : found + keep;
      pieces.emplace_back(text.substr(start, end - start));
      start = found == std::string_view::npos ? end : found + between.size();
    }
  };
  std::vector<std::string> runs;
  std::swap(runs, pieces);
  split(readout, "; ", 1);
  // `split` writes to `pieces`, so this swap moves the entries to `runs` and leaves `pieces` empty
  // for the second pass. The first entry still has the month's name in front.
  std::swap(runs, pieces);
  for (const std::string& run : runs) {
    if (metrics.widthOf(run) <= width) {
      pieces.push_back(run);
    } else {
      split(run, " ", 0);
    }
  }
  std::vector<std::string> lines;
  for (const std::string& piece : pieces) {
    std::string longer = lines.empty() ? std::string() : lines.back();
    longer.append(" ").append(piece);
    if (!lines.empty() && metrics.widthOf(longer) <= width) {
      lines.back() = std::move(longer);
    } else {
      lines.push_back(piece);
    }
  }
  if (most > 0 && lines.size() > most) {
    // The last entry on a line of its own below the "…", where it fits.
    const bool kept = keepLast && most > 1 && metrics.widthOf(runs.back()) <= width;
    lines.resize(kept ? most - 1 : most);
    lines.back() += " …";
    if (metrics.widthOf(lines.back()) > width) lines.back() = "…";
    if (kept) lines.push_back(runs.back());
  }
  return lines;
}

ReadoutExemplars readoutExemplars(double lowest, double highest, std::int64_t lastMonth,
                                  const ChartNumbers& numbers, const ChartMetrics& metrics) {
  char widestDigit = '0';
  for (char digit = '1'; digit <= '9'; ++digit) {
    if (metrics.widthOf(std::string(1, digit)) > metrics.widthOf(std::string(1, widestDigit))) {
      widestDigit = digit;
    }
  }
  // With 8 as the widest digit, month 12 is measured as "88. ay", which covers the other two-digit
  // months.
  auto widened = [widestDigit](std::string text) {
    for (char& c : text) {
      if (c >= '0' && c <= '9') c = widestDigit;
    }
    return text;
  };
  const double largest = std::max(std::abs(lowest), std::abs(highest));
  // Joins the sign of the lowest flow to the size of the largest: flows from -3 to 120 are
  // measured as -120, so both ends are covered.
  std::string flow = std::string(lowest < 0 ? "-" : "") + readoutValueText(largest, numbers);
  ReadoutExemplars out{widened(std::move(flow)), widened(monthName(lastMonth)), {}};
  out.column = metrics.widthOf(out.flow) > metrics.widthOf(out.month) ? out.flow : out.month;
  return out;
}

bool readoutFits(const FlowRows& rows, const ChartTrial* trial, const ReadoutExemplars& widest,
                 const ChartRect& plot, const ChartMetrics& metrics, double gap) {
  ReadoutText text(widest.month);
  for (std::size_t run = 0; run < rows.runCount(); ++run) text.add(runName(run), widest.flow);
  if (trial != nullptr && !trial->flows.empty()) text.add(kTrialName, widest.flow);
  if (text.empty()) return true;
  const std::vector<std::string> lines =
      readoutLines(text.text(), plot.width - 4 * gap, metrics, 0);
  return withinShare(readoutBox(lines, metrics, gap, plot), plot, gap);
}

void addMonthColumn(LegendTable& table, const FlowRows& rows, const ChartTrial* trial,
                    std::int64_t month, const ChartNumbers& numbers,
                    const ReadoutExemplars& widest) {
  // The heading goes in first: headings.size() is then the index of the new cell, as the name
  // takes cell 0. With two inputs it is 3, so each row is brought to three cells and the flow
  // becomes the fourth.
  table.headings.push_back(month > 0 ? monthName(month) : std::string(kNoMonth));
  auto cell = [&](std::optional<double> flow) {
    if (month <= 0) return std::string();
    return flow ? readoutValueText(*flow, numbers) : std::string(kNoFlow);
  };
  for (std::size_t row = 0; row < table.rows.size(); ++row) {
    // A trial without inputs has its name alone: its flow still under the heading.
    table.rows[row].resize(table.headings.size());
    table.rows[row].push_back(row < rows.runCount() ? cell(runFlowAt(rows, row, month))
                                                    : cell(trialFlowAt(trial, month)));
  }
  table.exemplars.resize(table.headings.size() + 1);
  table.exemplars.back() = widest.column;
  table.numbersLast = true;
}

ChartReadout placeReadout(const FlowRows& rows, const ChartTrial* trial, std::int64_t month,
                          const ChartNumbers& numbers, double x, const ChartRect& plot,
                          const ChartMetrics& metrics, double gap) {
  const std::string text = monthReadout(rows, month, numbers, trial);
  // False where the trial lacks this month, since the last entry is then a run's.
  const bool keepLast = trialFlowAt(trial, month).has_value();
  // A line of this width plus a gap of padding on each side leaves one more gap to either edge of
  // the plot.
  const double width = plot.width - 4 * gap;
  const std::vector<std::string> all = readoutLines(text, width, metrics, 0, keepLast);
  for (std::size_t most = all.size(); most > 0; --most) {
    std::vector<std::string> lines =
        most == all.size() ? all : readoutLines(text, width, metrics, most, keepLast);
    if (lines.size() == 1 && lines[0] == "…") break;  // says nothing
    ChartRect box = readoutBox(lines, metrics, gap, plot);
    if (!withinShare(box, plot, gap)) continue;
    const double right = plot.left + plot.width;
    // Centred on `x`, then held inside: with the plot from 50 to 450, a gap of 4 and a box 100
    // wide, x = 440 gives min(390, 346) = 346.
    box.left = std::max(plot.left + gap, std::min(x - box.width / 2, right - gap - box.width));
    box.top = plot.top + gap;
    return ChartReadout{box, std::move(lines)};
  }
  return {};
}

}  // namespace tolvaru
