#pragma once

namespace tolvaru::qt {

// Gives every QLineEdit and every spin box of the program an accessible
// interface of its own.
// Qt 6.4's interface for line edits never returns when a screen reader asks
// for the word (or sentence) at the end of the text, which screen readers do
// while the user types, and the program then hangs for good. This one answers
// every boundary type at every offset from Qt's own line edit API, and keeps
// the name, description, value and states screen readers read. A spin box's
// text is its line edit's, answered the same way, beside its value. A control
// that is not shown takes no edit nor value.
void installLineEditAccessibility();

}  // namespace tolvaru::qt
