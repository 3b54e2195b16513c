#include "ui/mainwindow/Form1.h"

#include "ui/DatabaseAction.h"
#include "store/Catalogue.h"
#include "ui/widgets/UiFonts.h"
#include "ui/platform/MessageBox.h"
#include "util/TextUtil.h"
#include "util/Twips.h"

#include <QLineEdit>
#include <QPushButton>

namespace velarin {

Form1::Form1(Database& db, const QPixmap& background, QWidget* parent)
    : PictureDialog(parent, background, 5640, 2775), m_db(db)
{
    setObjectName(QStringLiteral("Form1"));
    addHelpBox(240, 150, 5175, 1305,
               QStringLiteral("'Groups' exist as a convenient way to categorize pilots/applicants.  Depending on the "
                              "nature of your operation, you might name groups by CFI (\"CFI - Dana Kell\"), by class "
                              "(\"July 2000 737-200 Type Rating Course\") or so forth."));
    addLabel(QStringLiteral("Name of Group You Wish To Create:"), 420, 1590, 4815, 240);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(420, 1830, 4815, 285));

    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twipsRect(1800, 2190, 1695, 375));
    Command2->setAutoDefault(false);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    Command1 = new QPushButton(QStringLiteral("Create Group"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsRect(3570, 2190, 1695, 375));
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
        if (Catalogue::groupExists(m_db, typed)) {
            MessageBox::show(this, MessageBox::Icon::Exclamation,
                             QStringLiteral("A group with the name '") + typed +
                                 QStringLiteral("' already exists in the database.  Please enter a different name."));
            return;
        }
        Catalogue::addGroup(m_db, typed);
        added = true;
    });
    if (added)
        accept();
}

} // namespace velarin
