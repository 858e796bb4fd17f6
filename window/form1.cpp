/*
 * Describes the main window as constant tables and ties its events to the calculation code.
 * Controls, fonts, click handlers and named handlers are gathered into one FormTable, which
 * form1() hands out. The handlers keep no state here: each acts on the FormHost it is given, to
 * clear the input boxes, start a run or end the program.
 */
#include "window/form1.h"

#include "results/commands.h"
#include "results/run_inputs.h"
#include "runs/run.h"
#include "runs/run_controls.h"
#include "runtime/form_host.h"

#include <array>

namespace tolvaru {
namespace {

using K = ControlKind;
using F = FontRole;

// Used both by the button rows in kControls and by kClicks, so a button and its handler carry the
// same name.
constexpr std::string_view kCommand1 = "Command1";
constexpr std::string_view kCommand2 = "Command2";
constexpr std::string_view kCommand3 = "Command3";

// One row per control, in tab order, as the form is laid out.
// clang-format off
constexpr std::array<ControlEntry, 23> kControls = {{
    {kCommand1, K::button, "Her AY SABİT Yağış Değeri İçin HESAPLA", 4200, 2880, 3855, 495, F::standard},
    {kAreaField, K::textBox, kAreaField, 1680, 960, 735, 285, F::standard},
    {kRainfallField, K::textBox, kRainfallField, 1680, 1320, 735, 285, F::standard},
    {kCoefficient1Field, K::textBox, kCoefficient1Field, 840, 2040, 735, 285, F::standard},
    {kCoefficient2Field, K::textBox, kCoefficient2Field, 840, 2400, 735, 285, F::standard},
    {kCoefficient3Field, K::textBox, kCoefficient3Field, 840, 2760, 735, 285, F::standard},
    {kSurfaceStoreField, K::textBox, kSurfaceStoreField, 3360, 3480, 735, 285, F::standard},
    {kGroundStoreField, K::textBox, kGroundStoreField, 3360, 3840, 735, 285, F::standard},
    {"Label1", K::label, "Bilinen İlksel Veriler", 120, 600, 2535, 255, F::heading},
    {"Label2", K::label, kInputLabels[0], 120, 960, 1455, 255, F::standard, kAreaField},
    {"Label3", K::label, kInputLabels[1], 120, 1320, 1575, 255, F::standard, kRainfallField},
    {"Label4", K::label, "Sabit Katsayılar (Parametreler)", 120, 1680, 3375, 255, F::heading},
    {"Label5", K::label, kInputLabels[2], 120, 2040, 855, 255, F::standard, kCoefficient1Field},
    {"Label6", K::label, kInputLabels[3], 120, 2400, 855, 255, F::standard, kCoefficient2Field},
    {"Label7", K::label, kInputLabels[4], 120, 2760, 855, 255, F::standard, kCoefficient3Field},
    {"Label8", K::label, "Kabuller", 120, 3120, 3255, 255, F::heading},
    {"Label9", K::label, kInputLabels[5], 120, 3480, 3255, 255, F::standard, kSurfaceStoreField},
    {"Label10", K::label, kInputLabels[6], 120, 3840, 3255, 255, F::standard, kGroundStoreField},
    {kResultsList, K::listBox, "", 3840, 960, 4215, 1815, F::standard},
    {kCommand2, K::button, "Her AY DEĞİŞKEN Yağış Değeri için HESAPLA", 4200, 3480, 3855, 495, F::standard},
    {"Label11", K::label, "SONUÇLAR", 3840, 600, 2055, 375, F::resultsHeading, kResultsList},
    {kCommand3, K::button, "BİTİR", 4200, 4080, 3855, 375, F::standard},
    {"Label12", K::label, "YAĞIŞ SULARININ TOPLANMASI MODELLEMESİ", 480, 120, 7215, 495, F::title},
}};
// clang-format on

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kDarkBlue{0, 0, 192};

// Each FontRole used in kControls has a row here; keep that so when giving a control a new role.
constexpr std::array<FontEntry, 4> kFonts = {{
    {F::standard, "", 0.0, 400, false, false, true, {}},
    {F::title, "MS Sans Serif", 13.5, 700, false, false, false, kDarkBlue},
    {F::heading, "MS Sans Serif", 9.75, 700, true, true, false, kRed},
    {F::resultsHeading, "Arial Black", 12.0, 900, true, true, false, kRed},
}};

// The size is written out, so a fourth handler needs the count raised to 4 as well as its row.
// Extra rows would not compile, while a count set too high would leave an empty entry at the end.
constexpr std::array<ClickHandler, 3> kClicks = {{
    {kCommand1, command1Click},
    {kCommand2, command2Click},
    {kCommand3, command3Click},
}};

// The runs the list's menu starts, by their commands' captions.
constexpr std::array<NamedHandler, 1> kNamedHandlers = {{
    {kPasteRainfallCaption, pastedRainfallRun},
}};

const FormTable kForm1{"Form1", "Havza Modeli", 8190,    4470,          kControls,
                       kFonts,  form1Load,      kClicks, kNamedHandlers};

}  // namespace

const FormTable& form1() { return kForm1; }

// The text box rows in kControls carry the box's own name as their text, so loading blanks every
// box listed in kInputFields.
void form1Load(FormHost& form) {
  for (std::string_view box : kInputFields) form.setControlText(box, "");
}

// The button's caption asks for the same rainfall every month; command2Click differs only in
// passing the mode for rainfall that varies by month.
void command1Click(FormHost& form) { run(RunMode::constant, form); }

void command2Click(FormHost& form) { run(RunMode::variable, form); }

void command3Click(FormHost& form) { form.endProgram(); }

// Bound by caption through kNamedHandlers, since no button in kClicks leads here.
void pastedRainfallRun(FormHost& form) { runPastedRainfall(form); }

}  // namespace tolvaru
