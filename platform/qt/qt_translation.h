#pragma once

class QCoreApplication;

namespace tolvaru::qt {

// Loads Qt's own Turkish texts (field menus, standard buttons) whatever the
// system's language, since the whole window is Turkish. Returns false when
// the translation is not installed; Qt's English texts stay then.
bool installQtTurkish(QCoreApplication& app);

}  // namespace tolvaru::qt
