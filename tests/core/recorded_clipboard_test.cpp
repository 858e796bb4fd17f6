// The rainfall read from what real LibreOffice Calc and Gnumeric put on the
// clipboard (tests/data/clipboards/README.md says what each sheet held).
#include "runtime/pasted_series.h"

#include "tests/core/recorded_clipboards.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tolvaru {
namespace {

using testing::recordedClipboards;
using testing::RecordedFormat;

const NumberFormat kTurkish{",", "."};
const NumberFormat kEnglish{".", ","};

// Null when no such recording exists; clipboardOf then returns a default ClipboardCells, and the
// test's check against Format::none reports "not recorded" instead of a puzzling mismatch of
// values.
const RecordedFormat* recorded(std::string_view folder, std::string_view file) {
  for (const RecordedFormat& format : recordedClipboards()) {
    if (format.folder == folder && format.file == file) return &format;
  }
  return nullptr;
}

// The clipboard as a paste reads it: the spreadsheet's values where it
// offers them, else its text.
ClipboardCells clipboardOf(std::string_view folder, std::string_view file) {
  const RecordedFormat* format = recorded(folder, file);
  if (format == nullptr) return {};
  const auto kind = file == "sylk.slk"       ? ClipboardCells::Format::sylk
                    : file == "gnumeric.xml" ? ClipboardCells::Format::gnumeric
                                             : ClipboardCells::Format::text;
  return {kind, std::string(format->bytes)};
}

struct RecordedCase {
  std::string folder;
  std::string file;
  std::vector<double> values;
  std::string heading = {};
  std::optional<PasteProblem::Kind> problem = {};
  std::size_t row = 0;  // the problem's
};

// What the sheet holds, not what it shows with two decimals: 0.0737 shows as 0.07, so this list is
// expected from the SYLK and Gnumeric formats, and the text cases expect the rounded numbers.
const std::vector<double> kTwoDecimals = {0.0737, 0.005, 0.1234, 1.5, 0};
const std::vector<double> kMonths = {0.05, 0.1, 0.075, 0.12, 0.033, 0,
                                     0.01, 0.2, 0.15,  0.09, 0.11,  0.06};
// Must stay below kMonths: constants of one file that need code to run are initialised in the
// order they are written, and this one copies the first six months.
const std::vector<double> kHalfYear(kMonths.begin(), kMonths.begin() + 6);

std::vector<RecordedCase> cases() {
  std::vector<RecordedCase> all;
  for (const char* locale : {"tr", "en"}) {
    for (const auto& [client, file] :
         {std::pair{"calc", "sylk.slk"}, std::pair{"gnumeric", "gnumeric.xml"}}) {
      // The folder name carries the locale between hyphens, as in "calc-tr-month-rain"; the test
      // looks for "-tr-" in it to choose the number format, and a folder without it is read as
      // English.
      const std::string at = std::string(client) + "-" + locale + "-";
      all.push_back({at + "twodecimals", file, kTwoDecimals, "Yağış"});
      all.push_back({at + "month-rain", file, kMonths, "Yağış"});
      all.push_back({at + "month-year", file, kHalfYear, "Yağış"});
      all.push_back({at + "empty-cell", file, {}, {}, PasteProblem::Kind::emptyCell, 4});
      all.push_back({at + "quoted-heading", file, {0.05, 0.1, 0.15}, "Yağış (m/ay)"});
      all.push_back({at + "whole-column", file, {0.05, 0.1, 0.15, 0.2}, "Yağış"});
    }
    // A number typed as text, with a no-break space after it, reads in the
    // system's format: a decimal comma is no number in English settings.
    for (const auto& [client, file] :
         {std::pair{"calc", "sylk.slk"}, std::pair{"gnumeric", "gnumeric.xml"}}) {
      const std::string folder = std::string(client) + "-" + locale + "-nbsp";
      // locale is a const char*, so comparing it with "tr" directly would compare addresses; the
      // string_view makes it compare letters.
      if (std::string_view(locale) == "tr") {
        all.push_back({folder, file, {0.1, 0.25, 0.3, 0.4}, "Yağış"});
      } else {
        all.push_back({folder, file, {}, {}, PasteProblem::Kind::badCell, 3});
      }
    }
    // Calc's SYLK holds a date as its bare serial number; Gnumeric's document
    // tells it by its format, and a date is no rainfall.
    all.push_back({std::string("calc-") + locale + "-misc",
                   "sylk.slk",
                   {-0.25, 1234.5, -0.5, -1234.5678, 42064, 1234.25, 0.000012},
                   "Değer"});
    // The heading is row 1, so row 6 is the fifth value, the date that Calc's case above reads as
    // the plain number 42064. One bad cell leaves no values at all.
    all.push_back({std::string("gnumeric-") + locale + "-misc",
                   "gnumeric.xml",
                   {},
                   {},
                   PasteProblem::Kind::badCell,
                   6});
  }
  // Text alone gives what the cells show, not what they hold.
  all.push_back({"calc-tr-twodecimals", "text.txt", {0.07, 0.01, 0.12, 1.5, 0}, "Yağış"});
  all.push_back({"calc-en-twodecimals", "text.txt", {0.07, 0.01, 0.12, 1.5, 0}, "Yağış"});
  // The two programs round 0.005 differently for show: Calc's text gives 0.01 and Gnumeric's 0, so
  // the expected lists differ in the second value.
  all.push_back({"gnumeric-tr-twodecimals", "text.txt", {0.07, 0, 0.12, 1.5, 0}, "Yağış"});
  all.push_back({"calc-tr-month-rain", "text.txt", kMonths, "Yağış"});
  all.push_back({"gnumeric-en-month-year", "text.txt", kHalfYear, "Yağış"});
  all.push_back({"calc-tr-empty-cell", "text.txt", {}, {}, PasteProblem::Kind::emptyCell, 4});
  all.push_back({"calc-tr-nbsp", "text.txt", {0.1, 0.25, 0.3, 0.4}, "Yağış"});
  all.push_back({"calc-tr-whole-column", "text.txt", {0.05, 0.1, 0.15, 0.2}, "Yağış"});
  return all;
}

TEST(RecordedClipboards, GiveTheRainfallTheSheetHeld) {
  for (const RecordedCase& c : cases()) {
    SCOPED_TRACE(c.folder + "/" + c.file);
    const ClipboardCells clipboard = clipboardOf(c.folder, c.file);
    ASSERT_NE(clipboard.format, ClipboardCells::Format::none) << "not recorded";
    const NumberFormat& format = c.folder.find("-tr-") != std::string::npos ? kTurkish : kEnglish;
    const PastedSeries series = readClipboardSeries(clipboard, format);
    EXPECT_EQ(series.values, c.values);
    if (c.problem) {
      ASSERT_TRUE(series.problem.has_value());
      EXPECT_EQ(series.problem->kind, *c.problem);
      EXPECT_EQ(series.problem->row, c.row);
    } else {
      EXPECT_FALSE(series.problem.has_value());
      EXPECT_EQ(series.heading, c.heading);
      // The reading is compared only where the cells carry numbers as values. In plain text, and
      // in the nbsp sheet with its number typed as text, a number format has a say, so another
      // reading may come back.
      const bool values = clipboard.format != ClipboardCells::Format::text &&
                          c.folder.find("nbsp") == std::string::npos;
      if (values) {
        EXPECT_EQ(series.reading, PastedReading::values);
      }
    }
  }
}

// Every recording's own formats are read whole: none is refused as unreadable.
TEST(RecordedClipboards, EverySpreadsheetFormatIsReadWhole) {
  std::size_t read = 0;
  for (const RecordedFormat& format : recordedClipboards()) {
    if (format.file == "sylk.slk") {
      EXPECT_TRUE(sylkCells(format.bytes).has_value()) << format.folder;
      ++read;
    } else if (format.file == "gnumeric.xml") {
      EXPECT_TRUE(gnumericCells(format.bytes).has_value()) << format.folder;
      ++read;
    }
  }
  // The count guards against a loop that passes because it found nothing to check. It comes from
  // eight sheets, each in two locales and from two programs; a further recording has to raise it.
  EXPECT_EQ(read, 32u);  // 16 recordings of each program
}

TEST(SylkCells, ReadsCellsFormatsAndTheirTexts) {
  // A record without Y keeps the row of the one before, so "C;X2" after "C;Y1;X1" is row 1, column
  // 2, which at() calls (0, 1). The F record gives format P1, counted from 0, to column 1 of row
  // 2: that is mm/yyyy, the second P record, and it makes 42005 a date. A doubled semicolon stands
  // for one in the text.
  const std::optional<PastedCells> cells = sylkCells(
      "ID;PWXL;N;E\r\nP;PGeneral\r\nP;Pmm/yyyy\r\nF;P1;FG0G;X1;Y2\r\nC;Y1;X1;K\"Dönem\"\r\n"
      "C;X2;K\"2023;; Ankara\"\r\nC;X1;Y2;K42005\r\nC;X2;K0.1;ER1C1*2\r\nC;X3;Y3;K\"a\x1b :b\"\r\n"
      "C;X3;Y3;KTRUE\r\nE\r\n");
  ASSERT_TRUE(cells.has_value());
  ASSERT_EQ(cells->rows(), 3u);
  EXPECT_EQ(cells->at(0, 0).text, "Dönem");
  EXPECT_EQ(cells->at(0, 1).text, "2023; Ankara");
  EXPECT_EQ(cells->at(1, 0).kind, PastedCell::Kind::date);  // shown as mm/yyyy
  EXPECT_EQ(cells->at(1, 1).kind, PastedCell::Kind::number);
  EXPECT_EQ(cells->at(1, 1).value, 0.1);
  EXPECT_EQ(cells->at(2, 2).text, "TRUE");  // the later record at a place stands
  EXPECT_EQ(cells->at(2, 0).kind, PastedCell::Kind::empty);

  // Refused outright are a text without the ID record, a column 0 where counting starts at 1, a
  // row of 99999999 that would ask for a huge table, and a quote left open.
  for (const char* bad : {"", "C;X1;Y1;K1\r\n", "ID;P\r\nC;X0;Y1;K1\r\n",
                          "ID;P\r\nC;X1;Y99999999;K1\r\n", "ID;P\r\nC;X1;Y1;K\"open\r\n"}) {
    EXPECT_FALSE(sylkCells(bad).has_value()) << bad;
  }
  // A value that is no finite number is text, which the reading names.
  for (const char* value : {"inf", "nan", "1e400", "1x"}) {
    // Here the lines end in a bare line feed, which is read too. 1e400 is past the largest double,
    // about 1.8e308, and 1x has a letter left over.
    const std::optional<PastedCells> odd = sylkCells(std::string("ID;P\nC;X1;Y1;K") + value + "\n");
    ASSERT_TRUE(odd.has_value()) << value;
    EXPECT_EQ(odd->at(0, 0).kind, PastedCell::Kind::text) << value;
    EXPECT_EQ(odd->at(0, 0).text, value);
  }
}

TEST(GnumericCells, ReadsValuesFormulasDatesAndEntities) {
  // Row and Col count from 0 within the range, so BaseCol and BaseRow shift nothing. The style
  // region covers column 0 in rows 1 and 2, which makes 42005 a date and leaves column 1 out. A
  // formula's cell gives its Value attribute, -0.5, and not its text =B2*2.
  const std::optional<PastedCells> cells = gnumericCells(
      R"(<gnm:ClipboardRange Cols="2" Rows="3" BaseCol="4" BaseRow="9"><gnm:Styles>)"
      R"(<gnm:StyleRegion startCol="0" startRow="1" endCol="0" endRow="2">)"
      R"(<gnm:Style Format="dd.mm.yyyy"></gnm:Style></gnm:StyleRegion></gnm:Styles><gnm:Cells>)"
      R"(<gnm:Cell Row="0" Col="1" ValueType="60">A &amp; &#287;&#x131;</gnm:Cell>)"
      R"(<gnm:Cell Row="1" Col="0" ValueType="40">42005</gnm:Cell>)"
      R"(<gnm:Cell Row="1" Col="1" ValueType="40">0.0737000000000000000014</gnm:Cell>)"
      R"(<gnm:Cell Row="2" Col="1" ExprID="1" ValueType="40" Value="-0.5">=B2*2</gnm:Cell>)"
      R"(</gnm:Cells></gnm:ClipboardRange>)");
  ASSERT_TRUE(cells.has_value());
  EXPECT_EQ(cells->at(0, 1).text, "A & ğı");
  EXPECT_EQ(cells->at(1, 0).kind, PastedCell::Kind::date);
  // The surplus digits add about 1.4e-21, far below the gap between neighbouring doubles here,
  // about 1.4e-17, so the number rounds to the same double as 0.0737.
  EXPECT_EQ(cells->at(1, 1).value, 0.0737);
  EXPECT_EQ(cells->at(2, 1).value, -0.5);
  const std::optional<PastedCells> odd = gnumericCells(
      R"(<gnm:ClipboardRange Cols="1" Rows="1">)"
      R"(<gnm:Cell Row="0" Col="0" ValueType="40">NaN</gnm:Cell></gnm:ClipboardRange>)");
  ASSERT_TRUE(odd.has_value());
  EXPECT_EQ(odd->at(0, 0).kind, PastedCell::Kind::text);  // named as no number
  for (const char* bad : {"<x/>",
                          R"(<gnm:ClipboardRange Cols="1" Rows="1">)"
                          R"(<gnm:Cell Row="5" Col="0" ValueType="40">1</gnm:Cell>)",
                          R"(<gnm:ClipboardRange Cols="1" Rows="1">)"
                          R"(<gnm:Cell Row="0" Col="0" ValueType="60">&bogus;</gnm:Cell>)"}) {
    EXPECT_FALSE(gnumericCells(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace tolvaru
