#pragma once

#include "platform/win32/win32_clipboard.h"
#include "results/chart_figure.h"

#include <functional>
#include <string_view>

namespace tolvaru::win32 {

// A chart's figure for a report (results/chart_figure.h) drawn by `paint`
// in the figure's pixels twice: into a bitmap of `size` and into an
// enhanced metafile framed as that size at 300 dpi, `title` and `name` its
// description. `window` gives the screen's context they are made for.
ClipboardPicture drawnFigure(HWND window, const FigureSize& size,
                             const std::function<void(HDC)>& paint, std::string_view title,
                             std::string_view name);

}  // namespace tolvaru::win32
