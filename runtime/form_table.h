#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tolvaru {

class FormHost;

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
  bool systemColour;      // true: the system's text colour, `colour` unused
  Rgb colour;
};

// Geometry is in twips from the client area's top-left corner.
struct ControlEntry {
  std::string_view name;
  ControlKind kind;
  std::string_view caption;  // initial text of a text box
  int left, top, width, height;
  FontRole font;
  std::string_view labels = {};  // for a label: the control it names, for assistive tools
};

using Handler = void (*)(FormHost&);

struct ClickHandler {
  std::string_view control;
  Handler handler;
};

struct FormTable {
  std::string_view name;
  std::string_view caption;
  int clientWidth, clientHeight;      // twips
  std::span<const ControlEntry> controls;  // in tab order
  std::span<const FontEntry> fonts;
  Handler load;
  std::span<const ClickHandler> clicks;
};

inline constexpr int kTwipsPerPixel = 15;  // at 96 dots per inch
inline constexpr int kTwipsPerInch = 1440;

}  // namespace tolvaru
