#include "support/StoreRecord.h"

#include "store/engine/DbError.h"

namespace velarin::test {

StoredCopy storeRecord(Database& db, const cls8710& record, qint32 userId, const QString& title)
{
    const std::optional<StoredCopy> seen = StoredApplications::find(db, userId, title);
    const SaveExpectation expected = seen ? SaveExpectation::copy(seen->saveNumber) : SaveExpectation::nothing();
    const SaveOutcome outcome = StoredApplications::save(db, record, userId, title, expected);
    switch (outcome.result) {
    case SaveOutcome::Result::Saved:
        return outcome.copy;
    case SaveOutcome::Result::ApplicantGone:
        throw DbError(DbError::Kind::Other,
                      QStringLiteral("The applicant (number %1) no longer exists: nothing was saved.").arg(userId));
    case SaveOutcome::Result::ReplacedMeanwhile:
        break;
    }
    throw DbError(DbError::Kind::Other,
                  QStringLiteral("\"%1\" was saved meanwhile by another desk: nothing was saved.").arg(title));
}

bool loadRecord(Database& db, cls8710& record, qint32& userId, const QString& title)
{
    return StoredApplications::load(db, record, userId, title).has_value();
}

} // namespace velarin::test
