/*
 * Holds back appended lines from the views until publish() raises the published count; rowCount()
 * and data() go by that count, not by the lines held.
 */
#include "runtime/qt/results_model.h"

namespace tolvaru::qt {

void ResultsModel::publish() {
  const int total = static_cast<int>(lines_.size());
  if (total == published_) return;
  // Qt takes an inclusive last row: going from 3 to 5 lines inserts rows 3 to 4.
  beginInsertRows(QModelIndex(), published_, total - 1);
  published_ = total;
  endInsertRows();
}

QString ResultsModel::lineText(int row) const {
  const std::string line = lines_.line(static_cast<std::size_t>(row));
  return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

int ResultsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : published_;
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= published_) return {};
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
    return lineText(index.row());
  }
  return {};
}

}  // namespace tolvaru::qt
