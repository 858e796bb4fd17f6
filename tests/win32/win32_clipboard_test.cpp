// The list's long copies on the Windows clipboard: offered at once and
// written when a program asks for them, they hold the run as it was when
// copied, after the list was cleared or grew, and after the window closed.
#include "platform/win32/win32_clipboard.h"
#include "platform/win32/hydrograph_window.h"
#include "platform/win32/win32_form.h"
#include "platform/win32/win32_global_sink.h"
#include "platform/win32/win32_text.h"
#include "results/commands.h"
#include "results/run_inputs.h"
#include "results/table_text.h"
#include "tests/win32/win32_form_driver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace tolvaru {
namespace {

const std::vector<std::string> kSmallBasin = {"10", "0.1", "0.2", "0.1", "0.05", "0", "0"};

// What the clipboard holds as text, as SYLK and as HTML, read as a program
// pasting them reads them.
struct Pasted {
  std::string text;
  std::string sylk;
  std::string html;  // the document the HTML format's header points at
};

class Win32ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver = std::make_unique<testing::Win32FormDriver>();
    for (std::size_t i = 0; i < kSmallBasin.size(); ++i) {
      driver->window().setControlText("Text" + std::to_string(i + 1), kSmallBasin[i]);
    }
  }

  // A constant run of `months`, its second line's water balance copied;
  // returns what the copy must hold, made from the list as it is now.
  Pasted copyBalanceOfRun(const char* months) {
    driver->answer(months);
    driver->press("Command1");
    driver->selectLine(1);
    const FlowRows& rows = driver->window().resultList("List1").rows();
    Pasted expected{runBalanceText(rows, 1, driver->decimalSeparator(), "\r\n"),
                    win32::ansiText(runBalanceSylk(rows, 1)),  // SYLK goes in the ANSI code page
                    runBalanceHtml(rows, 1, driver->decimalSeparator())};
    driver->choose(kCopyBalanceCaption);
    return expected;
  }

  Pasted pasted() {
    return Pasted{driver->clipboardText(), driver->clipboardSylk(), driver->clipboardHtml()};
  }

  std::unique_ptr<testing::Win32FormDriver> driver;
};

TEST_F(Win32ClipboardTest, TheWaterBalanceIsTheRunAsCopiedAfterTheListIsCleared) {
  const Pasted expected = copyBalanceOfRun("4");
  driver->choose(kClearListCaption);  // Tamam
  ASSERT_EQ(driver->window().resultList("List1").size(), 0u);
  const Pasted got = pasted();
  EXPECT_EQ(got.text, expected.text);
  EXPECT_EQ(got.sylk, expected.sylk);
  EXPECT_EQ(got.html, expected.html);
  EXPECT_NE(got.text.find("\r\n4\t"), std::string::npos) << got.text;
}

TEST_F(Win32ClipboardTest, TheWaterBalanceIsTheRunAsCopiedAfterTheListGrew) {
  const Pasted expected = copyBalanceOfRun("3");
  driver->choose(kClearListCaption);
  driver->window().setControlText("Text1", "20");
  driver->answer("5");
  driver->press("Command1");  // a new first run, longer, of another basin
  EXPECT_EQ(pasted().text, expected.text);
  driver->answer("2");
  driver->press("Command1");
  EXPECT_EQ(pasted().sylk, expected.sylk);
  EXPECT_EQ(pasted().html, expected.html);
}

TEST_F(Win32ClipboardTest, TheClipboardKeepsTheWholeCopyOnceTheWindowHasClosed) {
  const Pasted expected = copyBalanceOfRun("3");
  driver.reset();  // the window and the clipboard's owner close before anything pasted
  ASSERT_TRUE(OpenClipboard(nullptr));
  const HWND owner = GetClipboardOwner();
  CloseClipboard();
  EXPECT_TRUE(owner == nullptr || !IsWindow(owner));
  driver = std::make_unique<testing::Win32FormDriver>();  // reads the clipboard as before
  const Pasted got = pasted();
  EXPECT_EQ(got.text, expected.text);
  EXPECT_EQ(got.sylk, expected.sylk);
  EXPECT_EQ(got.html, expected.html);
}

TEST_F(Win32ClipboardTest, AShortCopyAfterTheWaterBalanceReplacesItInEveryFormat) {
  copyBalanceOfRun("3");
  driver->choose(kCopyLineCaption);
  EXPECT_EQ(driver->clipboardText(), " 2. AY   için debi (m3/sn) =  0.076");
  EXPECT_EQ(driver->clipboardSylk(), "");
  EXPECT_EQ(testing::clipboardHtmlFormat(), "");
}

// The HTML format's header says where the document starts and ends and
// where the table between the fragment's comments does, in bytes of UTF-8
// (the Turkish headers before the table's end take two bytes a letter).
void expectTheHeaderPointsAtTheDocument(const std::string& block, const std::string& document) {
  const auto offset = [&block](std::string_view name) {
    return testing::htmlFormatOffset(block, name);
  };
  ASSERT_EQ(block.rfind("Version:0.9\r\nStartHTML:", 0), 0u) << block.substr(0, 200);
  ASSERT_NE(offset("StartHTML"), std::string::npos);
  ASSERT_NE(offset("StartFragment"), std::string::npos);
  ASSERT_NE(offset("EndFragment"), std::string::npos);
  ASSERT_EQ(offset("EndHTML"), block.size());  // the block's zero byte just after
  EXPECT_EQ(block.substr(offset("StartHTML")), document);
  EXPECT_EQ(block.find("<!DOCTYPE html>"), offset("StartHTML"));
  const std::size_t start = offset("StartFragment");
  const std::size_t end = offset("EndFragment");
  ASSERT_LE(start, end);
  ASSERT_GE(start, 20u);
  EXPECT_EQ(block.substr(start - 20, 20), "<!--StartFragment-->");
  EXPECT_EQ(block.substr(start, 8), "<table>\n");
  EXPECT_EQ(block.substr(end - 8, 26), "</table><!--EndFragment-->");
  EXPECT_NE(block.substr(start, end - start).find("<td>Yağış (m3/m2/ay)</td>"), std::string::npos);
}

// Placed at once (the list's table), written when a program asks for it
// (the water balance), and written as the window closes.
TEST_F(Win32ClipboardTest, TheHtmlFormatsHeaderPointsAtTheDocumentAndTheTable) {
  driver->answer("3");
  driver->press("Command1");
  driver->choose(kCopyTableCaption);
  const FlowRows& rows = driver->window().resultList("List1").rows();
  expectTheHeaderPointsAtTheDocument(
      testing::clipboardHtmlFormat(),
      resultsTableHtml(rows, kInputLabels, driver->decimalSeparator()));
  const Pasted expected = copyBalanceOfRun("2");
  expectTheHeaderPointsAtTheDocument(testing::clipboardHtmlFormat(), expected.html);
  copyBalanceOfRun("2");
  driver.reset();
  expectTheHeaderPointsAtTheDocument(testing::clipboardHtmlFormat(), expected.html);
}

// Another program (a clipboard manager reading the last copy) holds the
// clipboard open for a moment while the water balance is copied: the copy
// still reaches the clipboard.
TEST_F(Win32ClipboardTest, ACopyWhileAnotherProgramHoldsTheClipboardForAMomentReachesIt) {
  driver->answer("3");
  driver->press("Command1");
  driver->selectLine(1);
  const FlowRows& rows = driver->window().resultList("List1").rows();
  const std::string expected = runBalanceText(rows, 1, driver->decimalSeparator(), "\r\n");
  std::atomic<bool> held = false;
  std::thread other([&held] {
    const bool opened = OpenClipboard(nullptr) != FALSE;
    held = true;
    if (!opened) return;
    Sleep(100);
    CloseClipboard();
  });
  while (!held) Sleep(1);
  driver->choose(kCopyBalanceCaption);
  other.join();
  EXPECT_EQ(driver->clipboardText(), expected);
}

// A clipboard manager reads each copy as it comes: it holds the clipboard
// open while it waits for the owner to write an offered format. A new copy
// made meanwhile writes it for the manager, then replaces it.
TEST(Win32ClipboardOwner, ANewCopyWritesTheFormatAProgramHoldingTheClipboardWaitsFor) {
  win32::ClipboardOwner owner(GetModuleHandleW(nullptr));
  ASSERT_NE(owner.window(), nullptr);
  auto offered = [](std::string text) {
    ClipboardItem item{ClipboardFormat::text, {}};
    item.write = [text](ClipboardSink& sink) { sink.append(text); };
    item.holdsItsData = true;
    return std::vector<ClipboardItem>{item};
  };
  owner.place(offered("first copy"));
  std::atomic<bool> held = false;
  std::atomic<bool> done = false;
  std::string read;
  std::thread manager([&] {
    if (OpenClipboard(nullptr)) {
      held = true;
      if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {  // waits for the owner's thread
        read = win32::narrow(static_cast<const wchar_t*>(GlobalLock(data)));
        GlobalUnlock(data);
      }
      CloseClipboard();
    }
    held = true;
    done = true;
  });
  while (!held) Sleep(1);
  owner.place(offered("second copy"));
  while (!done) {  // the owner answers the manager's request, if it has not yet
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(1);
  }
  manager.join();
  EXPECT_EQ(read, "first copy");
  std::string now;
  ASSERT_TRUE(OpenClipboard(nullptr));
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    now = win32::narrow(static_cast<const wchar_t*>(GlobalLock(data)));
    GlobalUnlock(data);
  }
  CloseClipboard();
  EXPECT_EQ(now, "second copy");
}

// The same while rainfall is pasted: the run reads the clipboard once the
// other program lets it go, rather than finding nothing on it.
TEST_F(Win32ClipboardTest, APasteWhileAnotherProgramHoldsTheClipboardForAMomentReadsIt) {
  driver->putOnClipboard("0.1\r\n0.05\r\n");
  std::atomic<bool> held = false;
  std::thread other([&held] {
    const bool opened = OpenClipboard(nullptr) != FALSE;
    held = true;
    if (!opened) return;
    Sleep(100);
    CloseClipboard();
  });
  while (!held) Sleep(1);
  driver->choose(kPasteRainfallCaption);  // the question is answered with Tamam
  other.join();
  ASSERT_EQ(driver->seen.size(), 1u);
  EXPECT_EQ(driver->seen[0].text.rfind("Panodan 2 aylık yağış okundu", 0), 0u)
      << driver->seen[0].text;
  EXPECT_EQ(driver->lines(), (std::vector<std::string>{" 1. AY   için debi (m3/sn) =  0.038",
                                                       " 2. AY   için debi (m3/sn) =  0.057"}));
}

// The bytes of a clipboard format, as a program pasting it reads them, or none.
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

// Unicode text ends in a whole zero character, two zero bytes, not one:
// in a block written at once (the whole list) and in one written when a
// program asks for it (the water balance).
void expectTextEndingInAZeroCharacter(const std::string& text) {
  const std::wstring wide = win32::widen(text);
  const std::size_t end = wide.size() * sizeof(wchar_t);
  const std::string bytes = clipboardBytes(CF_UNICODETEXT);
  ASSERT_GE(bytes.size(), end + sizeof(wchar_t)) << text.substr(0, 40);
  EXPECT_EQ(bytes.compare(0, end, reinterpret_cast<const char*>(wide.data()), end), 0);
  EXPECT_EQ(bytes[end], '\0');
  EXPECT_EQ(bytes[end + 1], '\0');
}

TEST_F(Win32ClipboardTest, UnicodeTextEndsInAWholeZeroCharacter) {
  driver->answer("3");
  driver->press("Command1");
  std::string all;
  for (const std::string& line : driver->lines()) all += (all.empty() ? "" : "\r\n") + line;
  driver->choose(kCopyAllCaption);
  expectTextEndingInAZeroCharacter(all);
  const Pasted balance = copyBalanceOfRun("2");
  expectTextEndingInAZeroCharacter(balance.text);
}

TEST(Win32GlobalSink, EndsEachEncodingInAWholeZeroCharacter) {
  struct Case {
    win32::GlobalSink::Encoding encoding;
    std::string expected;
  };
  const Case cases[] = {
      {win32::GlobalSink::Encoding::utf16, std::string("a\0\x1E\x01\0\0", 6)},  // "aĞ"
      {win32::GlobalSink::Encoding::utf8, std::string("a\xC4\x9E\0", 4)},
  };
  for (const Case& c : cases) {
    win32::GlobalSink sink(c.encoding, 1);
    sink.append("a");
    sink.append("\xC4\x9E");
    win32::GlobalMemory block = sink.finish();
    ASSERT_NE(block.get(), nullptr);
    ASSERT_EQ(GlobalSize(block.get()), c.expected.size());
    const auto* data = static_cast<const char*>(GlobalLock(block.get()));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(data, c.expected.size()), c.expected);
    GlobalUnlock(block.get());
  }
}

// The copied figure as a DIBV5 is opaque: its alpha mask is set, so a
// program that reads it (a word processor pasting it) takes every pixel's
// alpha, and every alpha is 255.
TEST_F(Win32ClipboardTest, TheCopiedFigureAsADibV5IsOpaque) {
  driver->answer("3");
  driver->press("Command1");
  driver->choose(kShowHydrographCaption);
  ASSERT_TRUE(driver->hydrographShown());
  driver->copyHydrograph();
  const std::string dibV5 = clipboardBytes(CF_DIBV5);
  ASSERT_GE(dibV5.size(), sizeof(BITMAPV5HEADER));
  BITMAPV5HEADER v5;
  std::memcpy(&v5, dibV5.data(), sizeof v5);
  EXPECT_EQ(v5.bV5BitCount, 32);
  EXPECT_EQ(v5.bV5Compression, static_cast<DWORD>(BI_BITFIELDS));
  EXPECT_EQ(v5.bV5AlphaMask, 0xFF000000U);
  const std::size_t pixels =
      static_cast<std::size_t>(v5.bV5Width) * static_cast<std::size_t>(std::abs(v5.bV5Height));
  ASSERT_GE(dibV5.size(), v5.bV5Size + pixels * 4);
  std::size_t transparent = 0;
  for (std::size_t i = 0; i < pixels; ++i) {
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, dibV5.data() + v5.bV5Size + i * 4, 4);
    if ((pixel & v5.bV5AlphaMask) != v5.bV5AlphaMask) ++transparent;
  }
  EXPECT_EQ(transparent, 0u) << "of " << pixels << " pixels";
}

}  // namespace
}  // namespace tolvaru
