/*
 * Times composing one page onto a preview image at zoom 2. A fixed graduate with 30 subjects, one
 * individual project and two extra courses is drawn on the layout with appendix lines into a
 * QImage sized by PreviewGeometry for the requested part. Only the fill and the drawing sit in the
 * timed loop, over five repetitions reported as aggregates.
 */
#include "TableLayout.h"

#include "data/Pupil.h"
#include "render/CompositionFrame.h"
#include "render/PageContent.h"
#include "render/PageComposer.h"
#include "render/PainterCanvas.h"
#include "render/PreviewGeometry.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace blankomat;

namespace {

// Subject and course names go out through the two lists while the marks stay with the pupil; i % 7
// == 0 gives the long name to subjects 0, 7, 14, 21 and 28, five of 30, and the two extra marks
// pair with the two courses.
TPupil graduateWith30Subjects(QStringList &subjects, QStringList &courses)
{
    TPupil pupil;
    pupil.FIO = QStringLiteral("Петровская Александра Игоревна");
    pupil.AttNumber = QStringLiteral("07724000000123");
    pupil.Birthday = QDate(2007, 3, 5);
    for (int i = 0; i < 30; ++i) {
        subjects << (i % 7 == 0 ? QStringLiteral("Алгебра и начала*математического анализа %1").arg(i)
                                : QStringLiteral("Учебный предмет %1").arg(i));
        pupil.Marks << QString::number(3 + i % 3);
    }
    pupil.SubjCount = 30;
    pupil.IndProjects = {{QStringLiteral("Солнечные часы"), QStringLiteral("5")}};
    courses = {QStringLiteral("Черчение"), QStringLiteral("Финансовая грамотность")};
    pupil.DopMarks = {QStringLiteral("зачтено"), QStringLiteral("5")};
    return pupil;
}

void composePage(benchmark::State &state)
{
    const TPart page = TPart(state.range(0));
    TableLayout layout = titulLayout();
    addAppendixLines(layout);
    PageFonts fonts;
    MmDrawing drawing(96);
    // The scale is updated after the zoom change and before SheetPixels below reads the drawing.
    drawing.Zoom = 2.0f;
    drawing.UpdateScreenScale();

    PageContent content;
    const TPupil pupil = graduateWith30Subjects(content.SubjectNames, content.DopSubjectNames);
    // The pupil is a local, so content is valid only while this function runs.
    content.pupil = &pupil;
    content.schoolLines = {QStringLiteral("муниципальное бюджетное общеобразовательное учреждение"),
                           QStringLiteral("\"Средняя общеобразовательная школа № 1\"")};
    content.townLines = {QStringLiteral("г. Энск")};
    content.director = QStringLiteral("Иванова И.И.");
    content.God = QStringLiteral("2025");
    content.IssueDateText = QStringLiteral("05 июня 2025 года");

    // The image is allocated once, outside the loop, so its allocation is not timed.
    QImage image(PreviewGeometry::SheetPixels(PreviewGeometry::PageSizeMm(page), drawing), QImage::Format_RGB32);
    for (auto _ : state) {
        // Painter, canvas and frame are built inside the loop, so their setup counts in each
        // iteration.
        image.fill(Qt::white);
        QPainter painter(&image);
        PainterCanvas canvas(&painter);
        CompositionFrame frame(drawing, canvas, fonts, layout);
        benchmark::DoNotOptimize(PageComposer(frame).DrawPage(page, content));
    }
}

} // namespace

BENCHMARK(composePage)->Arg(pTitul)->Arg(pFront)->Arg(pBack)->Unit(benchmark::kMillisecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // fonts need a GUI application
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
