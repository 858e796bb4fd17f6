#pragma once

#include "results/flow_rows.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tolvaru {

// A results list as the form owns it: its rows, and the views that show
// them. A run appends rows without telling anyone; publish() then tells
// every view, once, how many rows there are now, so a view never redraws
// per row. Views are the list view of the platform and the hydrograph.
class ResultList {
 public:
  class Observer {
   public:
    // Rows [shownBefore, total) are new since the last call.
    virtual void rowsPublished(std::size_t shownBefore, std::size_t total) = 0;
    // Every row is gone.
    virtual void rowsCleared() = 0;

   protected:
    ~Observer() = default;
  };

  ResultList() = default;
  ResultList(const ResultList&) = delete;
  ResultList& operator=(const ResultList&) = delete;

  void startRun(const RunInputs& inputs) { rows_.startRun(inputs); }
  void append(std::int64_t month, double value, double rainfall) {
    rows_.append(month, value, rainfall);
  }
  // Drops every row and tells the views at once.
  void clear();
  const FlowRows& rows() const { return rows_; }
  // Rows held, published or not.
  std::size_t size() const { return rows_.size(); }
  // Rows the views have been told of.
  std::size_t published() const { return published_; }

  // Tells every view of the rows appended since the last call; nothing when
  // there are none.
  void publish();

  // A view is told of rows from the next publish() on; it stays registered
  // until removed and must not outlive the list unregistered.
  void addObserver(Observer* observer);
  void removeObserver(Observer* observer);

 private:
  FlowRows rows_;
  std::size_t published_ = 0;
  std::vector<Observer*> observers_;
};

}  // namespace tolvaru
