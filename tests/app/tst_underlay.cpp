/*
 * Checks the blank-scan underlay: a synthetic scan with four marks at known millimetre positions
 * is put on the title page through the command, and the marks in the grabbed preview must lie
 * within 0.3 mm of where the scan's offset puts them. This is checked at two zooms, after
 * Alt+arrow nudges, and after a save and reload of the layout. The tests also require that the
 * composed page never holds mark pixels, that Alt+arrows move the scan and neither the active
 * element nor the undo count, and that a layout whose scan file is gone loads with a status bar
 * report instead of a message box.
 */
#include "FileDialogAnswerer.h"
#include "MessageBoxWatcher.h"
#include "SyntheticScan.h"
#include "WindowFixture.h"

#include "app/BlankUnderlay.h"
#include "app/CommandTable.h"
#include "app/ImageLayer.h"
#include "app/LayoutCommands.h"
#include "app/LayoutEditor.h"
#include "app/MainStatusBar.h"
#include "app/MainWindow.h"
#include "app/PreviewController.h"
#include "layout/ImgLine.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutStore.h"
#include "layout/LayoutUndo.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using namespace blankomat;
using SyntheticScan::Kind;

// Lets Kind serve as a column type in QTest data tables.
Q_DECLARE_METATYPE(SyntheticScan::Kind)

namespace {

// Extent given to the scan written without resolution.
const QSizeF TitulMm(220, 155);
// Corners of the scan, clear of the title page's elements.
const QList<QPointF> MarksMm{{10, 10}, {190, 10}, {10, 130}, {190, 130}};
constexpr int OffsetPanel = 2;  // the active element's panel, which shows the offset
// Status bar panel that reports a scan missing on layout load, with the full path as its tooltip.
constexpr int LoadReportPanel = 4;

std::unique_ptr<TMainF> activeWindow()
{
    auto window = shownWindow();
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(window.get());
    return window;
}

// What the user sees of the sheet: the blank layer, the composed page and the elements.
QImage shownSheet(TMainF &w)
{
    // Pending events are processed first, so the grab shows the latest zoom, offset or command.
    QCoreApplication::processEvents();
    return w.PanelPreview->grab().toImage();
}

// Each mark found within 0.3 mm of where the scan puts it on the sheet; the worst distance.
double worstMarkError(const QImage &sheet, double pxPerMm, QPointF offsetMm, QString &report)
{
    // Error per mark is the larger of the x and y differences: found (10.12, 9.95) for expected
    // (10, 10) gives 0.12. Each pair is appended to report for the failure message, and the worst
    // error is returned.
    double worst = 0;
    for (const QPointF &mark : MarksMm) {
        const QPointF expected = mark + offsetMm;
        const QPointF found = SyntheticScan::markCentreMm(sheet, expected, pxPerMm);
        const double error = qMax(qAbs(found.x() - expected.x()), qAbs(found.y() - expected.y()));
        worst = qMax(worst, error);
        report += QStringLiteral("(%1, %2) at (%3, %4); ")
                      .arg(expected.x()).arg(expected.y()).arg(found.x(), 0, 'f', 2).arg(found.y(), 0, 'f', 2);
    }
    return worst;
}

// Returns at the first mark pixel; an empty image has none and gives true.
bool noMarkPixels(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (SyntheticScan::isMarkPixel(image.pixel(x, y)))
                return false;
        }
    }
    return true;
}

void putScanThroughTheCommand(TMainF &w, const QString &path)
{
    // The answerer supplies path to the file dialog; the check requires that exactly one dialog,
    // named OpenBlankScanDialog, was asked.
    FileDialogAnswerer answerer({path});
    w.commands->acPutBlankScan->trigger();
    QCOMPARE(answerer.names, QStringList{QStringLiteral("OpenBlankScanDialog")});
}

void pressAlt(TMainF &w, Qt::Key key, int times)
{
    // Keys go to the focused widget, or to the window when nothing has focus; each press and
    // release pair is one step.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
    for (int i = 0; i < times; ++i) {
        QTest::keyPress(target, key, Qt::AltModifier);
        QTest::keyRelease(target, key, Qt::AltModifier);
    }
}

} // namespace

class TestUnderlay : public QObject
{
    Q_OBJECT

private slots:
    void scanLinesUpWithTheLayoutAtTwoZooms_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QSizeF>("extentMm");
        QTest::addColumn<int>("dotsPerMetre");
        // 5906 dots per metre is the row's 150 dpi, as 150 / 0.0254 ≈ 5905.5; the PDF row carries
        // no resolution.
        QTest::newRow("PNG, 150 dpi") << Kind::PngWithResolution << QSizeF(200, 140) << 5906;
        QTest::newRow("PNG without resolution") << Kind::PngWithoutResolution << TitulMm << 5000;
        QTest::newRow("one-page PDF") << Kind::Pdf << QSizeF(200, 140) << 0;
    }

    void scanLinesUpWithTheLayoutAtTwoZooms()
    {
        QFETCH(Kind, kind);
        QFETCH(QSizeF, extentMm);
        QFETCH(int, dotsPerMetre);
        QTemporaryDir dir;
        // The scan lives in the temporary directory, which is removed when dir goes out of scope
        // at the end of the test.
        const QString path = dir.filePath(QStringLiteral("titul") + QLatin1String(SyntheticScan::suffix(kind)));
        QVERIFY(SyntheticScan::write(path, kind, extentMm, dotsPerMetre, MarksMm));
        auto w = activeWindow();
        // Before the scan is put the sheet shows no marks, so marks found later come from the
        // scan.
        QVERIFY(noMarkPixels(shownSheet(*w)));

        putScanThroughTheCommand(*w, path);
        // Putting the scan must register it for the title page, enable its removal and mark the
        // layout as modified.
        QVERIFY(w->layoutCommands->underlay()->hasScan(pTitul));
        QVERIFY(w->commands->acRemoveBlankScan->isEnabled());
        QVERIFY(w->layoutCommands->undo()->IsModified());

        for (const int zoom : {100, 200}) {
            w->preview->SetZoomPercent(zoom);
            QCOMPARE(w->preview->ZoomPercent(), zoom);
            QString report;
            // With no nudge the offset is zero, so each mark must appear at its own position on
            // the sheet.
            const double worst = worstMarkError(shownSheet(*w), w->Drawing.PxPerMmX, QPointF(), report);
            QVERIFY2(worst <= 0.3, qPrintable(QStringLiteral("%1 %: %2").arg(zoom).arg(report)));
            qInfo("%d %%: worst mark %.3f mm off", zoom, worst);
            // The composed page, which is what prints, never holds the scan.
            QVERIFY(noMarkPixels(w->ImgPreview->image()));
        }

        // "Показать бланк" hides it with the imitation.
        w->commands->acBlankAppearance->trigger();
        // With the imitation shown, no mark pixel may be visible.
        QVERIFY(noMarkPixels(shownSheet(*w)));
        w->commands->acBlankAppearance->trigger();
        // Another page has its own scan (none); "Убрать подложку" takes the title page's away.
        w->commands->acShowFront->trigger();
        // The front page has no scan, so removal is disabled there and nothing marked is shown.
        QVERIFY(!w->commands->acRemoveBlankScan->isEnabled());
        QVERIFY(noMarkPixels(shownSheet(*w)));
        w->commands->acShowTitul->trigger();
        QVERIFY(w->commands->acRemoveBlankScan->isEnabled());
        w->commands->acRemoveBlankScan->trigger();
        QVERIFY(!w->commands->acRemoveBlankScan->isEnabled());
        QVERIFY(noMarkPixels(shownSheet(*w)));
    }

    void altArrowsNudgeTheScanNotTheElements()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("titul.png"));
        QVERIFY(SyntheticScan::write(path, Kind::PngWithResolution, QSizeF(200, 140), 5906, MarksMm));
        auto w = activeWindow();
        putScanThroughTheCommand(*w, path);
        w->preview->SetZoomPercent(200);
        TImgLine *year = w->Layout->YearLine();
        w->layoutCommands->editor()->SetActiveLine(year);
        const int x = year->X();
        const double y = year->Y();
        const int undoCount = w->layoutCommands->undo()->Count();

        // Ten Alt+Right, three Alt+Up and one Alt+Down give an offset of (1.0, -0.2): with the 0.1
        // mm step this implies, 10 × 0.1 = 1.0 to the right and a net two steps up, -0.2.
        pressAlt(*w, Qt::Key_Right, 10);
        pressAlt(*w, Qt::Key_Up, 3);
        pressAlt(*w, Qt::Key_Down, 1);
        const QPointF offset = w->layoutCommands->store()->BlankScans().placement(pTitul).offsetMm;
        QVERIFY2(qAbs(offset.x() - 1.0) < 1e-9 && qAbs(offset.y() + 0.2) < 1e-9,
                 qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
        // The active element keeps its place and the undo stack its count, so the nudge touches
        // only the scan.
        QCOMPARE(year->X(), x);
        QCOMPARE(year->Y(), y);
        QCOMPARE(w->layoutCommands->undo()->Count(), undoCount);
        QVERIFY(w->sStatusBar->panel(OffsetPanel)->text().startsWith(QStringLiteral("Скан бланка: X ")));

        QString report;
        // The marks must follow the new offset within the same 0.3 mm.
        const double worst = worstMarkError(shownSheet(*w), w->Drawing.PxPerMmX, offset, report);
        QVERIFY2(worst <= 0.3, qPrintable(report));

        // Without Alt the arrows still move the element.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : w.get();
        QTest::keyPress(target, Qt::Key_Right);
        QTest::keyRelease(target, Qt::Key_Right);
        // A plain arrow moves the element by one unit of its integer X and leaves the scan offset
        // as it was.
        QCOMPARE(year->X(), x + 1);
        QCOMPARE(w->layoutCommands->store()->BlankScans().placement(pTitul).offsetMm, offset);
        // Undoing that move takes the element back; the moved scan still waits to be saved.
        w->commands->acUndo->trigger();
        QCOMPARE(year->X(), x);
        // After the undo the layout still counts as modified and saving stays enabled.
        QVERIFY(w->layoutCommands->undo()->IsModified());
        QVERIFY(w->commands->acSaveBlankSettings->isEnabled());
    }

    void scanTravelsWithTheLayoutAndAMissingOneIsOnlyReported()
    {
        QTemporaryDir dir;
        const QString scanPath = dir.filePath(QStringLiteral("titul.png"));
        const QString layoutPath = dir.filePath(QStringLiteral("school.blm"));
        QVERIFY(SyntheticScan::write(scanPath, Kind::PngWithResolution, QSizeF(200, 140), 5906, MarksMm));
        double yearY = 0;
        {
            auto w = activeWindow();
            putScanThroughTheCommand(*w, scanPath);
            // Five Alt+Down steps give the (0, 0.5) offset expected after the reload.
            pressAlt(*w, Qt::Key_Down, 5);
            w->Layout->YearLine()->SetY(w->Layout->YearLine()->Y() + 1.5);
            yearY = w->Layout->YearLine()->Y();
            w->layoutCommands->store()->SaveLayoutAs(layoutPath);
        }

        auto w = activeWindow();
        MessageBoxWatcher boxes;
        w->layoutCommands->LoadLayout(layoutPath, false);
        QVERIFY(w->layoutCommands->underlay()->hasScan(pTitul));
        w->preview->SetZoomPercent(100);
        QString report;
        QVERIFY2(worstMarkError(shownSheet(*w), w->Drawing.PxPerMmX, QPointF(0, 0.5), report) <= 0.3, qPrintable(report));
        // When the scan is found, the load report panel stays empty.
        QVERIFY(w->sStatusBar->panel(LoadReportPanel)->text().isEmpty());

        QVERIFY(QFile::remove(scanPath));
        w->layoutCommands->LoadLayout(layoutPath, false);
        // The element's position still loads, though the scan is missing.
        QCOMPARE(w->Layout->YearLine()->Y(), yearY);
        QVERIFY(!w->layoutCommands->underlay()->hasScan(pTitul));
        QCOMPARE(w->sStatusBar->panel(LoadReportPanel)->text(), QStringLiteral("Скан бланка не найден: titul.png"));
        QVERIFY(w->sStatusBar->panel(LoadReportPanel)->toolTip().contains(scanPath));
        // The wait lets any message box posted through the event loop appear before boxes is
        // checked.
        QTest::qWait(100);
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(u'|')));
        QVERIFY(noMarkPixels(shownSheet(*w)));
        // The placement stays with the layout: a save keeps it for when the scan is back.
        QVERIFY(w->commands->acRemoveBlankScan->isEnabled());
        // The placement is still set after the failed load, so a later save keeps it.
        QVERIFY(w->layoutCommands->store()->BlankScans().placement(pTitul).isSet());
    }
};

QTEST_MAIN(TestUnderlay)
#include "tst_underlay.moc"
