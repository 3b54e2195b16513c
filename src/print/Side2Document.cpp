/*
 * Builds the blank side-2 page from its cached template and writes it as a PDF that anyone may
 * read.
 */
#include "print/Side2Document.h"

#include "print/PageTemplate.h"
#include "print/TemplateInstance.h"

namespace velarin {

void Side2Document::write(const QString& path)
{
    const PageTemplate& side2 = PageTemplate::fromResource(kSide2Template);
    TemplateInstance page = TemplateInstance::create(side2);
    page.setPageSetup(PageSetup::letterPortrait());
    page.layOut();
    // The blank form: anyone may read it.
    page.exportPdf(path, PageRenderer::Readers::Everyone);
    // This releases only the instance's element copy. The template stays cached for later calls.
    page.discard();
}

} // namespace velarin
