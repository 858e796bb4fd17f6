/*
 * Owns a ResultList for each list box of a form, in a vector that runs parallel to the form's
 * controls, so that a control's index finds its list.
 */
#include "results/form_lists.h"

#include <cstdio>
#include <cstdlib>

namespace tolvaru {

FormLists::FormLists(const FormTable& form) : form_(form) {
  for (const ControlEntry& control : form.controls) {
    lists_.push_back(control.kind == ControlKind::listBox ? std::make_unique<ResultList>()
                                                          : nullptr);
  }
}

ResultList* FormLists::at(std::size_t index) const {
  // An index past the end and a control that is no list both give null, so named() needs one test
  // for either.
  return index < lists_.size() ? lists_[index].get() : nullptr;
}

ResultList& FormLists::named(std::string_view name) const {
  ResultList* list = at(controlIndex(form_, name));
  if (list == nullptr) {
    std::fprintf(stderr, "%.*s has no list named \"%.*s\"\n", static_cast<int>(form_.name.size()),
                 form_.name.data(), static_cast<int>(name.size()), name.data());
    std::abort();
  }
  return *list;
}

void FormLists::publish() {
  for (const auto& list : lists_) {
    if (list) list->publish();
  }
}

}  // namespace tolvaru
