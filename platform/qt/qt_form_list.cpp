// The results list's commands: its copies, its menu, the hydrograph and
// clearing the list.
#include "platform/qt/hydrograph_window.h"
#include "platform/qt/qt_form.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/results_view.h"
#include "results/run_inputs.h"
#include "results/table_text.h"
#include "runtime/captions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>

#include <algorithm>

namespace tolvaru::qt {

// The clipboard type LibreOffice and Windows programs read SYLK from.
constexpr char kSylkMimeType[] = "application/x-openoffice-sylk;windows_formatname=\"Sylk\"";

void QtForm::showHydrograph(ResultsView* view) {
  if (hydrograph_ == nullptr) {
    hydrograph_ = std::make_unique<HydrographWindow>(listOf(view), this, kInputLabels);
  }
  hydrograph_->refresh();
  hydrograph_->show();
  hydrograph_->raise();
  hydrograph_->activateWindow();
}

void QtForm::addCopyActions(ResultsView* view) {
  auto* copyLine = new QAction(toQString(kCopyLineCaption), view);
  copyLine->setShortcut(QKeySequence::Copy);
  copyLine->setShortcutContext(Qt::WidgetShortcut);
  connect(copyLine, &QAction::triggered, view, [view] {
    if (view->currentRow() >= 0) {
      QGuiApplication::clipboard()->setText(view->lineText(view->currentRow()));
    }
  });
  auto* copyAll = new QAction(toQString(kCopyAllCaption), view);
  connect(copyAll, &QAction::triggered, view,
          [view] { QGuiApplication::clipboard()->setText(view->allText()); });
  // The rows as a tab-separated table in the system's number format, for a
  // spreadsheet.
  auto* copyTableAction = new QAction(toQString(kCopyTableCaption), view);
  connect(copyTableAction, &QAction::triggered, view, [this, view] { copyTable(view); });
  auto* copyBalance = new QAction(toQString(kCopyBalanceCaption), view);
  connect(copyBalance, &QAction::triggered, view, [this, view] { copyBalanceOf(view); });
  // "Kopyala" and the selected line's balance only with a selected line.
  auto updateSelected = [copyLine, copyBalance](int row) {
    copyLine->setEnabled(row >= 0);
    copyBalance->setEnabled(row >= 0);
  };
  updateSelected(view->currentRow());
  view->onCurrentRowChanged(updateSelected);
  auto* hydrograph = new QAction(toQString(kShowHydrographCaption), view);
  connect(hydrograph, &QAction::triggered, this, [this, view] { showHydrograph(view); });
  auto* clear = new QAction(toQString(kClearListCaption), view);
  connect(clear, &QAction::triggered, this, [this, view] { clearList(view); });
  // What needs rows waits for them.
  const std::vector<QAction*> needRows = {copyAll, copyTableAction, hydrograph, clear};
  auto update = [needRows](int rows) {
    for (QAction* action : needRows) action->setEnabled(rows > 0);
  };
  update(view->rowCount());
  view->onRowCountChanged(update);
  view->addAction(copyLine);
  view->addAction(copyAll);
  view->addAction(copyTableAction);
  view->addAction(copyBalance);
  view->addAction(hydrograph);
  auto* separator = new QAction(view);
  separator->setSeparator(true);
  view->addAction(separator);
  view->addAction(clear);
  view->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void QtForm::copyTable(ResultsView* view) {
  // As text in the system's number format, and as SYLK, whose numbers a
  // spreadsheet reads as numbers whatever its language.
  const std::string separator = QLocale::system().decimalPoint().toStdString();
  auto* mime = new QMimeData;
  mime->setText(toQString(resultsTableText(view->rows(), kInputLabels, separator, "\n")));
  const std::string sylk = resultsTableSylk(view->rows(), kInputLabels);
  mime->setData(QString::fromLatin1(kSylkMimeType),
                QByteArray(sylk.data(), static_cast<qsizetype>(sylk.size())));
  QGuiApplication::clipboard()->setMimeData(mime);
}

void QtForm::copyBalanceOf(ResultsView* view) {
  const int row = view->currentRow();
  if (row < 0) return;
  const auto selected = static_cast<std::size_t>(row);
  const std::string separator = QLocale::system().decimalPoint().toStdString();
  auto* mime = new QMimeData;
  mime->setText(toQString(runBalanceText(view->rows(), selected, separator, "\n")));
  const std::string sylk = runBalanceSylk(view->rows(), selected);
  mime->setData(QString::fromLatin1(kSylkMimeType),
                QByteArray(sylk.data(), static_cast<qsizetype>(sylk.size())));
  QGuiApplication::clipboard()->setMimeData(mime);
}

void QtForm::clearList(ResultsView* view) {
  ResultList& list = listOf(view);
  if (running_ || closed_ || list.size() == 0) return;
  QMessageBox box(QMessageBox::Question, toQString(kApplicationTitle),
                  toQString(clearListQuestion(list.size())), QMessageBox::Ok | QMessageBox::Cancel,
                  this);
  box.setTextFormat(Qt::PlainText);
  box.button(QMessageBox::Ok)->setText(toQString(kOkCaption));
  box.button(QMessageBox::Cancel)->setText(toQString(kCancelCaption));
  box.setDefaultButton(QMessageBox::Cancel);
  box.setWindowModality(Qt::ApplicationModal);
  if (box.exec() == QMessageBox::Ok) list.clear();
}

ResultList& QtForm::listOf(ResultsView* view) {
  const auto index =
      static_cast<std::size_t>(std::find(views_.begin(), views_.end(), view) - views_.begin());
  return *lists_.at(index);
}

}  // namespace tolvaru::qt
