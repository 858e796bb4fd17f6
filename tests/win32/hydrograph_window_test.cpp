// The chart window on real Win32 (under Wine on Linux): its font and least
// size at its DPI, and a chart window the system will not make.
#include "platform/win32/hydrograph_window.h"
#include "platform/win32/win32_commands.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_form.h"
#include "platform/win32/win32_text.h"
#include "results/hydrograph.h"
#include "results/result_list.h"
#include "results/run_inputs.h"
#include "tests/core/menu_letters.h"
#include "tests/core/png_chunks.h"
#include "tests/win32/win32_dialogs.h"
#include "window/form1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tolvaru {
namespace {

class HydrographWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<win32::Win32Form>(form1(), GetModuleHandleW(nullptr));
    form->start(SW_SHOWNORMAL);
  }
  // "Hidrografı göster" on the results list: the chart window, or null.
  HWND openChart() {
    form->showHydrograph(form->control("List1"));
    return form->hydrograph() != nullptr ? form->hydrograph()->window() : nullptr;
  }

  std::unique_ptr<win32::Win32Form> form;
};

// Tells a window it is now shown at `dpi`, where it is.
void changeDpi(HWND window, UINT dpi) {
  RECT suggested;
  GetWindowRect(window, &suggested);
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

// The font a window says it draws with; an empty face for the system font.
LOGFONTW windowFont(HWND window) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font;
}

int CALLBACK collectFonts(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM fonts) {
  if (record->iType == EMR_EXTCREATEFONTINDIRECTW) {
    reinterpret_cast<std::vector<LOGFONTW>*>(fonts)->push_back(
        reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(record)->elfw.elfLogFont);
  }
  return 1;
}

// The fonts the metafile on the clipboard draws with.
std::vector<LOGFONTW> copiedMetafileFonts() {
  std::vector<LOGFONTW> fonts;
  if (!OpenClipboard(nullptr)) return fonts;
  if (auto metafile = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE))) {
    EnumEnhMetaFile(nullptr, metafile, collectFonts, &fonts, nullptr);
  }
  CloseClipboard();
  return fonts;
}

// The chart's menu as Windows holds it: "Resmi kopyala", picked by R, with
// its shortcut after a tab; then "Deneme", greyed while this window has no
// trial panel.
TEST_F(HydrographWindowTest, ItsMenuEntryIsPickedByALetter) {
  const ResultList list;
  const win32::MenuHandle menu =
      win32::commandMenu(CommandMenu::chart, CommandContext{list, std::nullopt});
  ASSERT_EQ(GetMenuItemCount(menu.get()), 2);
  EXPECT_EQ(GetMenuState(menu.get(), 1, MF_BYPOSITION) & MF_GRAYED, UINT{MF_GRAYED});
  wchar_t text[64] = {};
  GetMenuStringW(menu.get(), 0, text, 64, MF_BYPOSITION);
  EXPECT_EQ(win32::narrow(text), "&Resmi kopyala\tCtrl+C");
  EXPECT_EQ(testing::readMenuItemText(win32::narrow(text)).mnemonic, "R");
}

TEST_F(HydrographWindowTest, DrawsInTheNinePointMessageFontAtItsDpiFromTheStart) {
  HWND chart = openChart();
  ASSERT_NE(chart, nullptr);
  NONCLIENTMETRICSW system{};
  system.cbSize = sizeof system;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof system, &system, 0));
  const std::wstring face = system.lfMessageFont.lfFaceName;
  const auto expectFontAt = [&](UINT dpi) {
    SCOPED_TRACE(dpi);
    const LONG height = -MulDiv(9, static_cast<int>(dpi), 72);
    const LOGFONTW screen = windowFont(chart);
    EXPECT_EQ(screen.lfHeight, height);
    EXPECT_EQ(screen.lfFaceName, face);
    // The copied metafile is drawn in the same face, at the figure's own
    // size (TheCopiedMetafileIsFifteenCentimetresWideWithTextsOfNinePoints).
    form->hydrograph()->copyPicture();
    const std::vector<LOGFONTW> copied = copiedMetafileFonts();
    EXPECT_FALSE(copied.empty());
    for (const LOGFONTW& font : copied) {
      EXPECT_EQ(font.lfFaceName, face);
    }
  };
  expectFontAt(win32::windowDpi(chart));      // as made
  for (const UINT dpi : {144u, 192u, 96u}) {  // moved to monitors of other DPIs
    changeDpi(chart, dpi);
    expectFontAt(dpi);
  }
}

// The bytes of a clipboard format, or none.
std::string clipboardBytes(UINT format) {
  std::string bytes;
  if (!OpenClipboard(nullptr)) return bytes;
  if (HGLOBAL memory = GetClipboardData(format)) {
    if (const void* data = GlobalLock(memory)) {
      bytes.assign(static_cast<const char*>(data), GlobalSize(memory));
      GlobalUnlock(memory);
    }
  }
  CloseClipboard();
  return bytes;
}

std::uint32_t bigEndianAt(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = at; i < at + 4; ++i)
    value = value << 8 | static_cast<unsigned char>(bytes[i]);
  return value;
}

TEST_F(HydrographWindowTest, TheCopiedFigureGoesAsADibAPngAndAMetafile) {
  ASSERT_NE(openChart(), nullptr);
  form->hydrograph()->copyPicture();
  const std::string dib = clipboardBytes(CF_DIB);
  ASSERT_GE(dib.size(), sizeof(BITMAPINFOHEADER));
  BITMAPINFOHEADER info;
  std::memcpy(&info, dib.data(), sizeof info);
  EXPECT_GE(info.biWidth, 1800);
  EXPECT_GT(info.biHeight, 0);
  EXPECT_EQ(info.biBitCount, 32);
  EXPECT_GE(dib.size(), sizeof info + std::size_t(info.biWidth) * std::size_t(info.biHeight) * 4);
  const std::string dibV5 = clipboardBytes(CF_DIBV5);
  ASSERT_GE(dibV5.size(), sizeof(BITMAPV5HEADER));
  BITMAPV5HEADER v5;
  std::memcpy(&v5, dibV5.data(), sizeof v5);
  EXPECT_EQ(v5.bV5Width, info.biWidth);
  EXPECT_EQ(v5.bV5Height, info.biHeight);
  const std::string png = clipboardBytes(RegisterClipboardFormatW(L"PNG"));
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(bigEndianAt(png, 16), static_cast<std::uint32_t>(info.biWidth));
  EXPECT_EQ(bigEndianAt(png, 20), static_cast<std::uint32_t>(info.biHeight));
  // 1,800 pixels at 300 dpi, 11811 pixels per metre, so that it pastes 15,24 cm wide.
  EXPECT_EQ(info.biWidth, 1800);
  EXPECT_EQ(info.biXPelsPerMeter, 11811);
  EXPECT_EQ(info.biYPelsPerMeter, 11811);
  EXPECT_EQ(v5.bV5XPelsPerMeter, 11811);
  EXPECT_EQ(v5.bV5YPelsPerMeter, 11811);
  const auto resolution = testing::pngPixelsPerMetre(png);
  ASSERT_TRUE(resolution.has_value());
  EXPECT_EQ(resolution->x, 11811u);
  EXPECT_EQ(resolution->y, 11811u);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
  CloseClipboard();
}

// What the copied metafile says of its size and draws with: its records,
// the frame of its header, and the window and viewport extents it maps.
struct MetafileReading {
  ENHMETAHEADER header{};
  SIZE window{}, viewport{};
  std::map<DWORD, LOGFONTW> made;  // the fonts made, by their handle's index
  std::optional<LOGFONTW> selected;
  std::vector<LOGFONTW> textFonts;  // the font of each text, as it is drawn
  std::size_t texts = 0;
  // Each text's characters and reference point (its top left, in logical units).
  std::vector<std::pair<std::wstring, POINTL>> strings;
};

int CALLBACK readRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
  auto* reading = reinterpret_cast<MetafileReading*>(data);
  switch (record->iType) {
    case EMR_SETWINDOWEXTEX:
      reading->window = reinterpret_cast<const EMRSETWINDOWEXTEX*>(record)->szlExtent;
      break;
    case EMR_SETVIEWPORTEXTEX:
      reading->viewport = reinterpret_cast<const EMRSETVIEWPORTEXTEX*>(record)->szlExtent;
      break;
    case EMR_EXTCREATEFONTINDIRECTW: {
      const auto* font = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(record);
      reading->made[font->ihFont] = font->elfw.elfLogFont;
      break;
    }
    case EMR_SELECTOBJECT: {
      const auto made =
          reading->made.find(reinterpret_cast<const EMRSELECTOBJECT*>(record)->ihObject);
      if (made != reading->made.end()) reading->selected = made->second;
      break;
    }
    case EMR_EXTTEXTOUTW: {
      ++reading->texts;
      if (reading->selected) reading->textFonts.push_back(*reading->selected);
      const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
      const auto* characters = reinterpret_cast<const wchar_t*>(
          reinterpret_cast<const char*>(record) + text->emrtext.offString);
      reading->strings.emplace_back(std::wstring(characters, text->emrtext.nChars),
                                    text->emrtext.ptlReference);
      break;
    }
    default: break;
  }
  return 1;
}

MetafileReading copiedMetafile() {
  MetafileReading reading;
  if (!OpenClipboard(nullptr)) return reading;
  if (auto metafile = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE))) {
    GetEnhMetaFileHeader(metafile, sizeof reading.header, &reading.header);
    EnumEnhMetaFile(nullptr, metafile, readRecord, &reading, nullptr);
  }
  CloseClipboard();
  return reading;
}

// The metafile's frame is the bitmap's size at 300 dpi, 152,4 mm wide; it
// is drawn in the bitmap's pixels mapped onto that frame, and every text of
// it is set in a font of at least 9 pt there, whatever the screen's DPI.
TEST_F(HydrographWindowTest, TheCopiedMetafileIsFifteenCentimetresWideWithTextsOfNinePoints) {
  HWND chart = openChart();
  ASSERT_NE(chart, nullptr);
  for (const UINT dpi : {96u, 144u}) {
    SCOPED_TRACE(dpi);
    changeDpi(chart, dpi);
    form->hydrograph()->copyPicture();
    const std::string dib = clipboardBytes(CF_DIB);
    ASSERT_GE(dib.size(), sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER info;
    std::memcpy(&info, dib.data(), sizeof info);
    const MetafileReading metafile = copiedMetafile();
    const RECTL& frame = metafile.header.rclFrame;
    const double frameWidth = frame.right - frame.left;  // hundredths of a millimetre
    const double frameHeight = frame.bottom - frame.top;
    EXPECT_NEAR(frameWidth, 15240, 1);
    EXPECT_NEAR(frameHeight, info.biHeight / 300.0 * 2540, 1);
    EXPECT_EQ(metafile.window.cx, info.biWidth);
    EXPECT_EQ(metafile.window.cy, info.biHeight);
    // The viewport is the frame in the reference device's pixels.
    const SIZEL& device = metafile.header.szlDevice;
    const SIZEL& millimetres = metafile.header.szlMillimeters;
    ASSERT_GT(millimetres.cx, 0);
    EXPECT_NEAR(metafile.viewport.cx * millimetres.cx * 100.0 / device.cx, frameWidth,
                frameWidth / 100);
    EXPECT_NEAR(metafile.viewport.cy * millimetres.cy * 100.0 / device.cy, frameHeight,
                frameHeight / 100);
    ASSERT_GT(metafile.texts, 5u);
    ASSERT_EQ(metafile.textFonts.size(), metafile.texts) << "each text in a font it made";
    double smallest = 1e9;
    for (const LOGFONTW& font : metafile.textFonts) {
      ASSERT_LT(font.lfHeight, 0) << "a character height";
      // Its em in hundredths of a millimetre of the frame, then in points.
      const double em = -font.lfHeight * frameWidth / metafile.window.cx;
      smallest = std::min(smallest, em / 2540 * 72);
    }
    EXPECT_GE(smallest, 9.0);
    RecordProperty("smallest_emf_points", std::to_string(smallest));
  }
}

// A flow axis scaled by 10³⁰⁰: its title's exponent is a text of its own
// in the metafile, plain digits (which Wine's fonts have, where they lack
// the superscript ones), raised above the title, in the same face and at
// the figure's 9 pt or more, as every text.
TEST_F(HydrographWindowTest, TheCopiedMetafileDrawsTheAxisExponentRaisedInTheChartsFont) {
  ResultList& list = form->resultList("List1");
  list.startRun(RunInputs{});
  for (std::int64_t month = 1; month <= 3; ++month) {
    list.append(month, 2e300 * static_cast<double>(month), 0);
  }
  list.publish();
  ASSERT_NE(openChart(), nullptr);
  form->hydrograph()->copyPicture();
  const MetafileReading metafile = copiedMetafile();
  ASSERT_EQ(metafile.strings.size(), metafile.textFonts.size());
  std::size_t at = metafile.strings.size();
  for (std::size_t i = 0; i + 2 < metafile.strings.size(); ++i) {
    if (metafile.strings[i].first == L"Debi (\u00D710") at = i;
  }
  ASSERT_LT(at, metafile.strings.size());
  const auto& [before, beforeAt] = metafile.strings[at];
  const auto& [exponent, exponentAt] = metafile.strings[at + 1];
  const auto& [after, afterAt] = metafile.strings[at + 2];
  EXPECT_EQ(exponent, L"300");
  EXPECT_EQ(after, L" m\u00B3/sn)");
  EXPECT_LT(exponentAt.y, beforeAt.y) << "raised";
  EXPECT_EQ(afterAt.y, beforeAt.y);
  EXPECT_GT(exponentAt.x, beforeAt.x);
  EXPECT_GT(afterAt.x, exponentAt.x);
  const LOGFONTW& beforeFont = metafile.textFonts[at];
  const LOGFONTW& exponentFont = metafile.textFonts[at + 1];
  EXPECT_EQ(std::wstring(exponentFont.lfFaceName), std::wstring(beforeFont.lfFaceName));
  EXPECT_LE(-exponentFont.lfHeight, -beforeFont.lfHeight);
}

TEST_F(HydrographWindowTest, ItsLeastSizeHoldsTheLeastChartInTheFrameOfItsDpi) {
  HWND chart = openChart();
  ASSERT_NE(chart, nullptr);
  for (const UINT dpi : {144u, 192u, 96u}) {
    SCOPED_TRACE(dpi);
    changeDpi(chart, dpi);
    MINMAXINFO limits{};
    SendMessageW(chart, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    const RECT frame =
        win32::windowRectForClient(win32::scaled(static_cast<int>(kLeastChartWidth), dpi),
                                   win32::scaled(static_cast<int>(kLeastChartHeight), dpi),
                                   static_cast<DWORD>(GetWindowLongPtrW(chart, GWL_STYLE)),
                                   static_cast<DWORD>(GetWindowLongPtrW(chart, GWL_EXSTYLE)), dpi);
    EXPECT_EQ(limits.ptMinTrackSize.x, frame.right - frame.left);
    EXPECT_EQ(limits.ptMinTrackSize.y, frame.bottom - frame.top);
  }
}

// Refuses the chart window, as a system out of window resources would.
LRESULT CALLBACK refuseChartWindow(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND &&
      testing::classOf(reinterpret_cast<HWND>(wParam)) == L"Tolvaru.Hydrograph") {
    return 1;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(HydrographWindowTest, AChartWindowThatCannotBeMadeLeavesTheFormAsItWasAndIsTriedAgain) {
  HHOOK hook = SetWindowsHookExW(WH_CBT, refuseChartWindow, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  const HWND refused = openChart();
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(refused, nullptr);
  EXPECT_EQ(form->hydrograph(), nullptr);
  EXPECT_TRUE(IsWindowVisible(form->window()));
  const HWND chart = openChart();  // the next command makes it
  ASSERT_NE(chart, nullptr);
  EXPECT_TRUE(IsWindowVisible(chart));
}

}  // namespace
}  // namespace tolvaru
