/*
 * Holds the installed desktop entry to the names the application uses for itself, so that a
 * desktop can match its window and icon.
 */
#include "runtime/qt/app_identity.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace tolvaru {
namespace {

std::map<std::string, std::string> readEntry(const std::string& path) {
  std::map<std::string, std::string> keys;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const auto equals = line.find('=');
    // Cuts at the first '=', so a value may contain more; section headers are skipped and a
    // repeated key keeps its last value.
    if (equals != std::string::npos) keys[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return keys;
}

TEST(DesktopEntry, MatchesTheWindowClassAndIcon) {
  const std::string dir = TOLVARU_ASSETS_DIR;
  auto keys = readEntry(dir + "/" + qt::kDesktopId + ".desktop");
  // An entry that cannot be opened also gives an empty map, so this stops the test there.
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys["StartupWMClass"], qt::kApplicationName);
  EXPECT_EQ(keys["Icon"], qt::kDesktopId);
  EXPECT_EQ(keys["Exec"], "tolvaru");
  EXPECT_EQ(keys["Name"], "Havza Modeli");
  EXPECT_EQ(keys["Categories"], "Education;Science;");
}

}  // namespace
}  // namespace tolvaru
