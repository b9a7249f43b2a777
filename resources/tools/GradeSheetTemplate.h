#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace blankomat {

// The grade-sheet template ("Шаблон Оценочная ведомость.xltx") that the import reads back:
// A1 "Blankomat", B1 the template version as text, row 2 the header with its four "*" marks
// (column 6, then the end of the subjects, of the projects and of the additional courses),
// graduates from row 3.
class GradeSheetTemplate
{
public:
    // Graduate rows prepared with formats and the marks drop-down.
    static constexpr int kPreparedRows = 300;

    static QStringList graduateHeaders();
    static QStringList subjects();
    static QStringList projectHeaders();
    static QStringList additionalCourses();
    // Row 2 from column 1, "*" marks included.
    static QStringList headerRow();

    // The .xltx package's bytes.
    static QByteArray build(const QString &version);
};

} // namespace blankomat
