#pragma once

#include "record/logbook/LogbookColumn.h"

#include <QString>

namespace velarin {

// The user's own names for the columns of logbook exports, remembered in
// the configuration file: section "LogbookColumns", one line per column,
// the normalised column name as the key and the quantity's key as the
// value ("pilotincommandtime=PIC").
namespace LogbookMapping {

inline constexpr const char* Section = "LogbookColumns";

// The remembered mapping; entries naming no quantity are left out.
LogbookColumn::Mapping load(const QString& configFile);
// Writes `mapping` as the whole section. Names that cannot be an INI key
// (holding "=", "[", ";" or a quote) are not remembered. Returns an empty
// string on success, otherwise the reason the file could not be written.
QString save(const QString& configFile, const LogbookColumn::Mapping& mapping);

// Can `normalisedName` be remembered?
bool canRemember(const QString& normalisedName);

} // namespace LogbookMapping

} // namespace velarin
