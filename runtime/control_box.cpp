/*
 * Turns a control's twip geometry into pixel boxes. A label that overlaps the control it names is
 * cut back on its right, or else at its bottom, so that it ends where that control begins.
 */
#include "runtime/control_box.h"

#include <algorithm>

namespace tolvaru {
namespace {

// Boxes that share some area; touching edges share none.
bool overlap(const PixelBox& a, const PixelBox& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) &&
         std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

}  // namespace

PixelBox tableBox(const ControlEntry& control, int dpi) {
  // The width is rounded by itself and added to the rounded left edge, so equal table widths give
  // equal pixel widths wherever the controls stand.
  const int left = twipsToPixels(control.left, dpi);
  const int top = twipsToPixels(control.top, dpi);
  return PixelBox{left, top, left + twipsToPixels(control.width, dpi),
                  top + twipsToPixels(control.height, dpi)};
}

PixelBox controlBox(const FormTable& form, std::size_t index, int dpi) {
  PixelBox box = tableBox(form.controls[index], dpi);
  const std::size_t named = labelledControl(form, index);
  if (named == kNoControl) return box;
  const PixelBox target = tableBox(form.controls[named], dpi);
  if (overlap(box, target)) {
    if (target.left > box.left) {
      box.right = target.left;
    } else if (target.top > box.top) {
      box.bottom = target.top;
    }
  }
  return box;
}

}  // namespace tolvaru
