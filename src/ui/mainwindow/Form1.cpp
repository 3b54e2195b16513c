#include "ui/mainwindow/Form1.h"

#include "store/catalogue/Roster.h"
#include "ui/DatabaseAction.h"
#include "ui/platform/MessageBox.h"
#include "ui/widgets/NamedControls.h"
#include "ui/widgets/UiFonts.h"
#include "util/TextUtil.h"

#include <QLineEdit>
#include <QPushButton>

namespace velarin {

using NamedControls::make;

Form1::Form1(Database& db, const QPixmap& background, QWidget* parent)
    : PictureDialog(parent, background, 5640, 2775), m_db(db)
{
    setObjectName(QStringLiteral("Form1"));
    addHelpBox(240, 150, 5175, 1305,
               QStringLiteral("'Groups' exist as a convenient way to categorize pilots/applicants.  Depending on the "
                              "nature of your operation, you might name groups by CFI (\"CFI - Dana Kell\"), by class "
                              "(\"July 2000 737-200 Type Rating Course\") or so forth."));
    addLabel(QStringLiteral("Name of Group You Wish To Create:"), 420, 1590, 4815, 240);

    Text1 = make<QLineEdit>(this, QStringLiteral("Text1"), 420, 1830, 4815, 285);

    Command2 = make<QPushButton>(this, QStringLiteral("Command2"), 1800, 2190, 1695, 375, QStringLiteral("Cancel"));
    Command2->setAutoDefault(false);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    Command1 =
        make<QPushButton>(this, QStringLiteral("Command1"), 3570, 2190, 1695, 375, QStringLiteral("Create Group"));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);

    setFocusProxy(Text1);
    Text1->setFocus();
}

void Form1::Command1_Click()
{
    const QString typed = Text1->text();
    if (TrimBlanks(typed).isEmpty()) {
        MessageBox::show(this, MessageBox::Icon::Exclamation,
                         QStringLiteral("Please enter a name for the group you wish to create."));
        return;
    }
    bool added = false;
    RunDatabaseAction(this, [&] {
        if (Roster::groupExists(m_db, typed)) {
            MessageBox::show(this, MessageBox::Icon::Exclamation,
                             QStringLiteral("A group with the name '") + typed +
                                 QStringLiteral("' already exists in the database.  Please enter a different name."));
            return;
        }
        Roster::addGroup(m_db, typed);
        added = true;
    });
    if (added)
        accept();
}

} // namespace velarin
