/*
 * Builds the window caption from two file paths. It strips folders and the last extension,
 * substitutes the default layout name for an empty one, and quotes a sheet name only when one is
 * present.
 */
#include "layout/LayoutCaption.h"

#include "util/AppInfo.h"
#include "util/TextFormat.h"

#include <QFileInfo>

namespace blankomat {

namespace {

// "Ведомость 11А.xlsx" in any folder gives "Ведомость 11А"; only the last extension goes.
QString bareName(const QString &path)
{
    return QFileInfo(path).completeBaseName();
}

} // namespace

QString LayoutCaption(const QString &importedFileName, const QString &lastFileName)
{
    QString layout = bareName(lastFileName);
    if (layout.isEmpty())
        layout = QStringLiteral("По умолчанию");
    QString sheet = bareName(importedFileName);
    if (!sheet.isEmpty())
        sheet = TextFormat::format(QStringLiteral("- \"%S\" "), {sheet});
    return TextFormat::format(QStringLiteral("%S %S %S- Настройки макета: \"%S\""),
                              {AppInfo::ProductName, AppInfo::Version,
                               sheet, layout});
}

} // namespace blankomat
