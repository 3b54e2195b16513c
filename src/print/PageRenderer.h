#pragma once

#include "print/LaidOutPage.h"

#include <QList>
#include <QString>

class QPainter;

namespace velarin {

// Draws laid-out pages.
namespace PageRenderer {

// Who may read a written document: its owner alone (a document that holds an
// applicant's data), or everyone (the blank form and the guide the program
// ships; mode 0644).
enum class Readers { Owner, Everyone };

// Draws `page` with `painter`, whose coordinates must be twips from the
// sheet's top-left corner (scale the painter first for other devices).
void draw(QPainter& painter, const LaidOutPage& page);

// Writes `pages` as one PDF document at `path` (one unit = one twip, the
// page size of each page, no printer margins); replaces an existing file.
// The file is created readable and writable by its owner only; for
// Readers::Everyone it is opened to all readers before it takes its name.
// Text stays text, in embedded subsets of the faces used. Throws PrintError
// with the reason when the file cannot be written; no partial file is left
// and a file there before stays as it was.
void exportPdf(const QString& path, const QList<const LaidOutPage*>& pages, const QString& title = {},
               Readers readers = Readers::Owner);

} // namespace PageRenderer

} // namespace velarin
