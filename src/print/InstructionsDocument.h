#pragma once

#include "print/LaidOutPage.h"

#include <QList>
#include <QString>

namespace velarin {

// Resource path of the guide's text (markup: see GuideText).
inline constexpr const char* kInstructionsText = ":/data/instructions.txt";

// The guide to filling out the form, shipped beside the program: its text
// set on US Letter pages with the program's print faces.
class InstructionsDocument
{
public:
    static QString fileName() { return QStringLiteral("8710-1-Instructions.pdf"); }

    // The pages of a guide written in `source`. Throws PrintError.
    static QList<LaidOutPage> layOut(const QString& source);

    // Writes the program's guide as a PDF file at `path`, replacing a file
    // there. Throws PrintError with the reason; no partial file is left.
    static void write(const QString& path);
};

} // namespace velarin
