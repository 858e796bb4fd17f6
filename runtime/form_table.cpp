/*
 * Answers questions about a form's layout table by scanning its spans from the front, so the first
 * match wins where a name or role occurs twice. Nothing is cached or changed, and a search without
 * a match yields kNoControl or nullptr for the caller to test. The links between labels and
 * controls rest on the name search, while unit conversion and caption tidying stand on their own.
 */
#include "runtime/form_table.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace tolvaru {

std::size_t findControl(const FormTable& form, std::string_view name) {
  for (std::size_t i = 0; i < form.controls.size(); ++i) {
    if (form.controls[i].name == name) return i;
  }
  return kNoControl;
}

std::size_t controlIndex(const FormTable& form, std::string_view name) {
  // Without TOLVARU_CHECK_CONTROL_NAMES an unknown name comes back as kNoControl, just as from
  // findControl.
  const std::size_t index = findControl(form, name);
#if defined(TOLVARU_CHECK_CONTROL_NAMES)
  if (index == kNoControl) {
    // A name the program writes itself that its form does not have: a
    // programming error, caught here in checked builds and tests.
    std::fprintf(stderr, "%.*s has no control named \"%.*s\"\n", static_cast<int>(form.name.size()),
                 form.name.data(), static_cast<int>(name.size()), name.data());
    std::abort();
  }
#endif
  return index;
}

const FontEntry* fontFor(const FormTable& form, FontRole role) {
  for (const FontEntry& font : form.fonts) {
    if (font.role == role) return &font;
  }
  return nullptr;
}

Handler clickHandler(const FormTable& form, std::string_view control) {
  for (const ClickHandler& click : form.clicks) {
    if (click.control == control) return click.handler;
  }
  return nullptr;
}

Handler namedHandler(const FormTable& form, std::string_view name) {
  for (const NamedHandler& named : form.namedHandlers) {
    if (named.name == name) return named.handler;
  }
  return nullptr;
}

bool takesFocus(ControlKind kind) { return kind != ControlKind::label; }

std::size_t firstFocusControl(const FormTable& form) {
  for (std::size_t i = 0; i < form.controls.size(); ++i) {
    if (takesFocus(form.controls[i].kind)) return i;
  }
  return kNoControl;
}

std::size_t labelledControl(const FormTable& form, std::size_t label) {
  // The bounds test also catches kNoControl, the largest index value, so a failed lookup can be
  // passed straight in.
  if (label >= form.controls.size()) return kNoControl;
  const ControlEntry& entry = form.controls[label];
  if (entry.kind != ControlKind::label || entry.namedControl.empty()) return kNoControl;
  return findControl(form, entry.namedControl);
}

std::size_t labelOf(const FormTable& form, std::size_t control) {
  for (std::size_t i = 0; i < form.controls.size(); ++i) {
    if (labelledControl(form, i) == control) return i;
  }
  return kNoControl;
}

int twipsToPixels(int twips, int dpi) {
  // Rounds half away from zero, as MulDiv does.
  const std::int64_t scaled = static_cast<std::int64_t>(twips) * dpi;
  // Adding half before the truncating division rounds to nearest; negatives are negated first so
  // that they mirror positives. At 144 dpi, 105 twips scale to 15120, which is 10.5 pixels: (15120
  // + 720) / 1440 gives 11, and -105 gives -11.
  const std::int64_t half = kTwipsPerInch / 2;
  const std::int64_t rounded =
      scaled >= 0 ? (scaled + half) / kTwipsPerInch : -((-scaled + half) / kTwipsPerInch);
  return static_cast<int>(rounded);
}

std::string fieldName(std::string_view caption) {
  std::string name;
  for (char c : caption) {
    // A blank is skipped at the start or after another blank, so one pass handles both. Colons
    // inside the caption stay; the loop below strips blanks and colons from the end in whatever
    // order they come.
    if (c == ' ' && (name.empty() || name.back() == ' ')) continue;
    name.push_back(c);
  }
  while (!name.empty() && (name.back() == ' ' || name.back() == ':')) name.pop_back();
  return name;
}

}  // namespace tolvaru
