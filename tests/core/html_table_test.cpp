// The table copies' HTML: a small document whose table holds the text copy's
// cells, texts escaped, each number cell carrying its value with a point.
#include "model/basin.h"
#include "results/run_inputs.h"
#include "results/table_text.h"
#include "runtime/table_writer.h"
#include "tests/core/case_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaru {
namespace {

// The tests compare the whole output with this text, not just the rows, so a change to one byte of
// the document around the table shows up in each of them. The fragment markers enclose the table
// element itself, not only its rows.
constexpr std::string_view kHead =
    "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Tolvaru</title></head><body>\n"
    "<!--StartFragment--><table>\n";
constexpr std::string_view kTail = "</table><!--EndFragment-->\n</body></html>\n";

// With no cell and no row written, finish() alone has to leave both the opening and the closing
// text in the string.
TEST(HtmlTable, AnEmptyTableIsTheDocumentAroundAnEmptyTable) {
  std::string out;
  HtmlTableWriter writer(out, ",");
  writer.finish();
  EXPECT_EQ(out, std::string(kHead) + std::string(kTail));
}

struct EscapeCase {
  const char* name;
  std::string_view text;
  std::string_view html;
};

class HtmlEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

// The string starts empty because appendHtmlText adds to what is already there instead of
// replacing it.
TEST_P(HtmlEscapeTest, WritesTheTextAsHtmlText) {
  std::string out;
  appendHtmlText(out, GetParam().text);
  EXPECT_EQ(out, GetParam().html);
}

using namespace std::string_view_literals;

// An ampersand is escaped even where it already begins a reference, so text that looks like HTML
// is shown letter by letter. CR LF makes one line break, not two, which means the pair has to be
// recognised before a lone CR. The OtherControls text needs its sv suffix, since a plain literal
// would end at the nul, and it is split after \x1b because the following c would otherwise be read
// as another hex digit. U+0085 is replaced, while U+00A0, the first character past that range, is
// kept.
INSTANTIATE_TEST_SUITE_P(
    Table, HtmlEscapeTest,
    ::testing::Values(
        EscapeCase{"Plain", "Debi (m3/sn)", "Debi (m3/sn)"},
        EscapeCase{"Turkish", "Başlangıçta yüzeyde", "Başlangıçta yüzeyde"},
        EscapeCase{"Markup", "<b>a & \"b\"</b>", "&lt;b&gt;a &amp; &quot;b&quot;&lt;/b&gt;"},
        EscapeCase{"AReferenceStaysText", "&amp;", "&amp;amp;"},
        EscapeCase{"TheFragmentsEndStaysText", "<!--EndFragment-->", "&lt;!--EndFragment--&gt;"},
        EscapeCase{"LineBreaks", "a\nb\r\nc\rd", "a<br>b<br>c<br>d"},
        EscapeCase{"Tab", "a\tb", "a&#9;b"},
        EscapeCase{"OtherControls",
                   "a\0b\x1b"
                   "c\x7f"sv,
                   "a\uFFFDb\uFFFDc\uFFFD"},
        EscapeCase{"C1Control", "a\u0085b", "a\uFFFDb"},
        EscapeCase{"JustPastC1", "\u00A0\u00E9", "\u00A0\u00E9"}),
    testing::CaseName());

// What the writer makes of a number cell with each separator.
struct HtmlCellCase {
  const char* name;
  double value;
  // With -1 the cell gets the shortest digits that give the double back, such as
  // 0,03780241935483871; with 3 the same size of value is written as 0,038.
  int decimals;
  std::string_view separator;
  std::string_view cell;
};

class HtmlCellTest : public ::testing::TestWithParam<HtmlCellCase> {};

// The text copy's writer gets an empty line end and no row is closed, so its string holds the bare
// number. Looking for it between ">" and "</td>" ties the visible text of the cell to the text
// copy, whatever the sdval attribute says.
TEST_P(HtmlCellTest, IsTheTextCopysNumberWithItsValueWithAPoint) {
  const HtmlCellCase& c = GetParam();
  std::string out;
  HtmlTableWriter writer(out, c.separator);
  writer.number(c.value, c.decimals);
  writer.endRow();
  writer.finish();
  EXPECT_EQ(out,
            std::string(kHead) + "<tr>" + std::string(c.cell) + "</tr>\n" + std::string(kTail));
  // The cell's text is what the text copy writes for the same number.
  std::string text;
  TabTextWriter(text, c.separator, "").number(c.value, c.decimals);
  EXPECT_NE(c.cell.find(">" + text + "</td>"), std::string_view::npos) << text;
}

// Large enough that three decimals no longer apply: the cell shows all 17 digits in exponent form.
constexpr double kHugeFlow = 1.8667861409796895e300;

// The separator changes only the visible text; sdval keeps its point. The Arabic separator takes
// two bytes in UTF-8, so it cannot be handled as a single char. Negative zero loses its sign in
// both places. Infinities and NaN become plain cells without sdval, since they are text and not
// numbers to calculate with.
INSTANTIATE_TEST_SUITE_P(
    Table, HtmlCellTest,
    ::testing::Values(
        HtmlCellCase{"FlowComma", 0.038, 3, ",", "<td sdval=\"0.038\" sdnum=\"1033;\">0,038</td>"},
        HtmlCellCase{"FlowPoint", 0.038, 3, ".", "<td sdval=\"0.038\" sdnum=\"1033;\">0.038</td>"},
        HtmlCellCase{"ShortestComma", 0.03780241935483871, -1, ",",
                     "<td sdval=\"0.03780241935483871\" sdnum=\"1033;\">0,03780241935483871</td>"},
        HtmlCellCase{"Negative", -2.5, -1, ",", "<td sdval=\"-2.5\" sdnum=\"1033;\">-2,5</td>"},
        HtmlCellCase{"NegativeZero", -0.0, 3, ",",
                     "<td sdval=\"0.000\" sdnum=\"1033;\">0,000</td>"},
        HtmlCellCase{"WholeValue", 1000000, -1, ",",
                     "<td sdval=\"1000000\" sdnum=\"1033;\">1000000</td>"},
        HtmlCellCase{"ArabicSeparator", 0.5, 3, "\u066B",
                     "<td sdval=\"0.500\" sdnum=\"1033;\">0\u066B500</td>"},
        HtmlCellCase{"HugeFlow", kHugeFlow, 3, ",",
                     "<td sdval=\"1.8667861409796895E+300\" sdnum=\"1033;\">"
                     "1,8667861409796895E+300</td>"},
        HtmlCellCase{"InfiniteIsText", HUGE_VAL, 3, ",", "<td>inf</td>"},
        HtmlCellCase{"NegativeInfiniteIsText", -HUGE_VAL, -1, ".", "<td>-inf</td>"},
        HtmlCellCase{"NotANumberIsText", std::nan(""), 3, ",", "<td>nan</td>"}),
    testing::CaseName());

// Closing a row without a cell gives an empty row, whereas an empty text still gives a cell. A
// whole count carries no sdval, unlike what number() writes.
TEST(HtmlTable, WholeCountsTextsAndABlankRowAreCellsOfTheirOwn) {
  std::string out;
  HtmlTableWriter writer(out, ",");
  writer.whole(12);
  writer.text("a<b");
  writer.endRow();
  writer.endRow();
  writer.text("");
  writer.endRow();
  writer.finish();
  EXPECT_EQ(out, std::string(kHead) +
                     "<tr><td>12</td><td>a&lt;b</td></tr>\n<tr></tr>\n<tr><td></td></tr>\n" +
                     std::string(kTail));
}

// The cells of the HTML's table, each row's cells' texts (references read
// back), and the value each number cell carries.
struct HtmlCells {
  // Both members are indexed by row and then by cell, and parseHtml fills them in step, so the
  // same pair of indexes names the same cell in each.
  std::vector<std::vector<std::string>> texts;
  std::vector<std::vector<std::string>> values;  // empty for a cell without sdval
};

// The ampersand comes last in the list: "&amp;lt;" must become "&lt;" and stop there, but with
// "&amp;" replaced first it would go on to become "<". Each search resumes one character after the
// replacement, so an ampersand just written is not read again.
std::string unescaped(std::string text) {
  for (auto [from, to] :
       {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
      text.replace(at, std::string_view(from).size(), to);
    }
  }
  return text;
}

// Relies on the writer's layout of one row to a line. The 8 skipped characters are "<table>" and
// its line feed, and the 7 further down are the length of sdval=" up to its opening quote. The
// search continues from the closing tag, which "<td" does not match because of its slash.
HtmlCells parseHtml(const std::string& html) {
  HtmlCells cells;
  const std::size_t start = html.find("<table>\n");
  const std::size_t end = html.find("</table>");
  EXPECT_NE(start, std::string::npos);
  std::istringstream lines(html.substr(start + 8, end - start - 8));
  std::string line;
  while (std::getline(lines, line)) {
    EXPECT_TRUE(line.starts_with("<tr>") && line.ends_with("</tr>")) << line;
    cells.texts.emplace_back();
    cells.values.emplace_back();
    for (std::size_t at = line.find("<td"); at != std::string::npos; at = line.find("<td", at)) {
      const std::size_t open = line.find('>', at);
      const std::size_t close = line.find("</td>", open);
      const std::string tag = line.substr(at, open - at);
      cells.texts.back().push_back(unescaped(line.substr(open + 1, close - open - 1)));
      const std::size_t value = tag.find("sdval=\"");
      cells.values.back().push_back(
          value == std::string::npos ? ""
                                     : tag.substr(value + 7, tag.find('"', value + 7) - value - 7));
      at = close;
    }
  }
  return cells;
}

// Each cell of the text copy, in its place, and each number cell's value the
// number its text says.
TEST(HtmlTable, HoldsTheTextCopysCellsAndEachNumbersValue) {
  FlowRows rows;
  const BasinInputs basin{10, 0.1, 0.2, 0.1, 0.05, 0, 0};
  rows.startRun(RunInputs{false, basin});
  BasinState state = initialState(basin);
  for (std::int64_t m = 1; m <= 3; ++m) rows.append(m, stepMonth(state, basin, 0.1), 0.1);
  // The second run brings extreme inputs and an infinite flow, so the comparison also covers
  // exponent forms and a number that is written as text.
  rows.startRun(RunInputs{true, {10, 999, 0.2, 0.1, 0.05, 1e300, -2.5}});
  rows.append(1, HUGE_VAL, 0.05);
  for (const auto& [table, text] :
       {std::pair{resultsTableHtml(rows, kInputLabels, ","),
                  resultsTableText(rows, kInputLabels, ",", "\n")},
        std::pair{runBalanceHtml(rows, 1, ","), runBalanceText(rows, 1, ",", "\n")}}) {
    const HtmlCells cells = parseHtml(table);
    std::istringstream lines(text);
    std::string line;
    std::size_t row = 0;
    std::size_t numbers = 0;
    for (; std::getline(lines, line); ++row) {
      // Stops the test here, because the lines below index the HTML's rows with this number.
      ASSERT_LT(row, cells.texts.size());
      std::vector<std::string> fields;
      std::istringstream split(line);
      // A blank line yields no fields at all, which matches the empty list parseHtml makes of a
      // row without cells.
      for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
      EXPECT_EQ(cells.texts[row], fields) << "row " << row;
      // Bounded by both sizes, since the comparison above only records a difference and lets the
      // test go on.
      for (std::size_t i = 0; i < fields.size() && i < cells.values[row].size(); ++i) {
        const std::string& value = cells.values[row][i];
        if (value.empty()) continue;
        ++numbers;
        std::string pointed = fields[i];
        // Replacing one comma is enough, as these fields have a decimal comma and no grouping:
        // "0,038" becomes "0.038" and can be read by strtod.
        if (const std::size_t comma = pointed.find(','); comma != std::string::npos) {
          pointed[comma] = '.';
        }
        EXPECT_EQ(std::strtod(value.c_str(), nullptr), std::strtod(pointed.c_str(), nullptr))
            << value << " against " << fields[i];
        EXPECT_EQ(value.find(','), std::string::npos) << value;
      }
    }
    // After the loop row is the number of text lines, so this also catches rows the HTML has
    // beyond them.
    EXPECT_EQ(row, cells.texts.size());
    // Keeps the test from passing without having compared values, as it would if no cell carried
    // an sdval.
    EXPECT_GT(numbers, 10u);
  }
}

}  // namespace
}  // namespace tolvaru
