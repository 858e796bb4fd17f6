#include "platform/qt/line_edit_character_rect.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace tolvaru::qt {
namespace {

bool hasRightToLeft(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t c = text[i].unicode();
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    }
    switch (QChar::direction(c)) {
      case QChar::DirR:
      case QChar::DirAL:
      case QChar::DirRLE:
      case QChar::DirRLO:
      case QChar::DirRLI: return true;
      default: break;
    }
  }
  return false;
}

// The character's left edge and width in the field, from a binary search
// over where the field puts the caret for a point: x grows with the offset
// in left-to-right text, and only there.
bool leftToRightSpan(QLineEdit& field, const QString& all, int offset, int* left, int* width) {
  const QRect area = field.rect();
  const int y = area.center().y();
  int low = area.left();
  int high = area.right();
  if (field.cursorPositionAt(QPoint(high, y)) <= offset ||
      field.cursorPositionAt(QPoint(low, y)) > offset) {
    return false;  // scrolled out of view
  }
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (field.cursorPositionAt(QPoint(middle, y)) > offset) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  // `low` is where the character's right half starts; it began half its
  // advance earlier.
  *width = std::max(1, field.fontMetrics().horizontalAdvance(all.mid(offset, 1)));
  *left = low - *width / 2;
  return true;
}

// The same for text with right-to-left runs, where x falls as the offset
// grows within a run: the character's place in a layout of the text as the
// field lays it out, moved to where the field shows its caret.
bool bidiSpan(QLineEdit& field, const QString& all, int offset, int* left, int* width) {
  QTextLayout layout(all, field.font());
  QTextOption option;
  const bool rightToLeft = field.layoutDirection() == Qt::RightToLeft || all.isRightToLeft();
  option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid()) return false;
  // The field's caret rectangle is centred on the caret's x.
  const QRect caret = field.inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const double shift = caret.x() + caret.width() / 2.0 - line.cursorToX(field.cursorPosition());
  // The character's glyphs, where it has any (a run boundary has two
  // carets, so the caret positions alone cannot tell); else its edges.
  const int length = all[offset].isHighSurrogate() ? 2 : 1;
  double low = 0;
  double high = 0;
  bool found = false;
  for (const QGlyphRun& run : line.glyphRuns(offset, length)) {
    const QList<QPointF> positions = run.positions();
    const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(run.glyphIndexes());
    for (qsizetype i = 0; i < positions.size() && i < advances.size(); ++i) {
      const double from = positions[i].x();
      const double to = from + advances[i].x();
      low = found ? std::min(low, from) : from;
      high = found ? std::max(high, to) : to;
      found = true;
    }
  }
  if (!found) {
    int lead = offset;
    int trail = offset;
    const double a = line.cursorToX(&lead, QTextLine::Leading);
    const double b = line.cursorToX(&trail, QTextLine::Trailing);
    low = std::min(a, b);
    high = std::max(a, b);
  }
  *left = static_cast<int>(std::lround(low + shift));
  *width = std::max(1, static_cast<int>(std::lround(high + shift)) - *left);
  const QRect area = field.rect();
  return *left >= area.left() && *left + *width <= area.right() + 1;
}

}  // namespace

QRect fieldCharacterRect(QLineEdit& field, int offset) {
  const QString all = field.text();
  if (offset < 0 || offset >= all.size()) return {};
  int left = 0;
  int width = 0;
  const bool shown = hasRightToLeft(all) ? bidiSpan(field, all, offset, &left, &width)
                                         : leftToRightSpan(field, all, offset, &left, &width);
  if (!shown) return {};
  const int height = field.fontMetrics().height();
  const QRect local(left, field.rect().center().y() - height / 2, width, height);
  return QRect(field.mapToGlobal(local.topLeft()), local.size());
}

}  // namespace tolvaru::qt
