#pragma once

#include "print/LaidOutPage.h"
#include "print/PageRenderer.h"
#include "print/PageTemplate.h"

#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <optional>

namespace velarin {

// Page size, orientation and margins (in twips) of a document.
struct PageSetup
{
    QPageSize pageSize{QPageSize::Letter};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins;

    // One portrait US Letter page without margins.
    static PageSetup letterPortrait() { return {}; }
};

// One document's working copy of a page template: a value copy of the
// template's elements that is filled, laid out once and exported. Make a
// fresh instance for every document; nothing written into one instance ever
// reaches the template or another instance.
//
// Every operation throws PrintError when misused: an unknown name, a change
// after lay-out, any use after discard.
class TemplateInstance
{
public:
    // A fresh instance with every element as stored in `pageTemplate`, which
    // must outlive the instance. The page setup starts as the template's.
    static TemplateInstance create(const PageTemplate& pageTemplate);

    void setPageSetup(const PageSetup& setup);
    const PageSetup& pageSetup() const { return m_setup; }

    // The index of the text label called `name`.
    int find(const QString& name) const;

    void setText(int label, const QString& text);
    QString text(int label) const;
    void setVisible(int label, bool visible);
    bool isVisible(int label) const;
    int top(int label) const;
    void setTop(int label, int top);

    // The same operations by name.
    void setText(const QString& name, const QString& text) { setText(find(name), text); }
    QString text(const QString& name) const { return text(find(name)); }
    void setVisible(const QString& name, bool visible) { setVisible(find(name), visible); }
    bool isVisible(const QString& name) const { return isVisible(find(name)); }
    int top(const QString& name) const { return top(find(name)); }
    void setTop(const QString& name, int top) { setTop(find(name), top); }

    // Resolves every visible element into the drawn page. Afterwards the
    // instance can no longer change.
    void layOut();
    bool isLaidOut() const { return m_page.has_value(); }
    // The laid-out page (after layOut).
    const LaidOutPage& page() const;

    // Writes the laid-out page as a one-page PDF file at `path`, readable by
    // `readers`.
    void exportPdf(const QString& path, PageRenderer::Readers readers = PageRenderer::Readers::Owner) const;

    // Releases the instance's elements; any later use throws.
    void discard();

private:
    explicit TemplateInstance(const PageTemplate& t);
    const TemplateElement& label(int index) const;
    TemplateElement& changeableLabel(int index);
    void checkUsable() const;

    const PageTemplate* m_template;
    QList<TemplateElement> m_elements;
    PageSetup m_setup;
    std::optional<LaidOutPage> m_page;
    bool m_discarded = false;
};

} // namespace velarin
