#pragma once

#include "support/TestInstall.h"
#include "ui/Session.h"
#include "ui/editor/Editor.h"

#include <QString>

#include <memory>

class QAbstractButton;
class QComboBox;
class QWidget;

namespace velarin::test {

// An editor on its own, shown, with a session on a temporary install whose
// database (unless `withDatabase` is false) holds one applicant. Helpers act as the user does: they bring the
// control's tab (and hours tab) to the front before typing or clicking.
class EditorFixture
{
public:
    explicit EditorFixture(bool withDatabase = true);
    ~EditorFixture();

    Editor& editor() { return *m_editor; }
    const EditorControls& c() const { return m_editor->controls(); }
    Session& session() { return m_session; }
    qint32 uid() const { return m_uid; }
    const TestInstall& install() const { return m_install; }

    // The control of that objectName; fails the test when there is none.
    QWidget* control(const QString& name) const;

    // Brings the tab holding `w` to the front.
    void reveal(QWidget* w);
    // Types `text` into a text box, date box or combo box (key by key).
    void type(QWidget* w, const QString& text);
    // Empties a text box the way the user does (select all, delete).
    void erase(QWidget* w);
    // Clicks a check box, option or button with the mouse.
    void click(QAbstractButton* b);
    // Picks the next entry of a combo box's list with the Down key.
    void pickNext(QComboBox* combo);

    // Stores what the editor holds as the applicant's application titled
    // `title`, as a desk that has just looked at what is stored under it
    // (storeRecord). Returns the new copy.
    StoredCopy store(const QString& title);

    // Does `w` show when its tab is in front (the rules' visibility)?
    static bool shown(const QWidget* w);

private:
    TestInstall m_install;
    Session m_session;
    qint32 m_uid = 0;
    std::unique_ptr<Editor> m_editor;
};

} // namespace velarin::test
