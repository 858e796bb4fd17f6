#pragma once

#include "runtime/form_host.h"
#include "runtime/numbers.h"
#include "runtime/pasted_series.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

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
  pasteRefused,      // the pasted table gives no series: `paste` says why
  nothingPasted,     // the clipboard holds no number
  declined,          // the user answered İptal to the question before the run
};

// How a run ended, and what its message names.
struct RunOutcome {
  RunStatus status = RunStatus::completed;
  std::int64_t month = 0;             // the month at fault, for rainfall and flow problems
  int field = 0;                      // 1 to 7, for fieldTooLarge
  std::size_t roomLeft = 0;           // lines the list can still take, for listFull
  std::optional<PasteProblem> paste;  // for pasteRefused
  std::size_t pastedValues = 0;       // for listFull in a pasted run: the values read
};

// One press of a calculation button: reads Text1..Text7, asks the month
// count, appends one line per month to List1. A problem stops the run with
// one message; lines already in the list are kept.
void run(RunMode mode, FormHost& form);

// "Panodaki yağışlarla hesapla": a variable run whose monthly rainfall is
// the series on the clipboard (runtime/pasted_series.h), one month a value,
// run once the user has confirmed it. A cell that is no number, or no number
// at all, stops it with a message before anything is appended.
void runPastedRainfall(FormHost& form);

// The question asked before a pasted series runs: the column or row it was
// read from, its length and its smallest, largest and total rainfall (as the
// system writes numbers, the decimal separator always shown), what was read
// (the spreadsheet's values or text, and in which number format), then
// `fieldNotes`, one sentence each.
std::string pastedRainfallQuestion(const PastedSeries& series, const NumberFormat& format,
                                   std::span<const std::string> notes = {});

// A sentence for each field a run of `mode` reads otherwise than it shows,
// in the fields' cue's words: "Katsayı1 alanındaki “0,2” 0 olarak okunur; ..."
using FieldTexts = std::array<std::string, 7>;  // Text1 to Text7, as read
std::vector<std::string> fieldNotes(RunMode mode, const FieldTexts& texts);

// The Turkish message for an outcome that is not `completed`.
std::string outcomeMessage(const RunOutcome& outcome);

}  // namespace tolvaru
