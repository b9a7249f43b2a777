#pragma once

#include "data/MarkWords.h"
#include "data/Pupil.h"

#include <QString>
#include <QStringList>

namespace blankomat {

// The partial-print options: each gates one group of printed items. All on by default.
struct PrintOptions
{
    bool FIO = true;         // acPrintFIO
    bool SchoolName = true;  // acPrintSchoolName
    bool Dates = true;       // acPrintDates
    bool Chief = true;       // acPrintChief
    bool IO = true;          // acPrintIO
    bool QR = true;          // acPrintQR
    bool Dublicat = true;    // acPrintDublicat
    bool AttNumber = true;   // acPrintAttNumber
    bool MoreInfo = true;    // acPrintMoreInfo
};

// Everything a page composition reads besides the layout and the fonts, gathered by the
// window from its fields and state for one composition.
struct PageContent
{
    const TPupil *pupil = nullptr;      // the selected graduate; null while the list is empty
    QStringList SubjectNames;
    QStringList DopSubjectNames;

    bool Dublicat = false;              // cbDublicat
    QStringList schoolLines;            // the lines of mmSchool, as typed
    QStringList townLines;              // the lines of mmTown
    QStringList ioStatusLines;          // the lines of mmIOStatus
    QString sIOStatus;                  // committed acting-head status (tested for emptiness)
    QString director;                   // edDirector
    bool addIOSlash = false;            // cbAddIOSlash
    QString God;                        // graduation year
    QString IssueDateText;              // "05 июня 2025 года"

    int DopDataFirst = 0;               // rgDopDataFirst: 0 projects first, 1 courses first
    int ZView = 0;                      // 0 one big Z, 1 big Z crossed, 2 a printed Z per line
    MarkWords markWords;
    bool auto12To5 = false;             // cbAuto12To5

    PrintOptions options;
};

} // namespace blankomat
