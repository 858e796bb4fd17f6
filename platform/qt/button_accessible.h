#pragma once

namespace tolvaru::qt {

// Gives every QPushButton of the program an accessible interface of its own,
// which reads as Qt's (a button, or a check box when it is checkable, named
// by its text, with its mnemonic as its shortcut) but does not act while the
// button is not shown: Qt's would press a button of a hidden panel.
void installButtonAccessibility();

}  // namespace tolvaru::qt
