#include "support/ExpectDbError.h"

#include <QTest>

namespace velarin::test {

DbError expectDbError(const std::function<void()>& call)
{
    try {
        call();
    } catch (const DbError& e) {
        return e;
    }
    QTest::qFail("no DbError was thrown", __FILE__, __LINE__);
    return DbError(0, QString());
}

} // namespace velarin::test
