/*
 * Checks that the partial-print options change a composed page in the same way in the preview as
 * on the printer. Each composition draws one page of a fixed sample graduate onto a recording
 * canvas and reduces it to a sorted list of texts, a count of lines and whether the QR element was
 * shown or printed. Because that summary keeps no positions, the different resolutions, margins
 * and corrections of the two modes do not matter. A table records which of the nine options gates
 * anything on the title and front pages, and the back page is checked to ignore all nine.
 */
#include "TableLayout.h"
#include "render/CompositionFrame.h"
#include "render/DtkFont.h"
#include "render/MmDrawing.h"
#include "render/PageComposer.h"
#include "render/PageContent.h"
#include "render/QrOutput.h"
#include "render/RecordingCanvas.h"

#include <QtTest>

#include <algorithm>

using namespace blankomat;

namespace {

// What became of the QR element in one composition.
class QrSpy : public QrOutput
{
public:
    // shown follows the last DrawQR or Clear call, so a DrawQR followed by Clear counts as not
    // shown.
    void DrawQR(const QString &, const QString &) override { shown = true; }
    void Clear() override { shown = false; }
    // Only records the call; compose reads printed for the printer mode and shown for the preview.
    void Print(const MmDrawing &, Canvas &) override { printed = true; }
    bool shown = false;
    bool printed = false;
};

// The items of one composition: every text, the count of lines, and the QR code.
struct Items
{
    // Sorted by compose, so two compositions compare equal whatever order their texts were drawn
    // in.
    QStringList texts;
    int lines = 0;
    bool qr = false;
};

// Fills every field an option might gate, so turning any one option off has something to take
// away; content keeps the pupil by address, so the caller's TPupil must outlive the returned
// content.
PageContent fullContent(const TPupil &pupil)
{
    PageContent content;
    content.pupil = &pupil;
    content.SubjectNames = {QStringLiteral("Русский язык"), QStringLiteral("Литература"), QStringLiteral("Алгебра")};
    content.DopSubjectNames = {QStringLiteral("Элективный курс \"Финансовая грамотность\"")};
    content.Dublicat = true;
    content.schoolLines = {QStringLiteral("МБОУ СОШ № 1")};
    content.townLines = {QStringLiteral("г. Тула")};
    content.ioStatusLines = {QStringLiteral("И.о.")};
    content.sIOStatus = QStringLiteral("И.о.");
    content.addIOSlash = true;
    content.director = QStringLiteral("Петров П.П.");
    content.God = QStringLiteral("2025");
    content.IssueDateText = QStringLiteral("28 июня 2025 года");
    return content;
}

// Three marks for the three subject names in fullContent, plus one project and one extra mark.
TPupil graduate()
{
    TPupil pupil;
    pupil.FIO = QStringLiteral("Иванова Мария Сергеевна");
    pupil.AttNumber = QStringLiteral("07724000012345");
    pupil.Birthday = QDate(2007, 6, 5);
    pupil.Marks = {QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("5")};
    pupil.SubjCount = 3;
    pupil.IndProjects = {{QStringLiteral("Солнечные батареи"), QStringLiteral("5")}};
    pupil.DopMarks = {QStringLiteral("зачтено")};
    return pupil;
}

// One composition of the page on a recording canvas, as the preview (zoom 1.5) or the printer
// (600 dpi with a margin and a correction) would get it.
Items compose(TPart page, const PageContent &content, TOutputMode mode)
{
    // A fresh layout for each composition, so nothing drawn before carries over.
    TableLayout layout = titulLayout();
    addAppendixLines(layout);
    MmDrawing drawing(96);
    drawing.OutputMode = mode;
    drawing.PrinterDpiX = drawing.PrinterDpiY = 600;
    // The margin and the correction move items but cannot add or remove them, so the printer
    // summary must still equal the preview's.
    drawing.PrinterMargins.Left = drawing.PrinterMargins.Top = 0.14;
    drawing.Xcorr = -1.5f;
    drawing.Ycorr = 0.5f;
    // The canvas resolution follows the mode; the text measurer gives every character 5 pixels of
    // width and a fixed height of 20, so the layout does not depend on installed fonts.
    RecordingCanvas canvas(mode == TOutputMode::Printer ? 600 : 96,
                           [](const QFont &, const QString &text) { return QSize(int(text.size()) * 5, 20); });
    PageFonts fonts;
    CompositionFrame frame(drawing, canvas, fonts, layout);
    QrSpy qr;
    PageComposer(frame, &qr).DrawPage(page, content);
    Items items;
    for (const auto &text : canvas.texts())
        items.texts << text.text;
    std::sort(items.texts.begin(), items.texts.end());
    items.lines = int(canvas.lines().size());
    // Each mode reports the QR through its own call, so the flag is taken from the one that mode
    // uses.
    items.qr = mode == TOutputMode::Printer ? qr.printed : qr.shown;
    return items;
}

void setOption(PrintOptions &options, int index, bool on)
{
    // The order here must match OptionNames, since test rows are named from that array and
    // switched through this one by the same index.
    bool *fields[] = {&options.FIO, &options.SchoolName, &options.Dates, &options.Chief, &options.IO,
                      &options.QR, &options.Dublicat, &options.AttNumber, &options.MoreInfo};
    *fields[index] = on;
}

const char *const OptionNames[] = {"FIO", "SchoolName", "Dates", "Chief", "IO", "QR", "Dublicat", "AttNumber", "MoreInfo"};

} // namespace

class TestPartialPrint : public QObject
{
    Q_OBJECT

private slots:
    // With one option off, the preview and the printer page hold the same items, and the
    // option takes away exactly what it gates on that page (nothing where it gates nothing).
    void previewMatchesPrinter_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("gatesSomething");
        // Which option gates anything on which page.
        const bool titul[] = {true, true, true, true, true, true, true, false, false};
        const bool front[] = {true, false, true, true, true, false, true, true, true};
        for (int option = 0; option < 9; ++option) {
            QTest::addRow("title page, %s off", OptionNames[option]) << int(pTitul) << option << titul[option];
            QTest::addRow("front, %s off", OptionNames[option]) << int(pFront) << option << front[option];
        }
    }
    void previewMatchesPrinter()
    {
        QFETCH(int, page);
        QFETCH(int, option);
        QFETCH(bool, gatesSomething);
        const TPupil pupil = graduate();
        const PageContent all = fullContent(pupil);
        PageContent partial = all;
        setOption(partial.options, option, false);

        const Items preview = compose(TPart(page), partial, TOutputMode::Preview);
        const Items printer = compose(TPart(page), partial, TOutputMode::Printer);
        QCOMPARE(printer.texts, preview.texts);
        QCOMPARE(printer.lines, preview.lines);
        QCOMPARE(printer.qr, preview.qr);

        const Items everything = compose(TPart(page), all, TOutputMode::Printer);
        const bool sameAsAll = everything.texts == printer.texts && everything.lines == printer.lines
                               && everything.qr == printer.qr;
        // An option marked as gating must change at least one text, the line count or the QR flag;
        // one marked as gating nothing must leave the page identical to the one with every option
        // on.
        QCOMPARE(!sameAsAll, gatesSomething);
    }

    // The back page has no options: with all nine off it still prints every subject and mark.
    void backPageIgnoresOptions()
    {
        const TPupil pupil = graduate();
        const PageContent all = fullContent(pupil);
        PageContent none = all;
        for (int option = 0; option < 9; ++option)
            setOption(none.options, option, false);
        for (TOutputMode mode : {TOutputMode::Preview, TOutputMode::Printer}) {
            const Items withAll = compose(pBack, all, mode);
            const Items withNone = compose(pBack, none, mode);
            QCOMPARE(withNone.texts, withAll.texts);
            QCOMPARE(withNone.lines, withAll.lines);
            // Equal summaries alone would also pass if the back page drew nothing in either case,
            // so actual content is checked as well; the second subject's mark "4" is expected as
            // the text "4 (хорошо)".
            QVERIFY(withNone.texts.contains(QStringLiteral("Литература")));
            QVERIFY(withNone.texts.contains(QStringLiteral("4 (хорошо)")));
        }
    }
};

QTEST_MAIN(TestPartialPrint)
#include "tst_partialprint.moc"
