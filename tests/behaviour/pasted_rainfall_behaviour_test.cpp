// "Panodaki yağışlarla hesapla" in the real window of each platform, with
// the real clipboard, question and messages.
#include "tests/behaviour/form_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvaru::testing {
namespace {

using Lines = std::vector<std::string>;

const std::vector<std::string> kSmallBasin = {"10", "999", "0.2", "0.1", "0.05", "0", "0"};

// Cells as a spreadsheet copies them under the system's settings: each
// "," is the system's decimal separator, "|" ends a line as on Windows.
std::string copied(FormDriver& driver, std::string_view cells) {
  std::string text;
  for (char c : cells) {
    if (c == ',') {
      text += driver.decimalSeparator();
    } else if (c == '|') {
      text += "\r\n";
    } else {
      text += c;
    }
  }
  return text;
}

TEST_P(WindowBehaviour, ThePastedSeriesRunsAsTheVariableRunAnsweredWithIt) {
  fill(kSmallBasin);
  driver->putOnClipboard(copied(*driver, "Yağış|0,1|0,05|"));
  EXPECT_EQ(driver->menuCaption(kPasteRainfallCaption), "Panodaki yağışlarla hesapla");
  ASSERT_TRUE(driver->menuEnabled(kPasteRainfallCaption));
  driver->choose(kPasteRainfallCaption);  // the question is answered with Tamam
  ASSERT_EQ(driver->seen.size(), 1u);
  EXPECT_FALSE(driver->seen[0].prompt);
  EXPECT_EQ(driver->seen[0].title, "Tolvaru");
  EXPECT_EQ(driver->seen[0].buttons, (std::vector<std::string>{"Tamam", "İptal"}));
  EXPECT_EQ(driver->seen[0].text,
            copied(*driver,
                   "'Yağış' sütunundan 2 aylık yağış okundu (en küçük 0,05; en büyük 0,1; "
                   "toplam 0,15).") +
                "\nOkunan: metin, sistemin sayı biçimiyle.\nBu yağışlarla hesaplansın mı?");
  const Lines example = {" 1. AY   için debi (m3/sn) =  0.038",
                         " 2. AY   için debi (m3/sn) =  0.057"};
  EXPECT_EQ(driver->lines(), example);

  // The button's variable run, answered with the same series, adds the same lines.
  driver->answer("2");
  driver->answer("0.1");
  driver->answer("0.05");
  driver->press("Command2");
  EXPECT_EQ(driver->lines(), (Lines{example[0], example[1], example[0], example[1]}));
}

TEST_P(WindowBehaviour, ThePastedRunAppendsNothingOnIptalOrABadCell) {
  fill(kSmallBasin);
  driver->answer("1");
  driver->press("Command1");
  const Lines before = driver->lines();
  ASSERT_EQ(before.size(), 1u);
  driver->putOnClipboard(copied(*driver, "0,1|0,05"));
  driver->refuse();
  driver->choose(kPasteRainfallCaption);
  ASSERT_EQ(driver->seen.size(), 2u);
  EXPECT_EQ(driver->seen[1].text.rfind("Panodan 2 aylık yağış okundu", 0), 0u);
  EXPECT_EQ(driver->lines(), before);

  driver->putOnClipboard(copied(*driver, "0,1|0,05|0,2|0,3|abc|0,1|"));
  driver->choose(kPasteRainfallCaption);
  ASSERT_EQ(driver->seen.size(), 3u);  // the message, and no question
  EXPECT_FALSE(driver->seen[2].prompt);
  EXPECT_EQ(driver->seen[2].text,
            "5. satırdaki 'abc' sayı olarak okunamadı; hiçbir şey hesaplanmadı.");
  EXPECT_EQ(driver->lines(), before);
  EXPECT_FALSE(driver->dialogOpen());
}

TEST_P(WindowBehaviour, ThePastedRunWaitsForTextOnTheClipboard) {
  driver->emptyClipboard();
  EXPECT_FALSE(driver->menuEnabled(kPasteRainfallCaption));
  driver->choose(kPasteRainfallCaption);  // a greyed entry does nothing
  EXPECT_TRUE(driver->seen.empty());
  driver->putOnClipboard("0.1");
  EXPECT_TRUE(driver->menuEnabled(kPasteRainfallCaption));  // with an empty list too

  // A picture on the clipboard is no text.
  fill(kSmallBasin);
  driver->answer("1");
  driver->press("Command1");
  driver->choose(kShowHydrographCaption);
  driver->copyHydrograph();
  EXPECT_FALSE(driver->menuEnabled(kPasteRainfallCaption));
}

// The lines of the variable run answered with these rainfalls, in a
// fresh list of the same fields.
Lines buttonRunLines(FormDriver& driver, const std::vector<std::string>& rainfall) {
  const std::size_t before = driver.lines().size();
  driver.answer(std::to_string(rainfall.size()));
  for (const std::string& r : rainfall) driver.answer(r);
  driver.press("Command2");
  const Lines all = driver.lines();
  return Lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
}

// A spreadsheet offers its cells' values beside the text they show: the
// run takes the values, as SYLK holds them.
TEST_P(WindowBehaviour, ThePastedRunReadsTheSpreadsheetsValuesNotItsText) {
  fill(kSmallBasin);
  driver->putCellsOnClipboard(copied(*driver, "Yağış|0,07|0,01|"),
                              "ID;PCALCOOO32\nC;X1;Y1;K\"Yağış\"\nC;X1;Y2;K0.0737\n"
                              "C;X1;Y3;K0.005\nE\n");
  driver->choose(kPasteRainfallCaption);
  ASSERT_EQ(driver->seen.size(), 1u);
  EXPECT_EQ(driver->seen[0].text,
            copied(*driver,
                   "'Yağış' sütunundan 2 aylık yağış okundu (en küçük 0,005; en büyük 0,0737; "
                   "toplam 0,0787).") +
                "\nOkunan: hesap tablosunun değerleri.\nBu yağışlarla hesaplansın mı?");
  const Lines pasted = driver->lines();
  EXPECT_EQ(pasted, buttonRunLines(*driver, {"0.0737", "0.005"}));
  EXPECT_NE(pasted, buttonRunLines(*driver, {"0.07", "0.01"}));
}

// "Ay | Yağış" selected: the month numbers are no rainfall; and a field the
// run reads otherwise than it shows is named in the question.
TEST_P(WindowBehaviour, ThePastedRunTakesTheRainfallColumnAndNamesAFieldReadAsZero) {
  fill({"10", "999", "0,2", "0.1", "0.05", "0", "0"});
  driver->putOnClipboard(copied(*driver, "Ay\tYağış|1\t0,1|2\t0,05|"));
  driver->choose(kPasteRainfallCaption);
  ASSERT_EQ(driver->seen.size(), 1u);
  EXPECT_EQ(driver->seen[0].text,
            copied(*driver,
                   "'Yağış' sütunundan 2 aylık yağış okundu (en küçük 0,05; en büyük 0,1; "
                   "toplam 0,15).") +
                "\nOkunan: metin, sistemin sayı biçimiyle.\nKatsayı1 alanındaki “0,2” 0 olarak "
                "okunur; ondalık ayırıcı nokta olmalı: 0.2."
                "\nBu yağışlarla hesaplansın mı?");
  const Lines pasted = driver->lines();
  EXPECT_EQ(pasted, buttonRunLines(*driver, {"0.1", "0.05"}));
}

// A refused paste names what stops it and changes nothing: the list, the
// fields and the clipboard stay as they were.
TEST_P(WindowBehaviour, ARefusedPasteNamesTheCellOrTheColumnsAndChangesNothing) {
  fill(kSmallBasin);
  driver->answer("1");
  driver->press("Command1");
  const Lines before = driver->lines();
  struct Case {
    std::string cells;
    std::string message;
  };
  for (const Case& c : {
           Case{"Yağış|0,1|0,2||0,4|0,5|", "4. satır boş; hiçbir şey hesaplanmadı."},
           Case{"Ay\tDebi|5\t0,5|7\t0,7|",
                "Panoda 2 sayı sütunu var: Ay, Debi; yalnız yağış sütununu kopyalayın."},
       }) {
    const std::string cells = copied(*driver, c.cells);
    driver->putOnClipboard(cells);
    driver->seen.clear();
    driver->choose(kPasteRainfallCaption);
    ASSERT_EQ(driver->seen.size(), 1u);  // the message, and no question
    EXPECT_EQ(driver->seen[0].text, c.message);
    EXPECT_EQ(driver->seen[0].buttons, std::vector<std::string>{"Tamam"});
    EXPECT_EQ(driver->lines(), before);
    EXPECT_EQ(driver->form().controlText("Text1"), "10");
    EXPECT_EQ(driver->clipboardText(), cells);
  }
}

}  // namespace
}  // namespace tolvaru::testing
