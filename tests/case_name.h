#pragma once

#include <gtest/gtest.h>

#include <string>

namespace tolvaru::testing {

// Names each case of a parameterised table after its `name` member.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& param) const {
    return param.param.name;
  }
};

}  // namespace tolvaru::testing
