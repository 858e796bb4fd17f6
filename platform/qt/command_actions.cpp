/*
 * Turns a command table into Qt actions, and puts a command's result on the clipboard. The
 * constructor makes one action for each table entry in order, and update() relies on that order to
 * pair them by index. A copy renders its text-like items to bytes first and then gathers
 * everything into a single QMimeData.
 */
#include "platform/qt/command_actions.h"

#include "platform/qt/clipboard_formats.h"
#include "platform/qt/qt_text.h"
#include "results/streamed_table.h"

#include <optional>
#include <utility>

#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMimeData>

namespace tolvaru::qt {
namespace {

// The wait cursor, from construction (shown at once) to the end of the scope.
class WaitCursor {
 public:
  WaitCursor() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Gets the cursor onto the screen before the long work begins. User input stays queued, so no
    // second command can start from here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  // Each override cursor needs exactly one restore, which a copy would repeat.
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// Pieces appended straight to the byte array the mime data keeps.
class ByteArraySink final : public ClipboardSink {
 public:
  explicit ByteArraySink(std::size_t expected) { bytes.reserve(static_cast<qsizetype>(expected)); }
  void append(std::string_view piece) override {
    bytes.append(piece.data(), static_cast<qsizetype>(piece.size()));
  }
  QByteArray bytes;
};

QByteArray bytesOf(const ClipboardItem& item) {
  ByteArraySink sink(item.sizeHint);
  writeItem(item, sink);
  sink.bytes.squeeze();  // a shrink in place: the pages beyond were never touched
  return std::move(sink.bytes);
}

}  // namespace

CommandActions::CommandActions(QWidget* widget, CommandMenu menu, Context context, Runner run)
    : which_(menu), context_(std::move(context)), menu_(new QMenu(widget)) {
  for (const Command& command : commands(menu)) {
    if (command.separatorBefore) menu_->addSeparator();
    auto* action = new QAction(toQString(menuText(command)), widget);
    if (!command.shortcut.empty()) {
      action->setShortcut(QKeySequence(toQString(command.shortcut)));
      action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    // Holds the runner by copy but the command by reference, so the table's entries must outlive
    // the action.
    QObject::connect(action, &QAction::triggered, widget, [run, &command] { run(command); });
    widget->addAction(action);
    menu_->addAction(action);
    actions_.push_back(action);
  }
  widget->setContextMenuPolicy(Qt::CustomContextMenu);
  // The connection keeps `this`, so the object must stay at its address for as long as the widget
  // can ask for a menu.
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
  std::optional<WaitCursor> wait;
  // Made only for a long copy; it then lasts to the end of the function, the handover to the
  // clipboard included.
  if (longCopy(items)) wait.emplace();
  // Text and HTML go as their UTF-8 bytes, which is what every target of them carries.
  std::vector<QByteArray> bytes(items.size());
  // Each call writes only its own slot of a vector sized beforehand, so the items need no lock
  // between them. A figure's slot stays empty, as the callback supplies its data below.
  writeSideBySide(items.size(), [&](std::size_t i) {
    if (items[i].format != ClipboardFormat::figure) bytes[i] = bytesOf(items[i]);
  });
  auto* mime = new QMimeData;
  for (std::size_t i = 0; i < items.size(); ++i) {
    switch (items[i].format) {
      case ClipboardFormat::text: mime->setData(QStringLiteral("text/plain"), bytes[i]); break;
      case ClipboardFormat::sylk:
        mime->setData(QString::fromLatin1(kSylkMimeType), bytes[i]);
        break;
      case ClipboardFormat::html: mime->setData(QStringLiteral("text/html"), bytes[i]); break;
      case ClipboardFormat::figure:
        if (figure) figure(*mime);
        break;
    }
  }
  // The clipboard takes ownership of the data, so it is not deleted here.
  QGuiApplication::clipboard()->setMimeData(mime);
}

}  // namespace tolvaru::qt
