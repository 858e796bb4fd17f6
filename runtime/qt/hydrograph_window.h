#pragma once

#include "runtime/flow_rows.h"

#include <QImage>
#include <QWidget>

namespace tolvaru::qt {

// The hydrograph of a results list in a window of its own, beside the main
// window and never blocking it: one line per run, redrawn as the list grows.
// Resizes freely, follows the desktop's colours, closes with Esc.
class HydrographWindow final : public QWidget {
 public:
  HydrographWindow(const FlowRows& rows, QWidget* owner);

  // The rows changed: redraw and tell assistive tools the new summary.
  void refresh();
  // The chart as a picture of `size` pixels, legend included.
  QImage picture(QSize size) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void paint(QPainter& painter, QSize size) const;

  const FlowRows& rows_;
};

}  // namespace tolvaru::qt
