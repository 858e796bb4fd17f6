#pragma once

namespace tolvaru::qt {

// Gives every QLineEdit of the program an accessible interface of its own.
// Qt 6.4's interface for line edits never returns when a screen reader asks
// for the word (or sentence) at the end of the text, which screen readers do
// while the user types, and the program then hangs for good. This one answers
// every boundary type at every offset from Qt's own line edit API, and keeps
// the name, description, value and states screen readers read.
void installLineEditAccessibility();

}  // namespace tolvaru::qt
