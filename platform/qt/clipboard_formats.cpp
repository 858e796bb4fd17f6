/*
 * Chooses one representation among those the clipboard offers and copies out its bytes, tagged
 * with their format. offersCells() tests for the same three kinds without fetching them, so a kind
 * added to one function must be added to the other.
 */
#include "platform/qt/clipboard_formats.h"

#include <QMimeData>
#include <QStringList>

namespace tolvaru::qt {
namespace {

// The first type offered whose name starts with `prefix` (LibreOffice adds
// parameters after the SYLK type's name), or the empty string.
QString offered(const QMimeData& data, QLatin1StringView prefix) {
  for (const QString& format : data.formats()) {
    if (format.startsWith(prefix)) return format;
  }
  return {};
}

std::string bytesOf(const QByteArray& bytes) {
  // The size is passed explicitly, so zero bytes within the data are kept.
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

bool offersCells(const QMimeData* data) {
  return data != nullptr &&
         (data->hasText() || data->hasFormat(QLatin1StringView(kGnumericMimeType)) ||
          !offered(*data, QLatin1StringView("application/x-openoffice-sylk")).isEmpty());
}

// Null data, or data of none of the three kinds, gives a default-constructed result.
ClipboardCells pastedCells(const QMimeData* data) {
  ClipboardCells cells;
  if (data == nullptr) return cells;
  if (const QString sylk = offered(*data, QLatin1StringView("application/x-openoffice-sylk"));
      !sylk.isEmpty()) {
    cells.format = ClipboardCells::Format::sylk;
    // Fetched under the name as offered, parameters included, because QMimeData looks a type up by
    // its whole name.
    cells.bytes = bytesOf(data->data(sylk));
  } else if (data->hasFormat(QLatin1StringView(kGnumericMimeType))) {
    cells.format = ClipboardCells::Format::gnumeric;
    cells.bytes = bytesOf(data->data(QLatin1StringView(kGnumericMimeType)));
  } else if (data->hasText()) {
    cells.format = ClipboardCells::Format::text;
    cells.bytes = data->text().toStdString();
  }
  return cells;
}

}  // namespace tolvaru::qt
