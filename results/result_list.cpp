/*
 * Keeps the views in step with the rows: publish() reports the rows past published_, and clear()
 * puts that mark back to 0 so the next report starts from the first row.
 */
#include "results/result_list.h"

#include <algorithm>

namespace tolvaru {

void ResultList::publish() {
  const std::size_t total = rows_.size();
  if (total == published_) return;
  const std::size_t before = published_;
  // Moved before the views are told, so a view that calls publish() from its callback does not
  // report the same rows again.
  published_ = total;
  // A view may remove itself while told; tell a copy of the list.
  const std::vector<Observer*> observers = observers_;
  for (Observer* observer : observers) observer->rowsPublished(before, total);
}

void ResultList::clear() {
  rows_.clear();
  published_ = 0;
  const std::vector<Observer*> observers = observers_;
  for (Observer* observer : observers) observer->rowsCleared();
}

void ResultList::addObserver(Observer* observer) {
  // A view added twice keeps one entry and is told once.
  if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
    observers_.push_back(observer);
  }
}

void ResultList::removeObserver(Observer* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

}  // namespace tolvaru
