#pragma once

#include "runtime/numbers.h"

#include <optional>
#include <string>
#include <string_view>

namespace tolvaru {

// How one cell's text copied from a spreadsheet is read: as a number in one
// format, as a heading that names a column, as plainly a date; and how a
// message quotes it.

// A cell's text as a number in one format: the system's (`format`), or
// with a decimal point and no grouping (`{".", ""}`); blanks around it
// ignored. Nothing for anything else, numbers beyond a double's range
// included.
std::optional<double> readCellAs(std::string_view cell, const NumberFormat& format);

// Whether a heading names a rainfall column, or a month or date column
// ("Ay", "Dönem", "Tarih", "Yıl", "month" ...), which is no rainfall.
bool namesRainfall(std::string_view heading);
bool namesMonth(std::string_view heading);

// Whether a cell's text is plainly a date ("01.2015", "2015-01", "1/2015",
// "31.01.2015") rather than a number.
bool looksLikeDate(std::string_view cell);

// The cell read whole with this decimal separator and these groups (none
// when empty): groups of three in the whole part only, none beside an
// exponent. `scratch` is reused between calls, so that a million cells
// make no million strings.
std::optional<double> readWholeCell(std::string_view cell, std::string_view decimal,
                                    std::string_view group, std::string& scratch);

// A heading or a cell as the question and messages quote it: blanks around
// it dropped, line breaks and tabs as blanks, at most 40 characters, cut on
// a whole character; a byte that is no UTF-8, a control character and one
// that turns the text's direction as "�".
std::string quotedCell(std::string_view text);

// Whether bytes are well-formed UTF-8 (no overlong form, no surrogate).
bool isUtf8(std::string_view bytes);

}  // namespace tolvaru
