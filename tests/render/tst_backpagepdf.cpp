// The back page composed in printer mode onto a real PDF page, rasterised by poppler and
// measured: text must stand where the layout lines say, on paper as well as on the recording.

#include "TablePageLayout.h"

#include "render/BackComposer.h"
#include "render/CompositionFrame.h"
#include "render/DtkFont.h"
#include "render/MmDrawing.h"
#include "render/PageContent.h"
#include "render/PainterCanvas.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace blankomat;

namespace {

constexpr int Dpi = 600;
constexpr double MmPerPx = 25.4 / Dpi;

// The ink of one text or line: the bounding box of the dark pixels inside a millimetre window.
QRect inkBox(const QImage &image, double leftMm, double topMm, double rightMm, double bottomMm)
{
    const int x0 = qMax(0, int(leftMm / MmPerPx));
    const int x1 = qMin(image.width() - 1, int(rightMm / MmPerPx));
    const int y0 = qMax(0, int(topMm / MmPerPx));
    const int y1 = qMin(image.height() - 1, int(bottomMm / MmPerPx));
    QRect box;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

class TestBackPagePdf : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QFAIL("pdftoppm (poppler-utils) is needed");
        // The regulation's face must resolve to its metric twin, or the measures mean nothing.
        const QFontInfo info(QFont(QStringLiteral("Times New Roman"), 11));
        QCOMPARE(info.family(), QStringLiteral("Liberation Serif"));
    }

    void firstSubjectAndMarkStandOnTheirLines()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pdf = dir.filePath(QStringLiteral("back.pdf"));

        TablePageLayout layout;
        const double top = 40.4;
        layout.line(QStringLiteral("LeftTopSubjLine"), 20, top, 75)
            .line(QStringLiteral("LeftBottomSubjLine"), 20, 150.2, 75)
            .line(QStringLiteral("RightTopSubjLine"), 160, top, 75)
            .line(QStringLiteral("LeftTopMarkLine"), 105, top, 25)
            .line(QStringLiteral("RightTopMarkLine"), 245, top, 25);

        TPupil pupil;
        pupil.FIO = QStringLiteral("Иванов Иван");
        pupil.Marks = {QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("3")};
        pupil.SubjCount = 3;
        PageContent content;
        content.pupil = &pupil;
        content.SubjectNames = {QStringLiteral("Химия"), QStringLiteral("Физика"),
                                QStringLiteral("Алгебра и начала*математического анализа")};

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setResolution(Dpi);
        printer.setFullPage(true);
        // The appendix sheet as a user paper size in landscape, without margins.
        QVERIFY(printer.setPageLayout(QPageLayout(QPageSize(QSizeF(205, 290), QPageSize::Millimeter,
                                                            QString(), QPageSize::ExactMatch),
                                                  QPageLayout::Landscape, QMarginsF(0, 0, 0, 0))));
        QCOMPARE(printer.resolution(), Dpi);
        QCOMPARE(printer.pageLayout().paintRectPixels(Dpi).topLeft(), QPoint(0, 0));

        MmDrawing drawing;
        drawing.OutputMode = TOutputMode::Printer;
        drawing.PrinterDpiX = drawing.PrinterDpiY = printer.resolution();
        PageFonts fonts;

        int descent = 0;
        double leftBearingOf5 = 0;
        {
            QPainter painter(&printer);
            PainterCanvas canvas(&painter);
            CompositionFrame frame(drawing, canvas, fonts, layout);
            BackComposer(frame, content).DrawBackPage();
            // The text cell below the baseline and the blank before the "5", in printer pixels.
            const QFontMetrics metrics(painter.font(), &printer);
            descent = metrics.height() - metrics.ascent();
            leftBearingOf5 = QFontMetricsF(painter.font(), &printer).leftBearing(u'5');
            QVERIFY(painter.end());
        }

        const QString base = dir.filePath(QStringLiteral("back"));
        QProcess raster;
        raster.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, base});
        QVERIFY(raster.waitForFinished(60000));
        QCOMPARE(raster.exitCode(), 0);
        QImage image(base + QStringLiteral(".png"));
        QVERIFY(!image.isNull());
        // A landscape sheet, 290 x 205 mm within Qt's rounding of the size to whole points.
        QVERIFY2(qAbs(image.width() * MmPerPx - 290) < 0.5 && qAbs(image.height() * MmPerPx - 205) < 0.5,
                 qPrintable(QStringLiteral("%1 x %2").arg(image.width()).arg(image.height())));

        // "Химия" has no descenders: its ink ends on the baseline.
        const QRect name = inkBox(image, 20.5, top - 6, 60, top + 0.5);
        QVERIFY(!name.isEmpty());
        const double cellBottomMm = (name.bottom() + 1 + descent) * MmPerPx;
        QVERIFY2(qAbs(cellBottomMm - top) <= 0.1, qPrintable(QString::number(cellBottomMm)));
        // The name begins 1 mm right of its line.
        QVERIFY2(name.left() * MmPerPx > 21 - 0.1 && name.left() * MmPerPx < 21.6, qPrintable(QString::number(name.left() * MmPerPx)));

        // The first mark's cell begins 1 mm right of the mark line.
        const QRect mark = inkBox(image, 100, top - 6, 150, top + 0.5);
        QVERIFY(!mark.isEmpty());
        const double markLeftMm = (mark.left() - leftBearingOf5) * MmPerPx;
        qInfo("name cell bottom %.3f mm (line %.3f), mark cell left %.3f mm (line + 1 = 106)", cellBottomMm, top, markLeftMm);
        QVERIFY2(qAbs(markLeftMm - 106) <= 0.1, qPrintable(QString::number(markLeftMm)));

        // The right column is struck out whole: the Z's top bar half a pitch above the first line.
        const double pitch = fonts.others.dYmm();
        // (The window stops short of the bar's right end, where the diagonal leaves it.)
        const QRect bar = inkBox(image, 150, top - pitch / 2 - 1, 250, top - pitch / 2 + 1);
        QVERIFY(!bar.isEmpty());
        QVERIFY2(qAbs((bar.top() + bar.bottom() + 1) / 2.0 * MmPerPx - (top - pitch / 2)) <= 0.1,
                 qPrintable(QString::number(bar.top() * MmPerPx)));
        QVERIFY2(qAbs(bar.left() * MmPerPx - 160) <= 0.1, qPrintable(QString::number(bar.left() * MmPerPx)));
        // Two printer pixels thick.
        QVERIFY2(bar.height() >= 2 && bar.height() <= 3, qPrintable(QString::number(bar.height())));
    }
};

QTEST_MAIN(TestBackPagePdf)
#include "tst_backpagepdf.moc"
