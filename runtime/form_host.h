#pragma once

#include "runtime/numbers.h"
#include "runtime/pasted_cells.h"

#include <string>
#include <string_view>

namespace tolvaru {

// The rows of a results list (results/result_list.h). The form keeps one
// for each list it has and hands it to the handlers; the runtime itself
// never looks inside.
class ResultList;

// What the program's handlers may do to their window. Controls are named as
// in the form's layout table ("Text1", "List1", ...). All text is UTF-8.
class FormHost {
 public:
  virtual ~FormHost() = default;

  // The whole text of a text box or the caption of a label or button.
  virtual std::string controlText(std::string_view control) const = 0;
  virtual void setControlText(std::string_view control, std::string_view text) = 0;

  // The rows of a results list. What a handler appends is shown when it
  // next asks the user something, and when it returns.
  virtual ResultList& resultList(std::string_view list) = 0;

  // Modal prompt titled with the application title, with an empty entry box:
  // OK gives the entered text, Cancel or closing gives the empty text.
  virtual std::string promptText(std::string_view prompt) = 0;

  // Modal message titled with the application title.
  virtual void showMessage(std::string_view message) = 0;

  // Modal question titled with the application title, with Tamam and İptal,
  // İptal the default: true for Tamam; İptal or closing gives false.
  virtual bool confirm(std::string_view question) = 0;

  // The cells on the system's clipboard: a spreadsheet's values where it
  // offers them (SYLK, Gnumeric's document), else the text; none when it
  // holds neither.
  virtual ClipboardCells clipboardCells() = 0;

  // How the system writes numbers, for texts shown to the user and numbers
  // read from other programs.
  virtual NumberFormat numberFormat() const = 0;

  // Ends the program at once, asking nothing.
  virtual void endProgram() = 0;

  // True once the window has been closed (or the program ended) while a
  // handler was still running, for example during a prompt: the handler
  // stops at once and asks nothing more.
  virtual bool closed() const = 0;
};

}  // namespace tolvaru
