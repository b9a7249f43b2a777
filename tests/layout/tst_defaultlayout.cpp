/*
 * Checks the layout file shipped with the program. It must load at start and supply every element
 * position itself under either decimal separator, and it must keep every element on its sheet.
 * With a typical graduate composed onto a recording canvas, no printed text may overlap another
 * printed text, the blank's own texts or the QR code. CatalogueLayout adapts the fixture's
 * LayoutCatalogue to the PageLayout interface that PageComposer and BlankImitation read and write.
 * initTestCase must pass first, because it points AppPaths at the executable folder from which the
 * default layout path is found.
 */
#include "LayoutFixture.h"

#include "layout/LayoutFile.h"
#include "render/BlankImitation.h"
#include "render/CompositionFrame.h"
#include "render/PageComposer.h"
#include "render/PageContent.h"
#include "render/PageLayout.h"
#include "render/PreviewGeometry.h"
#include "render/RecordingCanvas.h"
#include "util/AppPaths.h"

#include <QFontInfo>
#include <QRectF>
#include <QtTest>

using namespace blankomat;

namespace {

// The compositions read the catalogue's elements, as the window's layout does.
class CatalogueLayout : public PageLayout
{
public:
    // Only a reference is held, so the catalogue must outlive this adapter.
    explicit CatalogueLayout(LayoutCatalogue &catalogue)
        : m_catalogue(catalogue)
    {
    }
    TLineSpan lineSpan(const QString &lineName) const override
    {
        return line(lineName)->GetLineSpan();
    }
    // A missing slider gives centre 0, whereas a missing line trips the assertion in line().
    int sliderCentre(const QString &sliderName) const override
    {
        auto *slider = qobject_cast<TCenterSlider *>(m_catalogue.ElementByName(sliderName));
        return slider ? slider->CenterMm() : 0;
    }
    // The composer moves the catalogue's own element through this, so later reads of the same line
    // see the new Y.
    void setLineY(const QString &lineName, double y) override { line(lineName)->SetY(y); }

private:
    TImgLine *line(const QString &name) const
    {
        auto *found = qobject_cast<TImgLine *>(m_catalogue.ElementByName(name));
        // Q_ASSERT_X names the missing line in debug builds.
        Q_ASSERT_X(found, "CatalogueLayout", qPrintable(name));
        return found;
    }
    LayoutCatalogue &m_catalogue;
};

// A typical graduate with every item printed, the duplicate mark and the acting head's status
// included.
PageContent typicalContent(TPupil &pupil)
{
    // The pupil is filled in place and the content keeps a pointer to it, so the caller's TPupil
    // must outlive the returned content.
    pupil.FIO = QStringLiteral("Константинопольская Анастасия Александровна");
    pupil.AttNumber = QStringLiteral("04024000123456");
    pupil.Birthday = QDate(2007, 9, 28);
    PageContent content;
    content.SubjectNames = {
        "Русский язык", "Литература", "Родной язык (русский)", "Иностранный язык (английский)",
        "Алгебра и начала*математического анализа", "Геометрия", "Вероятность и статистика",
        "Информатика", "История", "Обществознание", "География", "Физика", "Химия", "Биология",
        "Физическая культура", "Основы безопасности*и защиты Родины", "Астрономия",
        "Индивидуальный проект"};
    const QStringList marks = {"5", "5", "4", "5", "4", "4", "5", "5", "4", "5",
                               "5", "4", "3", "4", "зачтено", "5", "5", "5"};
    pupil.Marks = marks;
    // SubjCount is kept equal to the number of marks, one per subject name: 18 of each.
    pupil.SubjCount = int(marks.size());
    pupil.IndProjects = {{QStringLiteral("Экология родного края"), QStringLiteral("5")}};
    content.DopSubjectNames = {"Элективный курс \"Финансовая грамотность\"",
                               "Элективный курс \"Практикум по математике\""};
    pupil.DopMarks = {"зачтено", "зачтено"};
    content.pupil = &pupil;
    content.Dublicat = true;
    content.schoolLines = {"Муниципальное бюджетное общеобразовательное учреждение",
                           "«Средняя общеобразовательная школа № 12",
                           "с углублённым изучением отдельных предметов»"};
    content.townLines = {"город Калуга, Калужская область"};
    content.ioStatusLines = {"Исполняющий обязанности"};
    content.sIOStatus = QStringLiteral("Исполняющий обязанности");
    content.director = QStringLiteral("Петрова А.В.");
    content.addIOSlash = true;
    content.God = QStringLiteral("2025");
    content.IssueDateText = QStringLiteral("27 июня 2025 года");
    return content;
}

// The part of a text cell where ink can be: the internal leading above the capitals is left
// out, so lines one pitch apart do not count as touching.
QRectF inkMm(const RecordingCanvas::Text &t, float pxPerMm)
{
    // For a cell 20 px tall, the top 3 px are dropped and 17 px remain. Dividing by pixels per
    // millimetre turns the cell into millimetres, 3.7795 px per mm at 96 dpi and 100 %.
    const double leading = t.extent.height() * 0.15;
    return QRectF(t.left / pxPerMm, (t.top + leading) / pxPerMm, t.extent.width() / pxPerMm,
                  (t.extent.height() - leading) / pxPerMm);
}

} // namespace

class TestDefaultLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaultLayoutLoadsAtStart();
    void everyElementLiesOnItsSheet_data();
    void everyElementLiesOnItsSheet();
    void noTwoItemsOverprint_data();
    void noTwoItemsOverprint();
};

void TestDefaultLayout::initTestCase()
{
    // The default layout path depends on this executable folder, so the QVERIFY2 message shows the
    // path that was checked.
    AppPaths::setExeDir(qEnvironmentVariable("BLANKOMAT_EXE_DIR"));
    QVERIFY2(QFile::exists(LayoutStore::DefaultLayoutPath()), qPrintable(LayoutStore::DefaultLayoutPath()));
}

void TestDefaultLayout::defaultLayoutLoadsAtStart()
{
    LayoutFixture f;
    // InitLayout drops a last file that no longer exists and leaves the layout unmodified.
    f.store->SetLastFileName(QStringLiteral("/nonexistent/gone.blm"));
    f.store->InitLayout();
    QVERIFY(f.store->LastFileName().isEmpty());
    QVERIFY(!f.undo->IsModified());
    // Every stored value comes from the file, none from a fallback (the file uses none of
    // them), whatever the decimal separator.
    for (const QLocale &locale : {QLocale(QLocale::Russian), QLocale(QLocale::English)}) {
        LocaleScope scope(locale);
        // Each locale reads the file afresh into a new fixture, so each pass stands on its own.
        LayoutFile file = LayoutFile::read(LayoutStore::DefaultLayoutPath());
        LayoutFixture g;
        g.store->ApplyPositions(file);
        for (TImgLine *line : g.catalogue->AllLines()) {
            // Centred lines follow their sliders for X, so only their Y is checked.
            if (!qobject_cast<TCenteredImgLine *>(line))
                QVERIFY2(line->X() != LayoutCatalogue::FallbackX, qPrintable(line->objectName()));
            QVERIFY2(line->Y() != LayoutCatalogue::FallbackY, qPrintable(line->objectName()));
        }
    }
    // These checks run on f, which was loaded by InitLayout under the locale in force before the
    // loop.
    QCOMPARE(f.line("YearLine")->X(), 147);
    QCOMPARE(f.line("LeftBottomSubjLine")->X(), f.line("LeftTopSubjLine")->X());
}

void TestDefaultLayout::everyElementLiesOnItsSheet_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("title page") << int(pTitul);
    QTest::newRow("appendix front") << int(pFront);
    QTest::newRow("appendix back") << int(pBack);
}

// Lines must keep at least 3 mm from the side edges and 5 mm from the top and bottom. Every line,
// the page's sliders and, on the title page, the QR element must also fit inside the sheet in
// pixels at 100 %.
void TestDefaultLayout::everyElementLiesOnItsSheet()
{
    QFETCH(int, page);
    LayoutFixture f;
    f.store->InitLayout();
    // showPage places the sliders and the centred lines as the page switch does, so the geometry
    // is what the window would show.
    f.showPage(TPart(page));
    const QSize sheetMm = PreviewGeometry::PageSizeMm(TPart(page));
    const QRect sheetPx(QPoint(0, 0), PreviewGeometry::SheetPixels(sheetMm, f.drawing));
    for (TImgLine *line : f.catalogue->PageLines(TPart(page))) {
        QVERIFY2(line->X() >= 3 && line->X() + line->Length() <= sheetMm.width() - 3, qPrintable(line->objectName()));
        QVERIFY2(line->Y() >= 5 && line->Y() <= sheetMm.height() - 5, qPrintable(line->objectName()));
        QVERIFY2(sheetPx.contains(line->geometry()), qPrintable(line->objectName()));
    }
    for (TCenterSlider *slider : f.catalogue->Sliders())
        if (slider->Part() == page)
            QVERIFY2(sheetPx.contains(slider->geometry()), qPrintable(slider->objectName()));
    if (page == pTitul)
        QVERIFY(sheetPx.contains(f.qr->geometry()));
}

void TestDefaultLayout::noTwoItemsOverprint_data()
{
    // Both sheet tests run over the same three pages.
    everyElementLiesOnItsSheet_data();
}

void TestDefaultLayout::noTwoItemsOverprint()
{
    QFETCH(int, page);
    // Text extents depend on font metrics, so the test runs only where Times New Roman resolves to
    // Liberation Serif and is skipped elsewhere.
    if (QFontInfo(QFont(QStringLiteral("Times New Roman"))).family() != QLatin1String("Liberation Serif"))
        QSKIP("needs the metric-compatible Liberation Serif (fonts-liberation2)");
    LayoutFixture f;
    f.store->InitLayout();
    f.showPage(TPart(page));
    CatalogueLayout layout(*f.catalogue);
    TPupil pupil;
    const PageContent content = typicalContent(pupil);
    PageFonts fonts;
    RecordingCanvas canvas(96);
    // The frame ties the fixture's drawing scale, the canvas, the fonts and the catalogue adapter
    // together for the composer.
    CompositionFrame frame(f.drawing, canvas, fonts, layout);
    PageComposer(frame, nullptr).DrawPage(TPart(page), content);
    // Texts recorded up to here are the printed ones. The blank imitation appends its own texts
    // after them, so an index below printed marks a printed item.
    const int printed = int(canvas.texts().size());
    BlankImitation::DrawImitation(canvas, TPart(page), f.drawing, layout);

    const QVector<RecordingCanvas::Text> &texts = canvas.texts();
    // More than five printed texts shows that the page was actually composed.
    QVERIFY(printed > 5);
    QStringList clashes;
    const QSize sheetMm = PreviewGeometry::PageSizeMm(TPart(page));
    const QRectF sheet(0, 0, sheetMm.width(), sheetMm.height());
    QRectF qr;
    // qr stays a null rect on the other pages, which turns the QR check off there.
    if (page == pTitul)
        qr = QRectF(f.qr->X(), f.qr->Y(), TImgQR::SizeMm, TImgQR::SizeMm);
    // Every text, printed or not, is checked against the QR code, but only printed texts against
    // the sheet and against later texts. Blank texts come after the printed ones, so every
    // printed–blank pair is still compared, while blank texts are never compared with each other.
    for (int i = 0; i < texts.size(); ++i) {
        const QRectF a = inkMm(texts[i], f.drawing.PxPerMmX);
        if (i < printed && !sheet.contains(a))
            clashes << QStringLiteral("off the sheet: %1").arg(texts[i].text);
        if (!qr.isNull() && a.intersects(qr))
            clashes << QStringLiteral("%1 / QR code").arg(texts[i].text);
        // Printed items against each other and against the blank's texts.
        for (int j = i + 1; j < texts.size() && i < printed; ++j)
            if (a.intersects(inkMm(texts[j], f.drawing.PxPerMmX)))
                clashes << QStringLiteral("%1 [%3 %4 %5 %6] / %2 [%7 %8 %9 %10]")
                               .arg(texts[i].text, texts[j].text)
                               .arg(a.left(), 0, 'f', 1).arg(a.top(), 0, 'f', 1).arg(a.right(), 0, 'f', 1).arg(a.bottom(), 0, 'f', 1)
                               .arg(inkMm(texts[j], f.drawing.PxPerMmX).left(), 0, 'f', 1)
                               .arg(inkMm(texts[j], f.drawing.PxPerMmX).top(), 0, 'f', 1)
                               .arg(inkMm(texts[j], f.drawing.PxPerMmX).right(), 0, 'f', 1)
                               .arg(inkMm(texts[j], f.drawing.PxPerMmX).bottom(), 0, 'f', 1);
    }
    // Every clash is collected first, so one failure lists every overlap, with both rectangles in
    // millimetres.
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1String("\n"))));
}

QTEST_MAIN(TestDefaultLayout)
#include "tst_defaultlayout.moc"
