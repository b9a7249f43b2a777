#pragma once

#include "data/Part.h"

#include <QString>

namespace blankomat {

// One thing found wrong with a graduate's data before any blank is printed.
struct ClassProblem
{
    enum Severity {
        Warning,  // worth a look; the blank would still be right
        Error,    // the blank would be wrong
    };

    int pupilIndex = -1;  // in the graduate list; -1 for a problem of the class as a whole
    int row = 0;          // of the grade sheet; 0 when the problem is not in the sheet (school)
    QString graduate;     // empty for a problem of the class as a whole
    QString field;
    QString text;  // what is wrong and how to mend it
    Severity severity = Error;
    TPart page = pTitul;  // the page that shows the field

    static QString severityText(Severity severity)
    {
        return severity == Error ? QStringLiteral("ошибка") : QStringLiteral("предупреждение");
    }

    // The row as the list shows it: empty when the problem is not in the sheet.
    QString rowText() const { return row > 0 ? QString::number(row) : QString(); }

    bool operator==(const ClassProblem &) const = default;
};

} // namespace blankomat
