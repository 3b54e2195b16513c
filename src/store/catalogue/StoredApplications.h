#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace velarin {

class Database;
class cls8710;

// One stored copy of an application: which save wrote it and when.
struct StoredCopy
{
    // The number of the save that wrote it. On a server every save gets a
    // new, higher number; the local file numbers its rows in the order they
    // were written, but gives a replaced newest row's number again (nobody
    // else writes that file).
    qint64 saveNumber = 0;
    QDateTime savedAt; // LastEditedDate: the clock of the desk that saved it
    QString title;     // as stored
};

// What a save may replace under its title: nothing (the title is expected to
// be free), or exactly the copy of one save. Every save names one: none
// replaces another desk's newer copy unseen.
struct SaveExpectation
{
    enum class Kind { Nothing, Copy };
    Kind kind = Kind::Nothing;
    qint64 saveNumber = 0;

    static SaveExpectation nothing() { return {Kind::Nothing, 0}; }
    static SaveExpectation copy(qint64 saveNumber) { return {Kind::Copy, saveNumber}; }
};

struct SaveOutcome
{
    enum class Result {
        Saved,             // stored; `copy` is the new copy
        ApplicantGone,     // the applicant no longer exists; nothing was stored
        ReplacedMeanwhile, // another copy than expected is stored (`copy`); nothing was stored
    };
    Result result = Result::Saved;
    StoredCopy copy;
};

// How a title of an applicant stands, seen from a desk that last opened or
// saved the copy `known`.
struct TitleStatus
{
    enum class State {
        Free,              // nothing is stored under the title
        KnownCopy,         // the copy this desk opened or last saved is stored under it
        OtherCopy,         // another application is stored under it
        ReplacedElsewhere, // the title of the known copy, saved again by someone else since
    };
    State state = State::Free;
    StoredCopy stored; // when not Free
};

// The stored applications (table 8710DATA): the row of one record, the form
// list and the check that keeps one desk from silently overwriting another
// desk's newer save. Titles compare as the database compares them (letter
// case ignored). Every function throws DbError with the engine's message
// when the engine rejects a statement.
namespace StoredApplications {

// Titles of an applicant's stored applications, least recently written first.
QStringList formTitles(Database& db, qint32 userId);
// The applicant's stored copy under `title`; nothing when there is none.
std::optional<StoredCopy> find(Database& db, qint32 userId, const QString& title);
TitleStatus titleStatus(Database& db, qint32 userId, const QString& title, const std::optional<StoredCopy>& known);

// Stores `record` as the application titled `title` (trimmed) of applicant
// `userId`, replacing the stored one of that title when it is the one
// `expected` names, in one transaction: the stored data is as it was unless
// the outcome is Saved. LastEditedDate is the clock's time.
SaveOutcome save(Database& db, const cls8710& record, qint32 userId, const QString& title,
                 const SaveExpectation& expected);
// Fills `record` from the application titled `title` of applicant `userId`
// and sets `userId` to the stored UserID; returns the copy, or nothing (and
// leaves both alone) when there is none. An application whose stored title
// is not valid text but reads as `title` is refused with DbError.
std::optional<StoredCopy> load(Database& db, cls8710& record, qint32& userId, const QString& title);

} // namespace StoredApplications

} // namespace velarin
