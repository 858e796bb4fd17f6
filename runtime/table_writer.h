#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvaru {

// A table for a spreadsheet, written cell by cell into a writer of one
// format or another, so that a million rows go straight into one string.
class TableWriter {
 public:
  virtual ~TableWriter() = default;
  virtual void text(std::string_view text) = 0;
  // A number with `decimals` decimals, or the shortest digits that read
  // back to it when `decimals` is negative; from 1e15 on its shortest digits
  // in exponent form ("1.8667861409796895E+300"), which spreadsheets read as
  // a number where the fixed form would be hundreds of digits. Infinity and
  // NaN are no numbers a spreadsheet should compute with: they are written
  // as text, as the results list shows them ("inf").
  virtual void number(double value, int decimals) = 0;
  // A whole count (a run's number, a month).
  virtual void whole(std::size_t value) = 0;
  virtual void endRow() = 0;
};

// The shortest digits of the last number asked for, kept while the same
// number comes again.
class ShortestDigits {
 public:
  std::string_view of(double value);

 private:
  double last_ = 0;
  bool valid_ = false;
  std::string digits_;     // numberText's, its sign blank included
  std::size_t start_ = 0;  // past the sign blank
};

// Tab-separated lines, numbers with `decimalSeparator` and no grouping,
// every line ended by `lineEnd`.
class TabTextWriter final : public TableWriter {
 public:
  TabTextWriter(std::string& out, std::string_view decimalSeparator, std::string_view lineEnd)
      : out_(out), separator_(decimalSeparator), lineEnd_(lineEnd) {}
  void text(std::string_view text) override;
  void number(double value, int decimals) override;
  void whole(std::size_t value) override;
  void endRow() override;

 private:
  void nextCell();
  ShortestDigits shortest_;
  std::string& out_;
  std::string_view separator_;
  std::string_view lineEnd_;
  bool rowStarted_ = false;
};

// SYLK, the spreadsheet exchange format whose numbers always have a point:
// a spreadsheet reads them as numbers whatever its language.
class SylkWriter final : public TableWriter {
 public:
  explicit SylkWriter(std::string& out);
  void text(std::string_view text) override;
  void number(double value, int decimals) override;
  void whole(std::size_t value) override;
  void endRow() override;
  // Ends the file; nothing may be written after.
  void finish();

 private:
  void cellStart();
  ShortestDigits shortest_;
  std::string& out_;
  std::size_t row_ = 1;
  std::size_t column_ = 1;
  std::string rowStart_;  // "C;Y<row>;X", the start of each of the row's cells
};

// Where the table starts and ends in the HTML document: the comments that
// Windows' HTML clipboard format takes as a fragment's bounds.
inline constexpr std::string_view kHtmlFragmentStart = "<!--StartFragment-->";
inline constexpr std::string_view kHtmlFragmentEnd = "<!--EndFragment-->";

// A small HTML document (UTF-8) holding the table, for word processors and
// spreadsheets that paste HTML: texts escaped, numbers as TabTextWriter
// writes them (`decimalSeparator`, no grouping). A number's cell also
// carries its value with a point (sdval, read in US English as its sdnum
// says), which LibreOffice takes as the cell's number whatever its language;
// other programs ignore the two attributes. A whole count's digits read the
// same in every language and go alone. The table stands between
// kHtmlFragmentStart and kHtmlFragmentEnd.
class HtmlTableWriter final : public TableWriter {
 public:
  HtmlTableWriter(std::string& out, std::string_view decimalSeparator);
  void text(std::string_view text) override;
  void number(double value, int decimals) override;
  void whole(std::size_t value) override;
  void endRow() override;
  // Ends the table and the document; nothing may be written after.
  void finish();

 private:
  void cellStart();
  ShortestDigits shortest_;
  std::string& out_;
  std::string_view separator_;
  std::string digits_;  // a number's digits with a point
  bool rowStarted_ = false;
};

// `text` as HTML text: & < > " as references, a line break (CR LF, CR or
// LF) as <br>, a tab as a reference, and any other control character, which
// HTML cannot carry, as U+FFFD.
void appendHtmlText(std::string& out, std::string_view text);

// A number with exactly `decimals` decimals (0 to 15) and `decimalSeparator`,
// "-" before negatives, no grouping; -0 is written as 0. From 1e15 on, the
// shortest digits in exponent form, as TableWriter::number writes them.
std::string fixedText(double value, int decimals, std::string_view decimalSeparator);

// The shortest digits that read back to `value`, with `decimalSeparator`,
// "-" before negatives, no grouping, an exponent as "E+300"; -0 is written
// as 0.
std::string shortestText(double value, std::string_view decimalSeparator);

}  // namespace tolvaru
