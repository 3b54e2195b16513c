// Editor: filling the Flight Record from a pilot's logbook export.
#include "ui/editor/Editor.h"

#include "record/HoursTable.h"
#include "record/logbook/LogbookError.h"
#include "record/logbook/LogbookMapping.h"
#include "record/logbook/LogbookTotals.h"
#include "ui/Session.h"
#include "ui/logbook/LogbookPreviewDialog.h"
#include "ui/platform/FileChooser.h"
#include "ui/platform/MessageBox.h"
#include "util/NumberText.h"

#include <QDir>
#include <QLineEdit>

#include <memory>

namespace velarin {

void Editor::importLogbook_Click()
{
    const QString path =
        FileChooser::instance().openFile(this, QStringLiteral("Import from Logbook"), QDir::homePath(),
                                         QStringLiteral("Logbook exports (*.csv *.txt);;All files (*)"));
    if (path.isEmpty())
        return;
    const LogbookColumn::Mapping mapping = LogbookMapping::load(m_session.ConfigFilePath);
    std::unique_ptr<LogbookPreviewDialog> preview;
    try {
        preview = std::make_unique<LogbookPreviewDialog>(path, mapping, this);
    } catch (const LogbookError& e) {
        MessageBox::show(this, MessageBox::Icon::Exclamation, e.message() + QStringLiteral("\n\nNothing was filled."));
        return;
    }
    if (preview->exec() != QDialog::Accepted || !fillFlightRecord(preview->totals()))
        return;
    if (preview->mapping() != mapping && !m_session.ConfigFilePath.isEmpty()) {
        const QString reason = LogbookMapping::save(m_session.ConfigFilePath, preview->mapping());
        if (!reason.isEmpty())
            MessageBox::show(this, MessageBox::Icon::Exclamation,
                             QStringLiteral("The form was filled, but the column meanings chosen could not be "
                                            "remembered in %1: %2")
                                 .arg(QDir::toNativeSeparators(m_session.ConfigFilePath), reason));
    }
}

bool Editor::fillFlightRecord(const LogbookTotals& totals)
{
    bool holdsHours = false;
    for (const HoursTable::Box& b : HoursTable::boxes())
        if (FiniteNumber(m_c.txtH[size_t(b.index)]->text()) != 0.0)
            holdsHours = true;
    if (holdsHours &&
        MessageBox::question(this, MessageBox::Icon::Question,
                             QStringLiteral("The Flight Record already holds hours. Replace every box of it with "
                                            "the logbook's totals?"),
                             MessageBox::Yes | MessageBox::No, MessageBox::No) != MessageBox::Yes)
        return false;

    int firstTab = -1;
    for (const HoursTable::Box& b : HoursTable::boxes()) {
        const LogbookTotals::Value* v = totals.value(QLatin1StringView(cls8710::field(cls8710::Member(b.member)).name));
        m_c.txtH[size_t(b.index)]->setText(v ? v->text : QString());
        if (v && firstTab < 0)
            firstTab = b.tab;
    }
    markChanged();
    setCurrentIndex(FlightRecord);
    m_c.SSTab2->setCurrentIndex(firstTab < 0 ? 0 : firstTab);
    return true;
}

} // namespace velarin
