#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvaru {

// What a run was run with, as the results keep it: its rainfall mode and
// the seven inputs as read, in the order of the input fields.
struct RunInputs {
  bool variableRainfall = false;
  std::array<double, 7> values{};
};

// What the program's handlers may do to their window. Controls are named as
// in the form's layout table ("Text1", "List1", ...). All text is UTF-8.
class FormHost {
 public:
  virtual ~FormHost() = default;

  // The whole text of a text box or the caption of a label or button.
  virtual std::string controlText(std::string_view control) const = 0;
  virtual void setControlText(std::string_view control, std::string_view text) = 0;

  // A results list, looked up once by name for the many rows a run appends.
  using ListId = std::size_t;
  virtual ListId listId(std::string_view list) const = 0;
  virtual std::size_t listCount(std::string_view list) const = 0;
  // The rows appended from now on belong to a new run with these inputs; a
  // run that appends no row leaves nothing behind.
  virtual void startRun(ListId list, const RunInputs& inputs) = 0;
  // Adds the row of `month` reporting `reported` m³/s as the list's last
  // item; the list shows it as the form table's row text. `rainfall` is the
  // month's rainfall, kept for a variable run.
  virtual void appendFlow(ListId list, std::int64_t month, double reported, double rainfall) = 0;

  // Modal prompt titled with the application title, with an empty entry box:
  // OK gives the entered text, Cancel or closing gives the empty text.
  virtual std::string promptText(std::string_view prompt) = 0;

  // Modal message titled with the application title.
  virtual void showMessage(std::string_view message) = 0;

  // Ends the program at once, asking nothing.
  virtual void endProgram() = 0;

  // True once the window has been closed (or the program ended) while a
  // handler was still running, for example during a prompt: the handler
  // stops at once and asks nothing more.
  virtual bool closed() const = 0;
};

}  // namespace tolvaru
