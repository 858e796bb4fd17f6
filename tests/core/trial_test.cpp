/*
 * Checks a trial from its start to its texts: where it takes its inputs and months from, the flows
 * it works out, how far a key press moves an input and how a number is written and read back.
 * Flows are held against a real run, driven through a ScriptedForm whose texts and answers must be
 * set before run() is called; the run leaves its lines in FlowRows, startingTrial makes a Trial
 * from those or from field values, and trialFlows gives the months. The comparisons of doubles are
 * exact, so a trial that sums in another order than a run may fail here by its last bit.
 */
#include "results/trial.h"

#include "results/trial_editor.h"
#include "runs/run.h"
#include "runs/run_controls.h"
#include "runtime/numbers.h"
#include "tests/core/case_name.h"
#include "tests/core/hostile_cases.h"
#include "tests/core/scripted_form.h"
#include "window/form1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tolvaru {
namespace {

using testing::PrintTo;
using testing::ScriptedForm;

// A run's lines are the half-open range from runStart to runEnd. Copied into a vector they compare
// in one go, so a month too many or too few fails as a wrong flow does.
std::vector<double> listValues(const FlowRows& rows, std::size_t run) {
  std::vector<double> values;
  for (std::size_t row = rows.runStart(run); row < rows.runEnd(run); ++row) {
    values.push_back(rows.value(row));
  }
  return values;
}

// Goes through readNumber, so a text that reads differently from how it looks gives the trial the
// value so read. The vector must hold kInputCount texts, as the loop indexes without a check.
std::array<double, kInputCount> readFields(const std::vector<std::string>& fields) {
  std::array<double, kInputCount> values{};
  for (std::size_t i = 0; i < kInputCount; ++i) values[i] = readNumber(fields[i]);
  return values;
}

// A trial gives the flows a constant run of the same inputs reports, month
// for month, whether it starts from that run or from the fields.
struct SeriesCase {
  std::string name;
  std::vector<std::string> fields;
  // Answered to the run as its month count and given to the trial from the fields; the run may
  // list fewer.
  int months;
};

class TrialSeries : public ::testing::TestWithParam<SeriesCase> {};

// The same inputs take two ways into a trial, and both must end at the run's own list.
TEST_P(TrialSeries, EqualsAConstantRunOfTheSameInputs) {
  const SeriesCase& c = GetParam();
  ScriptedForm form;
  for (std::size_t i = 0; i < kInputCount; ++i)
    form.texts[std::string(kInputFields[i])] = c.fields[i];
  form.answers = {std::to_string(c.months)};
  run(RunMode::constant, form);
  const FlowRows& rows = form.resultList(kResultsList).rows();
  // The lines below index run 0, so the test stops here if the run listed nothing.
  ASSERT_EQ(rows.runCount(), 1u);
  // With no line selected the last run is taken. The empty fields and the 0 months are just the
  // fallback: were they used, the flows would come out empty and fail.
  const std::vector<double> fromRun = trialFlows(startingTrial(rows, std::nullopt, {}, 0));
  EXPECT_EQ(fromRun, listValues(rows, 0));
  // An empty list forces the way through the fields. The trial gets the months asked for, not the
  // months listed: in FlowsOutOfRange it is given 6 and must stop by itself where the run did.
  const std::vector<double> fromFields =
      trialFlows(startingTrial(FlowRows{}, std::nullopt, readFields(c.fields), c.months));
  EXPECT_EQ(fromFields, listValues(rows, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrialSeries,
    ::testing::Values(
        SeriesCase{"SmallBasin", {"10", "0.1", "0.2", "0.1", "0.05", "0", "0"}, 3},
        SeriesCase{
            "StoresAtTheStart", {"25", "0.08", "0.3", "0.2", "0.1", "1000000", "500000"}, 40},
        SeriesCase{"NegativeRainfall", {"10", "-0.1", "0.2", "0.1", "0.05", "0", "0"}, 12},
        SeriesCase{
            "OddDigits", {"12.3456789", "0.0123", "0.777", "0.011", "0.3", "-5e5", "1e-3"}, 500},
        // The fourth month's flow is beyond a double: the run stops after three lines.
        SeriesCase{"FlowsOutOfRange", {"1e148", "1e148", "1e6", "0", "0", "0", "0"}, 6}),
    testing::CaseName{});

// The rainfall field holds 999, which a variable run must not use; its rainfall comes from the
// answers after the month count, 0.1 for month 1 and 0.05 for month 2.
TEST(Trial, AVariableTrialKeepsItsRunsRainfallAndStopsWhereItEnds) {
  ScriptedForm form;
  form.setFields({"10", "999", "0.2", "0.1", "0.05", "0", "0"});
  form.answers = {"2", "0.1", "0.05"};
  run(RunMode::variable, form);
  const FlowRows& rows = form.resultList(kResultsList).rows();
  Trial trial = startingTrial(rows, 0, {}, 0);
  EXPECT_TRUE(trial.inputs.variableRainfall);
  // The trial points at the list instead of copying the rainfall, so the list must outlive it.
  EXPECT_EQ(trial.rows, &rows);
  EXPECT_EQ(trialRainfall(trial, 2), 0.05);
  EXPECT_EQ(trialFlows(trial), listValues(rows, 0));  // 0.038 and 0.057
  // Rainfall is on record for 2 months, so 50 are cut to 2 when the flows are worked out;
  // trial.months itself may stand higher.
  trial.months = 50;
  EXPECT_EQ(mostTrialMonths(trial), 2);
  EXPECT_EQ(trialFlows(trial).size(), 2u);
  // Both series still have 2 months, so it is the flows that differ, not the length.
  trial.inputs.basin.coefficient1 = 0.4;  // a changed coefficient changes the flows
  EXPECT_NE(trialFlows(trial), listValues(rows, 0));
}

// A field is read with the point as its decimal mark: "0,3" gives 0, while the same text typed
// into a trial box gives 0.3. "x" gives 0 as well, and "5e-2" gives 0.05.
TEST(Trial, FromTheFieldsIsAConstantTrialOfTheFieldsAsARunReadsThem) {
  ScriptedForm form;
  form.setFields({"10", "0,3", "0.2", "0.1", "5e-2", "1000000", "x"});
  TrialSource source{&form, {}, {}};
  for (std::size_t i = 0; i < kInputCount; ++i) source.fields[i] = kInputFields[i];
  const Trial trial = fieldsTrial(source);
  EXPECT_EQ(inputValues(trial.inputs.basin),
            (std::array<double, kInputCount>{10, 0, 0.2, 0.1, 0.05, 1e6, 0}));
  EXPECT_FALSE(trial.inputs.variableRainfall);
  EXPECT_EQ(trial.rows, nullptr);
  EXPECT_EQ(trial.months, kTrialDefaultMonths);
  // The same trial an empty list starts from.
  const Trial fromEmpty = startingTrial(FlowRows{}, source);
  EXPECT_EQ(inputValues(fromEmpty.inputs.basin), inputValues(trial.inputs.basin));
  EXPECT_EQ(fromEmpty.months, trial.months);
}

// Rows 0 to 2 belong to the first run and rows 3 to 7 to the second, so row 3 tests the boundary
// between them. The areas 1, 2 and 7 tell which source was taken; the flows appended are mere
// fillers, as the count of lines gives the months.
TEST(Trial, StartsFromTheSelectedLinesRunElseTheLastRunElseTheFields) {
  FlowRows rows;
  const std::array<double, kInputCount> fields{7, 0.7, 0.7, 0.7, 0.7, 7, 7};
  Trial none = startingTrial(rows, std::nullopt, fields, 12);
  EXPECT_EQ(inputValues(none.inputs.basin), fields);
  EXPECT_EQ(none.months, 12);
  EXPECT_FALSE(none.inputs.variableRainfall);
  rows.startRun(RunInputs{false, {1, 0.1, 0.2, 0.1, 0.05, 0, 0}});
  for (int m = 1; m <= 3; ++m) rows.append(m, m, 0.1);
  rows.startRun(RunInputs{false, {2, 0.1, 0.2, 0.1, 0.05, 0, 0}});
  for (int m = 1; m <= 5; ++m) rows.append(m, m, 0.1);
  EXPECT_EQ(startingTrial(rows, 1, fields, 12).inputs.basin.area, 1);
  EXPECT_EQ(startingTrial(rows, 1, fields, 12).months, 3);
  EXPECT_EQ(startingTrial(rows, 3, fields, 12).inputs.basin.area, 2);
  EXPECT_EQ(startingTrial(rows, std::nullopt, fields, 12).inputs.basin.area, 2);
  EXPECT_EQ(startingTrial(rows, std::nullopt, fields, 12).months, 5);
  EXPECT_EQ(startingTrial(rows, 99, fields, 12).inputs.basin.area, 2);  // no such row: the last
}

// Inputs are known by their index throughout, so the order matters as much as the names: two boxes
// swapped would put one input's value into another.
TEST(Trial, TheFieldsAreTheTextBoxesTheInputLabelsStandFor) {
  const std::array<std::string_view, kInputCount> fields = inputFields(form1());
  for (std::size_t i = 0; i < kInputCount; ++i) EXPECT_EQ(fields[i], kInputFields[i]);
}

// How far an arrow key and a page move each input.
struct StepCase {
  std::string name;
  // The index in the order of the fields: 0 area, 1 rainfall, 2 to 4 the coefficients, 5 the
  // surface store, 6 the ground store.
  std::size_t input;
  double value;
  // Signed: below zero steps down.
  int steps;
  bool page;
  double expected;
};

class TrialSteps : public ::testing::TestWithParam<StepCase> {};

// Where a step would pass the range of a double the value stops here, not at infinity: 1.7e308 and
// a tenth of its decade would make 1.8e308.
constexpr double kLargest = std::numeric_limits<double>::max();

TEST_P(TrialSteps, MoveByTheInputsOwnAmount) {
  const StepCase& c = GetParam();
  EXPECT_EQ(steppedInput(c.input, c.value, c.steps, c.page), c.expected)
      << fieldText(steppedInput(c.input, c.value, c.steps, c.page));
}

// Area, rainfall and stores move by a tenth of their decade, a page by the whole: 250 lies in the
// hundreds, so three steps of 10 give 280. Down from a power of ten the decade below counts: 10
// goes to 9.9, or by a page to 9. Coefficients move by 0.01 and 0.1 whatever their size, so at
// 1e308 the step is lost. Results land on multiples of the step: 0.123 goes to 0.13, not 0.133.
// Zero has no decade and takes a set amount for each input; a store of 1e-320 steps as zero does.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrialSteps,
    ::testing::Values(StepCase{"AreaUp", 0, 10, 1, false, 11},
                      StepCase{"AreaDownFromADecade", 0, 10, -1, false, 9.9},
                      StepCase{"AreaPageUp", 0, 10, 1, true, 20},
                      StepCase{"AreaPageDown", 0, 10, -1, true, 9},
                      StepCase{"AreaFromZero", 0, 0, 1, false, 0.1},
                      StepCase{"AreaPageFromZero", 0, 0, 1, true, 1},
                      StepCase{"AreaThreeSteps", 0, 250, 3, false, 280},
                      StepCase{"AreaNegativeDown", 0, -10, -1, false, -11},
                      StepCase{"RainfallUp", 1, 0.1, 1, false, 0.11},
                      StepCase{"RainfallDown", 1, 0.1, -1, false, 0.099},
                      StepCase{"RainfallFromZero", 1, 0, 1, false, 0.01},
                      StepCase{"RainfallLandsOnTheStep", 1, 0.123, 1, false, 0.13},
                      StepCase{"Coefficient1Up", 2, 0.2, 1, false, 0.21},
                      StepCase{"Coefficient1PageUp", 2, 0.2, 1, true, 0.3},
                      StepCase{"Coefficient2Page", 3, 0.1, 1, true, 0.2},
                      StepCase{"Coefficient3Down", 4, 0.05, -1, false, 0.04},
                      StepCase{"Coefficient3PageDown", 4, 0.05, -1, true, 0.0},
                      StepCase{"CoefficientBelowZero", 2, 0, -1, false, -0.01},
                      StepCase{"SurfaceStoreUp", 5, 1'000'000, 1, false, 1'100'000},
                      StepCase{"SurfaceStoreFromZero", 5, 0, 1, false, 100'000},
                      StepCase{"GroundStorePage", 6, 500'000, 1, true, 600'000},
                      StepCase{"GroundStoreHuge", 6, 1e300, 1, false, 1.1e300},
                      StepCase{"GroundStoreTiny", 6, 1e-320, 1, false, 100'000},
                      StepCase{"AreaUpPastTheLargestDouble", 0, 1.7e308, 1, false, kLargest},
                      StepCase{"AreaDownPastTheLowestDouble", 0, -1.7e308, -1, false, -kLargest},
                      StepCase{"SurfaceStorePagePastTheLargest", 5, 1e308, 1, true, kLargest},
                      StepCase{"HugeCoefficientDownStaysPut", 2, 1e308, -1, false, 1e308},
                      StepCase{"HugeCoefficientUpStaysPut", 3, -1e308, 1, true, -1e308}),
    testing::CaseName{});

// Each step starts from the last result, so a plain sum of binary fractions would let its error
// grow; each result must be the double nearest to its short decimal.
TEST(TrialSteps, RepeatedStepsGatherNoNoise) {
  double rainfall = 0.1;
  for (int i = 0; i < 9; ++i) rainfall = steppedInput(1, rainfall, 1, false);
  EXPECT_EQ(rainfall, 0.19);
  for (int i = 0; i < 9; ++i) rainfall = steppedInput(1, rainfall, -1, false);
  EXPECT_EQ(rainfall, 0.1);
  double coefficient = 0;
  for (int i = 0; i < 30; ++i) coefficient = steppedInput(3, coefficient, 1, false);
  EXPECT_EQ(coefficient, 0.3);
  // 0.0 and -0.0 compare equal, so the sign is checked by itself: a negative zero would be shown
  // as "-0".
  EXPECT_FALSE(std::signbit(steppedInput(2, 0.01, -1, false)));
}

// Compares the bits, since == takes 0.0 and -0.0 for the same.
bool sameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What a trial box shows in Turkish and English settings, and what
// "Alanlara aktar" writes into a field: the number written out as typed,
// an exponent only where the plain digits would be more than 15.
struct TextCase {
  std::string name;
  double value;
  // The same under every setting: a decimal point and no group separators.
  std::string field;
  std::string turkish;
  std::string english;
};

class TrialTexts : public ::testing::TestWithParam<TextCase> {};

const NumberFormat kTurkish{",", "."};
const NumberFormat kEnglish{".", ","};

// Each text is checked both ways, as written and as read back, the box texts under the format that
// wrote them: "1.000.000" is a million only where the point separates groups.
TEST_P(TrialTexts, ArePlainNumbersReadBackToTheSameDouble) {
  const TextCase& c = GetParam();
  EXPECT_EQ(fieldText(c.value), c.field);
  EXPECT_EQ(trialBoxText(c.value, kTurkish), c.turkish);
  EXPECT_EQ(trialBoxText(c.value, kEnglish), c.english);
  EXPECT_TRUE(sameDouble(readNumber(c.field), c.value)) << c.field;
  // The value alone would not tell whether the reader took the text to its end.
  EXPECT_TRUE(readNumberPrefix(c.field).whole) << c.field;
  for (const auto& [format, text] :
       {std::pair{kTurkish, c.turkish}, std::pair{kEnglish, c.english}}) {
    const std::optional<double> read = readTrialNumber(text, format);
    ASSERT_TRUE(read.has_value()) << text;
    EXPECT_TRUE(sameDouble(*read, c.value)) << text;
  }
}

// The zero before the decimal mark counts among the 15 digits: 0.00000000000015 has 15 and stays
// plain, while 1.5e-14 would need 16 and takes the exponent. Among whole numbers the change comes
// between 999999999999999 and 1e15.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrialTexts,
    ::testing::Values(TextCase{"AMillion", 1e6, "1000000", "1.000.000", "1,000,000"},
                      TextCase{"HalfAMillion", 5e5, "500000", "500.000", "500,000"},
                      TextCase{"AStepAboveAMillion", 1.1e6, "1100000", "1.100.000", "1,100,000"},
                      TextCase{"ACoefficient", 0.085, "0.085", "0,085", "0.085"},
                      TextCase{"Ten", 10, "10", "10", "10"},
                      TextCase{"Thousand", 1000, "1000", "1.000", "1,000"},
                      TextCase{"NegativeWithDecimals", -1234567.5, "-1234567.5", "-1.234.567,5",
                               "-1,234,567.5"},
                      TextCase{"SevenDecimals", 1e-7, "0.0000001", "0,0000001", "0.0000001"},
                      TextCase{"FifteenDigits", 999'999'999'999'999, "999999999999999",
                               "999.999.999.999.999", "999,999,999,999,999"},
                      TextCase{"SixteenDigitsWhole", 1e15, "1e15", "1e15", "1e15"},
                      TextCase{"TwentyOneDigits", 1e20, "1e20", "1e20", "1e20"},
                      TextCase{"SixteenDigitsSmall", 1.5e-14, "1.5e-14", "1,5e-14", "1.5e-14"},
                      TextCase{"FifteenDigitsSmall", 1.5e-13, "0.00000000000015",
                               "0,00000000000015", "0.00000000000015"},
                      TextCase{"Huge", 1.5e300, "1.5e300", "1,5e300", "1.5e300"},
                      // Seventeen significant digits: the exponent form is no shorter.
                      TextCase{"BinaryTail", 0.1 + 0.2, "0.30000000000000004",
                               "0,30000000000000004", "0.30000000000000004"},
                      TextCase{"NegativeZero", -0.0, "-0", "-0", "-0"}),
    testing::CaseName{});

// Values at the edges of a double, and neighbours one bit from a short decimal, which a text
// rounded to fewer digits would merge. 9007199254740993 is 2^53 + 1, which no double holds, so the
// list has its even neighbour 9007199254740992.
TEST(FieldText, ReadsBackToTheSameDoubleForHostileValues) {
  std::vector<double> values = {0.0,
                                -0.0,
                                std::numeric_limits<double>::max(),
                                -std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(),
                                -std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::epsilon(),
                                9007199254740993.0,
                                1e15,
                                999999999999999.9,
                                std::nextafter(0.1, 1.0),
                                std::nextafter(1e300, 0.0),
                                123456789.25,
                                -123456789012345678.0};
  for (const testing::HostileCase& c : testing::hostileCases()) {
    for (const std::string& field : c.fields) values.push_back(readNumber(field));
  }
  for (const double value : values) {
    // A hostile field may read as a number that is not finite, for which no round trip is asked.
    if (!std::isfinite(value)) continue;
    const std::string text = fieldText(value);
    EXPECT_TRUE(sameDouble(readNumber(text), value)) << text;
    // Looks for either a comma or a blank, not for the two together. A comma in a field would end
    // the number there, as "0,3" reads as 0.
    EXPECT_EQ(text.find_first_of(", "), std::string::npos) << text;
    EXPECT_TRUE(readNumberPrefix(text).whole) << text;
  }
}

}  // namespace
}  // namespace tolvaru
