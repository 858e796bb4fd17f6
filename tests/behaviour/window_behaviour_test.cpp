// The window's behaviours that both platforms share, each tested once and
// run against the Qt window and the Win32 window alike.
#include "results/hydrograph.h"
#include "tests/behaviour/form_driver.h"

#include "results/result_list.h"
#include "runtime/field_cue.h"
#include "runtime/numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tolvaru::testing {
namespace {

using Lines = std::vector<std::string>;

// In field order, Text1 to Text7: area in km2, rainfall, Katsayı1 to Katsayı3, then the surface
// and ground stores. Month 1 works out as V = 10 × 1,000,000 × 0.1 = 1,000,000 m3; S = 0.5 × V =
// 500,000; Qs = 0.2 × S = 100,000; I = 0.1 × S = 50,000; G = 0.5 × I = 25,000; Qg = 0.05 × G =
// 1,250. T = 101,250 m3 over 2,678,400 seconds gives 0.0378, shown as 0.038. Most expected values
// below rest on these numbers, so a change here changes them too.
const std::vector<std::string> kSmallBasin = {"10", "0.1", "0.2", "0.1", "0.05", "0", "0"};
const std::string kMonthCountPrompt = "Hesaplama KAC AY icin yapilacak";

// The separator goes between lines and not after the last one, so a single line comes out bare and
// an empty list gives an empty string. The copy of all lines is compared with this form, whereas
// the copied table ends with a line end.
std::string joined(const Lines& lines, const std::string& separator) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i == 0 ? "" : separator) + lines[i];
  return out;
}

TEST_P(WindowBehaviour, AConstantRunAsksTheMonthCountInTheRealPromptAndAddsALineAMonth) {
  fill(kSmallBasin);
  driver->answer("3");
  driver->press("Command1");
  // The flow grows under constant rain because the stores carry over: month 2 starts from S =
  // 500,000 and G = 25,000, reaches 1,000,000 and 75,000, and gives T = 200,000 + 3,750 = 203,750
  // m3, or 0.076.
  EXPECT_EQ(driver->lines(),
            (Lines{" 1. AY   için debi (m3/sn) =  0.038", " 2. AY   için debi (m3/sn) =  0.076",
                   " 3. AY   için debi (m3/sn) =  0.115"}));
  // An ASSERT, since the next line indexes the dialogs seen. One dialog for three months also
  // shows that a constant run asks nothing but the month count.
  ASSERT_EQ(driver->seen.size(), 1u);
  const SeenDialog& prompt = driver->seen[0];
  EXPECT_TRUE(prompt.prompt);
  EXPECT_EQ(prompt.title, "Tolvaru");
  EXPECT_EQ(prompt.text, kMonthCountPrompt);
  EXPECT_EQ(prompt.initialText, "");
  EXPECT_EQ(prompt.buttons, (Lines{"Tamam", "İptal"}));
}

TEST_P(WindowBehaviour, AVariableRunShowsEachLineBeforeTheNextPromptAndIgnoresText2) {
  // The 999 in the rainfall field would swamp the result if the variable run read it; the expected
  // flows come from the prompted 0.1 and 0.05 alone.
  fill({"10", "999", "0.2", "0.1", "0.05", "0", "0"});
  driver->answer("2");
  driver->steps.push_back({DialogStep::Kind::enter, "0.1", {}, {}});  // Enter answers as Tamam does
  driver->answer("0.05");
  driver->press("Command2");
  // Month 2 adds 0.5 × 500,000 to the 500,000 m3 already in S, making 750,000. Then Qs = 150,000,
  // G = 62,500 and Qg = 3,125, so T = 153,125 m3 and the flow is 0.057.
  EXPECT_EQ(driver->lines(),
            (Lines{" 1. AY   için debi (m3/sn) =  0.038", " 2. AY   için debi (m3/sn) =  0.057"}));
  ASSERT_EQ(driver->seen.size(), 3u);
  EXPECT_EQ(driver->seen[1].text, " 1. AY icin yagis Degeri GIRIN");
  EXPECT_EQ(driver->seen[2].text, " 2. AY icin yagis Degeri GIRIN");
  // The list's length is taken as each prompt opens. None at month 1 and one at month 2 proves
  // that a month's line is added before the next rainfall is asked for, not in one batch at the
  // end.
  EXPECT_EQ(driver->seen[1].linesAtOpen, 0u);
  EXPECT_EQ(driver->seen[2].linesAtOpen, 1u);
  EXPECT_EQ(driver->seen[2].initialText, "");
}

TEST_P(WindowBehaviour, CancelOrClosingThePromptAppendsNothing) {
  fill(kSmallBasin);
  driver->cancel();
  driver->press("Command1");
  // The prompt is closed with "5" already typed, so the test also shows that closing discards the
  // entry instead of running five months.
  driver->steps.push_back({DialogStep::Kind::closeDialog, "5", {}, {}});
  driver->press("Command1");
  EXPECT_EQ(driver->seen.size(), 2u);
  EXPECT_TRUE(driver->lines().empty());
}

TEST_P(WindowBehaviour, LinesOfEarlierRunsStayAboveLaterOnes) {
  fill(kSmallBasin);
  driver->answer("1");
  driver->press("Command1");
  fill({"25", "0.08", "0.3", "0.2", "0.1", "1000000", "500000"});
  driver->answer("2");
  driver->press("Command1");
  // The first line is the earlier run's, unchanged by the new field values. The second run starts
  // with filled stores: S = 1,000,000 + 0.5 × 2,000,000 = 2,000,000 and G = 500,000 + 0.5 ×
  // 400,000 = 700,000, so T = 600,000 + 70,000 = 670,000 m3, or 0.25.
  EXPECT_EQ(driver->lines(),
            (Lines{" 1. AY   için debi (m3/sn) =  0.038", " 1. AY   için debi (m3/sn) =  0.25",
                   " 2. AY   için debi (m3/sn) =  0.373"}));
}

TEST_P(WindowBehaviour, EachLineNamesItsRunAndMonthInItsTooltipAndToScreenReaders) {
  fill(kSmallBasin);
  driver->answer("3");
  driver->press("Command1");
  // The same inputs are run again, so rows 0 and 3 have identical text. Only the run's number in
  // the tooltip and the description can tell them apart.
  driver->answer("2");
  driver->press("Command1");
  ASSERT_EQ(driver->lines(),
            (Lines{" 1. AY   için debi (m3/sn) =  0.038", " 2. AY   için debi (m3/sn) =  0.076",
                   " 3. AY   için debi (m3/sn) =  0.115", " 1. AY   için debi (m3/sn) =  0.038",
                   " 2. AY   için debi (m3/sn) =  0.076"}));  // the lines' own text as before
  // Zero-based list rows with the name each should carry. Row 3 is the first line of the second
  // run, where the month count starts again at 1.
  const std::vector<std::pair<int, std::string>> names = {
      {0, "1. hesaplama, 1. ay"},
      {2, "1. hesaplama, 3. ay"},
      {3, "2. hesaplama, 1. ay"},
      {4, "2. hesaplama, 2. ay"},
  };
  for (const auto& [row, name] : names) {
    SCOPED_TRACE(row);
    EXPECT_EQ(driver->lineTooltip(row), name);
    // The description is empty where the platform's accessibility layer cannot report one; the
    // tooltip is then the only check for that row.
    if (const std::optional<std::string> description = driver->lineDescription(row)) {
      EXPECT_EQ(*description, name);
    }
  }
}

TEST_P(WindowBehaviour, AProblemShowsOneMessageAndKeepsTheList) {
  fill(kSmallBasin);
  driver->answer("2");
  driver->press("Command1");
  // 1e309 is beyond the largest double, about 1.8e308, so Text3 cannot be read as a finite number.
  driver->type("Text3", "1e309");
  driver->press("Command1");
  // One prompt from the good run and one message from the bad one. No month count was asked the
  // second time, so the field is found too large before any prompt opens.
  ASSERT_EQ(driver->seen.size(), 2u);
  EXPECT_FALSE(driver->seen[1].prompt);
  EXPECT_EQ(driver->seen[1].title, "Tolvaru");
  EXPECT_EQ(driver->seen[1].text,
            "“Katsayı1” alanındaki sayı çok büyük. Hesaplama durduruldu; listedeki satırlar "
            "korundu.");
  EXPECT_EQ(driver->lines().size(), 2u);
  EXPECT_FALSE(driver->formGone());
}

TEST_P(WindowBehaviour, EnterAndEscapeInAFieldPressNothing) {
  fill(kSmallBasin);
  driver->enterAndEscapeIn("Text1");
  EXPECT_TRUE(driver->seen.empty());
  EXPECT_FALSE(driver->formGone());
}

// Every entry of the list's menu as shown is picked by a letter of its own.
TEST_P(WindowBehaviour, EveryMenuEntryHasItsOwnLetter) {
  std::set<std::string> letters;
  // Goes through the command table itself, so an entry added to the list's menu is checked here
  // with no change to the test. Each entry must show its caption unaltered and carry exactly one
  // mnemonic mark.
  for (const Command& command : commands(CommandMenu::resultsList)) {
    const MenuItemText shown = readMenuItemText(driver->menuItemText(command.caption));
    EXPECT_EQ(shown.caption, command.caption);
    EXPECT_EQ(shown.marks, 1) << driver->menuItemText(command.caption);
    EXPECT_FALSE(shown.mnemonic.empty()) << shown.caption;
    // The insert reports false when the letter is already in the set, which names the second of
    // two clashing entries. Letters are folded first so that they are compared in one form.
    EXPECT_TRUE(letters.insert(foldedLetter(shown.mnemonic)).second)
        << shown.caption << ": " << shown.mnemonic << " is taken";
  }
  EXPECT_EQ(letters.size(), commands(CommandMenu::resultsList).size());
}

// The menu opened from the keyboard takes an entry by its letter.
TEST_P(WindowBehaviour, AMenuEntryIsChosenByItsLetter) {
  fill(kSmallBasin);
  driver->answer("3");
  driver->press("Command1");
  // Copying a single line needs a selection, so a row is selected before any letter is tried.
  driver->selectLine(0);
  driver->chooseByLetter(kCopyAllCaption);
  EXPECT_EQ(driver->clipboardText(), joined(driver->lines(), driver->lineEnd()));
  driver->chooseByLetter(kCopyLineCaption);
  EXPECT_EQ(driver->clipboardText(), " 1. AY   için debi (m3/sn) =  0.038");
  driver->chooseByLetter(kCopyTableCaption);
  // Ten bytes are "Hesaplama" and its tab, the start of the table's header. That is enough to tell
  // the table from the two copies before it.
  EXPECT_EQ(driver->clipboardText().substr(0, 10), "Hesaplama\t");
  EXPECT_FALSE(driver->dialogOpen());
}

TEST_P(WindowBehaviour, CopiesTheSelectedLineAndAllLines) {
  fill(kSmallBasin);
  driver->answer("3");
  driver->press("Command1");
  EXPECT_EQ(driver->menuCaption(kCopyLineCaption), "Kopyala");
  EXPECT_EQ(driver->menuCaption(kCopyAllCaption), "Tümünü kopyala");
  EXPECT_EQ(driver->menuCaption(kCopyTableCaption), "Tablo olarak kopyala");
  EXPECT_EQ(driver->menuCaption(kShowHydrographCaption), "Hidrografı göster");
  EXPECT_FALSE(driver->menuEnabled(kCopyLineCaption));  // waits for a selected line
  // Each copy below is preceded by a different selection, so text left on the clipboard by the
  // step before cannot pass for a fresh copy.
  driver->selectLine(1);
  EXPECT_TRUE(driver->menuEnabled(kCopyLineCaption));
  driver->pressCopyKey();
  EXPECT_EQ(driver->clipboardText(), " 2. AY   için debi (m3/sn) =  0.076");
  driver->selectLine(2);
  driver->choose(kCopyLineCaption);  // the menu's entry does what the key does
  EXPECT_EQ(driver->clipboardText(), " 3. AY   için debi (m3/sn) =  0.115");
  driver->choose(kCopyAllCaption);
  EXPECT_EQ(driver->clipboardText(), joined(driver->lines(), driver->lineEnd()));
  EXPECT_EQ(driver->lines().size(), 3u);
}

// Ctrl+C copies the selected line only from the list: with the focus on a
// button, the clipboard keeps what it held.
TEST_P(WindowBehaviour, CtrlCOnAButtonLeavesTheClipboardAlone) {
  fill(kSmallBasin);
  driver->answer("3");
  driver->press("Command1");
  driver->selectLine(1);
  // A text that no command of this window produces, so any copy made from a button would show as a
  // change.
  driver->putOnClipboard("başka bir programın metni");
  for (const char* button : {"Command1", "Command2"}) {
    driver->pressCopyKeyOn(button);
    EXPECT_EQ(driver->clipboardText(), "başka bir programın metni") << button;
  }
  EXPECT_FALSE(driver->dialogOpen());
  driver->pressCopyKey();  // in the list it copies the line
  EXPECT_EQ(driver->clipboardText(), " 2. AY   için debi (m3/sn) =  0.076");
}

TEST_P(WindowBehaviour, CopiesTheRowsAsATableNumberingOnlyTheRunsThatAddedRows) {
  fill(kSmallBasin);
  driver->answer("3");
  driver->press("Command1");
  // The cancelled run sits between the two that add rows. If it took a number, the second run's
  // rows would begin with 3 instead of 2.
  driver->cancel();  // a run that adds nothing takes no number
  driver->press("Command1");
  // Half the rainfall with empty starting stores halves every flow: 50,625 m3 gives 0.019 and
  // 101,875 m3 gives 0.038. The two runs' rows therefore differ in more than their number.
  driver->type("Text2", "0.05");
  driver->answer("2");
  driver->press("Command1");
  driver->choose(kCopyTableCaption);
  // The system's separator; the suite runs once more under Turkish settings,
  // which say which separator they expect.
  if (const char* expectedSeparator = std::getenv("TOLVARU_EXPECT_SEPARATOR")) {
    EXPECT_EQ(driver->decimalSeparator(), expectedSeparator);
  }
  // A template in which "," stands for the decimal separator and "|" for the line end, so one text
  // serves both platforms and both settings. The doubled "|" is the blank row between the table of
  // runs and the table of months. A heading containing either character would be rewritten by the
  // loop below.
  std::string expected =
      "Hesaplama\tYağış\tHavza Alanı (km2)\tYağış (m3/m2/ay)\tKatsayı1\tKatsayı2\tKatsayı3\t"
      "Başlangıçta yüzeyde depolanmış su miktarı\tBaşlangıçta yeraltında depolanmış su miktarı|"
      "1\tsabit\t10\t0,1\t0,2\t0,1\t0,05\t0\t0|2\tsabit\t10\t0,05\t0,2\t0,1\t0,05\t0\t0||"
      "Hesaplama\tAy\tYağış (m3/m2/ay)\tDebi (m3/sn)|1\t1\t0,1\t0,038|1\t2\t0,1\t0,076|"
      "1\t3\t0,1\t0,115|2\t1\t0,05\t0,019|2\t2\t0,05\t0,038|";
  std::string withSeparators;
  // Going byte by byte is sound for the Turkish letters: in UTF-8 every byte of a multi-byte
  // character is above 127, so none can equal "," or "|".
  for (char c : expected) {
    if (c == ',') {
      withSeparators += driver->decimalSeparator();
    } else if (c == '|') {
      withSeparators += driver->lineEnd();
    } else {
      withSeparators += c;
    }
  }
  EXPECT_EQ(driver->clipboardText(), withSeparators);
  // Beside the text, the same cells as SYLK, numbers with a point.
  const std::string sylk = driver->clipboardSylk();
  // Searching backwards from position 0 can match only at the very start, so this tests a prefix.
  // The SYLK lines end in CR LF on both platforms, unlike the text, which uses the driver's line
  // end.
  EXPECT_EQ(sylk.rfind("ID;PTolvaru\r\n", 0), 0u) << sylk;
  // Y is the row and X the column, both counted from 1. The header, two runs, a blank row and the
  // second header fill rows 1 to 5, so row 7 is run 1's month 2 and column 4 its flow. Row 3,
  // column 4 is the second run's rainfall.
  EXPECT_NE(sylk.find("C;Y7;X4;K0.076\r\n"), std::string::npos) << sylk;
  EXPECT_NE(sylk.find("C;Y3;X4;K0.05\r\n"), std::string::npos) << sylk;
  EXPECT_EQ(sylk.substr(sylk.size() - 3), "E\r\n");
  // And as an HTML table of the same ten rows, each number as the text
  // writes it, its value with a point beside.
  const std::string html = driver->clipboardHtml();
  const std::string& point = driver->decimalSeparator();
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">", 0), 0u) << html;
  EXPECT_NE(html.find("<tr><td>Hesaplama</td><td>Yağış</td><td>Havza Alanı (km2)</td>"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<tr><td>1</td><td>2</td><td sdval=\"0.1\" sdnum=\"1033;\">0" + point +
                      "1</td><td sdval=\"0.076\" sdnum=\"1033;\">0" + point + "076</td></tr>\n"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<tr></tr>\n<tr><td>Hesaplama</td><td>Ay</td>"), std::string::npos) << html;
  std::size_t rows = 0;
  // Counts opening row tags: three for the runs' table with its header, one for the blank row, one
  // for the months' header and five for the months make ten.
  for (std::size_t at = html.find("<tr>"); at != std::string::npos;
       at = html.find("<tr>", at + 1)) {
    ++rows;
  }
  EXPECT_EQ(rows, 10u);
  EXPECT_TRUE(html.ends_with("</table><!--EndFragment-->\n</body></html>\n")) << html;
}

TEST_P(WindowBehaviour, CopiesTheWaterBalanceOfTheSelectedLinesRun) {
  fill(kSmallBasin);
  driver->answer("3");
  driver->press("Command1");
  // The variable run's answers in the order its prompts take them: the month count, then one
  // rainfall a month.
  driver->answer("2");
  driver->answer("0.1");
  driver->answer("0.05");
  driver->press("Command2");
  EXPECT_EQ(driver->menuCaption(kCopyBalanceCaption), "Su bütçesini kopyala");
  EXPECT_FALSE(driver->menuEnabled(kCopyBalanceCaption));  // waits for a selected line
  driver->selectLine(0);
  EXPECT_TRUE(driver->menuEnabled(kCopyBalanceCaption));
  driver->choose(kCopyBalanceCaption);
  const std::string& end = driver->lineEnd();
  const std::string& point = driver->decimalSeparator();
  std::string first = driver->clipboardText();
  EXPECT_EQ(first.rfind(std::string("Ay\tYağış (m3/m2/ay)\tV (m3)\tS (m3)\tQs (m3)\tI (m3)\tG (m3)"
                                    "\tQg (m3)\tT (m3)\tQ (m3/sn)\tDebi (m3/sn)") +
                            end,
                        0),
            0u)
      << first;
  // The leading line end ties the match to the start of a row. This is the month 1 traced at the
  // small basin's definition, with Q = 101,250 / 2,678,400 written unrounded beside the flow
  // rounded to three decimals.
  EXPECT_NE(first.find(end + "1\t0" + point +
                       "1\t1000000\t500000\t100000\t50000\t25000\t1250\t"
                       "101250\t0" +
                       point + "03780241935483871\t0" + point + "038" + end),
            std::string::npos)
      << first;
  EXPECT_NE(first.find(end + "3\t"), std::string::npos);  // the constant run's three months
  EXPECT_NE(driver->clipboardSylk().find("C;Y2;X3;K1000000\r\n"), std::string::npos);
  EXPECT_NE(
      driver->clipboardHtml().find("<tr><td>1</td><td sdval=\"0.1\" sdnum=\"1033;\">0" + point +
                                   "1</td><td sdval=\"1000000\" sdnum=\"1033;\">"
                                   "1000000</td>"),
      std::string::npos)
      << driver->clipboardHtml();

  // Rows 0 to 2 belong to the constant run and rows 3 and 4 to the variable one. The balance
  // covers the whole run of the selected line, whichever of its months is selected.
  driver->selectLine(4);  // the variable run's second month
  driver->choose(kCopyBalanceCaption);
  const std::string second = driver->clipboardText();
  EXPECT_NE(second.find(end + "2\t0" + point + "05\t"), std::string::npos) << second;
  EXPECT_EQ(second.find(end + "3\t"), std::string::npos) << second;  // two months only
}

TEST_P(WindowBehaviour, TheHydrographOpensBesideTheWindowAndClosesWithEscape) {
  fill(kSmallBasin);
  driver->answer("3");
  driver->press("Command1");
  driver->choose(kShowHydrographCaption);
  EXPECT_TRUE(driver->hydrographShown());
  EXPECT_EQ(driver->hydrographTitle(), "Havza Modeli – Hidrograf");
  EXPECT_TRUE(driver->formEnabled());  // beside the window, not modal
  driver->answer("2");
  driver->press("Command1");  // the main window stays usable with it open
  // Three lines from the first run and two from the one made while the hydrograph was open.
  EXPECT_EQ(driver->lines().size(), 5u);
  driver->escapeInHydrograph();
  EXPECT_FALSE(driver->hydrographShown());
  driver->choose(kShowHydrographCaption);  // opens again
  EXPECT_TRUE(driver->hydrographShown());
}

TEST_P(WindowBehaviour, TheHydrographIsNamedForScreenReaders) {
  fill(kSmallBasin);
  driver->answer("3");
  driver->press("Command1");
  driver->choose(kShowHydrographCaption);
  const std::optional<std::string> name = driver->hydrographName();
  // A missing name means the system cannot be asked, not that the window is unnamed, so the test
  // is skipped instead of failed.
  if (!name) GTEST_SKIP() << "this system's accessibility layer cannot tell a window's name";
  EXPECT_EQ(*name, "Hidrograf");
}

TEST_P(WindowBehaviour, TheHydrographDrawsEachRunInItsColour) {
  fill(kSmallBasin);
  driver->answer("3");
  driver->press("Command1");
  driver->type("Text2", "0.05");
  driver->answer("2");
  driver->press("Command1");
  driver->choose(kShowHydrographCaption);
  // The colours are looked for in the picture the hydrograph puts on the clipboard, so the drawing
  // is tested without reading the screen.
  driver->copyHydrograph();
  EXPECT_TRUE(driver->copiedPictureHas(seriesColour(0)));
  EXPECT_TRUE(driver->copiedPictureHas(seriesColour(1)));
  EXPECT_FALSE(driver->copiedPictureHas(seriesColour(2)));  // no third run yet

  driver->answer("4");
  driver->press("Command1");  // a third run appears in it as the run ends
  // Copied again because the clipboard still holds the picture of two runs. The hydrograph was not
  // reopened, so the third colour proves that the open window was redrawn.
  driver->copyHydrograph();
  EXPECT_TRUE(driver->copiedPictureHas(seriesColour(2)));
}

TEST_P(WindowBehaviour, AnEmptyListOffersOnlyWhatNeedsNoRows) {
  for (std::string_view command :
       {kCopyLineCaption, kCopyAllCaption, kCopyTableCaption, kCopyBalanceCaption,
        kShowHydrographCaption, kClearListCaption}) {
    EXPECT_FALSE(driver->menuEnabled(command)) << command;
  }
  fill(kSmallBasin);
  driver->answer("1");
  driver->press("Command1");
  // The line and the balance copies are left out of this second list: rows alone do not enable
  // them, as they also wait for a selected line.
  for (std::string_view command :
       {kCopyAllCaption, kCopyTableCaption, kShowHydrographCaption, kClearListCaption}) {
    EXPECT_TRUE(driver->menuEnabled(command)) << command;
  }
}

TEST_P(WindowBehaviour, ClearingTheListAsksFirstThenEmptiesItAndRunsCountFromOneAgain) {
  fill(kSmallBasin);
  // More than a thousand rows, so that the question has to group the digits of its count.
  driver->answer("1234");
  driver->press("Command1");
  EXPECT_EQ(driver->menuCaption(kClearListCaption), "Listeyi temizle");
  driver->refuse();
  driver->choose(kClearListCaption);
  ASSERT_EQ(driver->seen.size(), 2u);
  EXPECT_FALSE(driver->seen[1].prompt);
  EXPECT_EQ(driver->seen[1].title, "Tolvaru");
  // The count is expected as "1.234" under any system setting, unlike the numbers elsewhere that
  // are built from the driver's separators.
  EXPECT_EQ(driver->seen[1].text, "Listedeki 1.234 satır silinsin mi?");
  EXPECT_EQ(driver->lines().size(), 1234u);  // İptal keeps every line

  driver->choose(kClearListCaption);  // Tamam
  EXPECT_EQ(driver->seen.size(), 3u);
  EXPECT_TRUE(driver->lines().empty());
  // The form's own list is checked beside the window's, since the two must empty together.
  EXPECT_EQ(driver->form().resultList("List1").size(), 0u);
  EXPECT_FALSE(driver->menuEnabled(kClearListCaption));
  driver->answer("1");
  driver->press("Command1");
  driver->choose(kCopyTableCaption);
  const std::string table = driver->clipboardText();
  // In the months' table a row starts with run and month, so "1, 1" is run 1's first month; the
  // runs' table has "sabit" in that place. With no row starting with 2, the numbering did begin
  // again after the clearing.
  EXPECT_NE(table.find(driver->lineEnd() + "1\t1\t"), std::string::npos) << table;
  EXPECT_EQ(table.find(driver->lineEnd() + "2\t"), std::string::npos) << table;
}

TEST_P(WindowBehaviour, ClosingTheWindowDuringAPromptEndsTheRunAndAsksNothingMore) {
  fill(kSmallBasin);
  // A count this large means that a run which went on after the window closed would open prompt
  // after prompt and could not pass unnoticed.
  driver->answer("500000");
  driver->answer("0.1");
  driver->steps.push_back({DialogStep::Kind::closeWindow, {}, {}, {}});
  driver->press("Command2");
  EXPECT_EQ(driver->seen.size(), 3u);  // no prompt after month 2's
  // Month 1's line was added before the window closed at month 2's prompt. It is read from the
  // form, which still answers once the window is gone.
  EXPECT_EQ(driver->form().resultList("List1").size(), 1u);
  EXPECT_TRUE(driver->form().closed());
  EXPECT_TRUE(driver->formGone());
  EXPECT_FALSE(driver->dialogOpen());
}

TEST_P(WindowBehaviour, APressDuringAPromptStartsNoSecondRun) {
  fill(kSmallBasin);
  // Both run buttons are pressed while the month count is being asked. A second run let in here
  // would open a prompt of its own and use up the answers queued for the first, changing both the
  // dialog count and the lines.
  driver->steps.push_back({DialogStep::Kind::answer, "2", {"Command1", "Command2"}, {}});
  driver->answer("0.1");
  driver->answer("0.05");
  driver->press("Command2");
  EXPECT_EQ(driver->seen.size(), 3u);
  EXPECT_EQ(driver->lines(),
            (Lines{" 1. AY   için debi (m3/sn) =  0.038", " 2. AY   için debi (m3/sn) =  0.057"}));
}

TEST_P(WindowBehaviour, Command3EndsTheProgramWithoutAsking) {
  fill(kSmallBasin);
  driver->answer("2");
  driver->press("Command1");
  // The value returned is the program's exit code, 0 for a normal end.
  EXPECT_EQ(driver->pressAndRunToTheEnd("Command3"), 0);
  EXPECT_EQ(driver->seen.size(), 1u);  // only the month count: no question at the end
  EXPECT_TRUE(driver->formGone());
}

TEST_P(WindowBehaviour, AFieldNotReadWholeSaysHowItIsReadAndTheRunReadsItSo) {
  fill(kSmallBasin);
  driver->type("Text2", "0,1");
  // Reading stops at the comma, so "0,1" counts as 0. The cue says so and offers the same number
  // with a point; a field that reads whole has an empty cue.
  EXPECT_EQ(driver->cue("Text2"), "“0,1” 0 olarak okunur; ondalık ayırıcı nokta olmalı: 0.1");
  EXPECT_EQ(driver->cue("Text1"), "");
  driver->answer("1");
  driver->press("Command1");  // the cue asks nothing; the run reads the text as it is
  EXPECT_EQ(driver->seen.size(), 1u);
  // With no rain and both stores at 0 nothing can flow, so the 0 confirms that the text was read
  // as the cue said and not quietly corrected to 0.1.
  EXPECT_EQ(driver->lines(), (Lines{" 1. AY   için debi (m3/sn) =  0"}));
  EXPECT_EQ(driver->form().controlText("Text2"), "0,1");
  driver->type("Text2", "0.1");
  EXPECT_EQ(driver->cue("Text2"), "");
}

// The prompts' entry box shows the cue a field shows, from the same rule,
// as the text changes; the answer is still read as the text reads.
TEST_P(WindowBehaviour, APromptsEntryNotReadWholeShowsTheFieldsCueAndTheRunReadsItSo) {
  // Packs the tint as red, green and blue from the high byte down, the form in which the driver
  // reports a background. The casts come before the shifts so that these are done in 32 unsigned
  // bits.
  constexpr std::uint32_t tint =
      (std::uint32_t{kCueTint.red} << 16) | (std::uint32_t{kCueTint.green} << 8) | kCueTint.blue;
  fill(kSmallBasin);
  driver->answer("2,0");  // the month count: read as 2
  // The last member holds texts typed before the answer. Here the entry goes from a readable
  // number to one not read whole, and in the next step the other way, so the cue must both appear
  // and go away.
  driver->steps.push_back({DialogStep::Kind::answer, "0,05", {}, {"0.05"}});
  driver->steps.push_back({DialogStep::Kind::enter, "0.05", {}, {"0,05"}});
  driver->press("Command2");
  ASSERT_EQ(driver->seen.size(), 3u);

  struct Shown {
    std::size_t prompt;
    std::size_t typed;  // which of the step's texts
    std::string text;
  };
  // Each entry gives the prompt, the position of the text among those typed there, and the text
  // itself. The step's final answer comes after its earlier texts, so "0,05" is number 1 at the
  // second prompt.
  for (const Shown& shown : {Shown{0, 0, "2,0"}, Shown{1, 0, "0.05"}, Shown{1, 1, "0,05"},
                             Shown{2, 0, "0,05"}, Shown{2, 1, "0.05"}}) {
    SCOPED_TRACE("prompt " + std::to_string(shown.prompt) + ", \"" + shown.text + "\"");
    const std::vector<EntryCue>& cues = driver->seen[shown.prompt].entryCues;
    ASSERT_LT(shown.typed, cues.size());
    const EntryCue& cue = cues[shown.typed];
    const std::string expected = fieldCue(shown.text);
    EXPECT_EQ(cue.tooltip, expected);
    if (cue.description) {
      EXPECT_EQ(*cue.description, expected);
    }
    if (expected.empty()) {
      // An ordinary background differs between platforms and themes, so the test asks only that it
      // is not the tint.
      EXPECT_NE(cue.background, tint);
    } else {
      EXPECT_EQ(cue.background, tint);
    }
  }
  EXPECT_EQ(driver->seen[1].entryCues[1].tooltip,
            "“0,05” 0 olarak okunur; ondalık ayırıcı nokta olmalı: 0.05");

  // Read as readNumber reads it: the same lines as a run given its readings.
  const Lines cued = driver->lines();
  ASSERT_EQ(cued.size(), 2u);
  // Month 1's rainfall "0,05" is read as 0, and with empty stores the flow is 0.
  EXPECT_EQ(cued[0], " 1. AY   için debi (m3/sn) =  0");
  // The second run is given the readings themselves, "2" and "0" in place of "2,0" and "0,05".
  // Equal lines then show that the prompts read their text by the same rule as readNumber.
  driver->answer(plainNumberText(readNumber("2,0")));
  driver->answer(plainNumberText(readNumber("0,05")));
  driver->answer("0.05");
  driver->press("Command2");
  const Lines all = driver->lines();
  ASSERT_EQ(all.size(), 4u);
  // The list keeps the first run's two lines, so the second run's are at 2 and 3.
  EXPECT_EQ((Lines{all[2], all[3]}), cued);
}

}  // namespace
}  // namespace tolvaru::testing
