#pragma once

namespace velarin {

class cls8710;
class TemplateInstance;

struct FillOptions
{
    // Print today's date beside the signature box.
    bool signatureDate = false;
};

// Writes `record` into a fresh instance of the side-1 template: shows or
// hides the 46 X marks, writes the 40 text fields and the 76 hours cells
// (blanking zeros row by row) and levels the rows of the pilot-time table.
// Validates nothing. `record.Nationality` is rewritten in place to its
// trimmed upper-case form. Today's date comes from Clock. Throws PrintError
// when the instance lacks one of the side-1 labels.
void FillForm(cls8710& record, TemplateInstance& page, const FillOptions& options);

} // namespace velarin
