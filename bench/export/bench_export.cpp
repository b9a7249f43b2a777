// The exports fill a template and write the workbook; their cost is measured beside the
// import of the grade sheet they start from: open, read the used range, build the records.
//
// The sheet comes from BLANKOMAT_BENCH_SHEET, or is written once by make_bench_sheet.py.

#include "BenchSheet.h"

#include "app/SheetBlockFromTable.h"
#include "data/GradeSheetImporter.h"
#include "excel/SpreadsheetAutomation.h"
#include "export/ExportProgress.h"
#include "export/FrdoExport.h"
#include "export/RegBookExport.h"
#include "util/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

using namespace blankomat;

namespace {

QString sheetPath()
{
    return benchSheetPath();
}

// The import without a window: no question is asked, nothing stops it.
class QuietInteraction : public ImportInteraction
{
public:
    // Answering false sends every yes/no warning down its "no" path, and processEvents returning
    // false is the importer's cue to carry on, so the timed import never waits on a person.
    bool askWarningYesNo(const QString &) override { return false; }
    bool processEvents() override { return false; }
};

// Status texts are dropped and a stop is never requested, so each export runs through every
// graduate.
class QuietProgress : public ExportProgress
{
public:
    void showStatus(const QString &) override {}
    bool stopRequested() override { return false; }
};

// The reading lambda is handed to run, so opening the file and reading its range happen inside the
// importer and are timed with it in BM_ImportGradeSheet.
GradeSheetImportResult importSheet()
{
    QuietInteraction interaction;
    GradeSheetImporter importer(interaction, false);
    return importer.run([] {
        const std::unique_ptr<Workbook> book = OpenWorkbook(sheetPath());
        return toSheetBlock(*ReadRange(*book, 1, 1, 0, 0));
    });
}

const GraduateList &graduates()
{
    // Built once, on the first call; a sheet that does not import as 1000 graduates by 30 subjects
    // ends the process with status 1 rather than yielding timings of some other size.
    static const GraduateList list = [] {
        const GradeSheetImportResult result = importSheet();
        if (result.graduates.Pupils.size() != 1000 || result.graduates.SubjectNames.size() != 30) {
            std::fprintf(stderr, "the benchmark sheet did not import as 1000 x 30\n");
            std::exit(1);
        }
        return result.graduates;
    }();
    return list;
}

QString outputPath()
{
    // The static folder lives until exit, so every iteration overwrites the same export.xlsx, and
    // the folder is removed when the program ends.
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("export.xlsx"));
}

void BM_ImportGradeSheet(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(importSheet().graduates.Pupils.size());
}
BENCHMARK(BM_ImportGradeSheet)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Template opened, every graduate's row filled, the workbook written to disk.
template<typename Export>
void runExport(benchmark::State &state, const Export &exporter)
{
    for (auto _ : state) {
        QuietProgress progress;
        // Each iteration runs a fresh copy of the prototype, so whatever run changes in its object
        // never carries into the next iteration; the copy itself is timed.
        Export copy = exporter;
        ExportResult result = copy.run(QString(), progress);
        // A failed export marks the benchmark as errored with the export's message and leaves the
        // loop, so no time is reported for it.
        if (result.outcome != ExportResult::Done) {
            state.SkipWithError(qPrintable(result.message));
            return;
        }
        // Saving sits inside the loop so that writing the workbook to disk is part of the measured
        // cost.
        result.workbook->saveAs(outputPath());
    }
}

void BM_ExportFRDO(benchmark::State &state)
{
    runExport(state, FrdoExport(graduates().Pupils, false, QDate(2025, 6, 25), QStringLiteral("2025")));
}
BENCHMARK(BM_ExportFRDO)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ExportRegBook(benchmark::State &state)
{
    runExport(state, RegBookExport(graduates().Pupils, graduates().SubjectNames));
}
BENCHMARK(BM_ExportRegBook)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // AppPaths must know the folder before any export runs, since the printed line reports the
    // templates as coming from there.
    const QString exeDir = qEnvironmentVariable("BLANKOMAT_EXE_DIR", QStringLiteral(BLANKOMAT_EXE_DIR_DEFAULT));
    AppPaths::setExeDir(exeDir);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::fprintf(stderr, "sheet: %s, templates from %s\n", qPrintable(sheetPath()), qPrintable(exeDir));
    // Importing here, before the run, keeps the one-time import and its size check out of every
    // export's timing and stops a bad sheet before any result is printed.
    graduates();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
