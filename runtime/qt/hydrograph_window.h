#pragma once

#include "results/result_list.h"

#include <QImage>
#include <QWidget>

#include <span>
#include <string_view>

namespace tolvaru::qt {

// The hydrograph of a results list in a window of its own, beside the main
// window (`owner`, whose font it takes) and never blocking it: one line per run, redrawn as the
// list grows. Resizes freely, follows the desktop's colours, closes with Esc.
class HydrographWindow final : public QWidget, private ResultList::Observer {
 public:
  // `inputLabels` name a run's inputs in the legend.
  HydrographWindow(ResultList& list, QWidget* owner, std::span<const std::string_view> inputLabels);
  ~HydrographWindow() override;

  // Redraws and tells assistive tools the summary of the rows published so far.
  void refresh();
  // The chart as a picture of `size` pixels, legend included.
  QImage picture(QSize size) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void paint(QPainter& painter, QSize size) const;
  void rowsPublished(std::size_t shownBefore, std::size_t total) override;
  void rowsCleared() override { refresh(); }

  ResultList& list_;
  std::span<const std::string_view> inputLabels_;
};

}  // namespace tolvaru::qt
