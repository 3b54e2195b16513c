#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

namespace velarin {

// The values of an INI file, read once and looked up the way the Windows
// profile reader finds them: section and key names match without regard to
// letter case, blanks around the value are ignored, one pair of double quotes
// enclosing the whole value is removed, and the value is cut to 253
// characters. Where a key appears more than once in its section (or in
// sections of the same name), the first line counts.
class IniFile
{
public:
    // Reads `file`; a missing file or any read failure gives a file without
    // values.
    static IniFile read(const QString& file);
    // The values of a file's bytes already read.
    static IniFile parse(const QByteArray& bytes);

    // The value of `key` in `section`; `defaultValue` for a missing section
    // or key and for an empty value.
    QString value(QStringView section, QStringView key, const QString& defaultValue = {}) const;
    // Every key of `section` (in its case-folded form) with its value, in
    // no particular order; empty for a missing section.
    QHash<QString, QString> section(QStringView section) const;
    // Whether `key` is written in `section`, with a value or empty.
    bool contains(QStringView section, QStringView key) const;

private:
    // Section name -> key name -> value, names in their case-folded form.
    QHash<QString, QHash<QString, QString>> m_values;
};

// One value of an INI file by the rules of IniFile (the file is read for
// this one value). A missing file, section or key, an empty value or any read
// failure gives `defaultValue`.
QString ReadIniString(const QString& file, const QString& section, const QString& key, const QString& defaultValue);

// Longest value an INI file gives.
inline constexpr int IniValueMaxLength = 253;

} // namespace velarin
