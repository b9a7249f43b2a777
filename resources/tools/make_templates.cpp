// Build-time tool: writes the workbook templates that ship beside the program.
//   make_templates grade-sheet <output.xltx> <version>

#include "GradeSheetTemplate.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 || args[1] != QLatin1String("grade-sheet")) {
        std::fprintf(stderr, "usage: make_templates grade-sheet <output.xltx> <version>\n");
        return 2;
    }
    const QByteArray bytes = blankomat::GradeSheetTemplate::build(args[3]);
    QSaveFile out(args[2]);
    if (bytes.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        std::fprintf(stderr, "make_templates: cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
