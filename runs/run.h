#pragma once

#include "runtime/form_host.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tolvaru {

enum class RunMode { constant, variable };

// The most lines the results list holds over all runs together.
inline constexpr std::size_t kListCapacity = 1'000'000;

enum class RunStatus {
  completed,
  fieldTooLarge,     // a field reads as infinity
  rainfallTooLarge,  // a month's rainfall answer reads as infinity
  flowOutOfRange,    // a month's flow came out infinite or not a number
  listFull,          // the month count would take the list past its capacity
  windowClosed,      // the window was closed during a prompt; nothing more is asked
};

// How a run ended, and what its message names.
struct RunOutcome {
  RunStatus status = RunStatus::completed;
  std::int64_t month = 0;    // the month at fault, for rainfall and flow problems
  int field = 0;             // 1 to 7, for fieldTooLarge
  std::size_t roomLeft = 0;  // lines the list can still take, for listFull
};

// One press of a calculation button: reads Text1..Text7, asks the month
// count, appends one line per month to List1. A problem stops the run with
// one message; lines already in the list are kept.
void run(RunMode mode, FormHost& form);

// The Turkish message for an outcome that is not `completed`.
std::string outcomeMessage(const RunOutcome& outcome);

}  // namespace tolvaru
