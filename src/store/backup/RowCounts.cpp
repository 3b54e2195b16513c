#include "store/backup/RowCounts.h"

#include "store/engine/Database.h"
#include "store/engine/Statement.h"

namespace velarin {

RowCounts RowCounts::read(Database& db)
{
    Statement st = db.prepare(QStringLiteral("SELECT (SELECT count(*) FROM GROUPS), (SELECT count(*) FROM USERS), "
                                             "(SELECT count(*) FROM \"8710DATA\");"));
    st.step();
    return RowCounts{st.int64(0), st.int64(1), st.int64(2)};
}

} // namespace velarin
