// The constant run of a million months through the real Win32 window (under
// Wine on Linux): process CPU and wall time from the click to the painted
// list, and the working set the full list adds, per line. Then "Su
// bütçesini kopyala" of that run, placed as the list's menu places it: time,
// the bytes placed, the peak working set it added and what stays once the
// clipboard lets go. Then the table copies at 65,536 rows, the most that
// come with HTML as well. Then "Resmi kopyala" of that run's chart. Last,
// "Panodaki yağışlarla hesapla" on 1,000,000 values (8 MB of text) into the
// emptied list, the question answered with Tamam.
#include "model/basin.h"
#include "platform/win32/hydrograph_window.h"
#include "platform/win32/resource_ids.h"
#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_commands.h"
#include "platform/win32/win32_form.h"
#include "window/form1.h"

#include "win32_bench_clock.h"

#include <commctrl.h>

#include <psapi.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace {

constexpr int kMonths = 1'000'000;

// The items a copy command places, as the list window places them.
std::vector<tolvaru::ClipboardItem> copiedItems(const tolvaru::Command& command,
                                                const tolvaru::CommandContext& context) {
  std::optional<tolvaru::ListEffect> effect = tolvaru::performListCommand(command, context);
  auto* copy = effect ? std::get_if<tolvaru::effect::Copy>(&*effect) : nullptr;
  return copy != nullptr ? std::move(copy->items) : std::vector<tolvaru::ClipboardItem>{};
}

using tolvaru::bench::cpuSeconds;
using tolvaru::bench::wallSeconds;

PROCESS_MEMORY_COUNTERS memoryCounters() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters;
}

SIZE_T workingSet() { return memoryCounters().WorkingSetSize; }

SIZE_T clipboardBytes(UINT format) {
  HGLOBAL memory = GetClipboardData(format);
  return memory != nullptr ? GlobalSize(memory) : 0;
}

// CPU and wall time of `step`, in ms, printed after `what`.
template <class Step>
void timed(const char* what, Step step) {
  const double cpu = cpuSeconds();
  const double wall = wallSeconds();
  step();
  std::printf("%s: %.0f ms CPU, %.0f ms wall\n", what, (cpuSeconds() - cpu) * 1000,
              (wallSeconds() - wall) * 1000);
}

// The clipboard's text and SYLK as a program pasting them asks for them:
// their bytes, the owner writing each offered one as it is asked for.
SIZE_T askForBoth() {
  SIZE_T placed = 0;
  if (!OpenClipboard(nullptr)) return 0;
  timed("  text asked for", [&] { placed += clipboardBytes(CF_UNICODETEXT); });
  timed("  SYLK asked for", [&] { placed += clipboardBytes(CF_SYLK); });
  CloseClipboard();
  return placed;
}

// The water balance of the list's first run, as the list's menu copies it:
// the copy, each format asked for, then the clipboard let go; then the copy
// again and its owner closed before anything asked for it.
void copyBalance(HINSTANCE instance, const tolvaru::ResultList& list) {
  using namespace tolvaru;
  const CommandContext context{list, 0, false, ".", "\r\n"};
  const Command& command = *findCommand(CommandMenu::resultsList, kCopyBalanceCaption);
  SIZE_T before = workingSet();
  SIZE_T placed = 0;
  {
    win32::ClipboardOwner owner(instance);
    timed("water balance of 1,000,000 months, copied",
          [&] { owner.place(copiedItems(command, context)); });
    placed = askForBoth();
    const SIZE_T peak = memoryCounters().PeakWorkingSetSize;
    if (OpenClipboard(nullptr)) {
      EmptyClipboard();  // the clipboard lets go
      CloseClipboard();
    }
    const double growth = static_cast<double>(peak) - static_cast<double>(before);
    std::printf("  placed %.1f MB; peak growth %.1f MB = %.2f x placed; kept after %.1f MB\n",
                static_cast<double>(placed) / 1e6, growth / 1e6,
                growth / static_cast<double>(placed),
                (static_cast<double>(workingSet()) - static_cast<double>(before)) / 1e6);
  }
  {
    auto owner = std::make_unique<win32::ClipboardOwner>(instance);
    owner->place(copiedItems(command, context));
    timed("copied again, its owner closed", [&] { owner.reset(); });
  }
  SIZE_T kept = 0;
  if (OpenClipboard(nullptr)) {
    kept = clipboardBytes(CF_UNICODETEXT) + clipboardBytes(CF_SYLK);
    EmptyClipboard();
    CloseClipboard();
  }
  std::printf("  the clipboard holds %.1f MB after it closed\n", static_cast<double>(kept) / 1e6);
}

// "Tümünü kopyala" and "Tablo olarak kopyala" of the 1,000,000-month list,
// each placed at once (text, and for the table SYLK; no HTML past 65,536
// rows): the time until the clipboard holds them, and the bytes placed.
void copyWholeList(HINSTANCE instance, const tolvaru::ResultList& list) {
  using namespace tolvaru;
  const CommandContext context{list, 0, false, ".", "\r\n"};
  for (const std::string_view caption : {kCopyAllCaption, kCopyTableCaption}) {
    const Command& command = *findCommand(CommandMenu::resultsList, caption);
    win32::ClipboardOwner owner(instance);
    const std::string what = std::string(caption) + " of 1,000,000 rows, placed";
    timed(what.c_str(), [&] { owner.place(copiedItems(command, context)); });
    if (!OpenClipboard(nullptr)) continue;
    const SIZE_T placed = clipboardBytes(CF_UNICODETEXT) + clipboardBytes(CF_SYLK);
    EmptyClipboard();
    CloseClipboard();
    std::printf("  placed %.1f MB\n", static_cast<double>(placed) / 1e6);
  }
}

// The table copies at the most rows that come with HTML as well (65,536):
// "Tablo olarak kopyala" of a 65,532-month run (its headers and blank row
// make the rest), placed at once, then "Su bütçesini kopyala" of a
// 65,535-month run (and its headers), each of its three formats asked for.
void copiesWithHtml(HINSTANCE instance) {
  using namespace tolvaru;
  const UINT html = RegisterClipboardFormatW(L"HTML Format");
  for (const auto& [caption, months] : {std::pair{kCopyTableCaption, kHtmlTableMostRows - 4},
                                        std::pair{kCopyBalanceCaption, kHtmlTableMostRows - 1}}) {
    const RunInputs run{false, {10, 0.1, 0.2, 0.1, 0.05, 0, 0}};
    ResultList list;
    list.startRun(run);
    BasinState state = initialState(run.basin);
    for (std::size_t m = 1; m <= months; ++m) {
      list.append(static_cast<std::int64_t>(m), stepMonth(state, run.basin, 0.1), 0.1);
    }
    list.publish();
    const CommandContext context{list, 0, false, ".", "\r\n"};
    const Command& command = *findCommand(CommandMenu::resultsList, caption);
    win32::ClipboardOwner owner(instance);
    const std::string what = std::string(caption) + " of 65,536 rows, copied";
    timed(what.c_str(), [&] { owner.place(copiedItems(command, context)); });
    if (!OpenClipboard(nullptr)) continue;
    SIZE_T placed = 0;
    timed("  text asked for", [&] { placed += clipboardBytes(CF_UNICODETEXT); });
    timed("  SYLK asked for", [&] { placed += clipboardBytes(CF_SYLK); });
    SIZE_T htmlBytes = 0;
    timed("  HTML asked for", [&] { htmlBytes = clipboardBytes(html); });
    EmptyClipboard();
    CloseClipboard();
    std::printf("  placed %.1f MB, of which HTML %.1f MB\n",
                static_cast<double>(placed + htmlBytes) / 1e6,
                static_cast<double>(htmlBytes) / 1e6);
  }
}

BOOL CALLBACK findPrompt(HWND window, LPARAM result) {
  if (IsWindowVisible(window) && GetDlgItem(window, TOLVARU_IDC_PROMPT_EDIT) != nullptr) {
    *reinterpret_cast<HWND*>(result) = window;
    return FALSE;
  }
  return TRUE;
}

// Answers the month-count prompt from the dialog's own message loop.
void CALLBACK answerPrompt(HWND, UINT, UINT_PTR, DWORD) {
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), findPrompt, reinterpret_cast<LPARAM>(&dialog));
  if (dialog == nullptr || GetPropW(dialog, L"answered") != nullptr) return;
  SetPropW(dialog, L"answered", reinterpret_cast<HANDLE>(1));
  SetDlgItemTextW(dialog, TOLVARU_IDC_PROMPT_EDIT, std::to_wstring(kMonths).c_str());
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

// Answers the question before a pasted run with Tamam, from the message
// box's own message loop.
void CALLBACK answerQuestion(HWND, UINT, UINT_PTR, DWORD) {
  HWND dialog = FindWindowW(L"#32770", nullptr);
  if (dialog == nullptr || GetPropW(dialog, L"answered") != nullptr) return;
  SetPropW(dialog, L"answered", reinterpret_cast<HANDLE>(1));
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

// A column of 1,000,000 cells as a spreadsheet copies it, on the clipboard.
void putColumn(HWND owner) {
  std::wstring text = L"Yağış\r\n";
  wchar_t cell[16];
  for (int i = 0; i < kMonths; ++i) {
    std::swprintf(cell, 16, L"0.%04u\r\n", static_cast<unsigned>(i) * 7919u % 10000u);
    text += cell;
  }
  const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (block == nullptr) return;
  std::memcpy(GlobalLock(block), text.c_str(), bytes);
  GlobalUnlock(block);
  if (OpenClipboard(owner)) {
    EmptyClipboard();
    if (SetClipboardData(CF_UNICODETEXT, block) != nullptr) block = nullptr;
    CloseClipboard();
  }
  if (block != nullptr) GlobalFree(block);
}

void pasteColumn(tolvaru::win32::Win32Form& form) {
  using namespace tolvaru;
  form.resultList("List1").clear();
  putColumn(form.window());
  const Command* paste = findCommand(CommandMenu::resultsList, kPasteRainfallCaption);
  SetFocus(form.control("List1"));  // the list's command goes to the list with the focus
  const UINT_PTR timer = SetTimer(nullptr, 0, 10, answerQuestion);
  const double cpu = cpuSeconds();
  const double wall = wallSeconds();
  SendMessageW(form.window(), WM_COMMAND, win32::commandId(CommandMenu::resultsList, *paste), 0);
  const double cpuUsed = cpuSeconds() - cpu;
  const double wallUsed = wallSeconds() - wall;
  KillTimer(nullptr, timer);
  if (form.resultList("List1").size() != static_cast<std::size_t>(kMonths)) {
    std::printf("the pasted run did not fill the list\n");
    return;
  }
  std::printf("pasted run of 1,000,000 values: %.0f ms CPU, %.0f ms wall\n", cpuUsed * 1000,
              wallUsed * 1000);
}

}  // namespace

int main() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  tolvaru::win32::Win32Form form(tolvaru::form1(), GetModuleHandleW(nullptr));
  form.start(SW_SHOWNORMAL);
  const char* fields[] = {"10", "0.1", "0.2", "0.1", "0.05", "0", "0"};
  for (int i = 0; i < 7; ++i) form.setControlText(tolvaru::form1().controls[i + 1].name, fields[i]);
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);

  const UINT_PTR timer = SetTimer(nullptr, 0, 10, answerPrompt);
  const SIZE_T before = workingSet();
  const double cpu = cpuSeconds();
  const double wall = wallSeconds();
  SendMessageW(form.control("Command1"), BM_CLICK, 0, 0);
  const double cpuUsed = cpuSeconds() - cpu;
  const double wallUsed = wallSeconds() - wall;
  const SIZE_T after = workingSet();
  KillTimer(nullptr, timer);
  if (form.resultList("List1").size() != static_cast<std::size_t>(kMonths)) {
    std::printf("the run did not fill the list\n");
    return 1;
  }
  std::printf("1,000,000-month run: %.0f ms CPU, %.0f ms wall, %.1f bytes per line\n",
              cpuUsed * 1000, wallUsed * 1000,
              static_cast<double>(after - before) / static_cast<double>(kMonths));
  copyBalance(GetModuleHandleW(nullptr), form.resultList("List1"));
  copyWholeList(GetModuleHandleW(nullptr), form.resultList("List1"));
  copiesWithHtml(GetModuleHandleW(nullptr));
  form.showHydrograph(form.control("List1"));
  if (tolvaru::win32::HydrographWindow* chart = form.hydrograph()) {
    for (int i = 0; i < 3; ++i) {
      const double startCpu = cpuSeconds();
      const double startWall = wallSeconds();
      chart->copyPicture();
      std::printf("figure copy: %.0f ms CPU, %.0f ms wall\n", (cpuSeconds() - startCpu) * 1000,
                  (wallSeconds() - startWall) * 1000);
    }
  }
  pasteColumn(form);
  return 0;
}
