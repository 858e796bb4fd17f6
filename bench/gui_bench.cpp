// Long runs through the real window, against the floor (the arithmetic and
// the line text alone). Qt's platform is QT_QPA_PLATFORM's, offscreen when
// unset: run once offscreen and once under X. Times are process CPU.
#include "bench/floor_run.h"
#include "model/basin.h"
#include "platform/qt/hydrograph_window.h"
#include "platform/qt/qt_form.h"
#include "platform/qt/results_view.h"
#include "results/commands.h"
#include "runs/run.h"
#include "runtime/captions.h"
#include "window/form1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>
#include <fstream>
#include <limits>
#include <memory>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tolvaru {
namespace {

// The list's menu entry of that caption.
QAction* listAction(tolvaru::qt::ResultsView* list, std::string_view caption) {
  for (QAction* action : list->actions()) {
    if (action->text().remove('&').toStdString() == caption)
      return action;  // without the letter's mark
  }
  return list->actions().at(0);
}

using bench::floorRun;
using bench::kMonths;

const std::vector<std::string> kFields = {"10", "0.1", "0.2", "0.1", "0.05", "0", "0"};

double processSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void perMonth(benchmark::State& state) {
  state.counters["per_month"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kMonths),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Floor_CoreIntoVector(benchmark::State& state) {
  for (auto _ : state) {
    auto lines = floorRun();
    benchmark::DoNotOptimize(lines.data());
    state.PauseTiming();  // freeing the strings is not part of the floor
    lines = {};
    state.ResumeTiming();
  }
  perMonth(state);
}

// Answers every prompt the form opens with the next text of `answers`
// (the last one again when they run out), and calls `seen` as each opens.
QTimer* answerPrompts(QObject* owner, std::vector<std::string> answers,
                      std::function<void()> seen = {}) {
  auto* timer = new QTimer(owner);
  timer->setInterval(0);
  auto next = std::make_shared<std::size_t>(0);
  QObject::connect(timer, &QTimer::timeout, [answers, next, seen] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal->property("answered").toBool()) return;
    modal->setProperty("answered", true);
    if (seen) seen();
    if (auto* edit = modal->findChild<QLineEdit*>()) {
      const std::string& text = answers[std::min(*next, answers.size() - 1)];
      ++*next;
      edit->setText(QString::fromStdString(text));
      QTest::keyClick(edit, Qt::Key_Return);
    } else {
      QTest::keyClick(modal, Qt::Key_Return);
    }
  });
  timer->start();
  return timer;
}

std::unique_ptr<qt::QtForm> shownForm() {
  auto form = std::make_unique<qt::QtForm>(form1());
  form->start();
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    form->setControlText(form1().controls[i + 1].name, kFields[i]);
  }
  QApplication::processEvents();
  return form;
}

void clickCommand(qt::QtForm& form, std::string_view name) {
  qobject_cast<QPushButton*>(form.control(name))->click();
  QApplication::processEvents();  // paint the list with its new rows
}

// A form whose list already holds `rows` rows of a constant run.
std::unique_ptr<qt::QtForm> formWithRows(std::int64_t rows) {
  auto form = shownForm();
  QTimer* timer = answerPrompts(form.get(), {std::to_string(rows)});
  clickCommand(*form, "Command1");
  delete timer;
  return form;
}

void BM_RealRun_IntoShownList(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto form = shownForm();
    answerPrompts(form.get(), {std::to_string(kMonths)});
    state.ResumeTiming();
    clickCommand(*form, "Command1");
    state.PauseTiming();
    if (form->resultList("List1").size() != static_cast<std::size_t>(kMonths)) {
      state.SkipWithError("the run did not fill the list");
    }
    form.reset();
    state.ResumeTiming();
  }
  perMonth(state);
}

// A window host whose list is a QListWidget given each row's text, one
// item at a time, as the run's rows are published.
class ListWidgetHost final : public FormHost, private ResultList::Observer {
 public:
  QListWidget list;
  std::map<std::string, std::string, std::less<>> fields;
  ResultList rows;

  ListWidgetHost() { rows.addObserver(this); }
  ~ListWidgetHost() { rows.removeObserver(this); }
  ListWidgetHost(const ListWidgetHost&) = delete;
  ListWidgetHost& operator=(const ListWidgetHost&) = delete;

  std::string controlText(std::string_view control) const override {
    const auto it = fields.find(control);
    return it == fields.end() ? std::string() : it->second;
  }
  void setControlText(std::string_view, std::string_view) override {}
  ResultList& resultList(std::string_view) override { return rows; }
  std::string promptText(std::string_view) override { return std::to_string(kMonths); }
  void showMessage(std::string_view) override {}
  bool confirm(std::string_view) override { return false; }
  ClipboardCells clipboardCells() override { return {}; }
  NumberFormat numberFormat() const override { return {}; }
  void endProgram() override {}
  bool closed() const override { return false; }

 private:
  void rowsPublished(std::size_t before, std::size_t total) override {
    for (std::size_t row = before; row < total; ++row) {
      list.addItem(QString::fromStdString(rows.rows().text(row)));
    }
  }
  void rowsCleared() override { list.clear(); }
};

void BM_Comparison_QListWidgetPerItem(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto host = std::make_unique<ListWidgetHost>();
    for (std::size_t i = 0; i < kFields.size(); ++i) {
      host->fields[std::string(form1().controls[i + 1].name)] = kFields[i];
    }
    host->list.resize(281, 121);
    host->list.show();
    QApplication::processEvents();
    state.ResumeTiming();
    run(RunMode::constant, *host);
    host->rows.publish();
    QApplication::processEvents();
    state.PauseTiming();
    host.reset();
    state.ResumeTiming();
  }
  perMonth(state);
}

long residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4096;
}

// Resident memory a full list of a million rows adds to the process.
void BM_Memory_FullList(benchmark::State& state) {
  double perLine = 0;
  for (auto _ : state) {
    auto form = shownForm();
    answerPrompts(form.get(), {std::to_string(kMonths)});
    QApplication::processEvents();
#if defined(__GLIBC__)
    malloc_trim(0);  // count only what the list itself takes
#endif
    const long before = residentBytes();
    clickCommand(*form, "Command1");
#if defined(__GLIBC__)
    malloc_trim(0);  // the prompt's memory, freed again, is not the list's
#endif
    perLine = static_cast<double>(residentBytes() - before) / static_cast<double>(kMonths);
  }
  state.counters["bytes_per_line"] = perLine;
}

// CPU from pressing Enter on one month's rainfall to the next month's prompt
// being open, with the argument's count of rows in the list before the run
// (999,998: the next prompt opens with 999,999 rows).
void BM_VariableRun_EnterToNextPrompt(benchmark::State& state) {
  const std::int64_t rowsBefore = state.range(0);
  auto form = formWithRows(rowsBefore);
  for (auto _ : state) {
    double enteredAt = 0;
    double gap = 0;
    int opened = 0;
    QTimer* timer = answerPrompts(form.get(), {"2", "0.1", "0.05"}, [&] {
      ++opened;
      if (opened == 3) gap = processSeconds() - enteredAt;
      enteredAt = processSeconds();  // the answer is typed and entered next
    });
    clickCommand(*form, "Command2");
    delete timer;
    state.SetIterationTime(gap);
    // Back to the same rows for the next round.
    state.PauseTiming();
    form = formWithRows(rowsBefore);
    state.ResumeTiming();
  }
}

// "Tümünü kopyala" of a full list, until the clipboard holds the text.
void BM_CopyAll_FullList(benchmark::State& state) {
  auto form = formWithRows(kMonths);
  qt::ResultsView* list = form->resultsView("List1");
  QAction* copyAll = listAction(list, kCopyAllCaption);
  for (auto _ : state) {
    copyAll->trigger();
    benchmark::DoNotOptimize(QGuiApplication::clipboard()->text().size());
  }
}

// "Tablo olarak kopyala" of a full list (the runs, the rows, and the same as
// SYLK), until the clipboard holds both.
void BM_CopyTable_FullList(benchmark::State& state) {
  auto form = formWithRows(kMonths);
  qt::ResultsView* list = form->resultsView("List1");
  QAction* copyTable = listAction(list, kCopyTableCaption);
  for (auto _ : state) {
    copyTable->trigger();
    benchmark::DoNotOptimize(QGuiApplication::clipboard()->mimeData()->formats().size());
  }
}

// The table copies at the most rows that come with HTML as well (65,536
// rows: a run of 65,532 months with the table's headers and blank row, and
// a run of 65,535 months for the water balance with its headers): text,
// SYLK and HTML, until on the clipboard.
void copyWithHtml(benchmark::State& state, std::string_view caption, std::int64_t months) {
  auto form = formWithRows(months);
  qt::ResultsView* list = form->resultsView("List1");
  list->setCurrentRow(0);
  QAction* copy = listAction(list, caption);
  for (auto _ : state) {
    copy->trigger();
    benchmark::DoNotOptimize(QGuiApplication::clipboard()->mimeData()->formats().size());
  }
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  if (!mime->hasFormat(QStringLiteral("text/html")) || !mime->hasText()) {
    state.SkipWithError("the copy holds no HTML");
  }
  state.counters["html_MB"] =
      static_cast<double>(mime->data(QStringLiteral("text/html")).size()) / 1e6;
}

void BM_CopyTable_65536Rows(benchmark::State& state) {
  copyWithHtml(state, kCopyTableCaption, static_cast<std::int64_t>(kHtmlTableMostRows) - 4);
}

void BM_CopyBalance_65536Rows(benchmark::State& state) {
  copyWithHtml(state, kCopyBalanceCaption, static_cast<std::int64_t>(kHtmlTableMostRows) - 1);
}

// "Resmi kopyala" of the full list's chart: the figure at 1,800 pixels and
// its SVG, until on the clipboard.
void BM_CopyFigure_FullList(benchmark::State& state) {
  auto form = formWithRows(kMonths);
  listAction(form->resultsView("List1"), kShowHydrographCaption)->trigger();
  qt::HydrographWindow* chart = form->hydrograph();
  chart->resize(640, 400);
  for (auto _ : state) {
    chart->copyFigure();
    benchmark::DoNotOptimize(QGuiApplication::clipboard()->mimeData()->formats().size());
  }
}

// End then Home in a full list, each until painted.
void BM_Keys_EndHome_FullList(benchmark::State& state) {
  auto form = formWithRows(kMonths);
  qt::ResultsView* list = form->resultsView("List1");
  list->setFocus();
  for (auto _ : state) {
    QTest::keyClick(list, Qt::Key_End);
    QApplication::processEvents();
    QTest::keyClick(list, Qt::Key_Home);
    QApplication::processEvents();
  }
  state.counters["per_key"] =
      benchmark::Counter(static_cast<double>(state.iterations() * 2),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Opening the hydrograph of a full list and drawing it, until painted; then
// redrawing it at another size.
void BM_Hydrograph_FullList(benchmark::State& state) {
  auto form = formWithRows(kMonths);
  qt::ResultsView* list = form->resultsView("List1");
  QAction* show = listAction(list, kShowHydrographCaption);
  for (auto _ : state) {
    show->trigger();
    benchmark::DoNotOptimize(form->hydrograph()->grab().cacheKey());  // painted in full
    state.PauseTiming();
    form->hydrograph()->close();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}

// Laying out and drawing the full chart again, as a resize does (into an
// image, which paints the same way and cannot be skipped as unexposed).
void BM_Hydrograph_RedrawFullList(benchmark::State& state) {
  auto form = formWithRows(kMonths);
  listAction(form->resultsView("List1"), kShowHydrographCaption)->trigger();
  qt::HydrographWindow* chart = form->hydrograph();
  int width = 640;
  for (auto _ : state) {
    width = width == 640 ? 800 : 640;
    benchmark::DoNotOptimize(chart->picture(QSize(width, 420)).constBits());
  }
}

// Idle CPU while a field holding the argument's count of characters has the
// focus (its cursor blinking): the share of one core used over 2 s.
void BM_Idle_HugeFocusedField(benchmark::State& state) {
  auto form = shownForm();
  auto* field = qobject_cast<QLineEdit*>(form->control("Text1"));
  field->setText(QString(static_cast<qsizetype>(state.range(0)), QChar('9')));
  form->activateWindow();
  field->setFocus();
  {
    QEventLoop settle;  // the first paint of the long line is not idling
    QTimer::singleShot(1500, &settle, &QEventLoop::quit);
    settle.exec();
  }
  double share = 0;
  for (auto _ : state) {
    const double cpu = processSeconds();
    QElapsedTimer wall;
    wall.start();
    QEventLoop idle;  // waits for events as the program's own loop does
    QTimer::singleShot(2000, &idle, &QEventLoop::quit);
    idle.exec();
    share = (processSeconds() - cpu) / (static_cast<double>(wall.elapsed()) / 1000.0);
  }
  state.counters["core_share"] = share;
}

// The form's Text1 (argument 1) or a bare QLineEdit of the same size and
// font (argument 0), holding a million characters, shown and focused: the
// field and its comparison for a click and a keystroke.
constexpr qsizetype kHugeField = 1'000'000;

struct HugeField {
  std::unique_ptr<qt::QtForm> form;
  std::unique_ptr<QLineEdit> bare;
  QLineEdit* field = nullptr;
};

HugeField hugeField(bool inForm) {
  HugeField out;
  out.form = shownForm();
  auto* text1 = qobject_cast<QLineEdit*>(out.form->control("Text1"));
  if (inForm) {
    out.field = text1;
  } else {
    out.bare = std::make_unique<QLineEdit>();
    out.bare->setMaxLength(std::numeric_limits<int>::max());
    out.bare->setFont(text1->font());
    out.bare->resize(text1->size());
    out.bare->show();
    out.field = out.bare.get();
  }
  out.field->setText(QString(kHugeField, QChar('9')));
  out.field->activateWindow();
  out.field->setFocus();
  QApplication::processEvents();
  return out;
}

// A click in the field, until it has moved its cursor and painted.
void BM_Click_HugeField(benchmark::State& state) {
  HugeField huge = hugeField(state.range(0) != 0);
  QLineEdit* field = huge.field;
  int x = 5;
  for (auto _ : state) {
    x = x == 5 ? 30 : 5;
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(x, field->height() / 2));
    field->repaint();
  }
}

// A keystroke with the cursor in the middle of the text, until the field
// has painted: a digit typed, then taken back with Backspace. The form's
// field also updates its cue each time.
void BM_Keystroke_HugeField(benchmark::State& state) {
  HugeField huge = hugeField(state.range(0) != 0);
  QLineEdit* field = huge.field;
  field->setCursorPosition(static_cast<int>(kHugeField / 2));
  QApplication::processEvents();
  bool typed = false;
  for (auto _ : state) {
    QTest::keyClick(field, typed ? Qt::Key_Backspace : Qt::Key_5);
    typed = !typed;
    field->repaint();
  }
}

// Memory first, while no earlier benchmark has left freed memory to reuse.
BENCHMARK(BM_Memory_FullList)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Floor_CoreIntoVector)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_RealRun_IntoShownList)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_VariableRun_EnterToNextPrompt)
    ->Arg(0)
    ->Arg(kMonths - 2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK(BM_CopyAll_FullList)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_CopyTable_FullList)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_CopyTable_65536Rows)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_CopyBalance_65536Rows)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_CopyFigure_FullList)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Keys_EndHome_FullList)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Hydrograph_FullList)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Hydrograph_RedrawFullList)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Idle_HugeFocusedField)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Click_HugeField)
    ->ArgName("inForm")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_Keystroke_HugeField)
    ->ArgName("inForm")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_Comparison_QListWidgetPerItem)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tolvaru
