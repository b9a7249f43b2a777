// The import reads a whole grade sheet through the spreadsheet layer. Its cost is measured
// beside the floor that any reader pays: inflating the sheet part and parsing its XML.
//
// The sheet comes from BLANKOMAT_BENCH_SHEET, or is written once by make_bench_sheet.py.

#include "BenchSheet.h"

#include "excel/Workbook.h"
#include "excel/ZipArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>

using namespace blankomat;

namespace {

QString sheetPath()
{
    return benchSheetPath();
}

QByteArray fileBytes()
{
    QFile f(sheetPath());
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// What the import does: open the file, read the active sheet's used range as texts.
void BM_ReadGradeSheet(benchmark::State &state)
{
    const QString path = sheetPath();
    qint64 cells = 0;
    for (auto _ : state) {
        const std::unique_ptr<Workbook> book = Workbook::open(path);
        const CellTable t = book->readUsedRange();
        cells = t.storedCellCount();
        benchmark::DoNotOptimize(cells);
    }
    state.counters["cells"] = double(cells);
}
BENCHMARK(BM_ReadGradeSheet)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Opening alone: the package, its workbook, styles and shared strings, the sheet parsed.
void BM_OpenWorkbook(benchmark::State &state)
{
    const QString path = sheetPath();
    for (auto _ : state)
        benchmark::DoNotOptimize(Workbook::open(path));
}
BENCHMARK(BM_OpenWorkbook)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Reading alone: the parsed sheet turned into the table of texts.
void BM_ReadUsedRangeOnly(benchmark::State &state)
{
    const std::unique_ptr<Workbook> book = Workbook::open(sheetPath());
    for (auto _ : state)
        benchmark::DoNotOptimize(book->readUsedRange());
}
BENCHMARK(BM_ReadUsedRangeOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The floor: read the file, inflate the sheet part, parse it with pugixml.
void BM_UnzipAndParseSheetXml(benchmark::State &state)
{
    const QString path = sheetPath();
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const ZipArchive zip(f.readAll(), path);
        const QByteArray xml = zip.read(QStringLiteral("xl/worksheets/sheet1.xml"));
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(xml.constData(), size_t(xml.size())));
    }
}
BENCHMARK(BM_UnzipAndParseSheetXml)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::fprintf(stderr, "sheet: %s (%lld bytes)\n", qPrintable(sheetPath()), qlonglong(fileBytes().size()));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
