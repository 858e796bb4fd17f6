#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tolvaru::testing {

// Names each case of a parameterised table after its `name` member.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& param) const {
    return param.param.name;
  }
};

// Prints a table case as its name, in test names and failure messages. Bring
// it into a test file's namespace with `using testing::PrintTo;`.
template <class Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

}  // namespace tolvaru::testing
