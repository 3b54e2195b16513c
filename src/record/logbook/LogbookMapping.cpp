#include "record/logbook/LogbookMapping.h"

#include "util/IniFile.h"
#include "util/IniSectionWriter.h"

#include <algorithm>

namespace velarin::LogbookMapping {

bool canRemember(const QString& normalisedName)
{
    if (normalisedName.isEmpty() || normalisedName.size() > 100)
        return false;
    for (QChar c : normalisedName)
        if (c == u'=' || c == u'[' || c == u']' || c == u';' || c == u'"' || c == u'\r' || c == u'\n' ||
            c.category() == QChar::Other_Control)
            return false;
    return true;
}

LogbookColumn::Mapping load(const QString& configFile)
{
    LogbookColumn::Mapping mapping;
    const QHash<QString, QString> entries = IniFile::read(configFile).section(QString::fromLatin1(Section));
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const LogbookColumn::Quantity q = LogbookColumn::fromKey(it.value());
        if (q != LogbookColumn::Quantity::None)
            mapping.insert(LogbookColumn::normalise(it.key()), q);
    }
    return mapping;
}

QString save(const QString& configFile, const LogbookColumn::Mapping& mapping)
{
    QList<std::pair<QString, QString>> entries;
    for (auto it = mapping.cbegin(); it != mapping.cend(); ++it)
        if (canRemember(it.key()) && it.value() != LogbookColumn::Quantity::None)
            entries.append({it.key(), QLatin1StringView(LogbookColumn::describe(it.value()).key)});
    std::sort(entries.begin(), entries.end());
    return WriteIniSection(configFile, QLatin1StringView(Section), entries);
}

} // namespace velarin::LogbookMapping
