#include "store/RowCounts.h"

#include "store/Database.h"
#include "store/Statement.h"

namespace velarin {

RowCounts RowCounts::read(Database& db)
{
    Statement st = db.prepare(QStringLiteral("SELECT (SELECT count(*) FROM GROUPS), (SELECT count(*) FROM USERS), "
                                             "(SELECT count(*) FROM \"8710DATA\");"));
    st.step();
    return RowCounts{st.int64(0), st.int64(1), st.int64(2)};
}

} // namespace velarin
