#pragma once

#include <QString>

#include <string_view>

namespace tolvaru::qt {

// The runtime's UTF-8 text as Qt's.
inline QString toQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A field's UTF-16 text, or a piece of it, as Qt's.
inline QString toQString(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

}  // namespace tolvaru::qt
