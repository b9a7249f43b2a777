// The proof PDF of a whole class: 1,000 graduates × title, front and back on the default
// layout, written to disk, beside the import of the grade sheet they come from. Reported:
// pages per second of the proof and the peak resident memory of the process (VmHWM).
//
// The sheet comes from BLANKOMAT_BENCH_SHEET, or is written once by make_bench_sheet.py.

#include "BenchSheet.h"

#include "app/GradeSheetFile.h"
#include "app/OffscreenLayout.h"
#include "app/StoredPageContent.h"
#include "app/UnattendedImport.h"
#include "data/GradeSheetImporter.h"
#include "print/ProofPdf.h"
#include "util/AppPaths.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace blankomat;

namespace {

GradeSheetImportResult importSheet()
{
    UnattendedImport interaction;
    GradeSheetImporter importer(interaction, false);
    return importer.run([] { return ReadGradeSheetFile(benchSheetPath()); });
}

const GradeSheetImportResult &imported()
{
    static const GradeSheetImportResult result = [] {
        GradeSheetImportResult r = importSheet();
        if (r.graduates.Pupils.size() != 1000) {
            std::fprintf(stderr, "the benchmark sheet did not import as 1000 graduates\n");
            std::exit(1);
        }
        return r;
    }();
    return result;
}

// The peak resident set of the process so far, MB.
double peakResidentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').constFirst().toDouble() / 1024.0;
    }
    return -1;
}

// Starts a new peak (Linux: "5" into clear_refs resets VmHWM to the current resident set).
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void BM_ImportGradeSheet(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(importSheet().graduates.Pupils.size());
}
BENCHMARK(BM_ImportGradeSheet)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ProofPdf(benchmark::State &state)
{
    const double peakBefore = peakResidentMb();
    resetPeak();
    StoredSettings settings;
    settings.SchoolName = QStringLiteral("муниципальное бюджетное общеобразовательное учреждение\n"
                                         "\"Средняя общеобразовательная школа № 1\"");
    settings.sTown = QStringLiteral("г. Энск");
    settings.Director = QStringLiteral("Иванова И.И.");
    settings.RegionCode = QStringLiteral("071");
    OffscreenLayout layout;
    layout.loadLast(QString());
    layout.setRegion(StoredPageContent::region(settings));
    PageFonts fonts;
    const PageContent content = StoredPageContent::pageContent(settings, imported().graduates, false);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("proof.pdf"));
    int pages = 0;
    for (auto _ : state) {
        ProofPdf proof(MmDrawing(96), fonts, layout.pageLayout(), &layout.qr());
        proof.write({pdf, {pTitul, pFront, pBack}, false}, content, imported().graduates.Pupils,
                    [&pages](int written, int) {
                        pages = written;
                        return true;
                    });
    }
    state.counters["pages_per_s"] = benchmark::Counter(double(pages) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["pages"] = pages;
    state.counters["file_MB"] = QFileInfo(pdf).size() / 1048576.0;
    // The proof's own peak (from its start), and the process's over the whole run.
    const double proofPeak = peakResidentMb();
    state.counters["proof_peak_MB"] = proofPeak;
    state.counters["process_peak_MB"] = std::max(peakBefore, proofPeak);
}
BENCHMARK(BM_ProofPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    AppPaths::setExeDir(qEnvironmentVariable("BLANKOMAT_EXE_DIR", QStringLiteral(BLANKOMAT_EXE_DIR_DEFAULT)));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::fprintf(stderr, "sheet: %s\n", qPrintable(benchSheetPath()));
    imported();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
