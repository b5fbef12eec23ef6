// A folder name of the test being run, for its scratch folder below the
// system's temporary folder. Parameterised tests have a "/" in their names,
// which would otherwise make a folder inside a folder that the test's clean-up
// does not remove.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>

inline std::string CurrentTestFolderName(const std::string& stem, bool withSuite = true) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = stem + "-" + std::to_string(::getpid()) + "-";
  if (withSuite) name += std::string(info->test_suite_name()) + "-";
  name += info->name();
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
}
