/*
 * Carries out a calculation asked for on the form, with rainfall that is constant, typed month by
 * month or pasted. Both ways in read the fields first, then find the month count, check the list's
 * room and hand over to stepMonths, which appends the lines. A step that cannot go on returns a
 * RunOutcome with its status and details; run and runPastedRainfall turn it into a message through
 * outcomeMessage. Lines appended before a stop stay in the list.
 */
#include "runs/run.h"

#include "model/basin.h"
#include "results/result_list.h"
#include "results/run_inputs.h"
#include "runs/run_controls.h"
#include "runtime/form_table.h"
#include "runtime/numbers.h"
#include "runtime/pasted_series.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

namespace tolvaru {
namespace {

constexpr std::string_view kMonthCountPrompt = "Hesaplama KAC AY icin yapilacak";
constexpr std::string_view kRainfallPromptTail = ". AY icin yagis Degeri GIRIN";
// The fields are read by index and handed to toBasinInputs in that order, so the build fails if
// their number or the rainfall's place no longer agrees.
static_assert(kInputFields.size() == kInputCount);
static_assert(kInputFields[kRainfallInput] == kRainfallField);
// The most characters of a cell a message quotes.
constexpr std::size_t kQuotedCellLength = 40;

// A cell as a message quotes it: cut after kQuotedCellLength characters,
// on a whole character, with "…"; a control character shown as "�", as a
// nul would end the message where Windows or a screen reader reads it.
std::string shortCell(std::string_view cell) {
  std::string quoted;
  std::size_t characters = 0;
  for (const char c : cell) {
    const auto byte = static_cast<unsigned char>(c);
    // A UTF-8 continuation byte has the form 10xxxxxx and is not counted, so the cut falls before
    // a character's first byte. A cell of exactly 40 characters passes whole; the first byte of
    // the 41st ends the quote.
    if ((byte & 0xC0) != 0x80 && characters++ == kQuotedCellLength) return quoted + "…";
    if (byte < 0x20 || byte == 0x7F) {
      quoted += "�";
    } else {
      quoted += c;
    }
  }
  return quoted;
}

RunOutcome stopped(RunStatus status) {
  RunOutcome outcome;
  outcome.status = status;
  return outcome;
}

// Reads the seven fields, in order, as every run does; a field the run
// uses that reads as infinity stops it.
RunOutcome readInputs(RunMode mode, FormHost& form, BasinInputs& inputs) {
  std::array<double, kInputCount> values{};
  for (std::size_t i = 0; i < kInputCount; ++i) {
    values[i] = readNumber(form.controlText(kInputFields[i]));
  }
  inputs = toBasinInputs(values);
  RunOutcome outcome;
  for (std::size_t i = 0; i < kInputCount; ++i) {
    // A variable run gets its rainfall elsewhere, so a huge number in the rainfall field does not
    // stop it.
    const bool used = mode == RunMode::constant || i != kRainfallInput;
    if (used && std::isinf(values[i])) {
      outcome.status = RunStatus::fieldTooLarge;
      // Counted from 1; outcomeMessage takes the 1 off again to find the label.
      outcome.field = static_cast<int>(i) + 1;
      return outcome;
    }
  }
  return outcome;
}

// Whether the list takes `months` more lines.
RunOutcome roomFor(const ResultList& results, double months) {
  const std::size_t used = results.size();
  // Tested before subtracting, as the unsigned difference would wrap round to a huge room in an
  // overfull list.
  const std::size_t room = used < kListCapacity ? kListCapacity - used : 0;
  RunOutcome outcome;
  // Compared as doubles because `months` may still be infinite or too large for an integer. With 5
  // lines left, 5 months pass and 6 are refused as a whole.
  if (months > static_cast<double>(room)) {
    outcome.status = RunStatus::listFull;
    outcome.roomLeft = room;
  }
  return outcome;
}

// Appends the lines of months 1 to `lastMonth` as a run of `inputs`;
// `rainfallOf(month, outcome)` gives each month's rainfall, or nothing once
// it has set the outcome that stops the run.
template <class RainfallOf>
RunOutcome stepMonths(ResultList& results, const RunInputs& inputs, std::int64_t lastMonth,
                      RainfallOf rainfallOf) {
  RunOutcome outcome;
  BasinState state = initialState(inputs.basin);
  // The run is opened with its inputs before its first line is appended.
  results.startRun(inputs);
  for (std::int64_t month = 1; month <= lastMonth; ++month) {
    // Asked for just before the month is computed, so when an answer stops the run, the months
    // before it are already listed.
    const std::optional<double> rainfall = rainfallOf(month, outcome);
    if (!rainfall) return outcome;
    const double reported = stepMonth(state, inputs.basin, *rainfall);
    // The month that overflows is not appended; the list ends with the last finite flow.
    if (!std::isfinite(reported)) {
      outcome.status = RunStatus::flowOutOfRange;
      outcome.month = month;
      return outcome;
    }
    results.append(month, reported, *rainfall);
  }
  return outcome;
}

// A press of a calculation button; the caller says what went wrong.
RunOutcome runMonths(RunMode mode, FormHost& form) {
  BasinInputs inputs;
  if (RunOutcome read = readInputs(mode, form, inputs); read.status != RunStatus::completed) {
    return read;
  }
  const std::string monthAnswer = form.promptText(kMonthCountPrompt);
  // The window may have been closed while the prompt was open, so this comes before the answer is
  // used or the list is fetched.
  if (form.closed()) return stopped(RunStatus::windowClosed);
  const double monthCount = readNumber(monthAnswer);
  // 3.9 counts as 3 months. A number below 1 gives 0, as does NaN, for which the comparison is
  // false; infinity stays infinite and is refused by roomFor.
  const double wholeMonths = monthCount >= 1.0 ? std::floor(monthCount) : 0.0;
  ResultList& results = form.resultList(kResultsList);
  if (RunOutcome room = roomFor(results, wholeMonths); room.status != RunStatus::completed) {
    return room;
  }
  // The cast comes after roomFor, which has held the count to the list's capacity; before it, the
  // value might not fit an integer.
  const auto lastMonth = static_cast<std::int64_t>(wholeMonths);
  const RunInputs run{mode == RunMode::variable, inputs};
  if (mode == RunMode::constant) {
    return stepMonths(
        results, run, lastMonth,
        [&inputs](std::int64_t, RunOutcome&) -> std::optional<double> { return inputs.rainfall; });
  }
  return stepMonths(results, run, lastMonth, [&form](std::int64_t month, RunOutcome& outcome) {
    std::string prompt = numberText(static_cast<double>(month));
    prompt.append(kRainfallPromptTail);
    const std::string answer = form.promptText(prompt);
    // Still empty when the window was closed; an empty result makes stepMonths return with the
    // outcome set here.
    std::optional<double> rainfall;
    if (form.closed()) {
      outcome.status = RunStatus::windowClosed;
      return rainfall;
    }
    rainfall = readNumber(answer);
    if (std::isinf(*rainfall)) {
      outcome.status = RunStatus::rainfallTooLarge;
      outcome.month = month;
      rainfall.reset();
    }
    return rainfall;
  });
}

// Checks everything before it asks: the fields, an unreadable cell, an empty paste, the room in
// the list. The question comes last and the list gets no line until it is confirmed, so a refusal
// on the way leaves the results as they were.
RunOutcome runPastedMonths(FormHost& form) {
  BasinInputs inputs;
  if (RunOutcome read = readInputs(RunMode::variable, form, inputs);
      read.status != RunStatus::completed) {
    return read;
  }
  const NumberFormat format = form.numberFormat();
  PastedSeries series = readPastedSeries(form.clipboardText(), format);
  if (series.bad) {
    RunOutcome outcome = stopped(RunStatus::unreadableCell);
    outcome.line = series.bad->line;
    outcome.cell = std::move(series.bad->text);
    return outcome;
  }
  if (series.values.empty()) return stopped(RunStatus::nothingPasted);
  ResultList& results = form.resultList(kResultsList);
  const auto months = static_cast<double>(series.values.size());
  if (RunOutcome room = roomFor(results, months); room.status != RunStatus::completed) {
    return room;
  }
  const bool confirmed = form.confirm(pastedRainfallQuestion(series.values, format));
  // Looked at before the answer, so a closed window is reported as such whatever confirm returned.
  if (form.closed()) return stopped(RunStatus::windowClosed);
  if (!confirmed) return stopped(RunStatus::declined);
  // A view of series.values, which lives until stepMonths has returned; the lambda copies the view
  // and not the numbers.
  const std::span<const double> rainfall = series.values;
  return stepMonths(results, RunInputs{true, inputs}, static_cast<std::int64_t>(rainfall.size()),
                    [rainfall](std::int64_t month, RunOutcome&) -> std::optional<double> {
                      return rainfall[static_cast<std::size_t>(month - 1)];
                    });
}

// A value of the question's summary: three significant digits, the whole
// part never rounded ("0,0123", "14,2", "1.235").
std::string summaryNumber(double value, const NumberFormat& format) {
  int decimals = 0;
  // Zero and infinity are kept out, as their logarithm is infinite and has no int to be cast to.
  if (value != 0 && std::isfinite(value)) {
    // The digits before the point, zero or negative for small values. 14.2 has 2 and gets 1
    // decimal; 0.0123 has -1 and gets 4; 1235 has 4, and 3 - 4 is raised to 0 decimals.
    const int wholeDigits = static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1;
    decimals = std::clamp(3 - wholeDigits, 0, 15);
  }
  return formattedNumber(roundTo(value, decimals), format);
}

}  // namespace

void run(RunMode mode, FormHost& form) {
  const std::string message = outcomeMessage(runMonths(mode, form));
  // Empty for a completed run, a closed window or a declined question, so no message follows
  // these.
  if (!message.empty()) form.showMessage(message);
}

void runPastedRainfall(FormHost& form) {
  const std::string message = outcomeMessage(runPastedMonths(form));
  if (!message.empty()) form.showMessage(message);
}

std::string pastedRainfallQuestion(std::span<const double> series, const NumberFormat& format) {
  // Starts from the first value, as starting from 0 would report 0 as the smallest of a wholly
  // positive series. For 0.1, 0.3 and 0.2 the question names 0.1, 0.3 and the total 0.6; an empty
  // series gives zeros.
  double smallest = series.empty() ? 0 : series[0];
  double largest = smallest;
  double total = 0;
  for (const double value : series) {
    smallest = std::min(smallest, value);
    largest = std::max(largest, value);
    total += value;
  }
  std::string text = "Panodan ";
  text.append(groupedCount(static_cast<std::int64_t>(series.size())));
  text.append(" aylık yağış okundu (en küçük ");
  text.append(summaryNumber(smallest, format));
  text.append("; en büyük ");
  text.append(summaryNumber(largest, format));
  text.append("; toplam ");
  text.append(summaryNumber(total, format));
  text.append("). Bu yağışlarla hesaplansın mı?");
  return text;
}

// Relies on the fields that go with the status: `field` from 1 for fieldTooLarge, `month` for the
// two stops at a month, `roomLeft` for listFull, `line` and `cell` for unreadableCell. The shared
// endings begin with a space, so they follow the sentence directly.
std::string outcomeMessage(const RunOutcome& outcome) {
  constexpr std::string_view kStopped = " Hesaplama durduruldu; listedeki satırlar korundu.";
  constexpr std::string_view kNothingRun = " hiçbir şey hesaplanmadı.";
  std::string text;
  switch (outcome.status) {
    case RunStatus::completed:
    case RunStatus::windowClosed:
    case RunStatus::declined: break;
    case RunStatus::fieldTooLarge:
      text = "“";
      text.append(fieldName(kInputLabels[static_cast<std::size_t>(outcome.field - 1)]));
      text.append("” alanındaki sayı çok büyük.");
      text.append(kStopped);
      break;
    case RunStatus::rainfallTooLarge:
      text = groupedCount(outcome.month);
      text.append(". ay için girilen yağış değeri çok büyük.");
      text.append(kStopped);
      break;
    case RunStatus::flowOutOfRange:
      text = groupedCount(outcome.month);
      text.append(". ay için debi hesaplanamadı: sayılar çok büyüdü.");
      text.append(kStopped);
      break;
    case RunStatus::listFull:
      text = "Sonuçlar listesi en çok ";
      text.append(groupedCount(static_cast<std::int64_t>(kListCapacity)));
      text.append(" satır alabilir; şu anda ");
      text.append(groupedCount(static_cast<std::int64_t>(outcome.roomLeft)));
      text.append(
          " satır daha alabilir. İstenen ay sayısı bundan fazla olduğu için hiçbir ay "
          "hesaplanmadı.");
      break;
    case RunStatus::unreadableCell:
      text = groupedCount(static_cast<std::int64_t>(outcome.line));
      text.append(". satırdaki '");
      text.append(shortCell(outcome.cell));
      text.append("' sayı olarak okunamadı;");
      text.append(kNothingRun);
      break;
    case RunStatus::nothingPasted:
      text = "Panoda yağış olarak okunacak bir sayı yok;";
      text.append(kNothingRun);
      break;
  }
  return text;
}

}  // namespace tolvaru
