/*
 * Checks how TitulComposer lays out the title page: where each text lands and in which font, and
 * which print options suppress which items. It also checks how a long school name pushes the
 * location line down in the shared TableLayout, and when the QR element is built, cleared or
 * printed. Fixture holds a drawing at 150 % on a 96 dpi screen, a canvas measuring 5 px per
 * character by 20 px, the title layout, a pupil and the page content. compose clears the canvas
 * and runs the composer through a new CompositionFrame, but the layout survives, so a line moved
 * by one run stays moved for the next. LoggingQr wraps the real TImgQR and logs each call so tests
 * can check both the element's state and the calls made.
 */
#include "TableLayout.h"
#include "layout/ImgQR.h"
#include "layout/QRPad.h"
#include "render/CompositionFrame.h"
#include "render/PageComposer.h"
#include "render/PageContent.h"
#include "render/QrOutput.h"
#include "render/RecordingCanvas.h"
#include "render/TitulComposer.h"

#include <QtTest>

#include <cmath>

using namespace blankomat;

namespace {

// Equals the zoom a fresh 96 dpi MmDrawing starts at. px below converts at this zoom.
constexpr float TestZoom = 1.5f;
// 11 × 0.409 = 4.499 mm, the step between successive school and location lines.
constexpr double Pitch = 11 * 0.409;  // the other texts' line pitch at 11 pt

// Preview pixels of a sheet position at 150 % on a 96 dpi screen.
int px(double mm)
{
    // 96 × 1.5 / 25.4 = 5.669 px per mm. std::nearbyint rounds halves to even under the default
    // rounding mode.
    return int(std::nearbyint(mm * 96.0 * TestZoom / 25.4));
}

// The real QR element, as the window hands it to the composition, with a log of the calls.
class LoggingQr : public QrOutput
{
public:
    // The region supplies the region-code and date fields, which QRDataString places between the
    // name and the number.
    LoggingQr()
        : qr(&panel, nullptr, &drawing)
    {
        RegionChoice region;
        region.RegionCode = QStringLiteral("077");
        region.RegionView = rvRegionCode;
        region.FsDate = QStringLiteral("28.06.2025");
        qr.SetRegion(region);
    }
    // Each override appends its name and then forwards to the wrapped element, so calls shows what
    // the composer asked for and in which order.
    void DrawQR(const QString &fio, const QString &attNumber) override
    {
        calls << QStringLiteral("DrawQR");
        qr.DrawQR(fio, attNumber);
    }
    void Clear() override
    {
        calls << QStringLiteral("Clear");
        qr.Clear();
    }
    void Print(const MmDrawing &d, Canvas &canvas) override
    {
        calls << QStringLiteral("Print");
        qr.Print(d, canvas);
    }

    // drawing and panel are declared before qr, so they are built before qr receives their
    // addresses and destroyed after it. Keep this order.
    MmDrawing drawing{96};
    QWidget panel;
    TImgQR qr;
    QStringList calls;
};

// Texts measure 5 px per character by 20 px, so every placement is exact arithmetic.
struct Fixture
{
    Fixture()
        : canvas(96, [](const QFont &, const QString &text) { return QSize(int(text.size()) * 5, 20); })
    {
        // Zoom is set and the scale updated so that the drawing's pixels match px().
        drawing.Zoom = TestZoom;
        drawing.UpdateScreenScale();
        // The composer prints the underscores before the first space as spaces, which is why the
        // surname row expects three words.
        pupil.FIO = QStringLiteral("Де_Ла_Торре Мария Хосе");
        pupil.AttNumber = QStringLiteral("07724000012345");
        content.pupil = &pupil;
        // One of the two flags the duplicate mark depends on; the other lives in content.options.
        content.Dublicat = true;
        content.schoolLines = {QStringLiteral("Муниципальное бюджетное"), QStringLiteral("учреждение СОШ № 1")};
        content.townLines = {QStringLiteral("г. Москва")};
        content.ioStatusLines = {QStringLiteral("И.о.")};
        content.sIOStatus = QStringLiteral("И.о.");
        content.director = QStringLiteral("Петров П.П.");
        // addIOSlash controls the slash and sIOStatus the status text; actingHead shows that
        // ioStatusLines do not decide this.
        content.addIOSlash = true;
        content.God = QStringLiteral("2025");
        content.IssueDateText = QStringLiteral("28 июня 2025 года");
    }

    void compose()
    {
        // Clearing first lets a test compose twice and see only the second run. The layout is not
        // reset, so its moves carry over.
        canvas.clear();
        CompositionFrame frame(drawing, canvas, fonts, layout);
        TitulComposer(frame, content, &qr).DrawTitulPage();
    }

    QStringList texts() const
    {
        QStringList all;
        for (const RecordingCanvas::Text &t : canvas.texts())
            all << t.text;
        return all;
    }

    // value() returns a copy, so reading Y here never inserts a missing line into the layout.
    double lineY(const char *name) const { return layout.lines.value(QString::fromLatin1(name)).Y; }

    MmDrawing drawing{96};
    RecordingCanvas canvas;
    PageFonts fonts;
    TableLayout layout = titulLayout();
    TPupil pupil;
    PageContent content;
    LoggingQr qr;
};

} // namespace

class TestTitulComposer : public QObject
{
    Q_OBJECT

private slots:
    void splitFIO_data()
    {
        QTest::addColumn<QString>("fio");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("three words") << "Иванов Иван Иванович" << "Иванов" << "Иван Иванович";
        QTest::newRow("no space") << "Иванов_Петров" << "Иванов Петров" << "";
        QTest::newRow("underscores in the surname") << "Де_Ла_Торре Мария" << "Де Ла Торре" << "Мария";
        QTest::newRow("underscores in the given names stay") << "Ким Ли_Мин Сун" << "Ким" << "Ли_Мин Сун";
        QTest::newRow("several spaces: the rest unchanged") << "Иванов  Иван   Иванович " << "Иванов" << " Иван   Иванович ";
        QTest::newRow("leading space: empty surname") << " Иванов Иван" << "" << "Иванов Иван";
        QTest::newRow("empty") << "" << "" << "";
    }
    void splitFIO()
    {
        QFETCH(QString, fio);
        QFETCH(QString, first);
        QFETCH(QString, second);
        // SplitFIO cuts at the first space. Underscores before it become spaces, the rest is kept
        // verbatim with its spaces, and with no space everything goes to the first line.
        const auto [line1, line2] = CompositionFrame::SplitFIO(fio);
        QCOMPARE(line1, first);
        QCOMPARE(line2, second);
    }

    // Each item at its element: left-aligned at the line's X, centred on a slider's centre,
    // the slash in the middle of its line; every text's bottom on its line's Y.
    void itemsAtTheirElements_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expectedLeft");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("pixelSize");
        // The centre of 165 mm is 935.43 px, kept unrounded so that only the final left edge is
        // rounded.
        const double x165 = 165 * 96.0 * TestZoom / 25.4;
        const auto centred = [](double centrePx, const QString &text) {
            // Left edge = centre minus half of the 5 px-per-character width, rounded once.
            return int(std::nearbyint(centrePx - text.size() * 5 / 2.0));
        };
        // 11 pt = 15 px at 100 %, Round(22.5) = 22 at 150 %; the name's 18 pt = 24 px -> 36.
        const QString school2 = QStringLiteral("учреждение СОШ № 1");
        // The duplicate mark is left-aligned at 35 mm with its bottom on 22 mm, in the 11 pt font.
        QTest::newRow("ДУБЛИКАТ") << "ДУБЛИКАТ" << px(35) << 22.0 << 22;
        // Name lines use 18 pt, which is 36 px at 150 %. Each half of the split name is centred on
        // 165 mm.
        QTest::newRow("surname") << "Де Ла Торре" << centred(x165, "Де Ла Торре") << 35.4 << 36;
        QTest::newRow("given names") << "Мария Хосе" << centred(x165, "Мария Хосе") << 45.2 << 36;
        QTest::newRow("year") << "2025" << px(131) << 55.6 << 22;
        QTest::newRow("school 1") << "Муниципальное бюджетное" << centred(x165, "Муниципальное бюджетное") << 64.2 << 22;
        // The second school line sits one pitch below the first.
        QTest::newRow("school 2") << school2 << centred(x165, school2) << 64.2 + Pitch << 22;
        QTest::newRow("location") << "г. Москва" << centred(x165, "г. Москва") << 80.0 << 22;
        QTest::newRow("acting head") << "И.о." << centred(x165, "И.о.") << 98.0 << 22;
        // The slash centres on 118 + 1.5 mm.
        QTest::newRow("slash") << "/" << int(std::nearbyint(119.5 * 96 * TestZoom / 25.4 - 2.5)) << 104.6 << 22;
        QTest::newRow("head") << "Петров П.П." << px(170) << 124.4 << 22;
        // The issue date is centred on 55 mm rather than on 165 mm.
        QTest::newRow("issue date") << "28 июня 2025 года"
                                    << centred(55 * 96.0 * TestZoom / 25.4, "28 июня 2025 года") << 120.2 << 22;
    }
    void itemsAtTheirElements()
    {
        QFETCH(QString, text);
        QFETCH(int, expectedLeft);
        QFETCH(double, y);
        QFETCH(int, pixelSize);
        Fixture f;
        f.compose();
        const RecordingCanvas::Text *t = f.canvas.findText(text);
        // On failure the message lists every recorded text, joined with '|'.
        QVERIFY2(t, qPrintable(f.texts().join(u'|')));
        QCOMPARE(t->left, expectedLeft);
        QCOMPARE(t->top + 20, px(y));
        QCOMPARE(t->font.pixelSize(), pixelSize);
        QCOMPARE(t->font.family(), QStringLiteral("Times New Roman"));
    }

    void wholePage()
    {
        Fixture f;
        f.compose();
        // Texts come in drawing order, with the name's two lines drawn last.
        QCOMPARE(f.texts(), QStringList({"ДУБЛИКАТ", "Муниципальное бюджетное", "учреждение СОШ № 1",
                                         "г. Москва", "Петров П.П.", "/", "И.о.", "2025",
                                         "28 июня 2025 года", "Де Ла Торре", "Мария Хосе"}));
        QCOMPARE(f.qr.calls, QStringList({"DrawQR"}));
        // The QR data joins the raw FIO with its underscores, the region code, AttNumber and the
        // region's date, separated by '|'.
        QCOMPARE(f.qr.qr.QRDataString(),
                 QStringLiteral("Де_Ла_Торре Мария Хосе|077|07724000012345|28.06.2025"));
        QVERIFY(!f.qr.qr.Symbol().isNull());
        // Two school lines end at 64.2 + 2 × 4.499 = 73.198 mm, above the location line at 80 mm,
        // so nothing is moved.
        QVERIFY(f.layout.moves.isEmpty());
    }

    // One partial-print option off: its items go, everything else stays.
    void optionGates_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("gone");
        QTest::addColumn<QStringList>("qrCalls");
        const QStringList draw{"DrawQR"};
        QTest::newRow("FIO") << "FIO" << QStringList{"Де Ла Торре", "Мария Хосе"} << draw;
        QTest::newRow("SchoolName") << "SchoolName"
                                    << QStringList{"Муниципальное бюджетное", "учреждение СОШ № 1", "г. Москва"} << draw;
        QTest::newRow("Chief") << "Chief" << QStringList{"Петров П.П."} << draw;
        QTest::newRow("IO") << "IO" << QStringList{"/", "И.о."} << draw;
        QTest::newRow("Dates") << "Dates" << QStringList{"2025", "28 июня 2025 года"} << draw;
        QTest::newRow("Dublicat") << "Dublicat" << QStringList{"ДУБЛИКАТ"} << draw;
        // With QR off, the preview clears the element instead of drawing it.
        QTest::newRow("QR") << "QR" << QStringList{} << QStringList{"Clear"};
        // The appendix options do not touch the title page.
        QTest::newRow("AttNumber") << "AttNumber" << QStringList{} << draw;
        QTest::newRow("MoreInfo") << "MoreInfo" << QStringList{} << draw;
    }
    void optionGates()
    {
        QFETCH(QString, option);
        QFETCH(QStringList, gone);
        QFETCH(QStringList, qrCalls);
        Fixture f;
        f.compose();
        const QStringList all = f.texts();
        // The first run's calls are dropped so that only the second run's calls are compared.
        f.qr.calls.clear();

        PrintOptions &o = f.content.options;
        // flags and names are parallel nine-entry arrays. The loop turns off the one flag whose
        // name matches the row and leaves the rest as they were.
        bool *flags[] = {&o.FIO, &o.SchoolName, &o.Chief, &o.IO, &o.Dates, &o.Dublicat, &o.QR, &o.AttNumber, &o.MoreInfo};
        const char *names[] = {"FIO", "SchoolName", "Chief", "IO", "Dates", "Dublicat", "QR", "AttNumber", "MoreInfo"};
        for (int i = 0; i < 9; ++i)
            if (option == QLatin1String(names[i]))
                *flags[i] = false;
        f.compose();

        // The second run must equal the first minus the gone items in the same order, so an option
        // removes nothing else and reorders nothing.
        QStringList expected = all;
        for (const QString &text : gone)
            expected.removeAll(text);
        QCOMPARE(f.texts(), expected);
        QCOMPARE(f.qr.calls, qrCalls);
        if (option == QLatin1String("QR"))
            QVERIFY(f.qr.qr.Symbol().isNull());  // the preview shows the code gone at once
    }

    void duplicateNeedsBothFlags_data()
    {
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("option");
        QTest::newRow("both") << true << true;
        QTest::newRow("flag only") << true << false;
        QTest::newRow("option only") << false << true;
        QTest::newRow("neither") << false << false;
    }
    void duplicateNeedsBothFlags()
    {
        QFETCH(bool, flag);
        QFETCH(bool, option);
        Fixture f;
        f.content.Dublicat = flag;
        f.content.options.Dublicat = option;
        f.compose();
        // The mark appears only when content.Dublicat and options.Dublicat are both set.
        QCOMPARE(f.canvas.findText(QStringLiteral("ДУБЛИКАТ")) != nullptr, flag && option);
    }

    // The school lines end at 64.2 + n pitches: beyond the location line they push it down,
    // exactly on it they leave it (setting it to itself), above it they leave it alone.
    void locationLine_data()
    {
        QTest::addColumn<int>("schoolLineCount");
        QTest::addColumn<double>("locationY");
        QTest::addColumn<bool>("printSchool");
        QTest::addColumn<double>("expectedLocationY");
        QTest::addColumn<int>("expectedMoves");
        const double afterTwo = 64.2 + 2 * Pitch;  // 73.198
        const double afterThree = 64.2 + 3 * Pitch;  // 77.697
        QTest::newRow("pushed") << 3 << 75.0 << true << afterThree << 1;
        QTest::newRow("pushed, just") << 2 << 73.1 << true << afterTwo << 1;
        // An equal end still counts as a move that sets the line to its own Y, so one move is
        // logged and Y is unchanged.
        QTest::newRow("ends exactly on it: stays") << 2 << 73.198 << true << 73.198 << 1;
        QTest::newRow("above it: left alone") << 2 << 80.0 << true << 80.0 << 0;
        // With the school name off, its lines are not laid out, so they cannot push the location
        // line.
        QTest::newRow("school not printed: never moved") << 3 << 75.0 << false << 75.0 << 0;
    }
    void locationLine()
    {
        QFETCH(int, schoolLineCount);
        QFETCH(double, locationY);
        QFETCH(bool, printSchool);
        QFETCH(double, expectedLocationY);
        QFETCH(int, expectedMoves);
        Fixture f;
        // mid(0, n) keeps the first n of the three lines.
        f.content.schoolLines = QStringList{"Первая", "Вторая", "Третья"}.mid(0, schoolLineCount);
        f.content.townLines = {QStringLiteral("г. Тула"), QStringLiteral("Тульской области")};
        // Writes straight into the layout the frame reads, placing the location line for this row.
        f.layout.lines[QStringLiteral("LocationLine")].Y = locationY;
        f.content.options.SchoolName = printSchool;
        f.compose();

        QCOMPARE(f.layout.moves.size(), expectedMoves);
        // The Y is a sum of floating-point pitches, so it is compared within 1e-9.
        QVERIFY(qAbs(f.lineY("LocationLine") - expectedLocationY) < 1e-9);
        if (expectedMoves)
            QCOMPARE(f.layout.moves.first().first, QStringLiteral("LocationLine"));
        if (!printSchool) {
            // The location lines fall under the school-name option too and are not drawn.
            QVERIFY(!f.canvas.findText(QStringLiteral("г. Тула")));
            return;
        }
        // The location starts on the (new) line and continues a pitch lower.
        QCOMPARE(f.canvas.findText(QStringLiteral("г. Тула"))->top + 20, px(expectedLocationY));
        QCOMPARE(f.canvas.findText(QStringLiteral("Тульской области"))->top + 20, px(expectedLocationY + Pitch));

        // A pushed line keeps its place: the next composition starts the location there.
        f.content.schoolLines = {QStringLiteral("Первая")};
        f.compose();
        QCOMPARE(f.canvas.findText(QStringLiteral("г. Тула"))->top + 20, px(expectedLocationY));
    }

    // Lines are trimmed of blanks and control characters; an empty line takes its pitch.
    void memoLines()
    {
        Fixture f;
        // The first line loses its tab and carriage return, the second becomes empty and the third
        // loses its trailing space.
        f.content.schoolLines = {QStringLiteral("  \tМБОУ\r"), QStringLiteral("   "), QStringLiteral("СОШ № 1 ")};
        // 70 mm is above where three lines end, so whether the line is pushed to 77.697 shows that
        // the blank line counted.
        f.layout.lines[QStringLiteral("LocationLine")].Y = 70.0;
        f.compose();
        // No empty string is drawn for the blank line, yet that line still takes its pitch.
        QVERIFY(!f.canvas.findText(QString()));
        QVERIFY(!f.canvas.findText(QStringLiteral("   ")));
        QCOMPARE(f.canvas.findText(QStringLiteral("МБОУ"))->top + 20, px(64.2));
        QCOMPARE(f.canvas.findText(QStringLiteral("СОШ № 1"))->top + 20, px(64.2 + 2 * Pitch));
        // Three pitches below 64.2 is 77.697: the blank line counts in the push too.
        QVERIFY(qAbs(f.lineY("LocationLine") - (64.2 + 3 * Pitch)) < 1e-9);
        // Control characters and plain spaces are trimmed at both ends; the inner space stays.
        QCOMPARE(TitulComposer::TrimMemoLine(QStringLiteral("\x01 a b \x1f")), QStringLiteral("a b"));
        // A no-break space is not trimmed, so it is kept at both ends.
        QCOMPARE(TitulComposer::TrimMemoLine(QStringLiteral("\u00A0a\u00A0")), QStringLiteral("\u00A0a\u00A0"));
    }

    void actingHead_data()
    {
        QTest::addColumn<bool>("slash");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("drawn");
        QTest::newRow("slash and status") << true << "И.о." << QStringList{"/", "И.о."};
        QTest::newRow("status only") << false << "И.о." << QStringList{"И.о."};
        QTest::newRow("slash only") << true << "" << QStringList{"/"};
        QTest::newRow("nothing") << false << "" << QStringList{};
    }
    void actingHead()
    {
        QFETCH(bool, slash);
        QFETCH(QString, status);
        QFETCH(QStringList, drawn);
        Fixture f;
        f.content.addIOSlash = slash;
        f.content.sIOStatus = status;  // the committed status decides, not the memo
        // ioStatusLines is the same in every row, so only addIOSlash and sIOStatus differ between
        // rows.
        f.content.ioStatusLines = {QStringLiteral("И.о.")};
        f.compose();
        QStringList found;
        // Checked in a fixed order, slash first, so the result does not depend on the drawing
        // order.
        for (const QString &text : {QStringLiteral("/"), QStringLiteral("И.о.")})
            if (f.canvas.findText(text))
                found << text;
        QCOMPARE(found, drawn);
    }

    // Without graduates only the shared items are drawn, and the preview shows no QR code:
    // the one shown belonged to the graduate of before (of an earlier import, perhaps).
    void emptyGraduateList()
    {
        Fixture f;
        f.compose();
        QVERIFY(!f.qr.qr.Symbol().isNull());
        f.qr.calls.clear();
        // Without a pupil the name lines are dropped and the QR element is cleared rather than
        // drawn.
        f.content.pupil = nullptr;
        f.compose();
        QCOMPARE(f.texts(), QStringList({"ДУБЛИКАТ", "Муниципальное бюджетное", "учреждение СОШ № 1",
                                         "г. Москва", "Петров П.П.", "/", "И.о.", "2025", "28 июня 2025 года"}));
        QCOMPARE(f.qr.calls, QStringList({"Clear"}));
        QVERIFY(f.qr.qr.Symbol().isNull());
        // A printer page without a graduate leaves the preview's element alone.
        f.drawing.OutputMode = TOutputMode::Printer;
        f.drawing.PrinterDpiX = f.drawing.PrinterDpiY = 600;
        f.qr.calls.clear();
        f.compose();
        QVERIFY(f.qr.calls.isEmpty());
        // Switched back so that the next composition runs as a preview again.
        f.drawing.OutputMode = TOutputMode::Preview;
        // Empty shared texts draw nothing.
        f.content.God.clear();
        f.content.director.clear();
        f.compose();
        // Clearing God and director must not leave empty texts on the canvas.
        QVERIFY(!f.canvas.findText(QString()));
    }

    // Printer mode: the code prints itself after it is built; unchecked it is neither printed
    // nor cleared (the preview keeps showing it).
    void qrInPrinterMode_data()
    {
        QTest::addColumn<bool>("printer");
        QTest::addColumn<bool>("option");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("preview") << false << true << QStringList{"DrawQR"};
        QTest::newRow("printer") << true << true << QStringList{"DrawQR", "Print"};
        QTest::newRow("preview, unchecked") << false << false << QStringList{"Clear"};
        QTest::newRow("printer, unchecked") << true << false << QStringList{};
    }
    void qrInPrinterMode()
    {
        QFETCH(bool, printer);
        QFETCH(bool, option);
        QFETCH(QStringList, calls);
        Fixture f;
        f.compose();
        // The first run builds a symbol, so the printer rows have one to keep; only the second
        // run's calls are compared.
        f.qr.calls.clear();
        if (printer) {
            f.drawing.OutputMode = TOutputMode::Printer;
            f.drawing.PrinterDpiX = f.drawing.PrinterDpiY = 600;
        }
        f.content.options.QR = option;
        f.compose();
        QCOMPARE(f.qr.calls, calls);
        // The symbol is gone only when the preview clears it. In printer mode it stays even with
        // the option off.
        QCOMPARE(f.qr.qr.Symbol().isNull(), !printer && !option);
    }

    // The printer keeps point sizes and places in printer pixels.
    void printerFonts()
    {
        Fixture f;
        f.drawing.OutputMode = TOutputMode::Printer;
        f.drawing.PrinterDpiX = f.drawing.PrinterDpiY = 600;
        f.compose();
        const RecordingCanvas::Text *surname = f.canvas.findText(QStringLiteral("Де Ла Торре"));
        // The printer font uses points (18 for the name, 11 for the others) rather than pixel
        // sizes, and positions are 600 dpi pixels: 35.4 / 25.4 × 600 = 836.2 → 836.
        QCOMPARE(surname->font.pointSize(), 18);
        QCOMPARE(surname->top + 20, int(std::nearbyint(35.4 / 25.4 * 600)));
        QCOMPARE(f.canvas.findText(QStringLiteral("2025"))->font.pointSize(), 11);
        QCOMPARE(f.canvas.findText(QStringLiteral("2025"))->left, int(std::nearbyint(131 / 25.4 * 600)));
    }

    // The dispatch composes the page asked for, and only the title page touches the code.
    void pageComposer_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("y");
        QTest::addColumn<QStringList>("qrCalls");
        QTest::newRow("title") << int(pTitul) << "Де Ла Торре" << 35.4 << QStringList{"DrawQR"};
        QTest::newRow("front") << int(pFront) << "Де Ла Торре" << 85.0 << QStringList{};
        QTest::newRow("back") << int(pBack) << "Русский язык" << 25.0 << QStringList{};
    }
    void pageComposer()
    {
        QFETCH(int, page);
        QFETCH(QString, text);
        QFETCH(double, y);
        QFETCH(QStringList, qrCalls);
        Fixture f;
        // Adds the appendix lines so that the front and back parts have their elements in the
        // layout.
        addAppendixLines(f.layout);
        // Gives the front and back parts a birthday and one subject with its mark; SubjCount
        // matches that single mark.
        f.pupil.Birthday = QDate(2007, 6, 5);
        f.content.SubjectNames = {QStringLiteral("Русский язык")};
        f.pupil.Marks = {QStringLiteral("5")};
        f.pupil.SubjCount = 1;
        CompositionFrame frame(f.drawing, f.canvas, f.fonts, f.layout);
        // DrawPage returns warnings; none are expected with this data.
        const QStringList warnings = PageComposer(frame, &f.qr).DrawPage(TPart(page), f.content);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'|')));
        const RecordingCanvas::Text *t = f.canvas.findText(text);
        QVERIFY2(t, qPrintable(f.texts().join(u'|')));
        QCOMPARE(t->top + 20, px(y));
        // Only the title part calls the QR element; front and back leave it untouched.
        QCOMPARE(f.qr.calls, qrCalls);
    }
};

// QTEST_MAIN creates a QApplication here, which the QWidget inside LoggingQr needs.
QTEST_MAIN(TestTitulComposer)
#include "tst_titulcomposer.moc"
