#pragma once

#include "runtime/form_host.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tolvaru {

enum class ControlKind { label, textBox, button, listBox };

// Which of the form's fonts a control uses.
enum class FontRole { standard, title, heading, resultsHeading };

struct Rgb {
  std::uint8_t red, green, blue;
};

struct FontEntry {
  FontRole role;
  std::string_view face;  // empty: the window's default font
  double points;          // 0 with an empty face
  int weight;             // 100 to 900, 400 regular, 700 bold
  bool italic;
  bool underline;
  bool systemColour;  // true: the system's text colour, `colour` unused
  Rgb colour;
};

// Geometry is in twips from the client area's top-left corner.
struct ControlEntry {
  std::string_view name;
  ControlKind kind;
  std::string_view caption;  // initial text of a text box
  int left, top, width, height;
  FontRole font;
  std::string_view namedControl = {};  // for a label: the control it names, for assistive tools
};

using Handler = void (*)(FormHost&);

struct ClickHandler {
  std::string_view control;
  Handler handler;
};

// A handler the form runs by name, as it runs a button's: for the commands
// of its menus that run one.
struct NamedHandler {
  std::string_view name;
  Handler handler;
};

struct FormTable {
  std::string_view name;
  std::string_view caption;
  int clientWidth, clientHeight;           // twips
  std::span<const ControlEntry> controls;  // in tab order
  std::span<const FontEntry> fonts;
  Handler load;
  std::span<const ClickHandler> clicks;
  std::span<const NamedHandler> namedHandlers = {};
};

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kStandardDpi = 96;

// Lookups both platform layers make in a form's table. Indexes are positions
// in `FormTable::controls`; kNoControl stands for none.
inline constexpr std::size_t kNoControl = static_cast<std::size_t>(-1);

std::size_t findControl(const FormTable& form, std::string_view name);
// As findControl, for names the program itself uses: an unknown name is a
// programming error, which builds with checks (debug builds and tests) stop
// on with the name printed.
std::size_t controlIndex(const FormTable& form, std::string_view name);
// The font entry of a role, or nullptr when the table has none.
const FontEntry* fontFor(const FormTable& form, FontRole role);
// The handler for clicks on `control`, or nullptr.
Handler clickHandler(const FormTable& form, std::string_view control);
// The handler named `name`, or nullptr.
Handler namedHandler(const FormTable& form, std::string_view name);
// Labels never take the keyboard focus; every other kind of control does.
bool takesFocus(ControlKind kind);
// The control that has the focus when the form opens: the first in tab order.
std::size_t firstFocusControl(const FormTable& form);
// The control that the label at `label` names, for assistive tools.
std::size_t labelledControl(const FormTable& form, std::size_t label);
// The label that names the control at `control`.
std::size_t labelOf(const FormTable& form, std::size_t control);
// How a text names a field: its label's caption without the blanks at
// either end, the colon, or doubled blanks ("Havza Alanı  (km2) :" is
// "Havza Alanı (km2)").
std::string fieldName(std::string_view caption);
// Twips to pixels at `dpi` dots per inch, rounded half away from zero.
int twipsToPixels(int twips, int dpi);

}  // namespace tolvaru
