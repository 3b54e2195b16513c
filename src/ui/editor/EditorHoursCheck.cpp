// Editor: the hours check of the Record of Pilot Time, shown beside the
// editor and in a line on "Print/Save".
#include "ui/editor/Editor.h"

#include "record/HoursCheck.h"
#include "record/HoursTable.h"
#include "ui/editor/HoursCheckDialog.h"
#include "ui/widgets/LinkLabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include <exception>

namespace velarin {

void Editor::checkHours_Click()
{
    const bool first = !m_hoursCheck;
    if (first) {
        m_hoursCheck = std::make_unique<HoursCheckDialog>(this);
        connect(m_hoursCheck.get(), &HoursCheckDialog::boxChosen, this, &Editor::goToHoursBox);
        connect(m_hoursCheck.get(), &HoursCheckDialog::checkAgain, this, &Editor::checkHours_Click);
    }
    const HoursCheck::Result result = HoursCheck::ofApplication(collectRecord());
    m_hoursCheck->showResult(result);
    if (first) {
        // Beside the program's window where the screen has room, so that
        // the boxes stay in sight.
        const QRect main = window()->frameGeometry();
        const QRect screen = window()->screen()->availableGeometry();
        const int width = m_hoursCheck->frameGeometry().width();
        if (main.right() + 8 + width <= screen.right())
            m_hoursCheck->move(main.right() + 8, main.top());
        else if (main.left() - 8 - width >= screen.left())
            m_hoursCheck->move(main.left() - 8 - width, main.top());
    }
    showHoursCheckLine(result);
}

void Editor::goToHoursBox(const QString& member)
{
    const HoursTable::Box* b = HoursTable::boxOf(cls8710::field(member));
    if (!b)
        return;
    QLineEdit* box = m_c.txtH[size_t(b->index)];
    setCurrentIndex(FlightRecord);
    m_c.SSTab2->setCurrentIndex(b->tab);
    window()->raise();
    window()->activateWindow();
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

void Editor::refreshHoursCheckLine()
{
    try {
        showHoursCheckLine(HoursCheck::ofApplication(collectRecord()));
    } catch (const std::exception&) {
        m_c.lblHoursCheck->setText(QStringLiteral("Hours: could not be read."));
    }
}

void Editor::showHoursCheckLine(const HoursCheck::Result& result)
{
    m_c.lblHoursCheck->setText(result.findings.empty() && !result.notChecked.isEmpty()
                                   ? QStringLiteral("Hours: no minimums checked (see the Rating page).")
                                   : QStringLiteral("Hours: %1.").arg(HoursCheck::summary(result.findings)));
}

} // namespace velarin
