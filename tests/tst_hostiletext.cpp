// Hostile names and titles (apostrophes, statement text, 130 characters,
// accented letters, characters outside the Basic Multilingual Plane) go
// through the store unchanged: saved, loaded, found and listed exactly as
// typed (less leading and trailing blanks), and nothing else is touched.
// Loaded back, they print on side 1 as themselves.
#include "print/MakePDF.h"
#include "record/cls8710.h"
#include "store/catalogue/Roster.h"
#include "store/catalogue/StoredApplications.h"
#include "store/engine/Database.h"
#include "support/PdfPage.h"
#include "support/PrintedSide1.h"
#include "support/RecordSamples.h"
#include "support/StoreRecord.h"
#include "support/StoreSnapshot.h"
#include "support/TestInstall.h"
#include "util/TextUtil.h"

#include <QTemporaryDir>
#include <QTest>

using namespace velarin;
using velarin::test::StoreSnapshot;

namespace {

// `s` with the case of its ASCII letters swapped: the engine compares
// titles and group names without regard to the case of those letters.
QString swapAsciiCase(const QString& s)
{
    // Only the letters a to z and A to Z are moved, by 32 code points; every other character
    // stays. For example, "Großflughafen Zürich" becomes "gROßFLUGHAFEN züRICH".
    QString out = s;
    for (QChar& c : out) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
        else if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return out;
}

} // namespace

// Stores names, group names and titles full of quotes, statement fragments, long runs and
// non-ASCII characters. It checks that they come back exactly, after blank trimming, and that they
// print unchanged on side 1.
class TestHostileText : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void printedAsThemselves_data();
    void printedAsThemselves();
};

// Each row holds a first, middle and last name, a group name and a title. Most titles come from
// test::hostileTitles() by position.
void TestHostileText::roundTrip_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("middle");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("title");

    const QStringList titles = test::hostileTitles();
    QTest::newRow("apostrophes") << "Seán"
                                 << "D'Arcy"
                                 << "O'Brien"
                                 << "O'Hare's students" << titles[2];
    QTest::newRow("statement text") << "Robert'); DELETE FROM GROUPS;--"
                                    << ""
                                    << "'); DROP TABLE USERS;--"
                                    << "'); DROP TABLE GROUPS;--" << titles[3];
    QTest::newRow("accented letters") << "José"
                                      << "Ñ"
                                      << "Müller-Ñúñez"
                                      << "Großflughafen Zürich" << titles[5];
    // Lengths are the point of this row: 60-character first and middle names, a 130-character last
    // name, and a 130-character group name.
    QTest::newRow("130 characters") << QString(60, u'é') << QString(60, u'Ü') << QString(130, u'x')
                                    << QString(130, u'ñ') << titles[4];
    QTest::newRow("quotes, percent, backslash") << "\"Ace\""
                                                << "%"
                                                << "_Under_"
                                                << "100% \"IFR\" \\ group" << titles[6];
    // Every value is compared after TrimBlanks, so the middle name of a single blank must come
    // back empty, and "  Ann " must come back as "Ann".
    QTest::newRow("blanks around") << "  Ann "
                                   << " "
                                   << " Lee  "
                                   << "  Spaced group  "
                                   << "Lee checkride";
    // Each string contains characters that need a surrogate pair in QString, so a length counted
    // in UTF-16 units is longer than the number of characters.
    QTest::newRow("outside the BMP") << QString::fromUtf8("Pilot \xF0\x9F\x9B\xA9") << ""
                                     << QString::fromUtf8("\xF0\x9D\x94\x84irfield")
                                     << QString::fromUtf8("\xF0\x9F\x9A\x81 club")
                                     << QString::fromUtf8("Rotorcraft \xF0\x9F\x9A\x81");
}

// Stores a bystander first and takes a snapshot. It then adds the hostile group, applicant and
// application, checks that each comes back exactly and is also found with the ASCII case swapped,
// and finally compares the bystander's data with the snapshot.
void TestHostileText::roundTrip()
{
    QFETCH(QString, first);
    QFETCH(QString, middle);
    QFETCH(QString, last);
    QFETCH(QString, group);
    QFETCH(QString, title);

    test::TestInstall install;
    Database db = install.open();

    // A bystander in a plain group, with an application of the same title.
    const qint32 plainGroup = Roster::addGroup(db, QStringLiteral("Plain"));
    const qint32 bystander = Roster::addApplicant(db, "Ann", "", "Smith", plainGroup);
    test::storeRecord(db, test::sampleRecord(7), bystander, title);
    const StoreSnapshot before = StoreSnapshot::take(db);

    const qint32 groupId = Roster::addGroup(db, group);
    QVERIFY(Roster::groupExists(db, group));
    // Found again with the ASCII case swapped, e.g. "o'hARE'S STUDENTS" for "O'Hare's students".
    QVERIFY(Roster::groupExists(db, swapAsciiCase(group)));
    const QList<GroupRow> groups = Roster::groups(db);
    // Exactly two groups, "Plain" and the new one, and the new one's title is stored trimmed.
    QCOMPARE(groups.size(), 2);
    QVERIFY(std::any_of(groups.cbegin(), groups.cend(),
                        [&](const GroupRow& g) { return g.id == groupId && g.title == TrimBlanks(group); }));

    const qint32 userId = Roster::addApplicant(db, first, middle, last, groupId);
    const std::optional<ApplicantNames> names = Roster::applicant(db, userId);
    QVERIFY(names.has_value());
    QCOMPARE(names->firstName, TrimBlanks(first));
    QCOMPARE(names->middleName, TrimBlanks(middle));
    QCOMPARE(names->lastName, TrimBlanks(last));
    QCOMPARE(names->groupId, groupId);
    const QList<MemberRow> members = Roster::membersOfGroup(db, groupId);
    QCOMPARE(members.size(), 1);
    QCOMPARE(members[0].firstName, TrimBlanks(first));
    QCOMPARE(members[0].lastName, TrimBlanks(last));
    QCOMPARE(members[0].userId, userId);
    // Two members in all: the bystander and the new applicant.
    QCOMPARE(Roster::allMembers(db).size(), 2);

    // The application: the names go into the record too, as the editor
    // puts them there.
    cls8710 record = test::sampleRecord(11);
    record.FirstName = TrimBlanks(first);
    record.MiddleName = TrimBlanks(middle);
    record.LastName = TrimBlanks(last);
    record.Nationality = title;
    test::storeRecord(db, record, userId, title);
    // The title is listed exactly as typed; titles are not trimmed here.
    QCOMPARE(StoredApplications::formTitles(db, userId), QStringList{title});
    QVERIFY(StoredApplications::find(db, userId, title).has_value());
    QVERIFY(StoredApplications::find(db, userId, swapAsciiCase(title)).has_value());
    // Loading by the exact title and by the case-swapped title must give the same user id and a
    // record with the same digest as the one stored.
    for (const QString& asked : {title, swapAsciiCase(title)}) {
        cls8710 loaded;
        qint32 uid = userId;
        QVERIFY(test::loadRecord(db, loaded, uid, asked));
        QCOMPARE(uid, userId);
        QCOMPARE(test::recordDigest(loaded), test::recordDigest(record));
    }

    // Nothing else was touched: the bystander and every table are as they were.
    const StoreSnapshot after = StoreSnapshot::take(db);
    // The snapshot's integrity check must report "ok" after the hostile writes.
    QCOMPARE(after.integrity(), QStringLiteral("ok"));
    QCOMPARE(after.applicants().first(), before.applicants().first());
    // The bystander's application, found by user id and title key, keeps the digest it had before.
    QCOMPARE(after.applications().value({bystander, test::titleKey(title)}).digest,
             before.applications().value({bystander, test::titleKey(title)}).digest);
    QCOMPARE(after.rowCount(), 2);
}

// Rows without a group column: the title also serves as the group's name and as the address.
void TestHostileText::printedAsThemselves_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("middle");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("title");

    const QStringList titles = test::hostileTitles();
    QTest::newRow("accented letters") << "José"
                                      << "Ñ"
                                      << "Müller-Ñúñez" << titles[5];
    QTest::newRow("apostrophes") << "Seán"
                                 << "D'Arcy"
                                 << "O'Brien" << titles[2];
    QTest::newRow("statement text") << "Robert');"
                                    << "DELETE"
                                    << "'); DROP TABLE USERS;--" << titles[3];
    QTest::newRow("130-character title") << "Zoë"
                                         << "Åsa"
                                         << "Çelik-Øvergård" << titles[4];
    QTest::newRow("quotes, dash, percent") << "\"Ace\""
                                           << "ß"
                                           << "Lefèvre" << titles[6];
}

// Each name and title is saved, loaded back and printed; poppler reads the
// page. The title is printed in the address field, the widest one on the
// page, where a long text is narrowed (and at the last clipped) but kept.
void TestHostileText::printedAsThemselves()
{
    QFETCH(QString, first);
    QFETCH(QString, middle);
    QFETCH(QString, last);
    QFETCH(QString, title);

    test::TestInstall install;
    Database db = install.open();
    // The group is named with the hostile title.
    const qint32 group = Roster::addGroup(db, title);
    const qint32 user = Roster::addApplicant(db, first, middle, last, group);
    const std::optional<ApplicantNames> names = Roster::applicant(db, user);
    QVERIFY(names.has_value());

    // The names are taken from the store as it gave them back, so the printed text follows what
    // was stored.
    cls8710 record;
    record.FirstName = names->firstName;
    record.MiddleName = names->middleName;
    record.LastName = names->lastName;
    record.Address = title;
    record.Nationality = first;
    test::storeRecord(db, record, user, title);

    cls8710 loaded;
    qint32 uid = user;
    QVERIFY(test::loadRecord(db, loaded, uid, title));
    // The loaded record must equal the stored one in every field.
    QCOMPARE(loaded, record);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The PDF goes into a temporary directory that is removed when `dir` goes out of scope.
    const QString file = dir.filePath(QStringLiteral("Last8710.pdf"));
    MakePDF(loaded, file);
    const test::PdfPage page(file);

    auto shown = [&page](const char* label) { return test::printed(page, QLatin1String(label)); };
    // Label297 must read "last, first middle", e.g. "O'Brien, Seán D'Arcy".
    QCOMPARE(shown("Label297"), last + QStringLiteral(", ") + first + QLatin1Char(' ') + middle);
    // Label301 must show the title in full, even at 130 characters.
    QCOMPARE(shown("Label301"), title);
    // Label408 must read the first name in upper case, e.g. "José" becomes "JOSÉ".
    QCOMPARE(shown("Label408"), first.toUpper());
}

// Runs both test functions once per data row.
QTEST_MAIN(TestHostileText)
#include "tst_hostiletext.moc"
