/*
 * Drives the form and its chart window as a user would, by clicks, keys, pointer moves and
 * clipboard reads, and checks what they show and what accessibility tools are told. A typical test
 * fills the seven fields, queues the replies in the driver, and only then clicks a button, because
 * the dialogs are answered while the click is still being handled. Results are then read from the
 * list, from the chart opened through the list's action, or from live accessibility interfaces.
 * The palette, clipboard, override cursor and cursor flash time belong to the whole application,
 * so a change to them can reach beyond one test. One test builds its own form, since it needs the
 * palette set before the form exists.
 */
#include "platform/qt/hydrograph_window.h"
#include "results/hydrograph.h"
#include "runtime/field_cue.h"
#include "tests/qt/form1_fixture.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace tolvaru {
namespace {

using testing::DialogStep;
using testing::Form1Test;
using testing::q;

// Searches the table in order and returns the first entry with the role, by reference, so the
// result is good only as long as the table's fonts are. A role without an entry throws, which
// GoogleTest reports as a failure of the calling test.
const FontEntry& fontOf(FontRole role) {
  for (const FontEntry& f : form1().fonts) {
    if (f.role == role) return f;
  }
  throw std::logic_error("font role missing");
}

// Walks the same table the form is built from, so a control added there is checked here without a
// new test. It cannot notice an error in the table itself; the caption test below compares against
// literal texts for that reason.
TEST_F(Form1Test, WindowMatchesTheLayoutTable) {
  EXPECT_EQ(form->windowTitle(), "Havza Modeli");
  EXPECT_EQ(form->size(), QSize(546, 298));
  for (const ControlEntry& c : form1().controls) {
    SCOPED_TRACE(std::string(c.name));
    QWidget* w = form->control(c.name);
    // Has to be an ASSERT: it leaves the test on a null pointer, which the lines below would
    // dereference.
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), q(c.name));
    // The table holds fifteen units to the pixel, so a left of 1500 means x = 100.
    EXPECT_EQ(w->geometry(), QRect(c.left / 15, c.top / 15, c.width / 15, c.height / 15));
    const FontEntry& font = fontOf(c.font);
    // An entry with an empty face stands for no font of its own: such a control must show exactly
    // the form's font, as the other branch checks.
    if (!font.face.empty()) {
      EXPECT_EQ(w->font().family(), q(font.face));
      EXPECT_DOUBLE_EQ(w->font().pointSizeF(), font.points);
      EXPECT_EQ(w->font().weight(), font.weight);
      EXPECT_EQ(w->font().italic(), font.italic);
      EXPECT_EQ(w->font().underline(), font.underline);
      EXPECT_EQ(w->palette().color(QPalette::WindowText),
                QColor(font.colour.red, font.colour.green, font.colour.blue));
    } else {
      EXPECT_EQ(w->font(), form->font());
    }
    switch (c.kind) {
      case ControlKind::label:
        EXPECT_EQ(qobject_cast<QLabel*>(w)->text(), q(c.caption));
        EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);
        EXPECT_TRUE(w->autoFillBackground());
        break;
      case ControlKind::button:
        EXPECT_EQ(qobject_cast<QPushButton*>(w)->text(), q(c.caption));
        break;
      case ControlKind::textBox:
        // QLineEdit stops at 32767 characters unless told otherwise, so this fails if the limit is
        // not raised when the field is made.
        EXPECT_EQ(qobject_cast<QLineEdit*>(w)->maxLength(), std::numeric_limits<int>::max());
        break;
      case ControlKind::listBox:
        // The lookup by name must give back the very widget the form shows, not a second one.
        EXPECT_EQ(w, form->resultsView(c.name));
        EXPECT_EQ(w->focusPolicy(), Qt::StrongFocus);
        break;
    }
  }
}

using Form1DeathTest = Form1Test;

// The suite name ends in DeathTest, which makes GoogleTest run it ahead of the other suites.
// Sharing the fixture class through an alias keeps the form available to it.
TEST_F(Form1DeathTest, AnUnknownControlNameStopsTheProgram) {
  // In this style the child process starts the test program afresh and runs this test up to the
  // dying statement, instead of carrying on from a bare fork, which copies only the calling thread
  // and is unreliable once other threads run.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(form->controlText("Text8"), "Form1 has no control named \"Text8\"");
  EXPECT_DEATH(form->resultList("List2"), "Form1 has no control named \"List2\"");
  // Text1 does exist but is no list, so it takes the other message: "no list" rather than "no
  // control".
  EXPECT_DEATH(form->resultList("Text1"), "Form1 has no list named \"Text1\"");
}

TEST_F(Form1Test, CaptionsAreTheTurkishTexts) {
  // Spot checks of blanks and Turkish letters, independent of the table.
  EXPECT_EQ(widget<QLabel>("Label2")->text(), "Havza Alanı  (km2) :");
  EXPECT_EQ(widget<QLabel>("Label3")->text(), " Yağış (m3/m2/ay) :");
  EXPECT_EQ(widget<QLabel>("Label12")->text(), "YAĞIŞ SULARININ TOPLANMASI MODELLEMESİ");
  EXPECT_EQ(widget<QPushButton>("Command1")->text(), "Her AY SABİT Yağış Değeri İçin HESAPLA");
  EXPECT_EQ(widget<QPushButton>("Command2")->text(), "Her AY DEĞİŞKEN Yağış Değeri için HESAPLA");
  EXPECT_EQ(widget<QPushButton>("Command3")->text(), "BİTİR");
  EXPECT_EQ(widget<QLabel>("Label11")->text(), "SONUÇLAR");
}

// Follows Qt's focus chain, which is a ring through all of the window's widgets. Each pass notes
// the current name and then moves on, so after eleven passes the walk has taken one step past
// Command3 and must stand on Command1 again.
TEST_F(Form1Test, TabOrderSkipsLabelsAndStartsOnCommand1) {
  const QStringList expected = {"Command1", "Text1", "Text2", "Text3",    "Text4",   "Text5",
                                "Text6",    "Text7", "List1", "Command2", "Command3"};
  QStringList order;
  QWidget* w = form->control("Command1");
  for (int i = 0; i < expected.size(); ++i) {
    order << w->objectName();
    // The step comes before the test, so the walk always leaves the current widget. Labels are in
    // the ring too, with Qt::NoFocus, and hidden widgets are passed over because Tab never stops
    // on them.
    do {
      w = w->nextInFocusChain();
    } while (w->focusPolicy() == Qt::NoFocus || !w->isVisible());
  }
  EXPECT_EQ(order, expected);
  EXPECT_EQ(w->objectName(), "Command1");  // the chain closes
  EXPECT_EQ(form->focusWidget(), form->control("Command1"));
}

TEST_F(Form1Test, EveryCaptionFitsItsBox) {
  for (const ControlEntry& c : form1().controls) {
    if (c.kind != ControlKind::label && c.kind != ControlKind::button) continue;
    SCOPED_TRACE(std::string(c.name));
    QWidget* w = form->control(c.name);
    const QFontMetrics metrics(w->font());
    // Buttons lose some width to their frame, so a button 200 pixels wide may hold a caption of at
    // most 192. Labels may use their full width.
    const int margin = c.kind == ControlKind::button ? 8 : 0;
    EXPECT_LE(metrics.horizontalAdvance(q(c.caption)), w->width() - margin);
    EXPECT_LE(metrics.height(), w->height());
  }
}

TEST_F(Form1Test, FontsResolveToInstalledFaces) {
  // The named faces exist, or are stood in for by Liberation or DejaVu fonts.
  for (std::string_view name : {"Label1", "Label11", "Label12", "Label2"}) {
    // QFont::family() gives back the name that was asked for; only QFontInfo tells which face the
    // system really chose.
    const QString family = QFontInfo(form->control(name)->font()).family();
    EXPECT_TRUE(family.startsWith("Liberation") || family.startsWith("DejaVu") ||
                family == "MS Sans Serif" || family == "Arial Black" || family == "Arial")
        << name << " uses " << family.toStdString();
  }
}

TEST_F(Form1Test, LoadStepEmptiesFieldsAndListStartsEmpty) {
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(widget<QLineEdit>("Text" + std::to_string(i))->text(), "") << i;
  }
  EXPECT_EQ(list()->rowCount(), 0);
}

TEST_F(Form1Test, ThePromptTakesAnyLengthAndTheRunEndsWithItsLastLineInView) {
  // The values go to Text1 to Text7 in order, so the second one is what Text2 holds.
  fill({"10", "0.1", "0.2", "0.1", "0.05", "0", "0"});
  std::vector<int> entryLimits;
  // Called for each dialog while it is open. Recording a value per dialog also counts them: the
  // comparison below holds only if exactly one prompt appeared.
  driver->onDialog = [&entryLimits](QWidget& dialog) {
    entryLimits.push_back(dialog.findChild<QLineEdit*>()->maxLength());
  };
  driver->answer("40");
  click("Command1");
  EXPECT_EQ(entryLimits, std::vector<int>{std::numeric_limits<int>::max()});
  // Rows count from 0, so 39 is the fortieth and last line. The whole rectangle has to lie in the
  // viewport, so a last line cut off at the bottom edge fails.
  const QRect last = list()->rowRect(39);
  EXPECT_FALSE(last.isEmpty());
  EXPECT_TRUE(list()->viewport()->rect().contains(last));
}

TEST_F(Form1Test, APromptWaitsWithTheOrdinaryCursorAndEnterAnswersIt) {
  fill({"10", "12345", "0.2", "0.1", "0.05", "0", "0"});
  std::vector<bool> busy;  // a busy cursor showed while each dialog waited
  driver->onDialog = [&busy](QWidget&) {
    busy.push_back(QApplication::overrideCursor() != nullptr);
  };
  // The first answer sets the number of months and the other two give one rainfall each, hence
  // three dialogs and two result rows.
  for (const char* answer : {"2", "0.1", "0.05"}) {
    driver->steps.push_back({DialogStep::Kind::enter, answer, {}, {}});  // Enter in the entry box
  }
  click("Command2");
  // The extra parentheses keep the commas inside the braces from being read as separators of macro
  // arguments.
  EXPECT_EQ(busy, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(list()->rowCount(), 2);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // no busy cursor left behind
}

TEST_F(Form1Test, AMessageHasTheTurkishOkButtonAlone) {
  // 1e309 is beyond the largest double, about 1.8e308, so the run ends in a message instead of
  // asking for the number of months.
  fill({"10", "0.1", "0.2", "1e309", "0.05", "0", "0"});
  click("Command1");
  // Exactly one dialog also shows that no prompt followed the message. The ASSERT guards the
  // element access below.
  ASSERT_EQ(driver->seen.size(), 1u);
  EXPECT_FALSE(driver->seen[0].prompt);
  EXPECT_EQ(driver->seen[0].buttons, std::vector<std::string>{"Tamam"});
}

// Contrast ratio of two colours, as WCAG defines it.
double contrast(const QColor& a, const QColor& b) {
  // Relative luminance, from 0 for black to 1 for white. Each channel is first turned from its
  // sRGB value into linear light, then weighted; the weights add up to 1, with green counting
  // most.
  auto luminance = [](const QColor& c) {
    auto channel = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  // The lighter colour goes on top, so the order of the arguments does not matter and the result
  // is at least 1. White on black gives 1.05 / 0.05 = 21, the largest possible value.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A plain TEST, without the fixture: the dark palette has to be in force before the form is
// constructed, as it would be on a dark desktop.
TEST(Form1Palette, KeepsItsLightLookOnADarkDesktop) {
  const QPalette desktop = QApplication::palette();
  QPalette dark(QColor(230, 230, 230), QColor(53, 53, 53));  // light text on dark grey
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Text, QColor(230, 230, 230));
  QApplication::setPalette(dark);
  {
    // Lives in a block of its own, so the form is gone before the palette is put back and never
    // sees that second change.
    qt::QtForm form(form1());
    // The designed colours on the light background: the dark-blue title, the
    // plain labels, and the red headings (bold and large, 3:1 suffices).
    for (auto [name, least] : {std::pair{"Label12", 4.5}, std::pair{"Label2", 7.0},
                               std::pair{"Label1", 3.0}, std::pair{"Label11", 3.0}}) {
      // The pairs give each label the least contrast it must reach: 4.5 and 7.0 are the WCAG
      // levels AA and AAA for normal text, and 3.0 is AA for large text.
      QWidget* label = form.control(name);
      EXPECT_GE(contrast(label->palette().color(QPalette::WindowText),
                         label->palette().color(QPalette::Window)),
                least)
          << name;
    }
    EXPECT_EQ(form.control("Label12")->palette().color(QPalette::WindowText), QColor(0, 0, 192));
    // Lightness runs from 0 to 255, so 220 lets the exact shade vary while ruling out the dark
    // greys set above.
    EXPECT_GE(form.palette().color(QPalette::Window).lightness(), 220);
    for (std::string_view name : {"Text1", "List1", "Command1"}) {
      const QPalette p = form.control(name)->palette();
      EXPECT_GE(p.color(QPalette::Base).lightness(), 220) << name;
      EXPECT_GE(contrast(p.color(QPalette::Text), p.color(QPalette::Base)), 7.0) << name;
      EXPECT_GE(contrast(p.color(QPalette::ButtonText), p.color(QPalette::Button)), 7.0) << name;
    }
  }
  // Later tests share this application and need its usual palette. The checks above are all
  // EXPECTs, which do not return, so this line is reached even when one of them fails.
  QApplication::setPalette(desktop);
}

TEST_F(Form1Test, AFieldNotReadWholeIsTintedAndScreenReadersReadItsCue) {
  // Text2 gets a decimal comma. Reading stops there, so the field counts as 0, and the cue says so
  // and suggests the point.
  fill({"10", "0,1", "0.2", "0.1", "0.05", "0", "0"});
  auto* rainfall = widget<QLineEdit>("Text2");
  const QString cue = "“0,1” 0 olarak okunur; ondalık ayırıcı nokta olmalı: 0.1";
  EXPECT_EQ(rainfall->toolTip(), cue);
  // This interface is kept and asked again after the typing, so the description has to follow the
  // field's present state.
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(rainfall);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->text(QAccessible::Description), cue);
  EXPECT_EQ(rainfall->palette().color(QPalette::Base),
            QColor(kCueTint.red, kCueTint.green, kCueTint.blue));
  // Guards against a tint equal to the ordinary background, which would satisfy the check above
  // and show the user nothing.
  EXPECT_NE(rainfall->palette().color(QPalette::Base),
            widget<QLineEdit>("Text1")->palette().color(QPalette::Base));
  EXPECT_TRUE(widget<QLineEdit>("Text1")->toolTip().isEmpty());

  // Corrects the field as a user would: "0,1" becomes "0," and then "0", and typing ".1" makes it
  // "0.1". Tooltip, description and tint must then all be gone.
  QTest::keyClick(rainfall, Qt::Key_Backspace);
  QTest::keyClick(rainfall, Qt::Key_Backspace);
  QTest::keyClicks(rainfall, ".1");
  EXPECT_TRUE(rainfall->toolTip().isEmpty());
  EXPECT_TRUE(face->text(QAccessible::Description).isEmpty());
  EXPECT_EQ(rainfall->palette().color(QPalette::Base),
            widget<QLineEdit>("Text1")->palette().color(QPalette::Base));
  // The text is now "0.1abc", whose leading number still counts. The cue therefore names 0.1 as
  // the value read and leaves out the advice about the decimal point.
  QTest::keyClicks(rainfall, "abc");
  EXPECT_EQ(rainfall->toolTip(), "“0.1abc” 0.1 olarak okunur.");
}

TEST_F(Form1Test, ACursorInAVeryLongFieldStopsBlinkingAndOnlyThere) {
  QStyleHints* hints = QGuiApplication::styleHints();
  // The flash time is one setting for the whole application, not for each field, so it has to be
  // changed and put back as the focus and the text change.
  const int usual = hints->cursorFlashTime();
  auto* longField = widget<QLineEdit>("Text1");
  auto* shortField = widget<QLineEdit>("Text2");
  longField->setText(QString(30'000, QChar('7')));
  longField->setFocus();
  // The time is in milliseconds. 24 * 3600 * 1000 is 86,400,000, which still fits in an int.
  EXPECT_GT(hints->cursorFlashTime(), 24 * 3600 * 1000);  // steady for a day
  shortField->setFocus();
  // Text1 keeps its long text here; losing the focus alone must bring the usual blinking back.
  EXPECT_EQ(hints->cursorFlashTime(), usual);
  // A long text pasted into the focused field makes its cursor steady too.
  shortField->setText(QString(30'000, QChar('8')));
  EXPECT_GT(hints->cursorFlashTime(), 24 * 3600 * 1000);
  EXPECT_TRUE(shortField->hasFocus());
  // The reverse case: the focus stays, and shortening the text has to restore the blinking.
  shortField->setText("0.1");
  EXPECT_EQ(hints->cursorFlashTime(), usual);
  EXPECT_EQ(form->controlText("Text1"), std::string(30'000, '7'));  // the text stays whole
}

TEST_F(Form1Test, QtsOwnTextsAreTurkish) {
  // Qt hands ownership of this menu to the caller, so the unique_ptr is what deletes it.
  std::unique_ptr<QMenu> menu(widget<QLineEdit>("Text1")->createStandardContextMenu());
  QStringList texts;
  for (QAction* action : menu->actions()) {
    // Without the accelerator mark and the shortcut after the tab.
    if (!action->isSeparator()) texts << action->text().section('\t', 0, 0).remove('&');
  }
  EXPECT_EQ(texts.join('|').toStdString(), "Geri al|Yinele|Kes|Kopyala|Yapıştır|Sil|Tümünü Seç");
}

TEST_F(Form1Test, FieldsTakeTurkishTextAndVeryLongText) {
  auto* edit = widget<QLineEdit>("Text1");
  edit->setFocus();
  for (const QString& letter : {QString("ş"), QString("İ"), QString("ğ")}) {
    // The letter is passed as the event's text with no key code, because QTest's char-based key
    // functions work in Latin-1, which has none of these three letters.
    QTest::sendKeyEvent(QTest::KeyAction::Click, edit, Qt::Key_unknown, letter, Qt::NoModifier);
  }
  EXPECT_EQ(form->controlText("Text1"), "şİğ");
  // Well above the 32767 characters a QLineEdit accepts by default, so text cut at that limit
  // would show up here.
  const std::string longText(100'000, '9');
  form->setControlText("Text2", longText);
  EXPECT_EQ(form->controlText("Text2"), longText);
}

TEST_F(Form1Test, AssistiveToolsSeeTheVisibleWords) {
  auto nameOf = [](QWidget* w) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    // A widget without an interface yields an empty name, so the comparison fails instead of the
    // program crashing.
    return face == nullptr ? QString() : face->text(QAccessible::Name);
  };
  EXPECT_EQ(nameOf(form->control("Text1")), "Havza Alanı  (km2) :");
  EXPECT_EQ(nameOf(form->control("Text7")), "Başlangıçta yeraltında depolanmış su miktarı :");
  EXPECT_EQ(nameOf(form->control("List1")), "SONUÇLAR");
  EXPECT_EQ(nameOf(form->control("Command3")), "BİTİR");
  // The buddy link is what lets Qt take a field's accessible name from the label beside it; the
  // field has no caption of its own.
  EXPECT_EQ(widget<QLabel>("Label5")->buddy(), form->control("Text3"));
}

TEST_F(Form1Test, AssistiveToolsReadTheResultLines) {
  fill({"10", "0.1", "0.2", "0.1", "0.05", "0", "0"});
  driver->answer("3");
  click("Command1");
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list());
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->role(), QAccessible::List);
  // Stops the test before child(2) is asked for if the run did not give three rows.
  ASSERT_EQ(face->childCount(), 3);
  QAccessibleInterface* row = face->child(2);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->role(), QAccessible::ListItem);
  EXPECT_EQ(row->text(QAccessible::Name), " 3. AY   için debi (m3/sn) =  0.115");
  // Index and child must agree in both directions, since a reader moves from the list to a row and
  // back again.
  EXPECT_EQ(face->indexOfChild(row), 2);
  EXPECT_EQ(row->parent(), face);
  // Selection is changed after the row's interface was fetched, so its state must be worked out
  // when asked, not stored when it was made.
  list()->setCurrentRow(2);
  EXPECT_TRUE(row->state().selected);
  EXPECT_FALSE(face->child(0)->state().selected);
}

TEST_F(Form1Test, KeyboardMovesTheSelectedLineAndScrolls) {
  fill({"10", "0.1", "0.2", "0.1", "0.05", "0", "0"});
  driver->answer("40");
  click("Command1");
  // The window has to be active first: in Qt a widget has the keyboard focus only while its window
  // is active.
  activate();
  list()->setFocus();
  QTest::keyClick(list(), Qt::Key_Home);
  EXPECT_EQ(list()->currentRow(), 0);
  // The run left the list scrolled to its end, and rowRect() is empty for a row out of view, so
  // this shows that Home scrolled as well as moved the current row.
  EXPECT_FALSE(list()->rowRect(0).isEmpty());
  QTest::keyClick(list(), Qt::Key_Down);
  EXPECT_EQ(list()->currentRow(), 1);
  QTest::keyClick(list(), Qt::Key_PageDown);
  // From row 1 a single step would reach row 2, so anything above 2 proves a jump by more than one
  // line. The exact distance depends on how many rows fit in the view.
  EXPECT_GT(list()->currentRow(), 2);
  EXPECT_FALSE(list()->rowRect(list()->currentRow()).isEmpty());
  QTest::keyClick(list(), Qt::Key_End);
  EXPECT_EQ(list()->currentRow(), 39);
  EXPECT_TRUE(list()->rowRect(0).isEmpty());  // scrolled away
  // On the last row Down must stay put, neither wrapping to the top nor leaving the list without a
  // current row.
  QTest::keyClick(list(), Qt::Key_Down);
  EXPECT_EQ(list()->currentRow(), 39);
}

TEST_F(Form1Test, TheHydrographShowsEveryRunAndFollowsTheList) {
  fill({"10", "0.1", "0.2", "0.1", "0.05", "0", "0"});
  driver->answer("3");
  click("Command1");
  // Only the rainfall changes between the runs, and the description names it for each one. The
  // month count covers both runs: 3 + 2 = 5.
  widget<QLineEdit>("Text2")->setText("0.05");
  driver->answer("2");
  click("Command1");
  listAction("Hidrografı göster")->trigger();
  qt::HydrographWindow* chart = form->hydrograph();
  ASSERT_NE(chart, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(chart));
  EXPECT_TRUE(chart->isWindow());
  EXPECT_FALSE(chart->isModal());
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(chart);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->text(QAccessible::Description),
            "2 hesaplama, 5 ay; en yüksek debi 0.115 m³/sn (1. hesaplama, 3. ay); 1. hesaplama — "
            "Yağış (m3/m2/ay): 0.1; 2. hesaplama — Yağış (m3/m2/ay): 0.05");

  // "Resmi kopyala": a picture of at least 400 × 250; then the trial's "Deneme".
  ASSERT_EQ(chart->actions().size(), 2);
  EXPECT_EQ(chart->actions().at(0)->text(), "&Resmi kopyala");  // picked by R
  EXPECT_EQ(chart->actions().at(1)->text(), "&Deneme");
  // Makes the window smaller than the least picture size, so the checks below show that the copy
  // does not simply take the window's size.
  chart->resize(300, 200);
  // Empties the clipboard first, so that a picture found afterwards can only come from this
  // action.
  QGuiApplication::clipboard()->clear();
  chart->actions().at(0)->trigger();
  const QImage image =
      QImage::fromData(QGuiApplication::clipboard()->mimeData()->data("image/png"), "PNG");
  EXPECT_GE(image.width(), 400);
  EXPECT_GE(image.height(), 250);

  // A third run appears in it as the run ends; the main window stays usable.
  driver->answer("4");
  click("Command1");
  // The description comes from the interface fetched before this run, so an open chart must take
  // in new runs by itself. The first 13 characters are just the count of runs and the comma with
  // its blank.
  EXPECT_EQ(face->text(QAccessible::Description).left(13), "3 hesaplama, ");

  QTest::keyClick(chart, Qt::Key_Escape);
  EXPECT_FALSE(chart->isVisible());
}

// Ends a test's event loop with 99 if the program fails to end it. The timer
// dies with the test: one left running would end the event loops of later
// tests, dialogs included.
class HangGuard {
 public:
  HangGuard() {
    timer_.setSingleShot(true);
    // exit() makes the running exec() return 99, so a test that expects 0 fails after thirty
    // seconds instead of hanging.
    QObject::connect(&timer_, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    timer_.start(30'000);
  }

 private:
  QTimer timer_;
};

TEST_F(Form1Test, TheHydrographIsAWindowOfItsOwnAndGoesWithTheForm) {
  qt::HydrographWindow* chart = chartOfRun({"10", "0.1", "0.2", "0.1", "0.05", "0", "0"}, "3");
  ASSERT_NE(chart, nullptr);
  // No parent and no transient parent: under Wayland (weston) a parent
  // window could not take the keyboard back while its child was open.
  EXPECT_EQ(chart->parentWidget(), nullptr);
  // A widget has no QWindow until its native window is created, so this is checked before the
  // handle is used.
  ASSERT_NE(chart->windowHandle(), nullptr);
  EXPECT_EQ(chart->windowHandle()->transientParent(), nullptr);
  EXPECT_EQ(chart->font(), form->font());
  // Qt closes no window along with one that is not its parent, so the form has to take the chart
  // down itself. The chart is still asked for its visibility afterwards, so closing must hide it
  // and not delete it on the spot.
  form->close();
  EXPECT_FALSE(chart->isVisible());
}

TEST_F(Form1Test, TheCopiedFigureIsForAReportWhateverTheDesktopLooksLike) {
  const QPalette desktop = QApplication::palette();
  QPalette dark(QColor(230, 230, 230), QColor(34, 32, 32));  // light text on dark grey
  // Set after the fixture's form was made but before the chart exists, so the chart is created
  // under the dark palette.
  QApplication::setPalette(dark);
  qt::HydrographWindow* chart = chartOfRun({"10", "0.1", "0.2", "0.1", "0.05", "0", "0"}, "12");
  ASSERT_NE(chart, nullptr);
  chart->resize(640, 400);
  // Ctrl+C in the chart window copies it.
  QTest::keyClick(chart, Qt::Key_C, Qt::ControlModifier);
  const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  // Each target carries its own format: PNG bytes, SVG text, and no image
  // data that a platform would answer every image target from.
  EXPECT_FALSE(copied->hasImage());
  ASSERT_TRUE(copied->data("image/png").startsWith("\x89PNG\r\n\x1a\n"));
  const QImage image = QImage::fromData(copied->data("image/png"), "PNG");
  EXPECT_GE(image.width(), 1800);
  // Compares the proportions by cross-multiplying, which avoids rounding: for 1920 × 1200, both
  // sides are 768,000.
  EXPECT_EQ(image.width() * 400, image.height() * 640);  // laid out as the window is
  // Points just inside two opposite corners must be white although the desktop is dark, so the
  // figure brings its own background.
  EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(image.width() - 3, image.height() - 3), QColor(Qt::white));
  int darkPixels = 0;
  bool series = false;
  // Every second pixel in both directions is enough, and reads only a quarter of the picture.
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) {
      const QColor c = image.pixelColor(x, y);
      if (c.lightness() < 60) ++darkPixels;
      // Only an exact match counts; pixels blended at the edges of a line do not. At least one
      // sampled pixel must carry the pure colour of the first series.
      series = series || c == QColor(QRgb(seriesColour(0)));
    }
  }
  EXPECT_GT(darkPixels, 1000);  // the ink of frame, ticks and texts
  EXPECT_TRUE(series);
  const QByteArray svg = copied->data("image/svg+xml");
  EXPECT_TRUE(svg.contains("<svg"));
  EXPECT_TRUE(svg.contains("#ffffff"));
  EXPECT_TRUE(svg.contains("1. hesaplama"));
  QApplication::setPalette(desktop);
}

TEST_F(Form1Test, TheChartReadsOutTheMonthPointedAtOrSteppedTo) {
  fill({"10", "0.1", "0.2", "0.1", "0.05", "0", "0"});
  driver->answer("12");
  click("Command1");
  // Gives the second run different figures, so the two values read out for one month cannot be
  // mistaken for each other.
  widget<QLineEdit>("Text4")->setText("0");
  driver->answer("12");
  click("Command1");
  listAction("Hidrografı göster")->trigger();
  qt::HydrographWindow* chart = form->hydrograph();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(chart));
  // repaint() paints at once instead of waiting for the event loop, so the chart has been drawn
  // before the keys and the pointer are tried.
  chart->repaint();
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(chart);
  ASSERT_NE(face, nullptr);
  EXPECT_TRUE(face->text(QAccessible::Description).startsWith("2 hesaplama, 24 ay"));
  QTest::keyClick(chart, Qt::Key_End);
  // Months count from 1 along the shared axis, so two runs of twelve end at 12 and not at 24; 0
  // means that no month is pointed at.
  EXPECT_EQ(chart->cursorMonth(), 12);
  // While a month is chosen, the description changes from the summary to that month's value in
  // each run.
  EXPECT_EQ(face->text(QAccessible::Description).toStdString(),
            "12. ay: 1. hesaplama 0.484 m³/sn; 2. hesaplama 0.448 m³/sn");
  QTest::keyClick(chart, Qt::Key_Left);
  EXPECT_EQ(chart->cursorMonth(), 11);
  QTest::keyClick(chart, Qt::Key_Home);
  EXPECT_EQ(chart->cursorMonth(), 1);
  QTest::keyClick(chart, Qt::Key_Left);
  EXPECT_EQ(chart->cursorMonth(), 1);  // stays within the months shown
  // Pointing: the month under the pointer, none off the plot.
  auto pointAt = [chart](QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, chart->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent() delivers the move directly and returns when it has been handled, so the result
    // does not depend on where the real pointer is.
    QApplication::sendEvent(chart, &move);
  };
  pointAt(QPoint(chart->width() / 3, chart->height() / 2));
  // The exact month depends on the margins and fonts, so the check only asks for one strictly
  // inside the range.
  EXPECT_GT(chart->cursorMonth(), 1);
  EXPECT_LT(chart->cursorMonth(), 12);
  pointAt(QPoint(2, 2));
  EXPECT_EQ(chart->cursorMonth(), 0);
  // With no month chosen, the description must go back to the summary.
  EXPECT_TRUE(face->text(QAccessible::Description).startsWith("2 hesaplama"));
  // A longer run while the chart is open: End steps to its last month at
  // once, before the chart is painted again.
  driver->answer("30");
  click("Command1");
  QTest::keyClick(chart, Qt::Key_End);
  EXPECT_EQ(chart->cursorMonth(), 30);
}

TEST_F(Form1Test, ClosingTheWindowEndsTheEventLoop) {
  // A timer of 0 fires only once the event loop runs, so the form closes inside exec(). Closing it
  // beforehand would not test that the close ends the loop.
  QTimer::singleShot(0, form, [this] { form->close(); });
  const HangGuard guard;
  // Returns 0 when closing the last window quits the application; the guard's 99 would fail the
  // check.
  EXPECT_EQ(QApplication::exec(), 0);
  // Closing must not ask for confirmation or show a message.
  EXPECT_TRUE(driver->seen.empty());
}

}  // namespace
}  // namespace tolvaru
