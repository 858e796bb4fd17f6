#pragma once

#include "results/components_chart.h"
#include "results/components_view.h"
#include "results/result_list.h"

#include <QByteArray>
#include <QImage>
#include <QMimeData>
#include <QWidget>

#include <cstddef>
#include <memory>

namespace tolvaru::qt {

class CommandActions;

// "Bileşenleri göster" in a window of its own beside the main window
// (`owner`, whose font it takes), never blocking it: the selected line's
// run as rainfall bars, flows and stores, redrawn as the run grows and
// emptied when the list is cleared. A month is read by pointer or keys;
// "Resmi kopyala" (its menu, Ctrl+C) copies a figure; Esc closes. What it
// shows is the view's (results/components_view.h); this keeps the widget.
class ComponentsWindow final : public QWidget, private ResultList::Observer {
 public:
  ComponentsWindow(ResultList& list, QWidget* owner);
  ~ComponentsWindow() override;

  // Shows the run of `row`, and brings the window to the front.
  void showRow(std::size_t row);
  const ComponentsView& view() const { return view_; }
  // The chart as a picture of `size` pixels in the window's colours.
  QImage picture(QSize size) const;
  // "Resmi kopyala": the figure for a report (results/chart_figure.h's
  // sizes), as a bitmap and as SVG.
  QImage figure() const;
  QByteArray figureSvg() const;
  void addFigure(QMimeData& mime) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // The title, the description for assistive tools, and a redraw.
  void refresh();
  void paintFigure(QPainter& painter, const FigureSize& size) const;
  void rowsPublished(std::size_t, std::size_t) override;
  void rowsCleared() override;

  ResultList& list_;
  ComponentsView view_;
  std::unique_ptr<CommandActions> commands_;
  ComponentsLayout shown_;  // as last painted on screen
};

}  // namespace tolvaru::qt
