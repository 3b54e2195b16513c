// Editor: the actions of its buttons and links (saving, the side-1 document,
// the shipped documents, the viewer's download page, the unit converter).
#include "ui/Editor.h"

#include "print/ShippedDocument.h"
#include "print/Side1Document.h"
#include "store/DbError.h"
#include "ui/ApplicationSaver.h"
#include "ui/LinkLabel.h"
#include "ui/Session.h"
#include "ui/frmConverter.h"
#include "util/DocumentOpener.h"
#include "util/MessageBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <exception>

namespace velarin {

void Editor::connectActions()
{
    m_saver = std::make_unique<ApplicationSaver>(
        m_session, [this](qint32 uid, const QString& title, const SaveExpectation& expected) {
            return Save8710(uid, title, expected);
        });

    connect(m_c.cmdSave, &QPushButton::clicked, this, &Editor::cmdSave_Click);
    connect(m_c.Command4[0], &QPushButton::clicked, this, [this] { Command4_Click(0); });
    connect(m_c.Command4[2], &QPushButton::clicked, this, [this] { Command4_Click(2); });
    connect(m_c.Label8, &LinkLabel::clicked, this, &Editor::Label8_Click);
    connect(m_c.LinkAcrobat, &LinkLabel::clicked, this, &Editor::LinkAcrobat_Click);
    connect(m_c.Command3, &QPushButton::clicked, this, &Editor::Command3_Click);
}

void Editor::cmdSave_Click() { m_saver->save(title(), this); }

void Editor::Command4_Click(int index)
{
    // Neither document touches the unsaved-changes flag.
    if (index == 0) {
        // The values in the editor now, saved or not, titled or not.
        cls8710 record;
        try {
            record = Save8710(m_session.CurrentUserID, QString());
        } catch (const std::exception& e) {
            // Collecting alone does not reach the database; nothing else
            // is expected to fail here.
            MessageBox::show(this, MessageBox::Icon::Critical,
                             QStringLiteral("Side 1 of the form could not be made.\n\n") +
                                 QString::fromLocal8Bit(e.what()));
            return;
        }
        Side1Document(m_session.programDir).generate(std::move(record), m_c.chkSignature->isChecked(), this);
    } else if (index == 2) {
        ShippedDocument::side2().open(m_session.programDir, this);
    }
}

void Editor::Label8_Click() { ShippedDocument::instructions().open(m_session.programDir, this); }

void Editor::LinkAcrobat_Click()
{
    // The browser runs on its own; the address is not tested first.
    if (!m_session.settings.viewerDownloadUrl.isEmpty())
        DocumentOpener::instance().open(m_session.settings.viewerDownloadUrl);
}

void Editor::Command3_Click()
{
    frmConverter converter([this](const QString& v) { insertConverted(m_c.txtD[7], v); },
                           [this](const QString& v) { insertConverted(m_c.txtD[8], v); }, m_dialogBackground,
                           this);
    converter.exec();
}

void Editor::insertConverted(QLineEdit* box, const QString& value)
{
    // As if typed: the box's own change handling runs, and the application
    // counts as changed even when the value is the one already there.
    box->setText(value);
    markChanged();
}

} // namespace velarin
