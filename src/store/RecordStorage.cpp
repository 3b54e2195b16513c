// Storage of an application record as one row of 8710DATA.
#include "store/cls8710.h"

#include "store/Database.h"
#include "store/Statement.h"
#include "store/Transaction.h"
#include "util/Clock.h"
#include "util/TextUtil.h"

#include <algorithm>
#include <limits>

namespace velarin {

namespace {

// INSERT naming every column of the field table. Only fixed column names are
// part of the text; every value is a bound parameter.
const QString& insertStatement()
{
    static const QString sql = [] {
        QString columns = QStringLiteral("UserID, FormName, LastEditedDate");
        QString params = QStringLiteral("?, ?, ?");
        for (const cls8710::Field& f : cls8710::fields()) {
            columns += QStringLiteral(", ") + QLatin1StringView(f.column);
            params += QStringLiteral(", ?");
        }
        return QStringLiteral("INSERT INTO \"8710DATA\" (%1) VALUES (%2);").arg(columns, params);
    }();
    return sql;
}

void bindField(Statement& st, int index, const cls8710& record, const cls8710::Field& f)
{
    switch (f.kind) {
    case cls8710::Kind::Bool:
        st.bind(index, record.*std::get<bool cls8710::*>(f.member));
        break;
    case cls8710::Kind::Int16:
        st.bind(index, int(record.*std::get<qint16 cls8710::*>(f.member)));
        break;
    case cls8710::Kind::Text:
        st.bind(index, TrimBlanks(record.*std::get<QString cls8710::*>(f.member)));
        break;
    case cls8710::Kind::TextAsHeld:
        st.bind(index, record.*std::get<QString cls8710::*>(f.member));
        break;
    case cls8710::Kind::Date:
        st.bind(index, record.*std::get<QDate cls8710::*>(f.member));
        break;
    case cls8710::Kind::Hours:
        st.bind(index, record.*std::get<double cls8710::*>(f.member));
        break;
    }
}

void readField(const Statement& st, int column, cls8710& record, const cls8710::Field& f)
{
    switch (f.kind) {
    case cls8710::Kind::Bool:
        if (!st.isNull(column))
            record.*std::get<bool cls8710::*>(f.member) = st.int64(column) != 0;
        break;
    case cls8710::Kind::Int16:
        if (!st.isNull(column)) {
            const qint64 v = st.int64(column);
            record.*std::get<qint16 cls8710::*>(f.member) =
                qint16(std::clamp<qint64>(v, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
        }
        break;
    case cls8710::Kind::Text:
    case cls8710::Kind::TextAsHeld:
        record.*std::get<QString cls8710::*>(f.member) = TrimBlanks(st.text(column));
        break;
    case cls8710::Kind::Date: {
        const QDate d = st.date(column);
        if (d.isValid())
            record.*std::get<QDate cls8710::*>(f.member) = d;
        break;
    }
    case cls8710::Kind::Hours:
        if (!st.isNull(column))
            record.*std::get<double cls8710::*>(f.member) = st.real(column);
        break;
    }
}

} // namespace

void cls8710::Save(Database& db, qint32 UID, const QString& Formname) const
{
    // The title is trimmed for the delete and the insert alike, so that a
    // title passed with blanks still leaves exactly one row per title.
    const QString title = TrimBlanks(Formname);
    Transaction tx(db);
    Statement& del = db.cached(QStringLiteral("DELETE FROM \"8710DATA\" WHERE FORMNAME = ? AND USERID = ?;"));
    del.bind(1, title).bind(2, int(UID)).run();
    Statement& ins = db.cached(insertStatement());
    ins.bind(1, int(UID)).bind(2, title).bind(3, Clock::instance().now());
    int index = 4;
    for (const Field& f : fields())
        bindField(ins, index++, *this, f);
    ins.run();
    tx.commit();
}

bool cls8710::Load(Database& db, qint32& UID, const QString& Formname)
{
    Statement st = db.prepare(QStringLiteral("SELECT * FROM \"8710DATA\" WHERE UserID = ? AND FORMNAME = ?;"));
    st.bind(1, int(UID)).bind(2, TrimBlanks(Formname));
    if (!st.step())
        return false;
    UID = qint32(st.int64(st.columnIndex(QStringLiteral("UserID"))));
    for (const Field& f : fields()) {
        const int column = st.columnIndex(QLatin1StringView(f.column));
        if (column >= 0)
            readField(st, column, *this, f);
    }
    return true;
}

} // namespace velarin
