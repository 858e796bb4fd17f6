#pragma once

class QLineEdit;

namespace tolvaru::qt {

// Shows fieldCue's note for the edit's text each time the text changes: while the text is
// not read whole as a number the edit is tinted (kCueTint) and its tooltip
// and accessible description hold the note; read whole, all three clear.
// The form's fields and the prompt's entry box both use it.
void showFieldCueWhileEdited(QLineEdit* edit);

}  // namespace tolvaru::qt
