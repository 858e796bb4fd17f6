#pragma once

#include "runtime/form_table.h"

namespace tolvaru {

// The main window: its layout table, fonts and event handlers.
const FormTable& form1();

// The form's event handlers, also reachable through form1().
void form1Load(FormHost& form);
void command1Click(FormHost& form);
void command2Click(FormHost& form);
void command3Click(FormHost& form);
// "Panodaki yağışlarla hesapla" of the results list's menu.
void pastedRainfallRun(FormHost& form);

}  // namespace tolvaru
