// The chart's trial panel ("Deneme") in the real Qt windows: opened from a
// run, redrawn at each change, and written into the fields for the next run.
#include "platform/qt/trial_panel.h"
#include "platform/qt/hydrograph_window.h"
#include "results/chart_legend.h"
#include "results/trial.h"
#include "tests/qt/form1_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>

#include <limits>

namespace tolvaru::testing {
namespace {

// A number's text with the system's decimal separator, as the chart writes it.
QString local(const char* text) { return q(text).replace(u'.', QLocale::system().decimalPoint()); }

const std::initializer_list<const char*> kSmall = {"10", "0.1", "0.2", "0.1", "0.05", "0", "0"};

class TrialPanelTest : public Form1Test {
 protected:
  // The chart of a run, its trial panel opened by the chart's button.
  qt::TrialPanel* openTrial(std::initializer_list<const char*> values, const char* months) {
    chart = chartOfRun(values, months);
    if (chart == nullptr) return nullptr;
    QTest::mouseClick(chart->trialButton(), Qt::LeftButton);
    return chart->trialShown() ? chart->trialPanel() : nullptr;
  }
  // A variable run of the small basin (0.1, then 0.05), its chart and its
  // trial panel opened by the chart's button.
  qt::TrialPanel* openVariableTrial() {
    fill(kSmall);
    driver->answer("2");
    driver->answer("0.1");
    driver->answer("0.05");
    click("Command2");
    listAction("Hidrografı göster")->trigger();
    chart = form->hydrograph();
    if (!QTest::qWaitForWindowExposed(chart)) return nullptr;
    QTest::mouseClick(chart->trialButton(), Qt::LeftButton);
    return chart->trialShown() ? chart->trialPanel() : nullptr;
  }
  QString description() const {
    return QAccessible::queryAccessibleInterface(chart)->text(QAccessible::Description);
  }
  // Keys typed into an input's spin box.
  void key(qt::TrialPanel* panel, std::size_t input, Qt::Key k) {
    QTest::keyClick(panel->inputBox(input), k);
  }

  qt::HydrographWindow* chart = nullptr;
};

TEST_F(TrialPanelTest, OpensFromTheSelectedLinesRunWithTheFormsLabelsAndNames) {
  fill(kSmall);
  driver->answer("3");
  click("Command1");
  fill({"25", "0.08", "0.3", "0.2", "0.1", "1000000", "500000"});
  driver->answer("2");
  click("Command1");
  driver->selectLine(1);  // the first run's second line
  listAction("Hidrografı göster")->trigger();
  chart = form->hydrograph();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(chart));
  EXPECT_EQ(chart->trialButton()->text(), "&Deneme");
  QTest::mouseClick(chart->trialButton(), Qt::LeftButton);
  ASSERT_TRUE(chart->trialShown());
  EXPECT_TRUE(chart->trialButton()->isChecked());
  qt::TrialPanel* panel = chart->trialPanel();
  const std::vector<double> expected = {10, 0.1, 0.2, 0.1, 0.05, 0, 0};
  for (std::size_t i = 0; i < kInputCount; ++i) {
    EXPECT_EQ(panel->inputBox(i)->value(), expected[i]) << i;
    EXPECT_EQ(panel->inputBox(i)->accessibleName().toStdString(), fieldName(kInputLabels[i]));
    EXPECT_TRUE(panel->inputBox(i)->isEnabled());
  }
  EXPECT_EQ(panel->monthsBox()->value(), 3);
  EXPECT_EQ(panel->monthsBox()->accessibleName(), "Ay sayısı");
  EXPECT_TRUE(description().endsWith("; Deneme: 3 ay, en yüksek debi " + local("0.115") +
                                     q(" m³/sn (3. ay)")))
      << description().toStdString();
  // The chart's menu entry hides it again, and the description is the runs' alone.
  chart->actions().at(1)->trigger();
  EXPECT_FALSE(chart->trialShown());
  EXPECT_FALSE(chart->trialButton()->isChecked());
  EXPECT_FALSE(description().contains(q("Deneme")));
}

TEST_F(TrialPanelTest, EachKeyRedrawsAtOnceAndStepsByTheInputsAmount) {
  qt::TrialPanel* panel = openTrial(kSmall, "3");
  ASSERT_NE(panel, nullptr);
  QTest::keyClick(chart, Qt::Key_End);  // the readout of month 3
  const QString before = description();
  EXPECT_TRUE(before.endsWith(local("; Deneme 0.115 m³/sn"))) << before.toStdString();
  key(panel, 2, Qt::Key_Up);  // Katsayı1 0.2 → 0.21
  EXPECT_EQ(panel->inputBox(2)->value(), 0.21);
  EXPECT_EQ(panel->inputBox(2)->text(), local("0.21"));
  const QString after = description();
  EXPECT_NE(after, before);
  EXPECT_EQ(after.left(after.indexOf(q("; Deneme"))), before.left(before.indexOf(q("; Deneme"))));
  key(panel, 0, Qt::Key_PageUp);  // area 10 → 20
  EXPECT_EQ(panel->inputBox(0)->value(), 20);
  key(panel, 6, Qt::Key_Up);  // the ground store from 0 → 100,000
  EXPECT_EQ(panel->inputBox(6)->value(), 100'000);
  QTest::keyClick(panel->monthsBox(), Qt::Key_PageUp);  // a year more
  EXPECT_EQ(panel->monthsBox()->value(), 15);
  EXPECT_EQ(panel->chartTrial().flows.size(), 15u);
  // Free typing in the system's format, every digit kept.
  QLineEdit* edit = panel->inputBox(3)->findChild<QLineEdit*>();
  edit->selectAll();
  QTest::keyClicks(panel->inputBox(3), local("0.123456789012345"));
  EXPECT_EQ(panel->inputBox(3)->value(), 0.123456789012345);
  QTest::keyClick(panel->inputBox(3), Qt::Key_Return);  // shown again from the value
  EXPECT_EQ(panel->inputBox(3)->text(), local("0.123456789012345"));
  EXPECT_EQ(panel->trial().inputs.basin.coefficient2, 0.123456789012345);
  // The fields are untouched by all of this.
  EXPECT_EQ(form->controlText("Text3"), "0.2");
  EXPECT_EQ(form->controlText("Text1"), "10");
}

// Text the trial's rule does not read, left in a box, shows the value the
// trial uses once the focus leaves: the stock fix-up read "1.234,5" as 1.2345.
// A screen reader's value is kept within the box's range, and a line break
// is no part of a box's text.
TEST_F(TrialPanelTest, ABoxShowsWhatTheTrialUsesWhateverItIsGiven) {
  qt::TrialPanel* panel = openTrial(kSmall, "3");
  ASSERT_NE(panel, nullptr);
  QDoubleSpinBox* box = panel->inputBox(3);
  const QLocale system = QLocale::system();
  box->findChild<QLineEdit*>()->setText(QStringLiteral("1") + system.decimalPoint() +
                                        QStringLiteral("234") + system.groupSeparator() +
                                        QStringLiteral("5"));
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(box, &out);
  EXPECT_EQ(panel->trial().inputs.basin.coefficient2, 0.1);
  EXPECT_EQ(box->value(), 0.1);
  EXPECT_EQ(box->text(), local("0.1"));

  QAccessibleInterface* months = QAccessible::queryAccessibleInterface(panel->monthsBox());
  ASSERT_NE(months, nullptr);
  ASSERT_NE(months->valueInterface(), nullptr);
  months->valueInterface()->setCurrentValue(1e12);
  EXPECT_EQ(panel->monthsBox()->value(), panel->monthsBox()->maximum());
  EXPECT_GT(panel->monthsBox()->value(), 3);
  months->valueInterface()->setCurrentValue(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(panel->monthsBox()->value(), panel->monthsBox()->maximum());

  QAccessibleInterface* field = QAccessible::queryAccessibleInterface(box);
  ASSERT_NE(field, nullptr);
  ASSERT_NE(field->editableTextInterface(), nullptr);
  field->editableTextInterface()->insertText(1, QStringLiteral("9\n8"));
  EXPECT_FALSE(box->text().contains(u'\n')) << box->text().toStdString();
}

TEST_F(TrialPanelTest, AVariableRunsTrialKeepsItsRainfallAndSaysSo) {
  qt::TrialPanel* panel = openVariableTrial();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->inputBox(kRainfallInput)->isEnabled());
  EXPECT_EQ(panel->inputBox(kRainfallInput)->text().toStdString(), kVariableCell);
  EXPECT_EQ(panel->chartTrial().flows.size(), 2u);
  EXPECT_EQ(panel->chartTrial().flows[1], 0.057);
  EXPECT_EQ(panel->monthsBox()->maximum(), 2);
}

TEST_F(TrialPanelTest, CopyToFieldsMakesTheNextRunTheTrialLineForLine) {
  qt::TrialPanel* panel = openTrial(kSmall, "3");
  ASSERT_NE(panel, nullptr);
  key(panel, 2, Qt::Key_Up);                            // Katsayı1 0.21
  key(panel, 4, Qt::Key_PageDown);                      // Katsayı3 0.05 → 0
  key(panel, 5, Qt::Key_Up);                            // the surface store 100,000
  QTest::keyClick(panel->monthsBox(), Qt::Key_PageUp);  // 15 months
  const std::vector<double> flows(panel->chartTrial().flows.begin(),
                                  panel->chartTrial().flows.end());
  ASSERT_EQ(flows.size(), 15u);
  const QList<QPushButton*> buttons = panel->findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 1);
  EXPECT_EQ(buttons[0]->text(), "Alanlara aktar");
  QTest::mouseClick(buttons[0], Qt::LeftButton);
  EXPECT_EQ(form->controlText("Text3"), "0.21");
  EXPECT_EQ(form->controlText("Text5"), "0");
  EXPECT_EQ(form->controlText("Text6"), "100000");
  const int before = list()->rowCount();
  driver->activate();
  driver->answer("15");
  click("Command1");
  ASSERT_EQ(list()->rowCount(), before + 15);
  for (std::size_t m = 0; m < flows.size(); ++m) {
    EXPECT_EQ(list()->lineText(before + static_cast<int>(m)).toStdString(),
              formatFlowLine(static_cast<std::int64_t>(m + 1), flows[m]));
  }
}

TEST_F(TrialPanelTest, CopiesLeaveTheTrialOutButTheFigureWhileItShows) {
  qt::TrialPanel* panel = openTrial(kSmall, "3");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(chart->figureSvg().contains("Deneme"));
  listAction("Tümünü kopyala")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), lines().join(QStringLiteral("\n")));
  listAction("Tablo olarak kopyala")->trigger();
  EXPECT_FALSE(QGuiApplication::clipboard()->text().contains(q("Deneme")));
  chart->toggleTrial();
  EXPECT_FALSE(chart->figureSvg().contains("Deneme"));
}

// Keyboard alone: Tab goes down the boxes as they stand, the month count
// after the last input, then "Alanlara aktar", "Ekseni sabitle", "Deneme"
// and the chart.
TEST_F(TrialPanelTest, TabGoesDownTheBoxesInTheOrderTheyStand) {
  qt::TrialPanel* panel = openTrial(kSmall, "3");
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(QApplication::focusWidget(), panel->inputBox(0));
  std::vector<QWidget*> order;
  for (std::size_t i = 1; i < kInputCount; ++i) order.push_back(panel->inputBox(i));
  order.insert(order.end(), {panel->monthsBox(), panel->copyButton(), panel->holdAxisCheck(),
                             chart->trialButton(), chart, panel->inputBox(0)});
  for (std::size_t i = 0; i < order.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), order[i]) << i;
  }
}

// A screen reader meets the boxes in the same order: the inputs, then the
// month count.
TEST_F(TrialPanelTest, AssistiveToolsMeetTheBoxesInTheOrderTheyStand) {
  qt::TrialPanel* panel = openTrial(kSmall, "3");
  ASSERT_NE(panel, nullptr);
  QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(panel);
  QStringList spins;
  for (int i = 0; i < tree->childCount(); ++i) {
    if (tree->child(i)->role() == QAccessible::SpinBox)
      spins << tree->child(i)->text(QAccessible::Name);
  }
  QStringList expected;
  for (std::size_t i = 0; i < kInputCount; ++i) expected << q(fieldName(kInputLabels[i]));
  expected << q("Ay sayısı");
  EXPECT_EQ(spins, expected);
}

// "Ekseni sabitle": a check box that screen readers name and toggle,
// checked as the panel opens; Alt+E toggles it, and with it whether the
// chart's trial holds the flow axis.
TEST_F(TrialPanelTest, TheHoldAxisCheckIsAnAccessibleCheckBoxThatAltEToggles) {
  qt::TrialPanel* panel = openTrial(kSmall, "3");
  ASSERT_NE(panel, nullptr);
  QCheckBox* check = panel->holdAxisCheck();
  EXPECT_EQ(check->text(), "&Ekseni sabitle");
  EXPECT_TRUE(check->isChecked());
  EXPECT_TRUE(panel->chartTrial().heldFlows.has_value());
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(check);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->role(), QAccessible::CheckBox);
  EXPECT_EQ(face->text(QAccessible::Name), q("Ekseni sabitle"));
  EXPECT_TRUE(face->state().checked);
  ASSERT_NE(face->actionInterface(), nullptr);
  face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_FALSE(check->isChecked());
  EXPECT_FALSE(panel->chartTrial().heldFlows.has_value());
  chart->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(chart));
  panel->inputBox(0)->setFocus();
  QTest::keyClick(chart->windowHandle(), Qt::Key_E, Qt::AltModifier);
  // A mnemonic clicks the button a moment later, as a pressed button shows.
  EXPECT_TRUE(QTest::qWaitFor([check] { return check->isChecked(); }));
  EXPECT_TRUE(panel->chartTrial().heldFlows.has_value());
}

// After "Listeyi temizle" the trial starts again from the fields: a
// variable trial, changed, becomes the fields' constant trial of 12 months.
TEST_F(TrialPanelTest, ClearingTheListStartsTheTrialAgainFromTheFields) {
  qt::TrialPanel* panel = openVariableTrial();
  ASSERT_NE(panel, nullptr);
  key(panel, 0, Qt::Key_Up);  // the area 10 → 11
  ASSERT_EQ(panel->inputBox(0)->value(), 11);
  driver->type("Text2", "0.3");
  listAction("Listeyi temizle")->trigger();  // the question answered with Tamam
  ASSERT_EQ(list()->rowCount(), 0);
  EXPECT_TRUE(panel->inputBox(kRainfallInput)->isEnabled());
  EXPECT_EQ(panel->inputBox(kRainfallInput)->value(), 0.3);
  EXPECT_EQ(panel->inputBox(0)->value(), 10);
  EXPECT_EQ(panel->monthsBox()->value(), kTrialDefaultMonths);
  EXPECT_EQ(panel->chartTrial().flows.size(), static_cast<std::size_t>(kTrialDefaultMonths));
  EXPECT_TRUE(description().startsWith(q("Henüz sonuç yok; Deneme: 12 ay")))
      << description().toStdString();
}

}  // namespace
}  // namespace tolvaru::testing
