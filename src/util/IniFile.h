#pragma once

#include <QString>

namespace velarin {

// Reads one value of an INI file the way the Windows profile reader does:
// section and key names match without regard to letter case, blanks around the
// value are ignored, one pair of double quotes enclosing the whole value is
// removed, and the value is cut to 253 characters. A missing file, section or
// key, an empty value or any read failure gives `defaultValue`.
QString ReadIniString(const QString& file, const QString& section, const QString& key, const QString& defaultValue);

// Longest value ReadIniString returns.
inline constexpr int IniValueMaxLength = 253;

} // namespace velarin
