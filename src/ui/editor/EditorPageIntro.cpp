#include "ui/editor/EditorControls.h"
#include "ui/editor/EditorPages.h"
#include "ui/widgets/LinkLabel.h"
#include "ui/widgets/NamedControls.h"

#include <QLabel>

namespace velarin::EditorPages {

using namespace NamedControls;

QWidget* buildIntro(EditorControls& c)
{
    auto* page = new QWidget;
    constexpr int left = 300, width = 6360;
    label(page, QStringLiteral("Important things to keep in mind when filling out FAA Form 8710-1:"), left, 150, width,
          270, TextStyle::Heading);
    label(page,
          QStringLiteral("This program is intended to help you create a professional-looking FAA form 8710-1 in a "
                         "short amount of time.  This program will not keep you from incorrectly filling out the "
                         "form.  It is the responsibility of both the applicant and the certifying flight instructor "
                         "to ensure that the form is filled out in compliance with FAA rules."),
          left, 570, width, 840, TextStyle::Plain, true);
    c.Label8 = make<LinkLabel>(page, QStringLiteral("Label8"), left, 1530, width, 420,
                               QStringLiteral("Click here to open a .PDF document containing the FAA's guidelines "
                                              "for filling out form 8710-1."));
    c.Label8->setWordWrap(true);
    c.Label8->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label(page,
          QStringLiteral("To fill out the form, go through the tabs at bottom from left to right.  Items that you "
                         "leave blank will be left blank on the printed form.  After you have printed out the form, "
                         "do not forget to sign and date the appropriate areas."),
          left, 2070, width, 660, TextStyle::Plain, true);
    label(page, QStringLiteral("Good luck on your checkride!"), left, 2910, width, 270, TextStyle::Heading);
    return page;
}

} // namespace velarin::EditorPages
