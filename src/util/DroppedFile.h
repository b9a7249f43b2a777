#pragma once

#include <QString>

namespace blankomat {

// What the window does with a file dropped on it or named on the command line.
enum class DroppedFileKind {
    Ignored,      // a folder, or nothing at all
    Unreadable,   // missing, or not open to reading
    GradeSheet,   // a spreadsheet by its content type: imported
    Layout,       // a name ending exactly in ".blm": loaded as a layout
    Invalid,      // anything else: "Недопустимый файл!"
};

// Sorts a path by the rules above. Spreadsheets are recognised by MIME type, so that a
// workbook without its usual extension is still taken and a ".xlsx" that is not one is not.
DroppedFileKind classifyDroppedFile(const QString &path);

} // namespace blankomat
