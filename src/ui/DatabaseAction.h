#pragma once

#include "ui/platform/MessageBox.h"

#include <QString>

#include <functional>

class QWidget;

namespace velarin {

// How the user is told that the database failed during an action: the
// message is `lead`, a blank line and the engine's reason.
struct DatabaseFailure
{
    QString lead = QStringLiteral("The database could not carry out this action.");
    MessageBox::Icon icon = MessageBox::Icon::Critical;
    QString caption = MessageBox::defaultCaption();
    // Runs before the message shows, to put the window back as it was.
    std::function<void()> undo = {};

    // The message for the engine's `reason`.
    QString message(const QString& reason) const { return lead + QStringLiteral("\n\n") + reason; }
};

// Runs `action`, a step of a window's handler that uses the database. When it
// throws (DbError, or any other exception, whose text is then the reason),
// `failure.undo` runs, the user is told over `parent`, and false is
// returned; nothing is thrown on. True when the action ran through.
bool RunDatabaseAction(QWidget* parent, const std::function<void()>& action, const DatabaseFailure& failure = {});

} // namespace velarin
