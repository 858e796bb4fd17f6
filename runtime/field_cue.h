#pragma once

#include "runtime/form_table.h"  // Rgb

#include <string>
#include <string_view>

namespace tolvaru {

// What a field shows while its text is not read whole as a number: empty
// when the text is read whole or is empty (blanks only included), else a
// Turkish note saying how the text will be read, with a corrected text when
// putting a point for the first comma would make it read whole, e.g.
// “0,5” 0 olarak okunur; ondalık ayırıcı nokta olmalı: 0.5
// The note only informs: the text and the way runs read it stay as they are.
std::string fieldCue(std::string_view text);

// The tint of a field that shows a cue: a light amber.
inline constexpr Rgb kCueTint{255, 236, 179};

}  // namespace tolvaru
