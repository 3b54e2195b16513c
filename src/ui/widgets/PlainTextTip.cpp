#include "ui/widgets/PlainTextTip.h"

namespace velarin {

QString PlainTextTip(const QString& text)
{
    if (text.isEmpty())
        return {};
    return QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(text.toHtmlEscaped());
}

} // namespace velarin
