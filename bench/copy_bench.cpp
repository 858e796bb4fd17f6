// The long copies through the real window: "Su bütçesini kopyala" and "Tablo
// olarak kopyala" of a 1,000,000-month run, each until the clipboard holds
// its formats. For each: process CPU and wall time, the bytes placed (every
// format on the clipboard), the peak resident memory the copy added (VmHWM,
// reset just before), and what stays once the clipboard holds something else.
// Qt's platform is QT_QPA_PLATFORM's, offscreen when unset.
#include "platform/qt/qt_form.h"
#include "platform/qt/results_view.h"
#include "results/commands.h"
#include "window/form1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <malloc.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <string_view>

namespace {

using namespace tolvaru;

long statusKib(std::string_view field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with(field)) return std::stol(line.substr(field.size()));
  }
  return 0;
}

// The peak resident memory starts again from what is resident now.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double processSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

QAction* listAction(qt::ResultsView* list, std::string_view caption) {
  for (QAction* action : list->actions()) {
    if (action->text().remove('&').toStdString() == caption)
      return action;  // without the letter's mark
  }
  return nullptr;
}

void measure(qt::ResultsView* list, std::string_view caption) {
  QGuiApplication::clipboard()->setText(QStringLiteral("-"));
  malloc_trim(0);
  resetPeak();
  const long before = statusKib("VmRSS:");
  const double cpu = processSeconds();
  QElapsedTimer wall;
  wall.start();
  listAction(list, caption)->trigger();
  const double cpuSeconds = processSeconds() - cpu;
  const double wallSeconds = static_cast<double>(wall.nsecsElapsed()) * 1e-9;
  const long peak = statusKib("VmHWM:");
  double placed = 0;
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  for (const QString& format : mime->formats())
    placed += static_cast<double>(mime->data(format).size());
  QGuiApplication::clipboard()->setText(QStringLiteral("-"));  // the clipboard lets go
  malloc_trim(0);
  const long after = statusKib("VmRSS:");
  const double growth = static_cast<double>(peak - before) * 1024;
  std::printf(
      "%s: %.3f s CPU, %.3f s wall; placed %.1f MB; peak growth %.1f MB = %.2f x placed; "
      "kept after %.1f MB\n",
      std::string(caption).c_str(), cpuSeconds, wallSeconds, placed / 1e6, growth / 1e6,
      growth / placed, static_cast<double>(after - before) * 1024 / 1e6);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const long months = argc > 1 ? std::stol(argv[1]) : 1'000'000;
  qt::QtForm form(form1());
  form.start();
  const char* fields[] = {"10", "0.1", "0.2", "0.1", "0.05", "0", "0"};
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    form.setControlText(form1().controls[i + 1].name, fields[i]);
  }
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [months] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    if (auto* edit = modal->findChild<QLineEdit*>()) {
      edit->setText(QString::number(months));
      QTest::keyClick(edit, Qt::Key_Return);
    }
  });
  answer.start(0);
  qobject_cast<QPushButton*>(form.control("Command1"))->click();
  answer.stop();
  QApplication::processEvents();
  qt::ResultsView* list = form.resultsView("List1");
  list->setCurrentRow(0);
  for (int i = 0; i < 2; ++i) {
    measure(list, kCopyBalanceCaption);
    measure(list, kCopyTableCaption);
  }
  return 0;
}
