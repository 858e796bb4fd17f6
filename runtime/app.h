#pragma once

#include "runtime/form_table.h"

namespace tolvaru {

// Creates the form from its table on this platform, runs its load step,
// shows it and delivers events until the program ends. Returns the exit code.
int runApplication(int argc, char** argv, const FormTable& form);

}  // namespace tolvaru
