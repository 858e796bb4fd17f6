// The Win32 window on real controls (under Wine on Linux): layout, fonts,
// tab order, both runs through the real prompt dialog, and the end.
#include "platform/win32/win32_form.h"
#include "platform/win32/hydrograph_window.h"
#include "platform/win32/resource_ids.h"
#include "platform/win32/win32_bitmap_format.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_fonts.h"
#include "platform/win32/win32_text.h"
#include "results/hydrograph.h"
#include "runtime/app.h"
#include "runtime/field_cue.h"
#include "tests/win32/win32_dialogs.h"
#include "tests/win32/win32_form_driver.h"
#include "window/form1.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tolvaru {
namespace {

using testing::accessibleName;
using testing::clipboardBitmapHas;
using win32::narrow;
using win32::widen;

// The Win32 window's own tests, on the driver the shared window behaviours
// use: its window, and its answerer of the dialogs the window opens.
class Win32FormTest : public ::testing::Test {
 protected:
  // The driver owns the window, and `form` only borrows it, so a test must not keep `form` beyond
  // TearDown.
  void SetUp() override {
    driver = std::make_unique<testing::Win32FormDriver>();
    form = &driver->window();
  }
  void TearDown() override {
    // The borrowed pointer is cleared before the driver destroys the window it points to.
    form = nullptr;
    driver.reset();
  }
  // Values go in order into Text1, Text2 and so on; a shorter list leaves the later fields as they
  // were.
  void fill(const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      form->setControlText("Text" + std::to_string(i + 1), values[i]);
    }
  }
  // Answers are given before the click that needs them: the prompt is modal, so click() does not
  // return while it waits. Prompts use them up in this order.
  void answer(std::initializer_list<const char*> texts) {
    for (const char* text : texts) driver->answer(text);
  }
  void click(std::string_view button) { driver->press(button); }
  std::vector<std::string> lines() { return driver->lines(); }
  // The texts of the message boxes shown so far.
  std::vector<std::string> messages() const {
    // The driver's record grows for the whole test, so the result also holds boxes from earlier
    // clicks; prompts are skipped.
    std::vector<std::string> texts;
    for (const testing::SeenDialog& dialog : driver->seen) {
      if (!dialog.prompt) texts.push_back(dialog.text);
    }
    return texts;
  }

  std::unique_ptr<testing::Win32FormDriver> driver;
  win32::Win32Form* form = nullptr;
};

RECT clientRectOf(HWND control) {
  RECT rect;
  GetWindowRect(control, &rect);
  // GetWindowRect answers in screen coordinates. Mapping both corners to the parent's client area
  // gives positions that can be compared with the layout table and with sibling controls.
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

const std::vector<std::string> kSmallBasin = {"10", "0.1", "0.2", "0.1", "0.05", "0", "0"};

TEST_F(Win32FormTest, ControlsMatchTheLayoutTable) {
  wchar_t title[64] = {};
  GetWindowTextW(form->window(), title, 64);
  EXPECT_EQ(narrow(title), "Havza Modeli");
  RECT client;
  GetClientRect(form->window(), &client);
  const int dpi = static_cast<int>(form->dpi());
  // The table is in twips, 1440 to the inch: at 96 dots per inch 8190 twips are 546 pixels and
  // 4470 are 298.
  EXPECT_EQ(client.right, MulDiv(8190, dpi, 1440));
  EXPECT_EQ(client.bottom, MulDiv(4470, dpi, 1440));
  for (std::size_t i = 0; i < form1().controls.size(); ++i) {
    const ControlEntry& c = form1().controls[i];
    SCOPED_TRACE(std::string(c.name));
    HWND control = form->control(c.name);
    ASSERT_NE(control, nullptr);
    // A control's id follows from its place in the table, so reordering the table renumbers the
    // controls.
    EXPECT_EQ(GetDlgCtrlID(control), win32::kFirstControlId + static_cast<int>(i));
    const wchar_t* expectedClass = c.kind == ControlKind::label     ? L"Static"
                                   : c.kind == ControlKind::textBox ? L"Edit"
                                   : c.kind == ControlKind::button  ? L"Button"
                                                                    : L"SysListView32";
    // Window class names ignore case, so a system that reports "STATIC" for "Static" passes too.
    EXPECT_EQ(_wcsicmp(testing::classOf(control).c_str(), expectedClass), 0);
    if (c.kind == ControlKind::label || c.kind == ControlKind::button) {
      EXPECT_EQ(form->controlText(c.name), c.caption);
    }
    const RECT rect = clientRectOf(control);
    // Position and size are rounded separately and then added, which can differ from rounding the
    // far edge at once: at 96 dots per inch, 8 twips of offset and 8 of width give 1 + 1 = 2
    // pixels, while 16 twips rounded together give 1.
    const RECT table{MulDiv(c.left, dpi, 1440), MulDiv(c.top, dpi, 1440),
                     MulDiv(c.left, dpi, 1440) + MulDiv(c.width, dpi, 1440),
                     MulDiv(c.top, dpi, 1440) + MulDiv(c.height, dpi, 1440)};
    EXPECT_EQ(rect.left, table.left);
    EXPECT_EQ(rect.top, table.top);
    const std::size_t named = labelledControl(form1(), i);
    if (named == kNoControl) {
      EXPECT_EQ(rect.right, table.right);
      EXPECT_EQ(rect.bottom, table.bottom);
    } else {
      // A label gives up of its box only what would cover the control it
      // names (that it covers none is a screen reader's test below): an
      // edge it pulls in stops at that control.
      const RECT target = clientRectOf(form->control(form1().controls[named].name));
      EXPECT_LE(rect.right, table.right);
      EXPECT_LE(rect.bottom, table.bottom);
      if (rect.right != table.right) {
        EXPECT_EQ(rect.right, target.left);
      }
      if (rect.bottom != table.bottom) {
        EXPECT_EQ(rect.bottom, target.top);
      }
    }

    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    EXPECT_EQ(font.lfCharSet, 162);
    for (const FontEntry& f : form1().fonts) {
      // An entry with no face name sets no expectation, so controls of that role have only their
      // character set checked.
      if (f.role != c.font || f.face.empty()) continue;
      EXPECT_EQ(font.lfFaceName, win32::systemFace(f.face));
      // Counting in quarter points (288 to the inch) keeps sizes such as 13.5 exact in whole
      // numbers: 54 quarters at 144 dots per inch give 27. The minus sign asks GDI for character
      // height rather than cell height.
      EXPECT_EQ(font.lfHeight, -MulDiv(static_cast<int>(f.points * 4), dpi, 288));
      EXPECT_EQ(font.lfWeight, f.weight);
      EXPECT_EQ(font.lfItalic != 0, f.italic);
      EXPECT_EQ(font.lfUnderline != 0, f.underline);
    }
  }
}

TEST_F(Win32FormTest, LoadStepEmptiesFieldsAndFocusStartsOnCommand1) {
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(form->controlText("Text" + std::to_string(i)), "");
  EXPECT_EQ(form->resultList("List1").size(), 0u);
  EXPECT_EQ(GetFocus(), form->control("Command1"));
  // This is the largest limit a single-line edit takes; left at its default, an edit would stop
  // accepting typed text far sooner.
  EXPECT_EQ(SendMessageW(form->control("Text1"), EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
}

TEST_F(Win32FormTest, TabOrderFollowsTheTable) {
  const std::vector<std::string> expected = {"Command1", "Text1",    "Text2",   "Text3",
                                             "Text4",    "Text5",    "Text6",   "Text7",
                                             "List1",    "Command2", "Command3"};
  HWND at = form->control("Command1");
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(at, form->control(expected[i])) << "stop " << i;
    // Asks for the next stop in the window's own order, so the walk reads the real controls and
    // not the table.
    at = GetNextDlgTabItem(form->window(), at, FALSE);
  }
  // After as many steps as there are names the walk must be back at its start; one more tab stop
  // anywhere would break this.
  EXPECT_EQ(at, form->control("Command1"));
}

TEST_F(Win32FormTest, TheChartCopiesWithCtrlCAlsoWhileADialogsLoopDeliversTheKeys) {
  fill(kSmallBasin);
  answer({"3"});
  click("Command1");
  driver->choose(kShowHydrographCaption);
  win32::HydrographWindow* chart = form->hydrograph();
  ASSERT_NE(chart, nullptr);
  // The clipboard outlives a test, so it is emptied first: a picture left by an earlier copy would
  // satisfy the checks below.
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
  // No accelerator is translated on this path, so the chart window has to recognise Ctrl+C from
  // the key message itself.
  testing::sendWithControl(chart->window(), 'C');
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
}

TEST_F(Win32FormTest, AMenuAskedForFromTheKeyboardOpensOverTheSelectedRow) {
  fill(kSmallBasin);
  answer({"8"});
  click("Command1");
  // Rows count from 0, so this is the sixth of the eight months.
  driver->selectLine(5);
  driver->choose(kCopyLineCaption);
  RECT row{};
  // On the way in, `left` tells the list which rectangle is wanted; on the way out it holds the
  // row's left edge.
  row.left = LVIR_BOUNDS;
  ASSERT_NE(
      SendMessageW(form->control("List1"), LVM_GETITEMRECT, 5, reinterpret_cast<LPARAM>(&row)), 0);
  // The row comes back in the list's coordinates and the menu's place is on the screen, so the row
  // is moved to the screen before the two are compared.
  MapWindowPoints(form->control("List1"), nullptr, reinterpret_cast<POINT*>(&row), 2);
  const RECT menu = driver->lastMenuRect();
  EXPECT_GE(menu.top, row.top);
  EXPECT_LE(menu.top, row.bottom);
  EXPECT_GE(menu.left, row.left);
}

TEST_F(Win32FormTest, TheHydrographShowsEveryRunAndFollowsTheList) {
  fill(kSmallBasin);
  // Three answers are queued for runs made at different times: the first two clicks take 3 and 2
  // months, and the click after the copy checks takes 4.
  answer({"3", "2", "4"});
  click("Command1");
  form->setControlText("Text2", "0.05");
  click("Command1");
  HWND list = form->control("List1");
  form->showHydrograph(list);
  win32::HydrographWindow* chart = form->hydrograph();
  ASSERT_NE(chart, nullptr);
  EXPECT_TRUE(IsWindowVisible(chart->window()));
  EXPECT_EQ(GetWindow(chart->window(), GW_OWNER), form->window());  // beside it, not modal
  EXPECT_TRUE(IsWindowEnabled(form->window()));

  // A dark desktop: the copied figure is dark ink on white all the same.
  const int elements[] = {COLOR_WINDOW, COLOR_WINDOWTEXT};
  const COLORREF usual[] = {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT)};
  // The first of these is 0x222020 when written as 0xRRGGBB, the colour the copied bitmap must not
  // contain.
  const COLORREF dark[] = {RGB(34, 32, 32), RGB(230, 230, 230)};
  // This changes the colours of the whole session, so they are put back straight after the copy.
  // The check in between is an EXPECT, which carries on after a failure and so still reaches the
  // restoring call.
  SetSysColors(2, elements, dark);
  // Asks for less than the chart's least size, so that the client width checked below shows the
  // limit holding.
  SetWindowPos(chart->window(), nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOMOVE);
  // Ctrl+C in the chart window copies it.
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
  // Unlike sendWithControl, this goes through the window's accelerators, and true means that a
  // shortcut took the key.
  EXPECT_TRUE(testing::pressWithControl(*form, chart->window(), 'C'));  // the chart's accelerator
  SetSysColors(2, elements, usual);
  SIZE size{};
  EXPECT_TRUE(clipboardBitmapHas(0xFFFFFF, &size));
  EXPECT_FALSE(clipboardBitmapHas(0x222020));  // the dark desktop's window colour
  EXPECT_TRUE(clipboardBitmapHas(seriesColour(0)));
  EXPECT_GE(size.cx, 1800);
  RECT client;
  GetClientRect(chart->window(), &client);  // no smaller than the chart's least size
  EXPECT_GE(client.right, 420);
  // The copy has far more pixels than the window, so proportions are compared: at a width of 1800,
  // the tolerance of 0.01 is 18 pixels of height.
  EXPECT_NEAR(static_cast<double>(size.cy) / size.cx,
              static_cast<double>(client.bottom) / client.right, 0.01);  // laid out as shown
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));

  click("Command1");  // a third run, of four months

  // The month cursor: End, Left and Home step it, pointing off the plot clears it.
  UpdateWindow(chart->window());
  SendMessageW(chart->window(), WM_KEYDOWN, VK_END, 0);
  // Months count from 1 and 0 means no cursor. End goes to month 4, the last of the longest run,
  // though the other two runs stop at 3 and 2.
  EXPECT_EQ(chart->cursorMonth(), 4);
  SendMessageW(chart->window(), WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(chart->cursorMonth(), 3);
  SendMessageW(chart->window(), WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(chart->cursorMonth(), 1);
  // The point is in client coordinates; (2, 2) is in the top left corner, outside the plot.
  SendMessageW(chart->window(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  EXPECT_EQ(chart->cursorMonth(), 0);

  // Escape hides the chart but leaves the object in place: the same `chart` pointer is used again
  // after the next showHydrograph.
  SendMessageW(chart->window(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(IsWindowVisible(chart->window()));
  form->showHydrograph(list);  // opens again
  EXPECT_TRUE(IsWindowVisible(chart->window()));
}

// How wide `text` is in a window's font.
int textWidth(HWND window, const std::wstring& text) {
  HDC dc = GetDC(window);
  // A fresh device context holds the system font, so the control's own font is selected before
  // measuring and the old one put back before the context is released.
  HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  return extent.cx;
}

TEST_F(Win32FormTest, TheResultsColumnFollowsTheDpiAndSpansTheList) {
  fill(kSmallBasin);
  driver->answer("3");
  click("Command1");
  HWND list = form->control("List1");
  const std::wstring line = widen(" 3. AY   için debi (m3/sn) =  0.115");
  // The scale goes up, down and up again, and each step starts from the layout the last one left.
  for (UINT dpi : {144u, 96u, 192u}) {
    SCOPED_TRACE(dpi);
    RECT suggested;
    GetWindowRect(form->window(), &suggested);
    // The window's present rectangle is passed as the suggested one, so nothing in the message is
    // already scaled; the new column width has to come from the dpi in wParam.
    SendMessageW(form->window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    const auto column = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0));
    RECT client;
    GetClientRect(list, &client);
    EXPECT_GT(column, textWidth(list, line));  // no line cut to "..."
    EXPECT_GE(column, client.right);           // the selection bar spans the list
  }
}

TEST_F(Win32FormTest, LaysOutAgainWhenTheDpiChanges) {
  RECT suggested;
  GetWindowRect(form->window(), &suggested);
  SendMessageW(form->window(), WM_DPICHANGED, MAKEWPARAM(144, 144),
               reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(form->dpi(), 144u);
  RECT rect;
  GetWindowRect(form->control("Command2"), &rect);
  MapWindowPoints(nullptr, form->window(), reinterpret_cast<POINT*>(&rect), 2);
  EXPECT_EQ(rect.left, 420);  // 4200 twips at 144 dots per inch
  EXPECT_EQ(rect.top, 348);
  EXPECT_EQ(rect.right - rect.left, 386);  // 3855 twips, rounded half up
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form->control("Label12"), WM_GETFONT, 0, 0)),
             sizeof font, &font);
  EXPECT_EQ(font.lfHeight, -27);  // 13.5 points at 144 dots per inch
}

// Pixels of the window's text colour in a control's client area, as painted.
int textPixels(HWND control) {
  RECT client;
  GetClientRect(control, &client);
  HDC screen = GetDC(control);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  // The pixels are copied to memory once and read there. The copy takes what is on the screen, so
  // a control with a paint still due would give its old picture.
  BitBlt(memory, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  int count = 0;
  for (int y = 0; y < client.bottom; ++y) {
    // Only an exact match counts, so the blended edges of smoothed letters are left out and the
    // result is less than the full ink.
    for (int x = 0; x < client.right; ++x) count += GetPixel(memory, x, y) == text ? 1 : 0;
  }
  // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
  // back first.
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(control, screen);
  return count;
}

// The rows of pixels of a control's client area, as painted, that are
// `colour` from the middle to the right edge, where no row's text reaches.
std::set<int> pixelRowsOf(HWND control, COLORREF colour) {
  RECT client;
  GetClientRect(control, &client);
  HDC screen = GetDC(control);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
  std::set<int> rows;
  for (int y = 0; y < client.bottom; ++y) {
    bool all = true;
    // The scan of a row stops at its first pixel of another colour; one such pixel is enough to
    // leave the row out.
    for (int x = client.right / 2; x < client.right && all; ++x) {
      all = GetPixel(memory, x, y) == colour;
    }
    if (all) rows.insert(y);
  }
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(control, screen);
  return rows;
}

// The result is in the list's client coordinates, the same that pixelRowsOf reports, so the two
// can be compared directly.
int rowTop(HWND list, int row) {
  RECT bounds{};
  bounds.left = LVIR_BOUNDS;
  SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
  return bounds.top;
}

TEST_F(Win32FormTest, ARuleStandsAboveEachLaterRunsFirstRowAndNowhereElse) {
  fill(kSmallBasin);
  answer({"3", "2", "4"});
  click("Command1");
  click("Command1");
  click("Command1");
  HWND list = form->control("List1");
  ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 9);
  // The rule is the system's shadow grey: made a colour nothing else in the
  // list is painted in, while the list is looked at.
  const int element = COLOR_3DSHADOW;
  const COLORREF usual = GetSysColor(element);
  const COLORREF mark = RGB(200, 0, 200);
  SetSysColors(1, &element, &mark);
  const auto painted = [list, mark] {
    // Invalidating alone would only ask for a paint later; UpdateWindow has it done at once, so
    // the pixels read next show the present colours and selection.
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    return pixelRowsOf(list, mark);
  };
  // Runs of 3, 2 and 4 months start at rows 0, 3 and 5. Row 0 has no run before it and so gets no
  // rule; the other two have theirs on their top line of pixels.
  const std::set<int> ruled = {rowTop(list, 3), rowTop(list, 5)};
  EXPECT_EQ(painted(), ruled);
  driver->selectLine(3);  // over a selected run start too, and no rule on a selected middle row
  EXPECT_EQ(painted(), ruled);
  driver->selectLine(4);
  EXPECT_EQ(painted(), ruled);
  SetSysColors(1, &element, &usual);
  // Month numbers start again at 1 with each run, and the rule adds nothing to the text that is
  // copied or read out.
  EXPECT_EQ(lines()[3], " 1. AY   için debi (m3/sn) =  0.038");  // the row's own text
}

TEST_F(Win32FormTest, AMillionLinesFillTheListThenItSaysSo) {
  fill(kSmallBasin);
  HWND list = form->control("List1");
  // An empty list shows no pixel of the text colour, so those counted after the run come from its
  // rows.
  EXPECT_EQ(textPixels(list), 0);
  driver->answer("1000000");
  click("Command1");
  ASSERT_EQ(form->resultList("List1").size(), 1'000'000u);
  EXPECT_EQ(SendMessageW(form->control("List1"), LVM_GETTOPINDEX, 0, 0) > 999'000, true);
  // The list is painted with its last rows in view once the run ends.
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 1'000'000);
  // The top index counts from 0, so adding the rows that fit on a page must reach the total: with
  // 20 rows to a page, the top one must be at least 999,980.
  EXPECT_GE(
      SendMessageW(list, LVM_GETTOPINDEX, 0, 0) + SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0),
      1'000'000);
  // Nothing may be left to paint here, because textPixels reads the screen without asking for a
  // paint.
  EXPECT_FALSE(GetUpdateRect(list, nullptr, FALSE));
  EXPECT_GT(textPixels(list), 100);
  // Even one month is too many for a full list, and the refusal must leave its rows as they are.
  driver->answer("1");
  click("Command1");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0],
            "Sonuçlar listesi en çok 1.000.000 satır alabilir; şu anda 0 satır daha alabilir. "
            "İstenen ay sayısı bundan fazla olduğu için hiçbir ay hesaplanmadı.");
  EXPECT_EQ(form->resultList("List1").size(), 1'000'000u);
}

TEST_F(Win32FormTest, ScreenReadersNameEachFieldAndTheListByItsLabel) {
  // The driver already started COM on this thread, so this call normally returns S_FALSE. That
  // counts as success and still needs its own CoUninitialize at the end.
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  for (std::size_t i = 0; i < form1().controls.size(); ++i) {
    const std::size_t label = labelOf(form1(), i);
    if (label == kNoControl) continue;
    const ControlEntry& c = form1().controls[i];
    SCOPED_TRACE(std::string(c.name));
    EXPECT_EQ(accessibleName(form->control(c.name)), form1().controls[label].caption);
    // The label lies just above it and covers none of it.
    HWND labelWindow = form->control(form1().controls[label].name);
    // The order of the windows matters as well as their places: the system's standard naming of an
    // edit or a list looks to the static text before it.
    EXPECT_EQ(GetWindow(form->control(c.name), GW_HWNDPREV), labelWindow);
    RECT overlap;
    const RECT labelRect = clientRectOf(labelWindow);
    const RECT controlRect = clientRectOf(form->control(c.name));
    // Right and bottom edges are exclusive, so a label that ends exactly where its control begins
    // does not overlap it.
    EXPECT_FALSE(IntersectRect(&overlap, &labelRect, &controlRect));
  }
  // Two names are spelt out, so that the pairing is not checked against the table alone.
  EXPECT_EQ(accessibleName(form->control("Text1")), "Havza Alanı  (km2) :");
  EXPECT_EQ(accessibleName(form->control("List1")), "SONUÇLAR");
  CoUninitialize();
}

TEST_F(Win32FormTest, AFieldNotReadWholeIsTintedAndItsTooltipSaysHowItIsRead) {
  fill(kSmallBasin);
  form->setControlText("Text2", "0,1");  // as typed: the edit reports the change
  const std::string cue = "“0,1” 0 olarak okunur; ondalık ayırıcı nokta olmalı: 0.1";
  EXPECT_EQ(form->cueOf("Text2"), cue);
  EXPECT_EQ(form->cueOf("Text1"), "");
  // The tooltip asks the window for the field's text.
  wchar_t text[256] = {};
  // The tooltip finds its tool by owner window and id together, and the id is the edit's own
  // handle. The text is copied to `text`, whose size in characters goes in wParam.
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = form->window();
  tool.uId = reinterpret_cast<UINT_PTR>(form->control("Text2"));
  tool.lpszText = text;
  SendMessageW(form->tooltip(), TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
  EXPECT_EQ(narrow(text), cue);
  // The edit is painted on the tint; a field read whole is not.
  auto background = [this](std::string_view field) {
    HWND edit = form->control(field);
    HDC dc = GetDC(edit);
    // The context starts with a colour that is neither the tint nor a usual background, so if the
    // window sets none, this one is read back and cannot pass for the tint.
    SetBkColor(dc, RGB(1, 2, 3));
    // This is the message an edit sends its parent before painting; sending it by hand reads the
    // chosen colour without looking at pixels.
    SendMessageW(form->window(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(edit));
    const COLORREF colour = GetBkColor(dc);
    ReleaseDC(edit, dc);
    return colour;
  };
  const COLORREF tint = RGB(kCueTint.red, kCueTint.green, kCueTint.blue);
  EXPECT_EQ(background("Text2"), tint);
  EXPECT_NE(background("Text1"), tint);

  form->setControlText("Text2", "0.1");
  EXPECT_EQ(form->cueOf("Text2"), "");
  EXPECT_NE(background("Text2"), tint);
}

TEST(Win32Faces, MsSansSerifIsAskedForAsItsTrueTypeSuccessor) {
  EXPECT_EQ(win32::systemFace("MS Sans Serif"), L"Microsoft Sans Serif");
  // A face with no successor comes back unchanged.
  EXPECT_EQ(win32::systemFace("Arial Black"), L"Arial Black");
}

TEST_F(Win32FormTest, FocusComesBackToTheControlThatHadIt) {
  fill(kSmallBasin);
  SetFocus(form->control("Command2"));
  // Command2 first asks for the number of months and then for a value for each month, so one month
  // takes two answers.
  answer({"1", "0.1"});
  click("Command2");  // prompts answered with OK
  EXPECT_EQ(GetFocus(), form->control("Command2"));

  SetFocus(form->control("Command1"));
  driver->cancel();
  click("Command1");  // Cancel
  EXPECT_EQ(GetFocus(), form->control("Command1"));

  // The number is beyond the range of a double, which ends near 1.8e308, so the run is refused
  // with a message box before any prompt.
  form->setControlText("Text1", "1e309");
  click("Command1");  // a message box
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(GetFocus(), form->control("Command1"));  // a click focuses its button

  SetFocus(form->control("Text5"));
  HWND other = CreateWindowExW(0, L"STATIC", L"another window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                               0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  SetActiveWindow(other);
  EXPECT_NE(GetFocus(), form->control("Text5"));
  // An activated window by default takes the focus itself, so the form has to remember that Text5
  // had it.
  SetActiveWindow(form->window());
  EXPECT_EQ(GetFocus(), form->control("Text5"));
  DestroyWindow(other);
}

// The real program, closed in the middle of a variable run, ends within 5 s.
TEST(Win32Program, ClosingDuringAVariableRunEndsTheProcess) {
  // The program beside the test in the build tree, or the one TOLVARU_PROGRAM names.
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring program = self;
  // The test's file name is cut off; the rest climbs two folders and goes down into "window".
  program = program.substr(0, program.find_last_of(L"\\/")) + L"\\..\\..\\window\\tolvaru.exe";
  wchar_t named[MAX_PATH] = {};
  // An unset variable gives 0, and the path in the build tree stays.
  if (GetEnvironmentVariableW(L"TOLVARU_PROGRAM", named, MAX_PATH) > 0) program = named;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // The quotes keep a path with spaces together. CreateProcessW may write to its command line, so
  // it gets this string's own buffer.
  std::wstring commandLine = L"\"" + program + L"\"";
  ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                             nullptr, nullptr, &startup, &process))
      << narrow(program);
  WaitForInputIdle(process.hProcess, 5000);
  auto findWindow = [&](const wchar_t* windowClass) {
    struct Search {
      DWORD process;
      const wchar_t* windowClass;
      HWND found;
    } search{process.dwProcessId, windowClass, nullptr};
    // Windows of the other process appear in their own time, so the search is repeated every 10
    // ms, for about 5 seconds in all, and gives null if nothing turns up.
    for (int tries = 0; tries < 500 && search.found == nullptr; ++tries) {
      // EnumWindows takes a plain function pointer, which a capturing lambda cannot be, so the
      // search travels through LPARAM.
      EnumWindows(
          [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            // Dialogs of other programs share the class #32770, so the owning process has to match
            // too.
            if (owner == s->process && IsWindowVisible(window) &&
                testing::classOf(window) == s->windowClass) {
              s->found = window;
              return FALSE;
            }
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&search));
      if (search.found == nullptr) Sleep(10);
    }
    return search.found;
  };
  HWND main = findWindow(L"Tolvaru.Form1");
  ASSERT_NE(main, nullptr);
  const int command2 = win32::kFirstControlId + static_cast<int>(controlIndex(form1(), "Command2"));
  // Posted, not sent: the click opens a modal prompt, and a sent message would hold this test
  // until that run was over.
  PostMessageW(GetDlgItem(main, command2), BM_CLICK, 0, 0);
  HWND prompt = findWindow(L"#32770");
  ASSERT_NE(prompt, nullptr);
  // The text is set before this call returns, so it is in place when the posted OK is handled. The
  // large count keeps the run far from its end.
  SetDlgItemTextW(prompt, TOLVARU_IDC_PROMPT_EDIT, L"500000");
  PostMessageW(prompt, WM_COMMAND, IDOK, 0);
  // The first prompt has to be gone before the next search, which would otherwise find it again
  // and take it for month 1's.
  for (int tries = 0; tries < 500 && IsWindow(prompt); ++tries) Sleep(10);
  ASSERT_NE(findWindow(L"#32770"), nullptr);  // month 1's prompt
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 5000), WAIT_OBJECT_0);
  // A process that has already ended is not affected; one that failed the check above is stopped
  // here rather than left running.
  TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

TEST_F(Win32FormTest, ClientAreaAndCaptionsFitAtEveryDpi) {
  for (UINT dpi : {96u, 120u, 144u, 192u}) {
    SCOPED_TRACE(dpi);
    RECT suggested;
    GetWindowRect(form->window(), &suggested);
    // The suggested rectangle is the unscaled present one, yet the client area must come out
    // exact, so the window has to work out its own size from the dpi.
    SendMessageW(form->window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    RECT client;
    GetClientRect(form->window(), &client);
    EXPECT_EQ(client.right, MulDiv(8190, static_cast<int>(dpi), 1440));
    EXPECT_EQ(client.bottom, MulDiv(4470, static_cast<int>(dpi), 1440));
    for (const ControlEntry& c : form1().controls) {
      if (c.kind != ControlKind::label && c.kind != ControlKind::button) continue;
      HWND control = form->control(c.name);
      const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
      LOGFONTW asked{};
      GetObjectW(font, sizeof asked, &asked);
      HDC dc = GetDC(control);
      HGDIOBJ previous = SelectObject(dc, font);
      const std::wstring caption = widen(c.caption);
      SIZE extent{};
      GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
      // The font mapper may replace a face it does not have; this asks which one is really in use,
      // to compare with the one in the LOGFONT.
      wchar_t face[LF_FACESIZE] = {};
      GetTextFaceW(dc, LF_FACESIZE, face);
      SelectObject(dc, previous);
      ReleaseDC(control, dc);
      RECT box;
      GetClientRect(control, &box);
      // With the face the window asked for every caption fits; a stand-in
      // (Wine offers Liberation Sans, as wide as Arial) may overrun by a few
      // per cent.
      const bool realFace = std::wstring_view(face) == asked.lfFaceName;
      const double allowed = realFace ? 1.0 : 1.06;
      EXPECT_LE(extent.cx, box.right * allowed) << c.name << " in " << narrow(face);
      EXPECT_LE(extent.cy, box.bottom) << c.name << " in " << narrow(face);
    }
  }
}

TEST_F(Win32FormTest, TitleBarAndTaskbarIconsAreMadeAtTheirSizes) {
  for (auto [which, metric] :
       {std::pair{ICON_SMALL, SM_CXSMICON}, std::pair{ICON_BIG, SM_CXICON}}) {
    auto icon = reinterpret_cast<HICON>(SendMessageW(form->window(), WM_GETICON, which, 0));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    // GetIconInfo makes new bitmaps that the caller must delete; the icon itself still belongs to
    // the window.
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, GetSystemMetrics(metric));
    // Icons are square here, so the width metric serves for the height too.
    EXPECT_EQ(bitmap.bmHeight, GetSystemMetrics(metric));
    EXPECT_EQ(bitmap.bmBitsPixel, 32);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
  }
}

// The class of the window the next hook refuses to make, as a system out
// of window resources would: the main window's, or that of one of its
// controls or its tooltip.
const wchar_t* refusedClass = nullptr;

LRESULT CALLBACK refuseFormWindow(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    const std::wstring made = testing::classOf(reinterpret_cast<HWND>(wParam));
    const HWND parent = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->hwndParent;
    // Only the main window and those made with it as parent can be refused. The message box that
    // reports the failure makes its own Static and Button controls on this thread, and they must
    // get through.
    const bool ofTheForm = made == L"Tolvaru.Form1" ||
                           (parent != nullptr && testing::classOf(parent) == L"Tolvaru.Form1");
    // A nonzero result stops the creation, and the CreateWindowEx call that asked for the window
    // returns null.
    if (ofTheForm && _wcsicmp(made.c_str(), refusedClass) == 0) return 1;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(Win32FormTest, AWindowThatCannotBeMadeIsSaidAndEndsTheProgramWithCode1) {
  for (const wchar_t* windowClass :
       {L"Tolvaru.Form1", L"Static", L"Edit", L"Button", L"SysListView32", L"tooltips_class32"}) {
    SCOPED_TRACE(narrow(windowClass));
    refusedClass = windowClass;
    const std::size_t before = messages().size();
    // The hook covers this thread alone. The driver's own window was made in SetUp, before the
    // hook, so its timer can still answer the message box.
    HHOOK hook = SetWindowsHookExW(WH_CBT, refuseFormWindow, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    // The bare window is tried first and destroyed at the end of the statement; then the same
    // failure is met through the whole start of the program.
    const bool created = win32::Win32Form(form1(), GetModuleHandleW(nullptr)).created();
    // (A window made would wait for the user instead.)
    const int code = created ? 0 : runApplication(0, nullptr, form1());
    // The hook comes off before the checks, so a failed one cannot leave it refusing windows in
    // later rounds.
    UnhookWindowsHookEx(hook);
    EXPECT_FALSE(created);
    EXPECT_EQ(code, 1);
    const std::vector<std::string> shown = messages();
    // Messages from earlier rounds are skipped. The two attempts together must show exactly one,
    // so a second report of the same failure would fail here.
    EXPECT_EQ(
        std::vector<std::string>(shown.begin() + static_cast<std::ptrdiff_t>(before), shown.end()),
        std::vector<std::string>{"Programın penceresi açılamadı; program kapanıyor."});
    EXPECT_EQ(driver->seen.back().title, "Tolvaru");
  }
}

}  // namespace
}  // namespace tolvaru
