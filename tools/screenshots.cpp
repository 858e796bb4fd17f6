// Makes the README's pictures from the real window: fills the form, makes
// two runs through the real prompt (Katsayı2 0.1, then 0.2), and saves the
// main window, the hydrograph of both runs, the hydrograph with its trial
// panel open (Katsayı2 0.3), the first run's third month worked out and
// that run's components at its eleventh month as PNG files in the folder
// given. Run it through
// tools/screenshots, which starts an X server for it.
#include "platform/qt/components_window.h"
#include "platform/qt/hydrograph_window.h"
#include "platform/qt/qt_form.h"
#include "platform/qt/qt_translation.h"
#include "platform/qt/results_view.h"
#include "platform/qt/trial_panel.h"
#include "platform/qt/worked_month_window.h"
#include "results/commands.h"
#include "runs/run_controls.h"
#include "runtime/captions.h"
#include "window/form1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

using tolvaru::qt::QtForm;

// The list's command with this caption.
QAction* listAction(tolvaru::qt::ResultsView* list, std::string_view caption) {
  for (QAction* action : list->actions()) {
    if (action->text().remove('&').toStdString() == caption) return action;
  }
  return list->actions().at(0);
}

void fill(QtForm& form, const std::vector<const char*>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    auto* edit = qobject_cast<QLineEdit*>(form.control("Text" + std::to_string(i + 1)));
    edit->clear();
    QTest::keyClicks(edit, values[i]);
  }
}

// Presses a button and answers the month count prompt with `months`.
void run(QtForm& form, const char* months) {
  QTimer::singleShot(50, [months] {
    QWidget* prompt = QApplication::activeModalWidget();
    if (prompt == nullptr) return;
    auto* entry = prompt->findChild<QLineEdit*>();
    QTest::keyClicks(entry, months);
    QTest::keyClick(entry, Qt::Key_Return);
  });
  QTest::mouseClick(qobject_cast<QPushButton*>(form.control("Command1")), Qt::LeftButton);
}

bool save(QWidget* window, const QString& path) {
  QTest::qWait(200);  // let the window settle and paint
  const bool saved = window->grab().save(path, "PNG");
  std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: tolvaru_screenshots FOLDER\n", stderr);
    return 2;
  }
  QApplication app(argc, argv);
  tolvaru::qt::installQtTurkish(app);
  const QDir folder(QString::fromLocal8Bit(argv[1]));

  QtForm form(tolvaru::form1());
  form.start();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  fill(form, {"10", "0.1", "0.2", "0.1", "0.05", "0", "0"});
  run(form, "12");
  fill(form, {"10", "0.1", "0.2", "0.2", "0.05", "0", "0"});
  run(form, "12");
  tolvaru::qt::ResultsView* list = form.resultsView(tolvaru::kResultsList);
  list->setFocus();
  // The second run's first rows in view below the first run's last, the
  // rule between them, a row of the second run selected.
  list->setCurrentRow(7);
  list->setCurrentRow(13);
  bool ok = save(&form, folder.filePath("main-window.png"));

  listAction(list, tolvaru::kShowHydrographCaption)->trigger();  // "Hidrografı göster"
  tolvaru::qt::HydrographWindow* chart = form.hydrograph();
  chart->resize(640, 400);
  if (!QTest::qWaitForWindowExposed(chart)) return 1;
  ok = save(chart, folder.filePath("hydrograph.png")) && ok;

  chart->toggleTrial();  // "Deneme", from the selected row's (the last) run
  tolvaru::qt::TrialInputBox* coefficient2 = chart->trialPanel()->inputBox(3);
  for (int step = 0; step < 10; ++step) QTest::keyClick(coefficient2, Qt::Key_Up);
  QApplication::processEvents();
  ok = save(chart, folder.filePath("trial.png")) && ok;
  chart->close();

  list->setCurrentRow(2);
  listAction(list, tolvaru::kShowWorkedMonthCaption)->trigger();  // "Ayın hesabını göster"
  QWidget* month = form.workedMonth();
  if (month == nullptr || !QTest::qWaitForWindowExposed(month)) return 1;
  ok = save(month, folder.filePath("worked-month.png")) && ok;
  month->close();

  listAction(list, tolvaru::kShowComponentsCaption)->trigger();  // "Bileşenleri göster"
  QWidget* components = form.components();
  if (components == nullptr) return 1;
  components->resize(640, 520);
  if (!QTest::qWaitForWindowExposed(components)) return 1;
  QTest::keyClick(components, Qt::Key_Left);  // from no month: the run's last, read out
  QTest::keyClick(components, Qt::Key_Left);
  ok = save(components, folder.filePath("components.png")) && ok;
  return ok ? 0 : 1;
}
