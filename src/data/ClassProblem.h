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

    int pupilIndex = -1;  // in the graduate list
    int row = 0;          // of the grade sheet
    QString graduate;
    QString field;
    QString text;  // what is wrong and how to mend it
    Severity severity = Error;
    TPart page = pTitul;  // the page that shows the field

    static QString severityText(Severity severity)
    {
        return severity == Error ? QStringLiteral("ошибка") : QStringLiteral("предупреждение");
    }

    bool operator==(const ClassProblem &) const = default;
};

} // namespace blankomat
