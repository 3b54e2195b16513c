#pragma once

#include <QString>

namespace velarin {

// Resource path of the side-2 page template.
inline constexpr const char* kSide2Template = ":/data/side2.json";

// Side 2 of the form: the generic reverse side shipped beside the program.
// It holds no applicant data, so one file serves every applicant.
class Side2Document
{
public:
    static QString fileName() { return QStringLiteral("8710-1-FormPage2.pdf"); }

    // Writes the page as a one-page PDF file at `path`, replacing a file
    // there. Throws PrintError with the reason; no partial file is left.
    static void write(const QString& path);
};

} // namespace velarin
