// The results list as painted: a thin rule above each run's first row but
// the list's first, in the palette's mid colour, the rows' text unchanged.
#include "platform/qt/results_view.h"

#include <QImage>
#include <QPalette>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace tolvaru::qt {
namespace {

const QColor kMid(200, 0, 200);  // a colour nothing else in the list is painted in

// The rows of pixels of the viewport that are the mid colour from its middle
// to its right edge, where no row's text reaches.
std::set<int> ruledPixelRows(ResultsView& view) {
  const QImage image = view.viewport()->grab().toImage();
  std::set<int> rows;
  for (int y = 0; y < image.height(); ++y) {
    bool ruled = true;
    for (int x = image.width() / 2; x < image.width() && ruled; ++x) {
      ruled = image.pixelColor(x, y) == kMid;
    }
    if (ruled) rows.insert(y);
  }
  return rows;
}

struct PaintedList {
  ResultList list;
  ResultsView view{list};

  explicit PaintedList(const std::vector<int>& runLengths) {
    QPalette palette = view.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      palette.setColor(group, QPalette::Mid, kMid);
      palette.setColor(group, QPalette::Base, Qt::white);
      palette.setColor(group, QPalette::Text, Qt::black);
      palette.setColor(group, QPalette::Highlight, QColor(0, 0, 160));
    }
    view.setPalette(palette);
    view.resize(480, 400);
    view.show();  // its viewport sized, as the rows it shows follow from it
    for (int length : runLengths) {
      list.startRun(RunInputs{});
      for (int month = 1; month <= length; ++month) list.append(month, 0.1 * month, 0);
    }
    list.publish();
  }
};

TEST(ResultsViewPaint, ARuleStandsAboveEachLaterRunsFirstRowAndNowhereElse) {
  PaintedList shown({3, 2, 4});
  ResultsView& view = shown.view;
  ASSERT_EQ(view.rowCount(), 9);
  ASSERT_FALSE(view.rowRect(8).isEmpty());  // every row on screen
  EXPECT_EQ(ruledPixelRows(view), (std::set<int>{view.rowRect(3).top(), view.rowRect(5).top()}));

  // A selected run start keeps its rule over the selection bar; a selected
  // row within a run gains none.
  view.setCurrentRow(3);
  EXPECT_EQ(ruledPixelRows(view), (std::set<int>{view.rowRect(3).top(), view.rowRect(5).top()}));
  view.setCurrentRow(4);
  EXPECT_EQ(ruledPixelRows(view), (std::set<int>{view.rowRect(3).top(), view.rowRect(5).top()}));
}

TEST(ResultsViewPaint, OneRunAndRunsOfOneMonthAreRuledAsTheirRunsStart) {
  PaintedList one({6});
  EXPECT_TRUE(ruledPixelRows(one.view).empty());
  PaintedList single({1, 1, 1});
  ResultsView& view = single.view;
  EXPECT_EQ(ruledPixelRows(view), (std::set<int>{view.rowRect(1).top(), view.rowRect(2).top()}));
}

TEST(ResultsViewPaint, ScrolledARunsFirstRowAtTheTopKeepsItsRule) {
  PaintedList shown({200, 300});
  ResultsView& view = shown.view;
  view.verticalScrollBar()->setValue(200);
  ASSERT_EQ(view.rowRect(200).top(), 0);
  EXPECT_EQ(ruledPixelRows(view), (std::set<int>{0}));
  view.verticalScrollBar()->setValue(199);
  EXPECT_EQ(ruledPixelRows(view), (std::set<int>{view.rowRect(200).top()}));
  view.setCurrentRow(0);  // the top of the list: the second run far below
  EXPECT_TRUE(ruledPixelRows(view).empty());
}

}  // namespace
}  // namespace tolvaru::qt
