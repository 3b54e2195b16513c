#pragma once

#include <QStringList>

namespace velarin::test {

// Child mode "second-copy SETTINGS DATABASE": opens the database as a second
// running copy of the program would; reports "opened", or "refused CODE
// MESSAGE" with the engine's primary result code and the message.
int secondCopyChild(const QStringList& args);

} // namespace velarin::test
