#pragma once

#include "runtime/numbers.h"

#include <QLocale>

namespace tolvaru::qt {

// How the system writes numbers: its locale's decimal and group separators.
inline NumberFormat systemNumberFormat() {
  const QLocale locale = QLocale::system();
  return NumberFormat{locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

}  // namespace tolvaru::qt
