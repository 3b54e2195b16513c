#include "print/MakePDF.h"

#include "print/PageTemplate.h"
#include "print/TemplateInstance.h"

namespace velarin {

void MakePDF(cls8710& record, const QString& FileName, const FillOptions& options)
{
    const PageTemplate& side1 = PageTemplate::fromResource(kSide1Template);
    TemplateInstance page = TemplateInstance::create(side1);
    page.setPageSetup(PageSetup::letterPortrait());
    FillForm(record, page, options);
    page.layOut();
    page.exportPdf(FileName);
    page.discard();
}

} // namespace velarin
