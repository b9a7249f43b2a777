/*
 * Tests loading and drawing of BlankScan. Each data row writes a synthetic scan of one file kind,
 * extent and resolution, with five marks on it. The test loads it against the title-page size and
 * checks the resolution flag, the size in millimetres and the kept pixel width. It then draws the
 * scan lightened onto a white sheet at two zooms with an offset and checks that every mark's
 * centre lands within 0.3 mm of its place. A second test feeds files that cannot be read and
 * expects a null scan with an error naming the path.
 */
#include "SyntheticScan.h"

#include "render/BlankScan.h"
#include "render/MmDrawing.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace blankomat;
using SyntheticScan::Kind;

// Lets Kind serve as a QTest column type and be read back with QFETCH.
Q_DECLARE_METATYPE(SyntheticScan::Kind)

namespace {

// The page the scan is loaded against; the scan without a resolution is written to cover exactly
// this size.
const QSizeF TitulMm(220, 155);
// Mark centres in millimetres: four near the corners and a last one in the middle, which the
// lightness check samples.
const QList<QPointF> MarksMm{{10, 10}, {190, 10}, {10, 130}, {190, 130}, {100, 70}};

} // namespace

class TestBlankScan : public QObject
{
    Q_OBJECT

private slots:
    void marksLandAtTheirMillimetres_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QSizeF>("extentMm");  // what the synthetic scan covers
        // Dots per metre as stored in the picture, e.g. 5906 for 150 dpi (150 / 0.0254); the PDF
        // row takes 0, its size coming from the page instead.
        QTest::addColumn<int>("dotsPerMetre");
        QTest::addColumn<bool>("recorded");
        // A scan smaller than the page shows whether its own resolution was used; one without
        // a resolution covers the page it fills, drawn at a resolution far from Qt's default.
        QTest::newRow("PNG, 150 dpi") << Kind::PngWithResolution << QSizeF(200, 140) << 5906 << true;
        QTest::newRow("PNG without resolution") << Kind::PngWithoutResolution << TitulMm << 5000 << false;
        // The name expects the 300 dpi picture to be kept no finer than BlankScan::MaxDpi, which
        // the pixel-width check below enforces.
        QTest::newRow("JPEG, 300 dpi, kept at 200") << Kind::Jpeg << QSizeF(200, 140) << 11811 << true;
        QTest::newRow("TIFF, 200 dpi") << Kind::Tiff << QSizeF(200, 140) << 7874 << true;
        QTest::newRow("one-page PDF") << Kind::Pdf << QSizeF(200, 140) << 0 << true;
    }

    void marksLandAtTheirMillimetres()
    {
        QFETCH(Kind, kind);
        QFETCH(QSizeF, extentMm);
        QFETCH(int, dotsPerMetre);
        QFETCH(bool, recorded);
        QTemporaryDir dir;
        // The file's suffix matches the kind written into it.
        const QString path = dir.filePath(QStringLiteral("scan") + QLatin1String(SyntheticScan::suffix(kind)));
        QVERIFY(SyntheticScan::write(path, kind, extentMm, dotsPerMetre, MarksMm));

        QString error;
        // Loaded against TitulMm, so a scan without a recorded resolution is expected to take that
        // size, as its row's extent says.
        const BlankScan scan = BlankScan::load(path, TitulMm, &error);
        QVERIFY2(!scan.isNull(), qPrintable(error));
        QCOMPARE(scan.resolutionRecorded(), recorded);
        // Qt writes PDF pages in whole points (0.35 mm), pictures in whole pixels.
        QVERIFY2(qAbs(scan.sizeMm().width() - extentMm.width()) < 0.2
                     && qAbs(scan.sizeMm().height() - extentMm.height()) < 0.2,
                 qPrintable(QStringLiteral("%1 x %2 mm").arg(scan.sizeMm().width()).arg(scan.sizeMm().height())));
        // Never kept finer than the preview can show.
        QVERIFY(scan.image().width() <= std::ceil(scan.sizeMm().width() * BlankScan::MaxDpi / 25.4));

        // A fractional offset with a negative Y: mark (10, 10) must then be found at (13.4, 8.3)
        // mm.
        const QPointF offsetMm(3.4, -1.7);
        // Two zooms give two scales, so targetRect's scaling is checked, not only one mapping.
        for (const float zoom : {1.0f, 2.0f}) {
            // Zoom is set before UpdateScreenScale so that the PxPerMmX read next reflects it.
            MmDrawing drawing(96);
            drawing.Zoom = zoom;
            drawing.UpdateScreenScale();
            const double pxPerMm = drawing.PxPerMmX;
            // A white, page-sized sheet at that scale; only the scan's drawing darkens it.
            QImage sheet(qRound(TitulMm.width() * pxPerMm), qRound(TitulMm.height() * pxPerMm), QImage::Format_RGB32);
            sheet.fill(Qt::white);
            QPainter painter(&sheet);
            scan.drawLightened(painter, scan.targetRect(pxPerMm, offsetMm));
            painter.end();
            for (const QPointF &mark : MarksMm) {
                const QPointF expected = mark + offsetMm;
                const QPointF found = SyntheticScan::markCentreMm(sheet, expected, pxPerMm);
                QVERIFY2(qAbs(found.x() - expected.x()) <= 0.3 && qAbs(found.y() - expected.y()) <= 0.3,
                         qPrintable(QStringLiteral("zoom %1: mark at %2, %3 mm found at %4, %5 mm")
                                        .arg(zoom).arg(expected.x()).arg(expected.y()).arg(found.x()).arg(found.y())));
            }
            // Blended toward white: the layout's black text stays readable over the green.
            const QRgb middle = sheet.pixel(QPointF((MarksMm.last() + offsetMm) * pxPerMm).toPoint());
            // The red channel must lie within 12 levels of 255 × (1 − UnderlayStrength).
            QVERIFY2(qAbs(qRed(middle) - qRound(255 * (1 - BlankScan::UnderlayStrength))) <= 12,
                     qPrintable(QString::number(qRed(middle))));
        }
    }

    void fileThatDoesNotReadGivesNoScanAndItsReason_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        // Empty bytes mean no file is written, so the path does not exist.
        QTest::newRow("missing") << QByteArray() << QStringLiteral("absent.png");
        QTest::newRow("not an image") << QByteArray("hello") << QStringLiteral("text.png");
        // Starts with a PDF header yet is not a PDF, so reading it as a PDF has to fail.
        QTest::newRow("not a PDF") << QByteArray("%PDF-1.4 broken") << QStringLiteral("broken.pdf");
    }

    void fileThatDoesNotReadGivesNoScanAndItsReason()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (!bytes.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        QString error;
        const BlankScan scan = BlankScan::load(path, TitulMm, &error);
        QVERIFY(scan.isNull());
        // The reason must include the full path, not only the file name.
        QVERIFY2(error.contains(path), qPrintable(error));
    }
};

// QTEST_MAIN provides the GUI application that the painting here uses.
QTEST_MAIN(TestBlankScan)
#include "tst_blankscan.moc"
