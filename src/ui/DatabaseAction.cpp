#include "ui/DatabaseAction.h"

#include "store/engine/DbError.h"

#include <exception>
#include <optional>

namespace velarin {

bool RunDatabaseAction(QWidget* parent, const std::function<void()>& action, const DatabaseFailure& failure)
{
    std::optional<QString> reason;
    try {
        action();
    } catch (const DbError& e) {
        reason = e.message();
    } catch (const std::exception& e) {
        reason = QString::fromLocal8Bit(e.what());
    }
    if (!reason)
        return true;
    if (failure.undo)
        failure.undo();
    MessageBox::show(parent, failure.icon, failure.message(*reason), failure.caption);
    return false;
}

} // namespace velarin
