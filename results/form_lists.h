#pragma once

#include "results/result_list.h"
#include "runtime/form_table.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace tolvaru {

// The results lists of a form, one for each list control of its table: what
// a platform's form keeps, hands to the handlers and shows in its views.
class FormLists {
 public:
  explicit FormLists(const FormTable& form);

  // The list of the control at `index` in the table, or null for a control
  // that is no list.
  ResultList* at(std::size_t index) const;
  // The list named `name`. A name that is no list of the form is a
  // programming error: the program stops with the name printed.
  ResultList& named(std::string_view name) const;
  // Tells every list's views of the rows appended since they last heard.
  void publish();

 private:
  const FormTable& form_;
  std::vector<std::unique_ptr<ResultList>> lists_;  // by control index, null for other controls
};

}  // namespace tolvaru
