/*
 * Compares the desktop entry and the icon picture, found through paths set at build time, with the
 * constants compiled into the program.
 */
#include "platform/qt/app_identity.h"
#include "platform/qt/icon_pixels.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>

namespace tolvaru {
namespace {

// Splits at the first '=', so a value may hold more of them. Group headers are skipped without
// separating their keys, and a repeated key keeps its last value. An unreadable file gives an
// empty map.
std::map<std::string, std::string> readEntry(const std::string& path) {
  std::map<std::string, std::string> keys;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const auto equals = line.find('=');
    if (equals != std::string::npos) keys[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return keys;
}

TEST(DesktopEntry, MatchesTheWindowClassAndIcon) {
  auto keys = readEntry(std::string(TOLVARU_DESKTOP_ENTRY));
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys["StartupWMClass"], qt::kApplicationName);
  EXPECT_EQ(keys["Icon"], qt::kDesktopId);
  EXPECT_EQ(keys["Exec"], std::string(TOLVARU_INSTALLED_BINDIR) + "/tolvaru");  // as installed
  EXPECT_EQ(keys["Name"], "Havza Modeli");
  EXPECT_EQ(keys["Name[tr]"], "Havza Modeli");
  EXPECT_EQ(keys["Categories"], "Science;Geoscience;");
}

TEST(WindowIcon, CompiledPixelsAreTheShippedPicture) {
  QImage picture(QString(TOLVARU_ASSETS_DIR) + "/icon.png");
  ASSERT_FALSE(picture.isNull());
  picture = picture.convertToFormat(QImage::Format_RGB888);
  // The loop below reads by the compiled size, so both sizes must agree first.
  ASSERT_EQ(picture.width(), qt::kIconWidth);
  ASSERT_EQ(picture.height(), qt::kIconHeight);
  for (int y = 0; y < qt::kIconHeight; ++y) {
    // Compared row by row because QImage pads its scan lines to multiples of four bytes, while the
    // compiled pixels are packed.
    const unsigned char* row = qt::kIconPixels + y * qt::kIconWidth * 3;
    ASSERT_TRUE(std::equal(row, row + qt::kIconWidth * 3, picture.constScanLine(y))) << "row " << y;
  }
}

}  // namespace
}  // namespace tolvaru
