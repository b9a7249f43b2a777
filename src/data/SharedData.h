#pragma once

#include <QDate>
#include <QString>

namespace blankomat {

enum TRegionView { rvRegionCode = 0, rvRegionName = 1 };

// The region as the QR code names it; committed by the shared-data panel's OK (only with
// a region chosen) and by loading the settings.
struct RegionChoice
{
    QString RegionCode;  // three digits, or empty while no region was ever chosen
    QString RegionName;
    int RegionView = rvRegionCode;
    QString FsDate;      // the issue date as "dd.MM.yyyy"
};

// The committed copies of the data shared by all graduates. The panel's fields hold what
// is being typed; these hold what the last OK (or the settings) took over, and they are what
// the pages print: a cancelled edit never reaches paper.
struct SharedData
{
    QString God;         // graduation year, as typed
    QString SchoolName;  // lines separated by "\n"
    QString sTown;
    QString sIOStatus;
    QString IssueDateText;  // "05 июня 2025 года", made from IssueDate at the commit
    QDate IssueDate;
    QString Director;       // the head's surname and initials
    bool AddIOSlash = false;  // print " / " before the head's post
};

} // namespace blankomat
