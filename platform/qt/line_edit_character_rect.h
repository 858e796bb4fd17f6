#pragma once

#include <QLineEdit>
#include <QRect>

namespace tolvaru::qt {

// Where the field draws the character at `offset`, in screen coordinates;
// empty when there is none there or it is scrolled out of view. Right-to-left
// and mixed text included.
QRect fieldCharacterRect(QLineEdit& field, int offset);

}  // namespace tolvaru::qt
