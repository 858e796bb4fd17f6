/*
 * Runs the model month by month from the form's fields and appends each flow to the result list.
 * The number of months and their rainfall come either from prompts or from a pasted series the
 * user confirms. Both ways check the fields first, then the room in the list, and only then enter
 * stepMonths(), so a refusal before that point adds no lines, while a stop inside it keeps the
 * lines already added. Every ending is carried in a RunOutcome, which outcomeMessage() turns into
 * the text to show, or into nothing.
 */
#include "runs/run.h"

#include "model/basin.h"
#include "results/result_list.h"
#include "results/run_inputs.h"
#include "runs/run_controls.h"
#include "runtime/field_cue.h"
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
// The input index serves for the form's fields, the values and the labels alike, so both the count
// and the place of the rainfall field must agree.
static_assert(kInputFields.size() == kInputCount);
static_assert(kInputFields[kRainfallInput] == kRainfallField);
RunOutcome stopped(RunStatus status) {
  RunOutcome outcome;
  outcome.status = status;
  return outcome;
}

// Reads the seven fields, in order, as every run does; a field the run
// uses that reads as infinity stops it.
RunOutcome readInputs(RunMode mode, FormHost& form, BasinInputs& inputs,
                      FieldTexts* texts = nullptr) {
  // All fields are read before any is judged, so values, inputs and texts are filled even when the
  // run is then stopped.
  std::array<double, kInputCount> values{};
  for (std::size_t i = 0; i < kInputCount; ++i) {
    std::string text = form.controlText(kInputFields[i]);
    values[i] = readNumber(text);
    if (texts != nullptr) (*texts)[i] = std::move(text);
  }
  inputs = toBasinInputs(values);
  RunOutcome outcome;
  for (std::size_t i = 0; i < kInputCount; ++i) {
    // Rainfall counts only in a constant run; otherwise it comes from prompts or the paste, and a
    // huge number left in its field does not stop the run.
    const bool used = mode == RunMode::constant || i != kRainfallInput;
    if (used && std::isinf(values[i])) {
      outcome.status = RunStatus::fieldTooLarge;
      // Counted from 1; outcomeMessage() takes 1 off again to find the label.
      outcome.field = static_cast<int>(i) + 1;
      return outcome;
    }
  }
  return outcome;
}

// Whether the list takes `months` more lines.
RunOutcome roomFor(const ResultList& results, double months) {
  const std::size_t used = results.size();
  // The subtraction is unsigned and would wrap around if the list ever held more than its
  // capacity.
  const std::size_t room = used < kListCapacity ? kListCapacity - used : 0;
  RunOutcome outcome;
  // Compared as doubles, so that a count such as 1e300 or infinity is refused here before anything
  // casts it to an integer. A count equal to the room still fits.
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
  // Must come before the first append(), so that the lines belong to this run and its inputs. It
  // is called even when lastMonth is 0.
  results.startRun(inputs);
  for (std::int64_t month = 1; month <= lastMonth; ++month) {
    const std::optional<double> rainfall = rainfallOf(month, outcome);
    // The callback has already written the reason into outcome; without one the run would end as
    // completed.
    if (!rainfall) return outcome;
    // Also moves state on to the end of the month, which is where the next pass starts.
    const double reported = stepMonth(state, inputs.basin, *rainfall);
    // The month that overflowed is not appended; the lines of the months before it stay in the
    // list.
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
  // The window can be closed while the prompt is open, so this is checked before the form's list
  // is asked for.
  if (form.closed()) return stopped(RunStatus::windowClosed);
  const double monthCount = readNumber(monthAnswer);
  // 12.7 gives 12 and 0.5 gives 0. NaN fails the comparison and gives 0 too, while infinity stays
  // infinite and is refused by roomFor().
  const double wholeMonths = monthCount >= 1.0 ? std::floor(monthCount) : 0.0;
  ResultList& results = form.resultList(kResultsList);
  if (RunOutcome room = roomFor(results, wholeMonths); room.status != RunStatus::completed) {
    return room;
  }
  // The cast stays in range because roomFor() has limited the count to the room in the list.
  const auto lastMonth = static_cast<std::int64_t>(wholeMonths);
  const RunInputs run{mode == RunMode::variable, inputs};
  if (mode == RunMode::constant) {
    return stepMonths(
        results, run, lastMonth,
        [&inputs](std::int64_t, RunOutcome&) -> std::optional<double> { return inputs.rainfall; });
  }
  // Prompts once per month, between the model's steps, so the lines of earlier months are already
  // in the list if the user closes the window or enters a number that is too large.
  return stepMonths(results, run, lastMonth, [&form](std::int64_t month, RunOutcome& outcome) {
    std::string prompt = numberText(static_cast<double>(month));
    prompt.append(kRainfallPromptTail);
    const std::string answer = form.promptText(prompt);
    // Empty until an answer is accepted; returning it empty is what stops stepMonths().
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

RunOutcome runPastedMonths(FormHost& form) {
  BasinInputs inputs;
  FieldTexts texts;
  // Read as a variable run because the paste replaces the rainfall field. The texts are kept for
  // the notes in the question.
  if (RunOutcome read = readInputs(RunMode::variable, form, inputs, &texts);
      read.status != RunStatus::completed) {
    return read;
  }
  const NumberFormat format = form.numberFormat();
  PastedSeries series = readClipboardSeries(form.clipboardCells(), format);
  if (series.problem) {
    RunOutcome outcome = stopped(RunStatus::pasteRefused);
    // outcomeMessage() dereferences paste for this status, so the two are set together.
    outcome.paste = std::move(series.problem);
    return outcome;
  }
  if (series.values.empty()) return stopped(RunStatus::nothingPasted);
  ResultList& results = form.resultList(kResultsList);
  const auto months = static_cast<double>(series.values.size());
  if (RunOutcome room = roomFor(results, months); room.status != RunStatus::completed) {
    // Makes outcomeMessage() speak of the pasted values instead of a requested number of months.
    // The room is checked before the question, so the user is not asked about a paste that cannot
    // fit.
    room.pastedValues = series.values.size();
    return room;
  }
  const std::vector<std::string> notes = fieldNotes(RunMode::variable, texts);
  const bool confirmed = form.confirm(pastedRainfallQuestion(series, format, notes));
  // Checked before the answer, so that closing the window is not taken for a refusal.
  if (form.closed()) return stopped(RunStatus::windowClosed);
  if (!confirmed) return stopped(RunStatus::declined);
  // A view into series, which outlives the stepMonths() call below.
  const std::span<const double> rainfall = series.values;
  return stepMonths(results, RunInputs{true, inputs}, static_cast<std::int64_t>(rainfall.size()),
                    [rainfall](std::int64_t month, RunOutcome&) -> std::optional<double> {
                      // Months count from 1, the values from 0.
                      return rainfall[static_cast<std::size_t>(month - 1)];
                    });
}

// A value of the question's summary: three significant digits, the whole
// part never rounded, the decimal separator always shown ("0,0123", "14,2",
// "1.235,0"), so that no reader takes a group separator for it.
std::string summaryNumber(double value, const NumberFormat& format) {
  int decimals = 0;
  // Zero and infinity are kept out because their logarithm is infinite and could not be cast to an
  // int.
  if (value != 0 && std::isfinite(value)) {
    // For 0.0123 the logarithm is about -1.91, so wholeDigits is -1 and decimals 4. For 14.23 they
    // are 2 and 1. For 1234.6 the result 3 - 4 is clamped to 0, which keeps the whole part.
    const int wholeDigits = static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1;
    decimals = std::clamp(3 - wholeDigits, 0, 15);
  }
  if (!std::isfinite(value)) return "çok büyük";  // a total past a double's range
  std::string text = formattedNumber(roundTo(value, decimals), format);
  const bool exponent = text.find_first_of("eE") != std::string::npos;
  // A number written with an exponent is left alone, since digits added after the exponent would
  // change it.
  if (!exponent && text.find(format.decimalSeparator) == std::string::npos) {
    text.append(format.decimalSeparator).push_back('0');
  }
  return text;
}

// Where a problem's cell stands: "5. satırdaki" or "1. satırın 5. hücresindeki".
std::string cellPlace(std::size_t row, std::size_t cell, std::string_view ending) {
  std::string text = groupedCount(static_cast<std::int64_t>(row));
  // Cell 0 means that the row alone names the place. The caller's ending has to suit the word
  // before it: "daki" after "satır", "ndeki" after "hücresi".
  if (cell == 0) {
    text.append(". satır");
  } else {
    text.append(". satırın ");
    text.append(groupedCount(static_cast<std::int64_t>(cell)));
    text.append(". hücresi");
  }
  text.append(ending);
  return text;
}

std::string pasteProblemMessage(const PasteProblem& problem) {
  constexpr std::string_view kNothingRun = " hiçbir şey hesaplanmadı.";
  std::string text;
  // Each kind that leaves the switch by break ends in a semicolon, so that the shared closing
  // words complete the sentence.
  switch (problem.kind) {
    case PasteProblem::Kind::badCell:
      text = cellPlace(problem.row, problem.cell, problem.cell == 0 ? "daki '" : "ndeki '");
      text.append(problem.text);
      text.append("' sayı olarak okunamadı;");
      break;
    case PasteProblem::Kind::emptyCell: text = cellPlace(problem.row, problem.cell, " boş;"); break;
    case PasteProblem::Kind::mixedFormats:
      text = cellPlace(problem.row, problem.cell, problem.cell == 0 ? "daki '" : "ndeki '");
      text.append(problem.text);
      // Names both cells, because neither is wrong alone: it is their two number formats that do
      // not go together.
      text.append("' ile ");
      text.append(cellPlace(problem.otherRow, problem.otherCell,
                            problem.otherCell == 0 ? "daki '" : "ndeki '"));
      text.append(problem.otherText);
      text.append("' ayrı sayı biçimleriyle yazılmış;");
      break;
    case PasteProblem::Kind::columns:
      text = "Panoda ";
      text.append(groupedCount(static_cast<std::int64_t>(problem.columns.size())));
      text.append(" sayı sütunu var: ");
      for (std::size_t i = 0; i < problem.columns.size(); ++i) {
        if (i > 0) text.append(", ");
        text.append(problem.columns[i]);
      }
      text.append("; yalnız yağış sütununu kopyalayın.");
      // Returns early because this sentence is already complete and asks for another copy.
      return text;
    case PasteProblem::Kind::unreadable: text = "Panodaki hesap tablosu verisi okunamadı;"; break;
  }
  text.append(kNothingRun);
  return text;
}

}  // namespace

void run(RunMode mode, FormHost& form) {
  const std::string message = outcomeMessage(runMonths(mode, form));
  // The message is empty after a completed run, a closed window or a declined question, so a
  // closed form is not asked to show anything.
  if (!message.empty()) form.showMessage(message);
}

void runPastedRainfall(FormHost& form) {
  const std::string message = outcomeMessage(runPastedMonths(form));
  if (!message.empty()) form.showMessage(message);
}

std::string pastedRainfallQuestion(const PastedSeries& series, const NumberFormat& format,
                                   std::span<const std::string> notes) {
  const std::span<const double> values = series.values;
  // Starting from the first value, not from 0, keeps the smallest right when all values are above
  // 0. An empty series gives zeros.
  double smallest = values.empty() ? 0 : values[0];
  double largest = smallest;
  double total = 0;
  for (const double value : values) {
    smallest = std::min(smallest, value);
    largest = std::max(largest, value);
    // The sum can pass a double's range though each value is finite; summaryNumber() then writes
    // words in place of digits.
    total += value;
  }
  std::string text;
  if (series.heading.empty()) {
    text = "Panodan ";
  } else {
    // The heading is called a row's or a column's according to the direction in which the series
    // was read.
    text = "'" + series.heading + (series.alongRow ? "' satırından " : "' sütunundan ");
  }
  text.append(groupedCount(static_cast<std::int64_t>(values.size())));
  text.append(" aylık yağış okundu (en küçük ");
  text.append(summaryNumber(smallest, format));
  text.append("; en büyük ");
  text.append(summaryNumber(largest, format));
  text.append("; toplam ");
  text.append(summaryNumber(total, format));
  text.append(").\nOkunan: ");
  switch (series.reading) {
    case PastedReading::values: text.append("hesap tablosunun değerleri."); break;
    case PastedReading::systemFormat: text.append("metin, sistemin sayı biçimiyle."); break;
    case PastedReading::decimalPoint: text.append("metin, ondalık noktayla."); break;
    // The text fits both number formats, so the question names the decimal separator that was used
    // and lets the user judge the reading.
    case PastedReading::ambiguous:
      text.append(
          "metin; sayılar iki biçimde de okunabildiğinden sistemin sayı biçimiyle okundu "
          "(ondalık ayırıcı “");
      text.append(format.decimalSeparator);
      text.append("”).");
      break;
  }
  for (const std::string& note : notes) {
    text.append("\n");
    text.append(note);
  }
  text.append("\nBu yağışlarla hesaplansın mı?");
  return text;
}

std::vector<std::string> fieldNotes(RunMode mode, const FieldTexts& texts) {
  std::vector<std::string> notes;
  for (std::size_t i = 0; i < kInputCount; ++i) {
    // The rainfall field plays no part in a variable run, so a note about it would mislead.
    if (mode == RunMode::variable && i == kRainfallInput) continue;
    const std::string cue = fieldCue(texts[i]);
    // An empty cue means that there is nothing to say about the field.
    if (cue.empty()) continue;
    std::string note = fieldName(kInputLabels[i]);
    note.append(" alanındaki ");
    note.append(cue);
    // A cue may already end in a full stop, which must not be doubled.
    if (!note.ends_with('.')) note.push_back('.');
    notes.push_back(std::move(note));
  }
  return notes;
}

std::string outcomeMessage(const RunOutcome& outcome) {
  constexpr std::string_view kStopped = " Hesaplama durduruldu; listedeki satırlar korundu.";
  constexpr std::string_view kNothingRun = " hiçbir şey hesaplanmadı.";
  std::string text;
  switch (outcome.status) {
    // These endings need no message: the run finished, or the user ended it.
    case RunStatus::completed:
    case RunStatus::windowClosed:
    case RunStatus::declined: break;
    case RunStatus::fieldTooLarge:
      text = "“";
      // field must be from 1 to kInputCount here; at its unset value the index could miss the
      // labels.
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
      // Only the paste path sets pastedValues, and only for a series that is not empty, so above 0
      // marks a paste and 0 a count typed at the prompt.
      if (outcome.pastedValues > 0) {
        text.append(" satır daha alabilir. Panodan okunan ");
        text.append(groupedCount(static_cast<std::int64_t>(outcome.pastedValues)));
        text.append(" aylık yağış bundan fazla olduğu için hiçbir ay hesaplanmadı.");
      } else {
        text.append(
            " satır daha alabilir. İstenen ay sayısı bundan fazla olduğu için hiçbir ay "
            "hesaplanmadı.");
      }
      break;
    // paste must hold a problem whenever this status is set.
    case RunStatus::pasteRefused: text = pasteProblemMessage(*outcome.paste); break;
    case RunStatus::nothingPasted:
      text = "Panoda yağış olarak okunacak bir sayı yok;";
      text.append(kNothingRun);
      break;
  }
  return text;
}

}  // namespace tolvaru
