#include "runs/run.h"

#include "model/basin.h"
#include "results/result_list.h"
#include "results/run_inputs.h"
#include "runs/run_controls.h"
#include "runtime/form_table.h"
#include "runtime/numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace tolvaru {
namespace {

constexpr std::string_view kMonthCountPrompt = "Hesaplama KAC AY icin yapilacak";
constexpr std::string_view kRainfallPromptTail = ". AY icin yagis Degeri GIRIN";
static_assert(kInputFields.size() == kInputCount);
static_assert(kInputFields[kRainfallInput] == kRainfallField);

// The run itself; the caller says what went wrong.
RunOutcome runMonths(RunMode mode, FormHost& form) {
  std::array<double, kInputCount> values{};
  for (std::size_t i = 0; i < kInputCount; ++i) {
    values[i] = readNumber(form.controlText(kInputFields[i]));
  }
  const BasinInputs inputs = toBasinInputs(values);

  RunOutcome outcome;
  auto stop = [&outcome](RunStatus status) {
    outcome.status = status;
    return outcome;
  };

  for (std::size_t i = 0; i < kInputCount; ++i) {
    const bool used = mode == RunMode::constant || i != kRainfallInput;
    if (used && std::isinf(values[i])) {
      outcome.field = static_cast<int>(i) + 1;
      return stop(RunStatus::fieldTooLarge);
    }
  }

  const std::string monthAnswer = form.promptText(kMonthCountPrompt);
  if (form.closed()) {
    outcome.status = RunStatus::windowClosed;
    return outcome;
  }
  const double monthCount = readNumber(monthAnswer);
  const double wholeMonths = monthCount >= 1.0 ? std::floor(monthCount) : 0.0;
  ResultList& results = form.resultList(kResultsList);
  const std::size_t used = results.size();
  const std::size_t room = used < kListCapacity ? kListCapacity - used : 0;
  if (wholeMonths > static_cast<double>(room)) {
    outcome.roomLeft = room;
    return stop(RunStatus::listFull);
  }
  const auto lastMonth = static_cast<std::int64_t>(wholeMonths);

  BasinState state = initialState(inputs);
  results.startRun(RunInputs{mode == RunMode::variable, inputs});
  for (std::int64_t month = 1; month <= lastMonth; ++month) {
    double rainfall = inputs.rainfall;
    if (mode == RunMode::variable) {
      std::string prompt = numberText(static_cast<double>(month));
      prompt.append(kRainfallPromptTail);
      const std::string answer = form.promptText(prompt);
      if (form.closed()) {
        outcome.status = RunStatus::windowClosed;
        return outcome;
      }
      rainfall = readNumber(answer);
      if (std::isinf(rainfall)) {
        outcome.month = month;
        return stop(RunStatus::rainfallTooLarge);
      }
    }
    const double reported = stepMonth(state, inputs, rainfall);
    if (!std::isfinite(reported)) {
      outcome.month = month;
      return stop(RunStatus::flowOutOfRange);
    }
    results.append(month, reported, rainfall);
  }
  return outcome;
}

}  // namespace

void run(RunMode mode, FormHost& form) {
  const RunOutcome outcome = runMonths(mode, form);
  const std::string message = outcomeMessage(outcome);
  if (!message.empty()) form.showMessage(message);
}

std::string outcomeMessage(const RunOutcome& outcome) {
  constexpr std::string_view kStopped = " Hesaplama durduruldu; listedeki satırlar korundu.";
  std::string text;
  switch (outcome.status) {
    case RunStatus::completed:
    case RunStatus::windowClosed: break;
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
  }
  return text;
}

}  // namespace tolvaru
