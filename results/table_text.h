#pragma once

#include "results/flow_rows.h"

#include <span>
#include <string>
#include <string_view>

namespace tolvaru {

// The results as tables for a spreadsheet, written cell by cell into a
// writer of one format or another, so that a million rows go straight into
// one string.
class TableWriter {
 public:
  virtual ~TableWriter() = default;
  virtual void text(std::string_view text) = 0;
  // A number with `decimals` decimals, or the shortest digits that read
  // back to it when `decimals` is negative.
  virtual void number(double value, int decimals) = 0;
  virtual void endRow() = 0;
};

// Tab-separated lines, numbers with `decimalSeparator` and no grouping,
// every line ended by `lineEnd`.
class TabTextWriter final : public TableWriter {
 public:
  TabTextWriter(std::string& out, std::string_view decimalSeparator, std::string_view lineEnd)
      : out_(out), separator_(decimalSeparator), lineEnd_(lineEnd) {}
  void text(std::string_view text) override;
  void number(double value, int decimals) override;
  void endRow() override;

 private:
  void nextCell();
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
  void endRow() override;
  // Ends the file; nothing may be written after.
  void finish();

 private:
  void cellStart();
  std::string& out_;
  std::size_t row_ = 1;
  std::size_t column_ = 1;
};

// "Tablo olarak kopyala": first one row per run (Hesaplama; Yağış, "sabit"
// or "değişken"; the seven inputs as read, under their labels), a blank
// line, then one row per month (Hesaplama, Ay, Yağış (m3/m2/ay), Debi
// (m3/sn) with three decimals). Runs are counted from 1.
void writeResultsTable(const FlowRows& rows, std::span<const std::string_view> inputLabels,
                       TableWriter& writer);

// The same as tab-separated text, and as SYLK.
std::string resultsTableText(const FlowRows& rows, std::span<const std::string_view> inputLabels,
                             std::string_view decimalSeparator, std::string_view lineEnd);
std::string resultsTableSylk(const FlowRows& rows, std::span<const std::string_view> inputLabels);

// A number with exactly `decimals` decimals (0 to 15) and `decimalSeparator`,
// "-" before negatives, no grouping; -0 is written as 0.
std::string fixedText(double value, int decimals, std::string_view decimalSeparator);

}  // namespace tolvaru
