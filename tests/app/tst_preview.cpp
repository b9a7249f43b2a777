/*
 * Tests the preview of the main window: zoom percent and its clamp, the fit zoom, a zoom
 * remembered per page, page switching, and which elements each page shows. It also covers the grey
 * blank imitation (ImgBlank) drawn under the composed page (ImgPreview), composition at screen and
 * printer scale, and the birth-date warning. Helpers in the anonymous namespace build graduates,
 * load the default layout, write a layout with moved page centres, and locate text in rendered
 * QImages by grey level, in pixels or millimetres. initTestCase points application data at a
 * temporary folder owned by the test object and requires the default layout file that these
 * helpers read.
 */
#include "WindowFixture.h"

#include "app/CommandTable.h"
#include "app/ImageLayer.h"
#include "app/LayoutCommands.h"
#include "app/LayoutEditor.h"
#include "app/MainMenus.h"
#include "app/MainStatusBar.h"
#include "app/MainWindow.h"
#include "app/PreviewController.h"
#include "app/Ribbon.h"
#include "app/SharedDataPanel.h"
#include "layout/CenterSlider.h"
#include "layout/CenteredImgLine.h"
#include "layout/ImgQR.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutFile.h"
#include "layout/LayoutStore.h"
#include "render/RecordingCanvas.h"
#include "util/AppPaths.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

using namespace blankomat;

namespace {

// The slider's value is the zoom percent.
QSlider *trackBar(TMainF &w)
{
    return w.sStatusBar->ZoomTrackBar;
}

// The page is used as an index into the three page actions, in the order title, front, back, so it
// must be one of those three parts. Triggering the action follows the same path as a user's click.
void showPage(TMainF &w, TPart page)
{
    QAction *commands[] = {w.commands->acShowTitul, w.commands->acShowFront, w.commands->acShowBack};
    commands[page]->trigger();
}

// The window resized so that the scroll box, with its scroll bars hidden, shows exactly
// visible pixels (as the activation measures it).
bool resizeVisibleArea(TMainF &w, QSize visible)
{
    w.sScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    w.sScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int attempt = 0; attempt < 5 && w.sScrollBox->viewport()->size() != visible; ++attempt) {
        w.resize(w.size() + visible - w.sScrollBox->viewport()->size());
        QTest::qWait(20);
    }
    return w.sScrollBox->viewport()->size() == visible;
}

// A grey level below 128 of 255 counts as ink, so the silver imitation (grey 192) never counts,
// only the dark composed text.
bool inky(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// Columns with ink inside a band of rows; -1 when none.
QPair<int, int> inkColumns(const QImage &image, int top, int bottom)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = qMax(0, top); y <= qMin(image.height() - 1, bottom); ++y)
            if (inky(image, x, y)) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

// Counts every dark pixel. It is used to show that a larger zoom draws more ink.
int inkCount(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += inky(image, x, y);
    return count;
}

// The regulation blank's layout, as the window loads it at start.
void useDefaultLayout(TMainF &w)
{
    LayoutStore(w.Layout, w.ImgQR, nullptr).ApplyPositions(LayoutFile::read(LayoutStore::DefaultLayoutPath()));
    w.preview->RebuildPreview();
    w.DrawCurrentPage();
}

// Gives two marks, matching the two subject names that setGraduates sets, and keeps SubjCount
// equal to the number of marks.
TPupil graduate(const QString &fio)
{
    TPupil pupil;
    pupil.FIO = fio;
    pupil.AttNumber = QStringLiteral("04024000123456");
    pupil.Birthday = QDate(2007, 9, 28);
    pupil.Marks = {QStringLiteral("5"), QStringLiteral("4")};
    pupil.SubjCount = 2;
    return pupil;
}

// Replaces both the data and the list widget. Selecting row 0 last makes the first graduate
// current.
void setGraduates(TMainF &w, const QVector<TPupil> &pupils)
{
    w.Graduates.SubjectNames = {QStringLiteral("Русский язык"), QStringLiteral("Литература")};
    w.Graduates.Pupils = pupils;
    w.lbPupils->clear();
    for (const TPupil &pupil : pupils)
        w.lbPupils->addItem(pupil.FIO);
    w.lbPupils->setCurrentRow(0);
}


// Where a grey text of the imitation stands: the middle of the ink in the band of rows the
// text of n px (at 100 %) occupies above its bottom edge bottomMm, between the columns fromMm
// and toMm. Millimetres from the sheet's left edge, measured on the imitation layer alone.
double imitationCentreMm(const TMainF &w, double bottomMm, int n, double fromMm, double toMm)
{
    const QImage blank = w.ImgBlank->image();
    const float px = w.Drawing.PxPerMmX;
    const int bottom = qRound(bottomMm * px);
    const int top = bottom - qCeil(n * w.Drawing.Zoom) - 1;
    int first = -1;
    int last = -1;
    for (int x = qMax(0, qRound(fromMm * px)); x < qMin(blank.width(), qRound(toMm * px)); ++x)
        for (int y = qMax(0, top); y <= qMin(blank.height() - 1, bottom); ++y)
            if (qGray(blank.pixel(x, y)) < 250) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    if (first < 0)
        return -1;
    return (first + last + 1) / 2.0 / px;
}

// One text to locate: the bottom edge of its band in mm, its pixel height at 100 %, and the column
// range that keeps the search within one half of the page.
struct ImitationMark
{
    const char *text;
    double bottomMm;
    int n;
    double fromMm;
    double toMm;
};

// One centred text of each page half that has a centre: title "АТТЕСТАТ" (left centre),
// "Настоящий аттестат свидетельствует о том, что" (right centre); front "Дополнительные
// сведения" (left centre), "ПРИЛОЖЕНИЕ" (right centre).
const ImitationMark TitulMarks[] = {{"АТТЕСТАТ", 70, 41, 0, 110}, {"Настоящий аттестат", 20, 15, 110, 220}};
// The front's halves are split at 145 mm, half of its 290 mm width, just as the title's halves are
// split at 110 mm, half of 220 mm.
const ImitationMark FrontMarks[] = {{"Дополнительные сведения", 17, 15, 0, 145}, {"ПРИЛОЖЕНИЕ", 60, 33, 145, 290}};

// The imitation of the page shown stands on the layout's centres (left, right), to within a
// pixel of the scale.
void verifyImitationCentres(const TMainF &w, int left, int right, const char *step)
{
    const bool titul = w.preview->CurrentPage() == pTitul;
    const ImitationMark *marks = titul ? TitulMarks : FrontMarks;
    const double tolerance = qMax(0.5, 1.5 / w.Drawing.PxPerMmX);
    for (int i = 0; i < 2; ++i) {
        const double centre = imitationCentreMm(w, marks[i].bottomMm, marks[i].n, marks[i].fromMm, marks[i].toMm);
        const int expected = i == 0 ? left : right;
        QVERIFY2(qAbs(centre - expected) <= tolerance,
                 qPrintable(QStringLiteral("%1, %2 %: \"%3\" centred at %4 mm, not %5 mm")
                                .arg(QString::fromLatin1(step)).arg(w.preview->ZoomPercent())
                                .arg(QString::fromUtf8(marks[i].text)).arg(centre, 0, 'f', 2).arg(expected)));
    }
}

// The regulation layout with every page centre moved, as a user's editor would write it.
QString writeLayoutWithCentres(const QString &folder, int leftTitul, int rightTitul, int leftPril, int rightPril)
{
    QFile regulation(LayoutStore::DefaultLayoutPath());
    if (!regulation.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(regulation.readAll());
    const std::pair<const char *, int> centres[] = {{"LeftCenterTitul", leftTitul}, {"RightCenterTitul", rightTitul},
                                                    {"LeftCenterPril", leftPril}, {"RightCenterPril", rightPril}};
    for (const auto &[key, value] : centres)
        text.replace(QRegularExpression(QStringLiteral("(?m)^%1=\\d+").arg(QString::fromLatin1(key))),
                     QStringLiteral("%1=%2").arg(QString::fromLatin1(key)).arg(value));
    const QString path = folder + QStringLiteral("/centres.blm");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(text.toUtf8());
    return path;
}

} // namespace

class TestPreview : public QObject
{
    Q_OBJECT

private slots:
    // The application-data variable is set before any slot builds a window. The default layout
    // file must be found through the executable folder, since several tests load it.
    void initTestCase()
    {
        qputenv("BLANKOMAT_APPDATA", m_appData.path().toLocal8Bit());
        AppPaths::setExeDir(qEnvironmentVariable("BLANKOMAT_EXE_DIR"));
        QVERIFY2(QFile::exists(LayoutStore::DefaultLayoutPath()), qPrintable(LayoutStore::DefaultLayoutPath()));
    }

    // At start the title page shows at its fit zoom, and the front's remembered zoom is the shared
    // fit zoom for the front and back pages. Drawing.Zoom is the percent divided by 100 as a
    // float. Zoom to fit is disabled because the view is already at fit.
    void startsOnTitleAtFitZoomWithBlank()
    {
        auto w = shownWindow();
        QCOMPARE(w->preview->CurrentPage(), pTitul);
        QCOMPARE(trackBar(*w)->value(), w->preview->FitZoomTitul());
        QCOMPARE(w->preview->RememberedZoom(pFront), w->preview->FitZoomPril());
        QCOMPARE(w->Drawing.Zoom, trackBar(*w)->value() / 100.0f);
        QVERIFY(w->ImgBlank->isVisible());
        QVERIFY(w->ImgPreview->isTransparent());
        QVERIFY(!w->commands->acZoomToFit->isEnabled());
        // The grey imitation is drawn: the blank layer has silver ink, nothing darker.
        const QImage blank = w->ImgBlank->image();
        QCOMPARE(blank.size(), w->PanelPreview->size());
        bool silver = false;
        for (int y = 0; y < blank.height() && !silver; ++y)
            for (int x = 0; x < blank.width() && !silver; ++x)
                silver = blank.pixel(x, y) == qRgb(0xC0, 0xC0, 0xC0);
        QVERIFY(silver);
    }

    // The grey blank stands on the layout's page centres in millimetres, whichever way the
    // zoom or the page came to be: start-up, every zoom command, a page switch, a new layout.
    void imitationStandsOnThePageCentres_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("step");
        for (int page : {int(pTitul), int(pFront)}) {
            const char *name = page == pTitul ? "title" : "front";
            for (const char *step : {"shown", "fit", "100%", "track bar", "zoom in", "zoom out", "+ key", "- key",
                                     "ctrl+wheel", "page switch", "other centres"})
                QTest::addRow("%s, %s", name, step) << page << QString::fromLatin1(step);
        }
    }
    // The default centres are 55 and 165 mm on the title and 72 and 217 mm on the front. Each step
    // is followed by the same check on this page, then on the other page at its own zoom, then on
    // this page again.
    void imitationStandsOnThePageCentres()
    {
        QFETCH(int, page);
        QFETCH(QString, step);
        auto w = shownWindow();
        if (page != pTitul)
            showPage(*w, TPart(page));  // the front's first showing
        else
            verifyImitationCentres(*w, 55, 165, "start-up");
        int left = page == pTitul ? 55 : 72;
        int right = page == pTitul ? 165 : 217;
        verifyImitationCentres(*w, left, right, "shown");

        QWidget *viewport = w->sScrollBox->viewport();
        // With focus on the graduate list, the + and - keys act as zoom keys instead of typing
        // text.
        w->lbPupils->setFocus();
        if (step == "fit") {
            // Zooming to 150 % first makes the fit command a real change.
            w->preview->SetZoomPercent(150);
            w->commands->acZoomToFit->trigger();
        } else if (step == "100%") {
            w->commands->acZoomTo100->trigger();
        } else if (step == "track bar") {
            trackBar(*w)->setValue(170);
        } else if (step == "zoom in") {
            w->sStatusBar->btnZoomIn->click();
        } else if (step == "zoom out") {
            w->sStatusBar->btnZoomOut->click();
        } else if (step == "+ key") {
            // The plus key is sent from the keypad and the minus key from the main keyboard, so
            // both key forms are covered.
            QTest::keyClick(w->lbPupils, Qt::Key_Plus, Qt::KeypadModifier);
        } else if (step == "- key") {
            QTest::keyClick(w->lbPupils, Qt::Key_Minus);
        } else if (step == "ctrl+wheel") {
            const QPointF at(50, 50);
            // A delta of -120 with Ctrl held is one notch toward zooming out.
            QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::ControlModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &event);
        } else if (step == "page switch") {
            showPage(*w, page == pTitul ? pFront : pTitul);
            // The other page is left at 60 %, so coming back must restore this page's own zoom and
            // not the one last set.
            w->preview->SetZoomPercent(60);
            showPage(*w, TPart(page));
        } else if (step == "other centres") {
            const QString path = writeLayoutWithCentres(m_appData.path(), 50, 160, 80, 200);
            QVERIFY(!path.isEmpty());
            // Dropping a .blm file loads it as the layout, and LastFileName confirms that it was
            // loaded.
            w->WMDropFiles({path});
            QCOMPARE(w->LastFileName, path);
            left = page == pTitul ? 50 : 80;
            right = page == pTitul ? 160 : 200;
        }
        verifyImitationCentres(*w, left, right, qPrintable(step));
        // The other page, shown now for the first time at its own zoom, and this one again.
        showPage(*w, page == pTitul ? pFront : pTitul);
        const bool otherIsTitul = page != pTitul;
        const bool moved = step == "other centres";
        // The other page must show the moved centres if the layout was replaced, and its default
        // centres otherwise.
        verifyImitationCentres(*w, otherIsTitul ? (moved ? 50 : 55) : (moved ? 80 : 72),
                               otherIsTitul ? (moved ? 160 : 165) : (moved ? 200 : 217), "other page");
        showPage(*w, TPart(page));
        verifyImitationCentres(*w, left, right, "back again");
    }

    // Sheet sizes at 96 dpi and 100 %: 220 mm × 96 / 25.4 = 831.5, which rounds to 831, and 155 mm
    // gives 585.8, which rounds to 586. The front and back share 290 by 205 mm, which gives 1096
    // by 775.
    void sheetAtTrueSize_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QSize>("sheet");
        QTest::newRow("title") << int(pTitul) << QSize(831, 586);
        QTest::newRow("front") << int(pFront) << QSize(1096, 775);
        QTest::newRow("back") << int(pBack) << QSize(1096, 775);
    }
    // At 100 % the panel, both image layers and their images all have the sheet's size, and the
    // panel sits PanelOffset pixels from the corner on both axes.
    void sheetAtTrueSize()
    {
        QFETCH(int, page);
        QFETCH(QSize, sheet);
        auto w = shownWindow();
        QCOMPARE(w->Drawing.ScreenDpi, 96.0);
        showPage(*w, TPart(page));
        w->commands->acZoomTo100->trigger();
        QCOMPARE(trackBar(*w)->value(), 100);
        QCOMPARE(w->PanelPreview->size(), sheet);
        QCOMPARE(w->ImgPreview->geometry(), QRect(QPoint(0, 0), sheet));
        QCOMPARE(w->ImgPreview->image().size(), sheet);
        QCOMPARE(w->ImgBlank->image().size(), sheet);
        QCOMPARE(w->PanelPreview->pos(), QPoint(PreviewController::PanelOffset, PreviewController::PanelOffset));
        QCOMPARE(w->sStatusBar->panel(3)->text(), QStringLiteral("Масштаб 100%"));
    }

    // The visible area is fixed at 865x605 so the fit zooms are predictable. FitPage returns the
    // largest whole percent that fits: 103 for the title and 78 for the front.
    void fitZoomsOfTheVisibleArea()
    {
        auto w = shownWindow();
        QVERIFY(resizeVisibleArea(*w, QSize(865, 605)));
        QCOMPARE(w->preview->FitPage(220, 155), 103);
        QCOMPARE(w->PanelPreview->size(), QSize(853, 601));
        QCOMPARE(w->preview->FitPage(290, 205), 78);
        QCOMPARE(w->PanelPreview->size(), QSize(850, 601));

        w->preview->FitPagesAndShowTitul();
        QCOMPARE(w->preview->FitZoomTitul(), 103);
        QCOMPARE(w->preview->FitZoomPril(), 78);
        QCOMPARE(trackBar(*w)->value(), 103);
        QCOMPARE(w->Drawing.Zoom, 1.03f);
        QCOMPARE(w->sScrollBox->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        // 856 x 603 at 103 %: with its offset the sheet still fits, no scroll bar appears.
        QCOMPARE(w->PanelPreview->size(), QSize(856, 603));
        QTest::qWait(20);
        QVERIFY(!w->sScrollBox->horizontalScrollBar()->isVisible());
        QVERIFY(!w->sScrollBox->verticalScrollBar()->isVisible());
        // The back uses the front's fit zoom and is already at fit, so Zoom to fit stays disabled.
        showPage(*w, pBack);
        QCOMPARE(trackBar(*w)->value(), 78);
        QVERIFY(!w->commands->acZoomToFit->isEnabled());
    }

    // Zoom steps by 10 and is clamped to the range 40..200, so 195 plus one step gives 200, not
    // 205.
    void zoomCommandsStepAndClamp_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("expected");
        QTest::newRow("in") << 100 << "acZoomIn" << 110;
        QTest::newRow("in at 200") << 200 << "acZoomIn" << 200;
        QTest::newRow("in at 195") << 195 << "acZoomIn" << 200;
        QTest::newRow("out") << 100 << "acZoomOut" << 90;
        QTest::newRow("out at 40") << 40 << "acZoomOut" << 40;
        QTest::newRow("to 100") << 170 << "acZoomTo100" << 100;
    }
    // The panel height is 155 mm at 96 dpi times the zoom: at 110 %, 585.8 × 1.1 = 644.4, which
    // rounds to 644. Zoom to fit is enabled only when the zoom differs from the title's fit zoom,
    // because the title is the page shown.
    void zoomCommandsStepAndClamp()
    {
        QFETCH(int, start);
        QFETCH(QString, command);
        QFETCH(int, expected);
        auto w = shownWindow();
        w->preview->SetZoomPercent(start);
        QCOMPARE(trackBar(*w)->value(), start);
        auto *action = w->findChild<QAction *>(command);
        QVERIFY(action);
        action->trigger();
        QCOMPARE(trackBar(*w)->value(), expected);
        QCOMPARE(w->Drawing.Zoom, expected / 100.0f);
        QCOMPARE(w->PanelPreview->height(), qRound(155 * 96 / 25.4 * expected / 100.0));
        QCOMPARE(w->commands->acZoomToFit->isEnabled(), expected != w->preview->FitZoomTitul());
    }

    // Scrolling to the bottom first shows that zoom to fit also sets the vertical scroll back to
    // 0.
    void zoomToFitAndMenus()
    {
        auto w = shownWindow();
        w->preview->SetZoomPercent(180);
        QVERIFY(w->commands->acZoomToFit->isEnabled());
        w->sScrollBox->verticalScrollBar()->setValue(w->sScrollBox->verticalScrollBar()->maximum());
        w->commands->acZoomToFit->trigger();
        QCOMPARE(trackBar(*w)->value(), w->preview->FitZoomTitul());
        QVERIFY(!w->commands->acZoomToFit->isEnabled());
        QCOMPARE(w->sScrollBox->verticalScrollBar()->value(), 0);
        // The status bar's zoom buttons carry their hints, also after their commands changed.
        QVERIFY(w->sStatusBar->btnZoomToFit->toolTip().contains(QStringLiteral("Масштаб по размеру страницы")));
        QVERIFY(w->sStatusBar->btnZoomTo100->toolTip().contains(QStringLiteral("Масштаб 100%")));
        // The ribbon's zoom button opens the zoom menu; both menus carry the zoom commands.
        QCOMPARE(w->sPageControl1->btnZoom->menu(), w->menus->ZoomMenu);
        QVERIFY(w->menus->ZoomMenu->actions().contains(w->commands->acZoomIn));
        auto *popupZoom = w->menus->MainPopupMenu->findChild<QMenu *>(QStringLiteral("mPopupZoom"));
        QVERIFY(popupZoom && popupZoom->actions().contains(w->commands->acZoomOut));
    }

    // The zoom text is set through the zoom itself, so it reads the whole percent with no
    // decimals.
    void zoomTextInWholePercent()
    {
        auto w = shownWindow();
        w->preview->SetZoomPercent(87);
        QCOMPARE(w->sStatusBar->panel(3)->text(), QStringLiteral("Масштаб 87%"));
        QCOMPARE(trackBar(*w)->toolTip(), QStringLiteral("Масштаб 87%"));
        // Dragging the track bar is a zoom command like any other.
        trackBar(*w)->setValue(150);
        QCOMPARE(w->sStatusBar->panel(3)->text(), QStringLiteral("Масштаб 150%"));
        // 831.5 × 1.5 = 1247.2, so at 150 % the panel is 1247 px wide.
        QCOMPARE(w->PanelPreview->width(), qRound(220 * 96 / 25.4 * 1.5));
    }

    // Each page keeps its own zoom: the title at 120 and the front at 90. The back, never zoomed,
    // stays at the fit zoom, so the front and back are remembered separately even though they
    // share one fit value.
    void rememberedZoomPerPage()
    {
        auto w = shownWindow();
        const int fitPril = w->preview->FitZoomPril();
        w->preview->SetZoomPercent(120);
        showPage(*w, pFront);
        QCOMPARE(trackBar(*w)->value(), fitPril);
        QCOMPARE(w->PageWidthMm, 290);
        w->preview->SetZoomPercent(90);
        showPage(*w, pTitul);
        QCOMPARE(trackBar(*w)->value(), 120);
        QCOMPARE(w->PageWidthMm, 220);
        QCOMPARE(w->PanelPreview->size(), QSize(qRound(220 * 96 / 25.4 * 1.2), qRound(155 * 96 / 25.4 * 1.2)));
        showPage(*w, pBack);
        QCOMPARE(trackBar(*w)->value(), fitPril);
        showPage(*w, pFront);
        QCOMPARE(trackBar(*w)->value(), 90);
        // A new activation resets every page to its fit zoom.
        w->preview->FitPagesAndShowTitul();
        QCOMPARE(w->preview->CurrentPage(), pTitul);
        QCOMPARE(w->preview->RememberedZoom(pFront), fitPril);
        showPage(*w, pFront);
        QCOMPARE(trackBar(*w)->value(), fitPril);
    }

    void pageShowsItsElements_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("sliders");
        QTest::addColumn<bool>("qr");
        QTest::newRow("title") << int(pTitul) << QStringList{"csLeftCenterTitul", "csRightCenterTitul"} << true;
        QTest::newRow("front") << int(pFront) << QStringList{"csLeftCenterPril", "csRightCenterPril"} << false;
        QTest::newRow("back") << int(pBack) << QStringList{} << false;
    }
    // Each target page is reached from each of the three pages, the same one included, so what it
    // shows cannot depend on where the switch came from. Lines show only on their own part, the QR
    // element only on the title, and the page buttons on the ribbon and the status bar follow the
    // page.
    void pageShowsItsElements()
    {
        QFETCH(int, page);
        QFETCH(QStringList, sliders);
        QFETCH(bool, qr);
        auto w = shownWindow();
        for (int from : {pTitul, pFront, pBack}) {
            showPage(*w, TPart(from));
            showPage(*w, TPart(page));
            QCOMPARE(w->preview->CurrentPage(), TPart(page));
            for (TCenterSlider *slider : w->Layout->Sliders())
                QCOMPARE(slider->isVisible(), sliders.contains(slider->objectName()));
            for (TImgLine *line : w->Layout->AllLines())
                QVERIFY2(line->isVisible() == (line->Part() == page), qPrintable(line->objectName()));
            QCOMPARE(w->ImgQR->isVisible(), qr);
            QToolButton *ribbon[] = {w->sPageControl1->btnTitul, w->sPageControl1->btnFront, w->sPageControl1->btnBack};
            QToolButton *small[] = {w->sStatusBar->btnTitulSmall, w->sStatusBar->btnFrontSmall, w->sStatusBar->btnBackSmall};
            const QStringList smallCaptions{"Титул", "Лицевая", "Оборот"};
            for (int p = pTitul; p <= pBack; ++p) {
                QCOMPARE(ribbon[p]->isChecked(), p == page);
                QCOMPARE(small[p]->isChecked(), p == page);
                QCOMPARE(small[p]->text(), smallCaptions[p]);
            }
            QCOMPARE(w->commands->pageGroup->checkedAction()->objectName(),
                     QStringList({"acShowTitul", "acShowFront", "acShowBack"})[page]);
        }
    }

    // Switching pages clears the active line or slider, while switching to the page already shown
    // keeps it.
    void pageSwitchClearsTheSelection()
    {
        auto w = shownWindow();
        LayoutEditor *editor = w->layoutCommands->editor();
        editor->SetActiveLine(w->Layout->TitulFio1Line());
        showPage(*w, pTitul);  // the same page: the selection stays
        QCOMPARE(editor->ActiveLine(), w->Layout->TitulFio1Line());
        showPage(*w, pFront);
        QVERIFY(!editor->ActiveLine());
        editor->SetActiveSlider(w->Layout->csLeftCenterPril());
        showPage(*w, pBack);
        QVERIFY(!editor->ActiveSlider());
    }

    // Unchecking the blank appearance hides the imitation and every line, yet keeps the sliders
    // and the QR element. The composed page is not redrawn, only made opaque.
    void hidingTheBlankKeepsSlidersAndQr()
    {
        auto w = shownWindow();
        QVERIFY(w->commands->acBlankAppearance->isChecked());
        const QImage before = w->ImgPreview->image();
        w->sPageControl1->cbBlankAppearance->click();
        QVERIFY(!w->commands->acBlankAppearance->isChecked());
        QVERIFY(!w->ImgBlank->isVisible());
        QVERIFY(!w->ImgPreview->isTransparent());
        for (TImgLine *line : w->Layout->AllLines())
            QVERIFY(!line->isVisible());
        QVERIFY(w->Layout->csLeftCenterTitul()->isVisible());
        QVERIFY(w->Layout->csRightCenterTitul()->isVisible());
        QVERIFY(w->ImgQR->isVisible());
        QCOMPARE(w->ImgPreview->image(), before);  // nothing redrawn

        // The setting holds across pages and zooms until it is checked again.
        showPage(*w, pFront);
        QVERIFY(w->Layout->csLeftCenterPril()->isVisible());
        QVERIFY(!w->Layout->PrilFio1Line()->isVisible());
        w->commands->acBlankAppearance->trigger();
        QVERIFY(w->ImgBlank->isVisible());
        QVERIFY(w->ImgPreview->isTransparent());
        QVERIFY(w->Layout->PrilFio1Line()->isVisible());
    }

    // An expected value of -1 stands for the title's fit zoom, which the "*" key selects. In a
    // memo or an edit, keys are typed as text and the zoom stays at 120.
    void zoomKeysOutsideTextEntry_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<char>("key");
        QTest::addColumn<int>("expected");  // the zoom after the key, from 120
        QTest::addColumn<bool>("keypad");
        QTest::newRow("+ in the graduate list") << "lbPupils" << '+' << 130 << false;
        QTest::newRow("- in the graduate list") << "lbPupils" << '-' << 110 << false;
        QTest::newRow("* in the graduate list") << "lbPupils" << '*' << -1 << false;  // fit zoom
        QTest::newRow("keypad + in the graduate list") << "lbPupils" << '+' << 130 << true;
        QTest::newRow("keypad - in the graduate list") << "lbPupils" << '-' << 110 << true;
        QTest::newRow("keypad * in the graduate list") << "lbPupils" << '*' << -1 << true;
        QTest::newRow("* in a memo") << "mmSchool" << '*' << 120 << false;
        QTest::newRow("+ in a memo") << "mmTown" << '+' << 120 << false;
        QTest::newRow("keypad - in an edit") << "edDirector" << '-' << 120 << true;
        QTest::newRow("- in an edit") << "edDirector" << '-' << 120 << false;
    }
    // The shared-data command opens the panel that holds the memos and edits. Waiting for the
    // window to be active is needed because keyboard focus only goes to widgets in the active
    // window, and QTRY_COMPARE waits until the focus has moved.
    void zoomKeysOutsideTextEntry()
    {
        QFETCH(QString, focus);
        QFETCH(char, key);
        QFETCH(int, expected);
        QFETCH(bool, keypad);
        auto w = shownWindow();
        setGraduates(*w, {graduate(QStringLiteral("Иванов Иван Иванович"))});
        w->commands->acSharedData->trigger();  // the memos are on the shared-data panel
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto *target = w->findChild<QWidget *>(focus);
        QVERIFY(target);
        target->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), target);
        w->preview->SetZoomPercent(120);
        QTest::keyClick(target, key, keypad ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(trackBar(*w)->value(), expected < 0 ? w->preview->FitZoomTitul() : expected);
        // A memo that received the typed character shows that the key went to text entry and not
        // to the zoom.
        if (auto *memo = qobject_cast<QPlainTextEdit *>(target))
            QCOMPARE(memo->toPlainText(), QString(QChar::fromLatin1(key)));
    }

    // One notch of 120 with Ctrl held moves the zoom by one step: 100 becomes 110, and two notches
    // of -120 bring it to 90. Without Ctrl, the wheel scrolls down at 200 % instead. At the end,
    // zooming from 190 to 200 by wheel must bring the active date line, which starts out of sight
    // with both scroll bars at 0, into view.
    void ctrlWheelZooms()
    {
        auto w = shownWindow();
        w->preview->SetZoomPercent(100);
        QWidget *viewport = w->sScrollBox->viewport();
        auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
            // A real wheel event over the sheet bubbles up to the viewport (the sheet's widgets
            // ignore it); a sent one does not bubble, so it goes there directly.
            const QPointF at(50, 50);
            QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                              modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &event);
        };
        wheel(120, Qt::ControlModifier);
        QCOMPARE(trackBar(*w)->value(), 110);
        wheel(-120, Qt::ControlModifier);
        wheel(-120, Qt::ControlModifier);
        QCOMPARE(trackBar(*w)->value(), 90);
        // Without Ctrl the wheel scrolls the sheet and leaves the zoom alone.
        w->preview->SetZoomPercent(200);
        const int scrolled = w->sScrollBox->verticalScrollBar()->value();
        wheel(-120, Qt::NoModifier);
        QCOMPARE(trackBar(*w)->value(), 200);
        QVERIFY(w->sScrollBox->verticalScrollBar()->value() > scrolled);

        // Zooming by wheel keeps the active line in sight.
        useDefaultLayout(*w);
        showPage(*w, pFront);
        w->preview->SetZoomPercent(190);
        TImgLine *line = w->Layout->PrilDateLine();
        w->layoutCommands->editor()->SetActiveLine(line);
        w->sScrollBox->verticalScrollBar()->setValue(0);
        w->sScrollBox->horizontalScrollBar()->setValue(0);
        // The line's origin is mapped into viewport coordinates, and the line counts as in sight
        // if any part of it overlaps the viewport.
        auto inSight = [&] {
            const QRect shown(line->mapTo(viewport, QPoint(0, 0)), line->size());
            return viewport->rect().intersects(shown);
        };
        QVERIFY(!inSight());
        wheel(120, Qt::ControlModifier);
        QCOMPARE(trackBar(*w)->value(), 200);
        QVERIFY(inSight());
    }

    // The back page starts at variant 0. The printed variant 2 changes the image, and going back
    // to 0 restores it pixel for pixel. SetZView(1) checks the matching menu item but leaves the
    // image as it was.
    void zViewMenuRedrawsTheBack()
    {
        auto w = shownWindow();
        useDefaultLayout(*w);
        setGraduates(*w, {graduate(QStringLiteral("Иванов Иван Иванович"))});
        showPage(*w, pBack);
        QCOMPARE(w->preview->ZView(), 0);
        const QImage bigZ = w->ImgPreview->image();
        w->menus->mPrintedZ->trigger();
        QCOMPARE(w->preview->ZView(), 2);
        QVERIFY(w->ImgPreview->image() != bigZ);
        w->menus->mBigZ->trigger();
        QCOMPARE(w->preview->ZView(), 0);
        QCOMPARE(w->ImgPreview->image(), bigZ);
        // The settings store sets the variant without a redraw; the menu follows.
        w->preview->SetZView(1);
        QVERIFY(w->menus->mBigZCrossed->isChecked());
        QCOMPARE(w->ImgPreview->image(), bigZ);
    }

    // The FIO text is expected in a band 12 mm tall above the first FIO line's baseline, centred
    // on the title's right centre within 3 px. The empty page has no ink in that band.
    void graduateComposedOnThePreview()
    {
        auto w = shownWindow();
        useDefaultLayout(*w);
        const QImage empty = w->ImgPreview->image();
        TCenteredImgLine *fio1 = w->Layout->TitulFio1Line();
        const int baseline = w->Drawing.MmToScreenY(fio1->Y());
        const int centre = w->Drawing.MmToScreenX(w->Layout->csRightCenterTitul()->CenterMm());
        const int band = qRound(12 * w->Drawing.PxPerMmY);  // the FIO font's cell is under 12 mm
        QCOMPARE(inkColumns(empty, baseline - band, baseline).first, -1);

        setGraduates(*w, {graduate(QStringLiteral("Иванов Иван Иванович")),
                          graduate(QStringLiteral("Петров Пётр"))});
        w->DrawCurrentPage();
        const QImage composed = w->ImgPreview->image();
        QCOMPARE(composed.size(), w->PanelPreview->size());
        const QPair<int, int> ink = inkColumns(composed, baseline - band, baseline);
        QVERIFY(ink.first >= 0);
        QVERIFY2(qAbs((ink.first + ink.second) / 2 - centre) <= 3,
                 qPrintable(QStringLiteral("%1..%2 around %3").arg(ink.first).arg(ink.second).arg(centre)));
        // The surname has no descender: nothing of it below the line.
        QCOMPARE(inkColumns(composed, baseline + 1, baseline + 2).first == -1
                     || fio1->Y() == w->Layout->TitulFio2Line()->Y(),
                 true);

        // Choosing another graduate recomposes from a clean page.
        w->lbPupils->setCurrentRow(1);
        const QImage second = w->ImgPreview->image();
        QVERIFY(second != composed);
        w->lbPupils->setCurrentRow(0);
        QCOMPARE(w->ImgPreview->image(), composed);

        // A redraw after zooming composes at the new scale.
        w->preview->SetZoomPercent(150);
        QCOMPARE(w->ImgPreview->image().size(), w->PanelPreview->size());
        QVERIFY(inkCount(w->ImgPreview->image()) > inkCount(composed));
    }

    // RecordingCanvas records text draws at 600 dpi. The output mode, printer dpi and target are
    // set before the redraw and restored after it. The surname's bottom, its top plus its height,
    // must land on the FIO line's printer Y, at the font's own point size.
    void printerModeComposesOnThePrinterTarget()
    {
        auto w = shownWindow();
        useDefaultLayout(*w);
        setGraduates(*w, {graduate(QStringLiteral("Иванов Иван Иванович"))});
        const QImage preview = w->ImgPreview->image();
        RecordingCanvas printer(600);
        w->Drawing.OutputMode = TOutputMode::Printer;
        w->Drawing.PrinterDpiX = w->Drawing.PrinterDpiY = 600;
        w->preview->setPrinterTarget(&printer);
        w->DrawCurrentPage();
        w->preview->setPrinterTarget(nullptr);
        w->Drawing.OutputMode = TOutputMode::Preview;
        const RecordingCanvas::Text *surname = printer.findText(QStringLiteral("Иванов"));
        QVERIFY(surname);
        QCOMPARE(surname->font.pointSize(), w->Fonts.titulFIO.Size);  // printer fonts keep their points
        QCOMPARE(surname->top + surname->extent.height(), w->Drawing.MmToPrnY(w->Layout->TitulFio1Line()->Y()));
        QCOMPARE(w->ImgPreview->image(), preview);  // the preview is neither cleared nor drawn on
    }

    // Unchecking the FIO option changes the image, and checking it again restores it exactly.
    void partialPrintOptionsRedraw()
    {
        auto w = shownWindow();
        setGraduates(*w, {graduate(QStringLiteral("Иванов Иван Иванович"))});
        const QImage full = w->ImgPreview->image();
        w->commands->acPrintFIO->trigger();
        QVERIFY(w->ImgPreview->image() != full);
        w->commands->acPrintFIO->trigger();
        QCOMPARE(w->ImgPreview->image(), full);
    }

    // A timer polls the active modal widget every 5 ms and records each new message box once,
    // using the QPointer to recognise a box already seen. On the first box it redraws while the
    // box is open, to prove that no second box appears, and then clicks OK after 100 ms. That
    // single shot is tied to the box, so it is dropped if the box is destroyed first.
    void birthDateWarningOncePerCompositionNeverNested()
    {
        auto w = shownWindow();
        TPupil noBirthday = graduate(QStringLiteral("Сидоров Сидор"));
        noBirthday.Birthday = QDate();
        setGraduates(*w, {noBirthday});

        QStringList seen;
        QPointer<QMessageBox> open;
        bool redrawnWhileOpen = false;
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box == open)
                return;
            open = box;
            seen << box->text();
            QCOMPARE(box->windowTitle(), QStringLiteral("Бланкомат"));
            if (!redrawnWhileOpen) {
                redrawnWhileOpen = true;
                w->DrawCurrentPage();  // a redraw under the open box adds no second box
                QTimer::singleShot(100, box, [box] { box->button(QMessageBox::Ok)->click(); });
            } else {
                box->button(QMessageBox::Ok)->click();
            }
        });
        watcher.start(5);

        showPage(*w, pFront);  // composes the front page: one warning
        w->DrawCurrentPage();  // composed again before the box could open: still one box
        // Right after the two compositions no box has been seen, so the warning is opened later
        // from the event loop and not inside the composition. The two compositions still produce a
        // single box.
        QVERIFY(seen.isEmpty());  // never shown from inside the composition
        QTRY_COMPARE(seen.size(), 1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTest::qWait(100);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.first(), QStringLiteral("Внимание!\nДанному выпускнику не назначена корректная дата рождения!\n"
                                              "Проверьте оценочную ведомость."));

        // With the name not printed there is no birth date and no warning.
        w->commands->acPrintFIO->setChecked(false);
        QTest::qWait(100);
        QCOMPARE(seen.size(), 1);
        // The title page never warns.
        w->commands->acPrintFIO->setChecked(true);
        QTRY_COMPARE(seen.size(), 2);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        showPage(*w, pTitul);
        QTest::qWait(100);
        QCOMPARE(seen.size(), 2);
    }

private:
    // The temporary folder used as application data for the whole run. QTemporaryDir removes it
    // when the test object is destroyed.
    QTemporaryDir m_appData;
};

// QTEST_MAIN creates the application object and runs the slots, and the .moc include builds the
// meta-object for the Q_OBJECT class defined in this file.
QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
