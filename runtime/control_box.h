#pragma once

#include "runtime/form_table.h"

#include <cstddef>

namespace tolvaru {

// A control's box in client-area pixels.
struct PixelBox {
  int left, top, right, bottom;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const PixelBox&) const = default;
};

// The box the table gives a control, at `dpi`.
PixelBox tableBox(const ControlEntry& control, int dpi);

// The box of the control at `index` at `dpi` where a label lies above the
// control it names: the label ends where that control begins (to its right,
// else below it), so it never covers it. Every other box is the table's.
PixelBox controlBox(const FormTable& form, std::size_t index, int dpi);

}  // namespace tolvaru
