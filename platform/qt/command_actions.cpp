#include "platform/qt/command_actions.h"

#include "platform/qt/qt_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tolvaru::qt {
namespace {

// The clipboard type LibreOffice and Windows programs read SYLK from.
constexpr char kSylkMimeType[] = "application/x-openoffice-sylk;windows_formatname=\"Sylk\"";

}  // namespace

CommandActions::CommandActions(QWidget* widget, CommandMenu menu, Context context, Runner run)
    : which_(menu), context_(std::move(context)), menu_(new QMenu(widget)) {
  for (const Command& command : commands(menu)) {
    if (command.separatorBefore) menu_->addSeparator();
    auto* action = new QAction(toQString(command.caption), widget);
    if (!command.shortcut.empty()) {
      action->setShortcut(QKeySequence(toQString(command.shortcut)));
      action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    QObject::connect(action, &QAction::triggered, widget, [run, &command] { run(command); });
    widget->addAction(action);
    menu_->addAction(action);
    actions_.push_back(action);
  }
  widget->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(widget, &QWidget::customContextMenuRequested, menu_, [this, widget](QPoint at) {
    update();
    menu_->popup(widget->mapToGlobal(at));
  });
  update();
}

void CommandActions::update() const {
  const CommandContext context = context_();
  const std::span<const Command> table = commands(which_);
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    actions_[i]->setEnabled(enabled(table[i], context));
  }
}

void placeOnClipboard(const std::vector<ClipboardItem>& items,
                      const std::function<void(QMimeData&)>& figure) {
  auto* mime = new QMimeData;
  for (const ClipboardItem& item : items) {
    switch (item.format) {
      case ClipboardFormat::text: mime->setText(toQString(item.data)); break;
      case ClipboardFormat::sylk:
        mime->setData(QString::fromLatin1(kSylkMimeType),
                      QByteArray(item.data.data(), static_cast<qsizetype>(item.data.size())));
        break;
      case ClipboardFormat::figure:
        if (figure) figure(*mime);
        break;
    }
  }
  QGuiApplication::clipboard()->setMimeData(mime);
}

}  // namespace tolvaru::qt
