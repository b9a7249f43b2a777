#pragma once

#include "data/MarkWords.h"
#include "data/SharedData.h"
#include "render/CalibrationSettings.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace blankomat {

// One stored font: what the settings keep of a certificate font.
struct StoredFont
{
    QString Name = QStringLiteral("Times New Roman");
    int Size = 11;
    bool Bold = false;
    bool Italic = false;

    bool operator==(const StoredFont &) const = default;
};

// Everything the settings store keeps, as plain values with the defaults of a first start.
// Texts hold line breaks as "\n".
struct StoredSettings
{
    // Shared data of the school.
    QString SchoolName;
    QDate IssueDate = QDate::currentDate();
    QString God;
    QString sTown;
    QString RegionCode;
    int RegionView = rvRegionCode;
    QString Director;
    bool AddIOSlash = false;
    QString sIOStatus;

    StoredFont FontTitulFIO;
    StoredFont FontPrilFIO;
    StoredFont FontDopData;

    // Options.
    bool AutoCheckUpdate = true;
    bool AutoNext = true;
    bool EmptyNumsWarning = true;
    bool NumsIncreaseWarning = true;
    int DopDataFirst = 0;
    int ZView = 0;

    QStringList MarkNames = MarkWords::defaultMarkNames();
    QString sCreditedAlias = MarkWords::defaultCreditedAlias();

    // Layout and calibration.
    QString LastFileName;
    float Xcorr = 0;
    float Ycorr = 0;
    CalibrationSettings Calibration;

    bool operator==(const StoredSettings &) const = default;
};

} // namespace blankomat
