#pragma once

#include "runtime/pasted_cells.h"

class QMimeData;

namespace tolvaru::qt {

// The clipboard type LibreOffice and Windows programs read and write SYLK as.
inline constexpr char kSylkMimeType[] = "application/x-openoffice-sylk;windows_formatname=\"Sylk\"";
// Gnumeric's own clipboard document, which holds its cells' values.
inline constexpr char kGnumericMimeType[] = "application/x-gnumeric";

// What a paste of cells reads from the clipboard's data: SYLK where it is
// offered, else Gnumeric's document, else the text.
ClipboardCells pastedCells(const QMimeData* data);
// Whether the data offers cells to paste, without reading them.
bool offersCells(const QMimeData* data);

}  // namespace tolvaru::qt
