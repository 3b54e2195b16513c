// A protected database at start: the password asked for over the start-up
// windows until it opens the file or the user cancels, a wrong password
// leaving the file as it was, and "Remember on this computer" keeping the key
// in the keyring so that the next start opens the file without asking.
#include "store/engine/Database.h"
#include "store/engine/DatabaseKey.h"
#include "store/engine/PasswordHeader.h"
#include "store/engine/Rekey.h"
#include "support/ModalWatch.h"
#include "support/TestInstall.h"
#include "ui/password/DatabaseUnlock.h"
#include "ui/password/PasswordPrompt.h"
#include "ui/platform/Keyring.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>

using namespace velarin;
using velarin::test::TestInstall;

namespace {

const QString Right = QStringLiteral("the right password");

// A keyring in memory, as the Secret Service would keep it.
class MemoryKeyring final : public Keyring
{
public:
    bool answers = true;
    QMap<QString, QByteArray> kept;

    bool available() override { return answers; }
    Status store(const QString& id, const QByteArray& key) override
    {
        if (!answers)
            return Status::Unavailable;
        kept.insert(id, key);
        return Status::Done;
    }
    Loaded load(const QString& id) override
    {
        if (!answers)
            return {};
        if (!kept.contains(id))
            return {Status::NotFound, {}};
        return {Status::Done, kept.value(id)};
    }
    Status forget(const QString& id) override
    {
        kept.remove(id);
        return Status::Done;
    }
    QString lastError() const override { return {}; }
};

void protect(TestInstall& install, const QString& password)
{
    Database db = install.open();
    Rekey::run(db, DatabaseKey(install.password()), DatabaseKey::fromPassword(password, PasswordHeader::fresh(1, 16)));
}

// Answers the prompts in turn: a password to type, or "cancel". Records the
// error line each prompt showed.
struct Answers
{
    QStringList answers;
    QStringList errorsShown;
    bool rememberOffered = false;
    bool tickRemember = false;

    void next(QObject* context)
    {
        test::onNextModal<PasswordPrompt>(context, [this, context](PasswordPrompt* prompt) {
            errorsShown.append(prompt->errorLine()->isVisible() ? prompt->errorLine()->text() : QString());
            rememberOffered = prompt->rememberBox()->isVisible();
            if (answers.isEmpty() || answers.first() == QLatin1String("cancel")) {
                answers.clear();
                QTest::keyClick(prompt, Qt::Key_Escape);
                return;
            }
            prompt->passwordBox()->setText(answers.takeFirst());
            prompt->setRemember(tickRemember);
            if (!answers.isEmpty())
                next(context);
            prompt->okButton()->click();
        });
    }
};

} // namespace

class TestUnlock : public QObject
{
    Q_OBJECT

private slots:
    void init() { Keyring::setInstance(&m_keyring); }
    void cleanup()
    {
        Keyring::setInstance(nullptr);
        m_keyring.kept.clear();
        m_keyring.answers = true;
    }
    void askedUntilRightOrCancelled_data();
    void askedUntilRightOrCancelled();
    void rememberedOnThisComputer();
    void rememberNotOfferedWithoutKeyring();

private:
    MemoryKeyring m_keyring;
};

void TestUnlock::askedUntilRightOrCancelled_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("opens");
    QTest::newRow("right at once") << QStringList{Right} << true;
    QTest::newRow("wrong, then right") << QStringList{QStringLiteral("wrong"), Right} << true;
    QTest::newRow("wrong twice, then right")
        << QStringList{QStringLiteral("wrong"), QStringLiteral("the Right password"), Right} << true;
    QTest::newRow("cancelled") << QStringList{QStringLiteral("cancel")} << false;
    QTest::newRow("wrong, then cancelled") << QStringList{QStringLiteral("wrong"), QStringLiteral("cancel")} << false;
}

void TestUnlock::askedUntilRightOrCancelled()
{
    QFETCH(QStringList, answers);
    QFETCH(bool, opens);
    TestInstall install;
    protect(install, Right);
    const QByteArray before = test::fileDigest(install.databaseFile());

    Answers a{answers, {}};
    a.next(this);
    std::optional<DatabaseUnlock::Opened> opened = DatabaseUnlock::open(nullptr, install.databaseFile());
    QCOMPARE(opened.has_value(), opens);
    QCOMPARE(a.errorsShown.size(), answers.size());
    QCOMPARE(a.errorsShown.first(), QString());
    for (int i = 1; i < a.errorsShown.size(); ++i)
        QCOMPARE(a.errorsShown[i], PasswordPrompt::wrongPasswordText());
    if (opens) {
        QVERIFY(opened->key.isPassword());
        QVERIFY(m_keyring.kept.isEmpty()); // not asked to remember
    } else {
        opened.reset();
        QCOMPARE(test::fileDigest(install.databaseFile()), before);
    }
}

void TestUnlock::rememberedOnThisComputer()
{
    TestInstall install;
    protect(install, Right);
    const QString file = install.databaseFile();
    {
        Answers a{{Right}, {}};
        a.tickRemember = true;
        a.next(this);
        std::optional<DatabaseUnlock::Opened> opened = DatabaseUnlock::open(nullptr, file);
        QVERIFY(opened);
        QVERIFY(a.rememberOffered);
        QCOMPARE(m_keyring.kept.keys(), QStringList{DatabaseUnlock::keyringId(file)});
        // The key and the file's header, never the password.
        QCOMPARE(m_keyring.kept.first().size(), PasswordHeader::KeySize + PasswordHeader::Size);
        QVERIFY(!m_keyring.kept.first().contains(Right.toUtf8()));
    }
    {
        // The next start: no question.
        Answers a{{QStringLiteral("cancel")}, {}};
        a.next(this);
        std::optional<DatabaseUnlock::Opened> opened = DatabaseUnlock::open(nullptr, file);
        QVERIFY(opened);
        QVERIFY(a.errorsShown.isEmpty());
        // The unused watch gives up before the next prompt.
        QTest::qWait(2500);
    }
    // The password changed (on another computer, or a backup restored): the
    // kept key no longer fits and the password is asked for.
    {
        const DatabaseKey kept = DatabaseKey::fromStored(m_keyring.kept.first()).value();
        Database db = Database::open(file, kept);
        Rekey::run(db, kept, DatabaseKey::fromPassword(QStringLiteral("a new one"), PasswordHeader::fresh(1, 16)));
    }
    Answers a{{QStringLiteral("a new one")}, {}};
    a.next(this);
    QVERIFY(DatabaseUnlock::open(nullptr, file));
    QCOMPARE(a.errorsShown, QStringList{QString()});
}

void TestUnlock::rememberNotOfferedWithoutKeyring()
{
    m_keyring.answers = false;
    TestInstall install;
    protect(install, Right);
    Answers a{{Right}, {}};
    a.tickRemember = true;
    a.next(this);
    QVERIFY(DatabaseUnlock::open(nullptr, install.databaseFile()));
    QVERIFY(!a.rememberOffered);
    QVERIFY(m_keyring.kept.isEmpty());
}

QTEST_MAIN(TestUnlock)
#include "tst_unlock.moc"
