#include "ui/editor/HoursCheckDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velarin {

namespace {

constexpr int MemberRole = Qt::UserRole;

QString statusWords(HoursFinding::Status s)
{
    switch (s) {
    case HoursFinding::Status::Inconsistent:
        return QStringLiteral("Inconsistent");
    case HoursFinding::Status::Typo:
        return QStringLiteral("Typing error?");
    case HoursFinding::Status::Met:
        return QStringLiteral("Met");
    case HoursFinding::Status::Short:
        return QStringLiteral("Short");
    case HoursFinding::Status::Logbook:
        break;
    }
    return QStringLiteral("Logbook");
}

} // namespace

HoursCheckDialog::HoursCheckDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HoursCheck"));
    setWindowTitle(QStringLiteral("Check Hours"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("summary"));
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("findings"));
    m_list->setWordWrap(true);
    m_list->setMinimumSize(560, 320);
    layout->addWidget(m_list);
    auto* hint = new QLabel(QStringLiteral("Click a finding to go to its box. The check changes no value and does "
                                           "not stop saving or printing."),
                            this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto* buttons = new QDialogButtonBox(this);
    m_again = buttons->addButton(QStringLiteral("Check &Again"), QDialogButtonBox::ActionRole);
    m_again->setObjectName(QStringLiteral("again"));
    QPushButton* close = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("close"));
    layout->addWidget(buttons);

    connect(m_again, &QPushButton::clicked, this, &HoursCheckDialog::checkAgain);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemClicked, this, &HoursCheckDialog::choose);
    connect(m_list, &QListWidget::itemActivated, this, &HoursCheckDialog::choose);
}

void HoursCheckDialog::showResult(const HoursCheck::Result& result)
{
    m_summary->setText(QStringLiteral("Record of Pilot Time: %1.").arg(HoursCheck::summary(result.findings)));
    m_list->clear();
    for (const HoursFinding& f : result.findings) {
        // A paragraph of part 61 means something to the applicant and the
        // instructor; a consistency rule's name is the program's own
        // ("XC_Instruction <= Instructio"), and its text says it in words.
        const QString line = f.kind == HoursFinding::Kind::Minimum
                                 ? QStringLiteral("%1 \u2013 %2: %3").arg(statusWords(f.status), f.rule, f.text)
                                 : QStringLiteral("%1 \u2013 %2").arg(statusWords(f.status), f.text);
        auto* item = new QListWidgetItem(line, m_list);
        if (!f.boxes.empty()) {
            item->setData(MemberRole, HoursFinding::boxName(f.boxes.front()));
            item->setToolTip(QStringLiteral("Go to the box"));
        }
    }
    for (const QString& note : result.notChecked) {
        auto* item = new QListWidgetItem(note, m_list);
        QFont f = item->font();
        f.setItalic(true);
        item->setFont(f);
    }
    QDialog::show();
    raise();
    activateWindow();
}

void HoursCheckDialog::choose(QListWidgetItem* item)
{
    const QString member = item ? item->data(MemberRole).toString() : QString();
    if (!member.isEmpty())
        emit boxChosen(member);
}

} // namespace velarin
