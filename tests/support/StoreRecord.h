#pragma once

#include "store/catalogue/StoredApplications.h"

#include <QString>

namespace velarin {
class Database;
class cls8710;
} // namespace velarin

namespace velarin::test {

// Stores `record` as applicant `userId`'s application titled `title` the way
// every save goes: through StoredApplications::save with the other-desk
// guard, as a desk that has just looked at what is stored under the title
// (nothing, or the copy it replaces). Returns the new copy. Throws DbError
// when the engine fails, when the applicant no longer exists, and when
// another copy was stored between the look and the save.
StoredCopy storeRecord(Database& db, const cls8710& record, qint32 userId, const QString& title);

// Fills `record` from applicant `userId`'s application titled `title`
// (StoredApplications::load); false when there is none.
bool loadRecord(Database& db, cls8710& record, qint32& userId, const QString& title);

} // namespace velarin::test
