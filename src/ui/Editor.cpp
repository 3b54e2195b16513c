#include "ui/Editor.h"

#include "ui/Session.h"

namespace velarin {

// Placeholder until the editor's tabs and controls are built: the eight tabs
// with their captions and no controls.
Editor::Editor(Session& session, QWidget* parent) : QTabWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("SSTab1"));
    setTabPosition(QTabWidget::South);
    for (const char* caption : {"Intro", "Personal", "Rating", "Pilot Cert.", "Medical", "App. Basis",
                                "Flight Record", "Print/Save"})
        addTab(new QWidget(this), QString::fromLatin1(caption));
}

void Editor::showFirstTabs() { setCurrentIndex(Intro); }
void Editor::focusTitle() { setCurrentIndex(PrintSave); }
void Editor::ResetAllFields() {}
void Editor::setApplicantNames(const QString&, const QString&, const QString&) {}
void Editor::Load8710(qint32, const QString&) {}
cls8710 Editor::collect() const { return {}; }
void Editor::CheckEnableds() {}
void Editor::armSsnCopy() {}
QString Editor::title() const { return {}; }
void Editor::setTitle(const QString&) {}
QString Editor::titleOrigin() const { return QStringLiteral("0"); }
void Editor::setTitleOrigin(const QString&) {}

} // namespace velarin
