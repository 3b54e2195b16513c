/*
 * Creates the benchmark's encrypted database from the source tree's schema and key, then fills it.
 * Groups and applicants go in through the program's own statement wrappers; the applications go in
 * through direct engine calls on the same connection, so each Transaction on `db` also covers
 * those raw inserts. rawInsertSql and rawBindRow must agree on column order: three fixed columns,
 * then one per cls8710 field in fields() order.
 */
#include "support/BenchDatabase.h"

#include "store/engine/Database.h"
#include "store/engine/DbError.h"
#include "store/engine/SqlCipherConnection.h"
#include "store/engine/Statement.h"
#include "store/engine/Transaction.h"
#include "util/InstallSettings.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace velarin::bench {

// fill passes the form's index k, so an applicant's titles are "Application 0 - Private Pilot" up
// to "Application 9 - Private Pilot".
QString formTitle(int n) { return QStringLiteral("Application %1 - Private Pilot").arg(n); }

// Only the last name, SSN, birth date, address and total hours vary with n. For n = 12345: SSN
// "123-45-2345", birth date 1985-10-26, total 67.4. Capping the day at 28 keeps every month valid.
cls8710 sampleRecord(int n)
{
    cls8710 r;
    r.isPrivate = true;
    r.isAirplaneSingleEngine = true;
    r.LastName = QStringLiteral("Lastname%1").arg(n);
    r.FirstName = QStringLiteral("Firstname");
    r.MiddleName = QStringLiteral("M");
    r.SSN = QStringLiteral("123-45-%1").arg(n % 10000, 4, 10, QLatin1Char('0'));
    r.DateOfBirth = QDate(1980 + n % 20, 1 + n % 12, 1 + n % 28);
    r.PlaceOfBirth = QStringLiteral("Springfield, Illinois");
    r.Address = QStringLiteral("%1 Runway Road").arg(n);
    r.CityStateZip = QStringLiteral("Oshkosh, WI 54902");
    r.Nationality = QStringLiteral("USA");
    r.English = true;
    r.Height = 70;
    r.Weight = 170;
    r.Hair = QStringLiteral("Brown");
    r.Eyes = QStringLiteral("Blue");
    r.MedicalCertificateHold = true;
    r.MedicalCertificateClass = 3;
    r.MedicalCertificateDateIssued = QDate(2023, 5, 17);
    r.MedicalCertificateExaminer = QStringLiteral("Dr. Jane O'Hara");
    r.isA = true;
    r.A_AircraftToBeUsed = QStringLiteral("C172 N12345");
    r.A_TotalTimeInThisAircraft = QStringLiteral("45.3");
    r.A_PilotInCommand = QStringLiteral("12.1");
    r.Airplane_Total = 62.4 + n % 10;
    r.Airplane_Instructio = 41.2;
    r.Airplane_Solo = 21.2;
    r.Airplane_PIC = 21.2;
    r.Airplane_XC_Instruction = 5.5;
    r.Airplane_XC_Solo = 10.1;
    r.Airplane_XC_PIC = 10.1;
    r.Airplane_Instrument = 3.2;
    r.Airplane_NightInstruction = 3.1;
    r.Airplane_NightTakeOffLanding = 10;
    return r;
}

QByteArray rawInsertSql()
{
    // The three fixed columns take parameters 1 to 3, so rawBindRow binds the fields from index 4.
    QByteArray columns = "UserID, FormName, LastEditedDate";
    QByteArray params = "?, ?, ?";
    for (const cls8710::Field& f : cls8710::fields()) {
        columns += QByteArray(", ") + f.column;
        params += ", ?";
    }
    // The table name is quoted because it starts with a digit.
    return "INSERT INTO \"8710DATA\" (" + columns + ") VALUES (" + params + ");";
}

void rawBindRow(sqlite3_stmt* st, int userId, const QByteArray& title, const QByteArray& edited, const cls8710& r)
{
    sqlite3_bind_int(st, 1, userId);
    // SQLITE_TRANSIENT makes the engine copy the bytes, so temporaries such as `text` below may
    // die before the step.
    sqlite3_bind_text(st, 2, title.constData(), int(title.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, edited.constData(), int(edited.size()), SQLITE_TRANSIENT);
    int index = 4;
    for (const cls8710::Field& f : cls8710::fields()) {
        const QVariant v = r.value(f);
        switch (f.kind) {
        case cls8710::Kind::Bool:
        case cls8710::Kind::Int16:
            sqlite3_bind_int(st, index, v.toInt());
            break;
        case cls8710::Kind::Text:
        case cls8710::Kind::TextAsHeld: {
            const QByteArray text = v.toString().toUtf8();
            sqlite3_bind_text(st, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case cls8710::Kind::Date: {
            // No date is stored as no value, as the program stores it.
            const QByteArray text = v.toDate().toString(Qt::ISODate).toUtf8();
            // An invalid QDate gives an empty ISO string, which selects the NULL bind.
            if (text.isEmpty())
                sqlite3_bind_null(st, index);
            else
                sqlite3_bind_text(st, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case cls8710::Kind::Hours:
            sqlite3_bind_double(st, index, v.toDouble());
            break;
        }
        // The index moves once per field, matching the one "?" per field in rawInsertSql.
        ++index;
    }
}

// The message is read from the connection, so this must run before another call on `raw` replaces
// it.
void rawCheck(sqlite3* raw, int rc, int expected)
{
    if (rc != expected)
        throw DbError(rc, QString::fromUtf8(sqlite3_errmsg(raw)));
}

void fill(Database& db, sqlite3* raw)
{
    QElapsedTimer t;
    t.start();
    {
        Transaction tx(db);
        Statement group = db.prepare(QStringLiteral("INSERT INTO GROUPS (GROUPTITLE) VALUES (?);"));
        // Groups go in before users, whose GroupID 1 + u % kGroups spreads them evenly; for
        // example, u = 250 gets 51.
        for (int g = 0; g < kGroups; ++g) {
            group.bind(1, QStringLiteral("Group %1").arg(g)).run();
            group.reset();
        }
        Statement user = db.prepare(
            QStringLiteral("INSERT INTO USERS (FirstName, MiddleName, LastName, GroupID) VALUES (?, ?, ?, ?);"));
        for (int u = 0; u < kApplicants; ++u) {
            user.bind(1, QStringLiteral("First%1").arg(u))
                .bind(2, QStringLiteral("M"))
                .bind(3, QStringLiteral("Last%1").arg((u * 7919) % kApplicants, 5, 10, QLatin1Char('0')))
                .bind(4, 1 + u % kGroups)
                .run();
            user.reset();
        }
        tx.commit();
    }
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = rawInsertSql();
    rawCheck(raw, sqlite3_prepare_v2(raw, sql.constData(), int(sql.size()), &st, nullptr));
    const QDateTime start(QDate(2020, 1, 1), QTime(8, 0));
    int n = 0;
    // Each transaction covers 1000 applicants with 10 forms each, so 10 000 rows per commit. The
    // inner bound assumes kApplicants is a multiple of 1000.
    for (int chunk = 0; chunk < kApplicants; chunk += 1000) {
        Transaction tx(db);
        for (int u = chunk; u < chunk + 1000; ++u) {
            // `n` counts every application. It spaces the edit times 61 s apart from 2020-01-01
            // 08:00, so n = 2 gives 08:02:02.000.
            for (int k = 0; k < kFormsPerApplicant; ++k, ++n) {
                const QByteArray edited =
                    start.addSecs(qint64(n) * 61).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
                // Applicant u is given user id u + 1.
                rawBindRow(st, u + 1, formTitle(k).toUtf8(), edited, sampleRecord(n));
                rawCheck(raw, sqlite3_step(st), SQLITE_DONE);
                // The reset lets the prepared statement step again; the next row's binds replace
                // the old values.
                sqlite3_reset(st);
            }
        }
        tx.commit();
    }
    sqlite3_finalize(st);
    std::printf("# filled %d applicants and %d applications in %.1f s\n", kApplicants, n, t.elapsed() / 1000.0);
}

QString createFullDatabase(const QString& path)
{
    const QString settings = QStringLiteral(VELARIN_SOURCE_DIR "/data/installation.cfg");
    const QString key = InstallSettings::read(settings).databasePassword;
    QFile schemaFile(QStringLiteral(VELARIN_SOURCE_DIR "/data/schema.sql"));
    // An empty key or an unreadable schema returns before anything is created at `path`.
    if (key.isEmpty() || !schemaFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read data/installation.cfg or data/schema.sql\n");
        return QString();
    }
    sqlite3* raw = nullptr;
    Database db = SqlCipherConnection::open(path, key, Database::Mode::Create, &raw);
    {
        Transaction tx(db);
        // The whole schema file runs as one exec inside a single transaction.
        db.exec(QString::fromUtf8(schemaFile.readAll()));
        tx.commit();
    }
    fill(db, raw);
    return key;
}

} // namespace velarin::bench
