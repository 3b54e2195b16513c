#pragma once

#include <QValidator>

namespace velarin {

// The rule of an hours box: a plain decimal number (digits with at most one
// "."), and only one that shows again unchanged in the box when the stored
// application is opened: its shortest form fits in `length` characters. So
// ".12345" is taken (it shows again as 0.12345) and ".123456" is not.
class HoursValidator : public QValidator
{
    Q_OBJECT

public:
    HoursValidator(int length, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

private:
    int m_length;
};

} // namespace velarin
