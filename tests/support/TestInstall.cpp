#include "support/TestInstall.h"

#include "store/Transaction.h"
#include "util/InstallSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace velarin::test {

namespace {
QByteArray readSource(const QString& relative)
{
    QFile f(QStringLiteral(VELARIN_SOURCE_DIR "/") + relative);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + relative.toStdString());
    return f.readAll();
}
} // namespace

void writeFile(const QString& file, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
        throw std::runtime_error("cannot write " + file.toStdString());
}

TestInstall::TestInstall(bool withDatabase)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    writeFile(settingsFile(), readSource(QStringLiteral("data/installation.cfg")));
    if (withDatabase)
        createDatabase(databaseFile(), password());
}

QString TestInstall::path(const QString& name) const { return m_dir.filePath(name); }

QString TestInstall::password() const { return InstallSettings::read(settingsFile()).databasePassword; }

void TestInstall::createDatabase(const QString& file, const QString& password)
{
    const QString schema = QString::fromUtf8(readSource(QStringLiteral("data/schema.sql")));
    Database db = Database::open(file, password, Database::Mode::Create);
    Transaction tx(db);
    db.exec(schema);
    tx.commit();
}

Database TestInstall::open() const { return Database::open(databaseFile(), password()); }

} // namespace velarin::test
