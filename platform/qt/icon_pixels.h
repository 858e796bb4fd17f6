#pragma once

namespace tolvaru::qt {

// The window's picture as 24-bit RGB rows, top row first, compiled into the
// program from assets/icon.rgb so that showing it needs no image decoder.
inline constexpr int kIconWidth = 100;
inline constexpr int kIconHeight = 101;
extern const unsigned char kIconPixels[kIconWidth * kIconHeight * 3];

}  // namespace tolvaru::qt
