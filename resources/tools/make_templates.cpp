// Build-time tool: writes the workbook templates that ship beside the program.
//   make_templates grade-sheet <output.xltx> <version>
//   make_templates frdo <output.xltx>
//   make_templates regbook <output.xltx>

#include "ExportTemplates.h"
#include "GradeSheetTemplate.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>

// The argument count is checked together with the subcommand: "grade-sheet" needs an output path
// and a version, while frdo and regbook take only the path. Anything else prints the usage and
// exits with 2.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QByteArray bytes;
    if (args.size() == 4 && args[1] == QLatin1String("grade-sheet"))
        bytes = blankomat::GradeSheetTemplate::build(args[3]);
    else if (args.size() == 3 && args[1] == QLatin1String("frdo"))
        bytes = blankomat::ExportTemplates::buildFrdo();
    else if (args.size() == 3 && args[1] == QLatin1String("regbook"))
        bytes = blankomat::ExportTemplates::buildRegBook();
    else {
        std::fprintf(stderr, "usage: make_templates grade-sheet <output.xltx> <version>\n"
                             "       make_templates frdo|regbook <output.xltx>\n");
        return 2;
    }
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file
    // untouched. An empty build result is also treated as a failure and returns 1.
    QSaveFile out(args[2]);
    if (bytes.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        std::fprintf(stderr, "make_templates: cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
