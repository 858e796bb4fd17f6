#pragma once

#include "runtime/line_buffer.h"

#include <QAbstractListModel>

namespace tolvaru::qt {

// The results list's lines, stored packed. Appended lines reach the view
// only at publish(), so a long run tells the view once instead of per line.
class ResultsModel final : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  void append(std::string_view line) { lines_.append(line); }
  // Lines held, published or not.
  std::size_t count() const { return lines_.size(); }
  // Tells attached views about every line appended since the last call.
  void publish();
  QString lineText(int row) const;
  QString allText() const { return QString::fromStdString(lines_.joined()); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  LineBuffer lines_;
  int published_ = 0;  // rows the views know of
};

}  // namespace tolvaru::qt
