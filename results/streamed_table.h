#pragma once

#include "results/commands.h"
#include "runtime/table_writer.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaru {

// A table that a command copies, written again for each format it is placed as.
using TableSource = std::function<void(TableWriter& writer)>;

// The table as a clipboard item of `format` (text, SYLK or HTML) written in pieces
// of about 64 KiB, each a run of whole rows, so that only the clipboard's own
// buffer grows with the table. `rows` is the table's row count, for the
// expected size. The source is called when the platform writes the item.
ClipboardItem streamedTable(ClipboardFormat format, TableSource source, std::size_t rows,
                            std::string decimalSeparator = ".", std::string_view lineEnd = "\n");

// Whether placing `items` is long enough for the platform to show the wait
// cursor meanwhile (4 MiB expected or more).
bool longCopy(const std::vector<ClipboardItem>& items);
// The same for a copy expected to take `bytes`.
bool longCopy(std::size_t bytes);

// Calls `write(i)` for each of `count` items side by side, each but the
// first on a thread of its own, and returns when all are written: the
// formats of a long copy take the time of the longest one, not of all of
// them. Each call must touch only its own item's buffer; the list the items
// read must not change meanwhile.
void writeSideBySide(std::size_t count, const std::function<void(std::size_t)>& write);

}  // namespace tolvaru
