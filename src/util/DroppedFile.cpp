/*
 * Sorts a path by checks in a fixed order: an empty path or folder first, then existence and
 * readability, then spreadsheet content type, then the ".blm" name ending.
 */
#include "util/DroppedFile.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace blankomat {

namespace {
bool isSpreadsheetType(const QMimeType &type)
{
    static const char *const kinds[] = {
        "application/vnd.ms-excel",
        "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
        "application/vnd.openxmlformats-officedocument.spreadsheetml.template",
        "application/vnd.ms-excel.sheet.macroenabled.12",
        "application/vnd.ms-excel.template.macroenabled.12",
        "application/vnd.oasis.opendocument.spreadsheet",
    };
    for (const char *kind : kinds) {
        // inherits also matches types derived from these kinds, so a subtype of one of them counts
        // as a spreadsheet.
        if (type.inherits(QString::fromLatin1(kind)))
            return true;
    }
    return false;
}
} // namespace

DroppedFileKind classifyDroppedFile(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || info.isDir())
        return DroppedFileKind::Ignored;
    if (!info.isFile() || !info.isReadable())
        return DroppedFileKind::Unreadable;
    // The type check comes first, so a file that QMimeDatabase takes for a spreadsheet is a
    // GradeSheet even when its name ends in ".blm".
    if (isSpreadsheetType(QMimeDatabase().mimeTypeForFile(info)))
        return DroppedFileKind::GradeSheet;
    // The match is case-sensitive, so "layout.BLM" is Invalid.
    if (path.endsWith(QLatin1String(".blm"), Qt::CaseSensitive))
        return DroppedFileKind::Layout;
    return DroppedFileKind::Invalid;
}

} // namespace blankomat
