/*
 * Marks a line edit while fieldCue has a note on its text, with the tooltip doubling as the record
 * of the note last shown.
 */
#include "platform/qt/line_edit_cue.h"

#include "platform/qt/qt_text.h"
#include "runtime/field_cue.h"

#include <QLineEdit>

#include <string>

namespace tolvaru::qt {
namespace {

// The note for the edit's present text, its tint and its tooltip.
void showFieldCue(QLineEdit* edit) {
  const std::string cue = fieldCue(edit->text().toStdString());
  const QString text = toQString(cue);
  if (edit->toolTip() == text) return;
  QPalette palette = edit->palette();
  // The parent's base colour, since the edit's own may already be the tint; clearing a note
  // therefore needs a parent.
  palette.setColor(QPalette::Base, cue.empty()
                                       ? edit->parentWidget()->palette().color(QPalette::Base)
                                       : QColor(kCueTint.red, kCueTint.green, kCueTint.blue));
  edit->setPalette(palette);
  edit->setToolTip(text);
  edit->setAccessibleDescription(text);
}

}  // namespace

void showFieldCueWhileEdited(QLineEdit* edit) {
  // Text already in the edit gets no note until it changes.
  QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { showFieldCue(edit); });
}

}  // namespace tolvaru::qt
