/*
 * Writes proof PDFs for a fixed class of three graduates through ProofPdf, then reads them back
 * with the helpers pageSizesMm, pageText and pagePicture: sheet sizes in millimetres, extracted
 * text, and rendered pictures that are measured in millimetres and whose QR codes are decoded.
 * ClassFixture builds the pupils, page content, layout, fonts and QR element for each test. Its
 * write method makes a fresh ProofPdf on every call, so a test changes fixture fields first and
 * then writes. All tests write into the shared temporary directory except the stop test, which
 * uses a folder of its own so it can list every entry left behind.
 */
#include "../qr/QRReading.h"
#include "ElementQr.h"
#include "PrintedPage.h"
#include "ProofPages.h"
#include "SyntheticScan.h"
#include "TableLayout.h"
#include "layout/ImgQR.h"
#include "print/PrintError.h"
#include "print/ProofPdf.h"
#include "qr/QRPayload.h"
#include "render/DtkFont.h"
#include "render/PageContent.h"
#include "render/QrOutput.h"

#include <QFontMetrics>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The proof PDF of a class read back by poppler: pages, their sizes and order, the texts of
// each graduate, a text measured against its layout line, the QR code of each title page, and
// the file that a stop or a failure must not leave.

using namespace blankomat;

using namespace prooftest;

namespace {


// The QR element's square (5, 111) with its surroundings, as a picture of its own.
QByteArray decodeQr(const QImage &page)
{
    // Crops the millimetre box from 0 to 35 across and 105 to 140 down, which holds the square
    // placed at (5, 111), so the decoder sees only that code. An empty result means no code was
    // found, and optionsAndBlank relies on that.
    return qrtest::zbarDecode(page.copy(printedpage::boxPx(page, 0, 105, 35, 140)));
}

// Members are initialised in declaration order, so screen and panel must come before element,
// which takes their addresses, and element must come before qr. Reordering them would hand over
// pointers to members not yet constructed.
struct ClassFixture
{
    QVector<TPupil> pupils;
    PageContent content;
    TableLayout layout;
    PageFonts fonts;
    // This drawing only serves the QR element; the drawing a proof is written with is the one
    // passed to write.
    MmDrawing screen{96};
    QWidget panel;
    TImgQR element{&panel, nullptr, &screen};
    ElementQr qr{element};
    RegionChoice region;

    // Three graduates, each with two marks to match SubjCount and the two subject names.
    ClassFixture()
    {
        const char *names[] = {"Акимов Андрей Петрович", "Борисова Вера Ивановна", "Волков Глеб Сергеевич"};
        for (int i = 0; i < 3; ++i) {
            TPupil pupil;
            pupil.FIO = QString::fromUtf8(names[i]);
            // Each attestation number ends in the graduate's number from 1 to 3, so the front-page
            // check can tell the graduates apart.
            pupil.AttNumber = QStringLiteral("7824000000010%1").arg(i + 1);
            pupil.Birthday = QDate(2008, 3 + i, 1 + i);
            // The first mark runs 5, 4, 3 for graduates 0, 1, 2; the second is always 4.
            pupil.Marks = {QString::number(5 - i), QStringLiteral("4")};
            pupil.SubjCount = 2;
            pupils << pupil;
        }
        content.SubjectNames = {QStringLiteral("Русский язык"), QStringLiteral("Математика")};
        content.schoolLines = {QStringLiteral("Средняя школа № 7")};
        content.townLines = {QStringLiteral("г. Тула")};
        content.director = QStringLiteral("Петров П.П.");
        content.God = QStringLiteral("2025");
        content.IssueDateText = QStringLiteral("28 июня 2025 года");
        // titlePagesMeasured looks up "YearLine" in this layout.
        layout = titulLayout();
        addAppendixLines(layout);
        element.SetX(5);
        element.SetY(111);
        region.RegionCode = QStringLiteral("071");
        region.FsDate = QStringLiteral("28.06.2025");
        // The fixture keeps its own copy of the region because the expected QR payload is built
        // from it.
        element.SetRegion(region);
    }

    // Defaults give no blank, a 96 drawing, no progress callback and no scans. Any PrintError from
    // ProofPdf::write passes straight to the caller, which failures relies on.
    ProofPdf::Outcome write(const QString &pdf, const QList<TPart> &pages, bool withBlank = false,
                            const MmDrawing &drawing = MmDrawing(96), const ProofPdf::Progress &progress = {},
                            const QMap<TPart, PlacedScan> &scans = {})
    {
        ProofPdf proof(drawing, fonts, layout, &qr);
        return proof.write({pdf, pages, withBlank, scans}, content, pupils, progress);
    }

    // The first space-separated word of FIO.
    QString surname(int graduate) const { return pupils[graduate].FIO.section(u' ', 0, 0); }
};

} // namespace

// QFETCH of a QList<TPart> column needs this metatype.
Q_DECLARE_METATYPE(QList<blankomat::TPart>)

class TestProofPdf : public QObject
{
    Q_OBJECT

private slots:
    // Every test writes into m_dir, so nothing can run without it.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Every graduate in list order gets the chosen pages in the order title, front, back, each
    // at its sheet's size; the graduate's own data stand on them.
    void pagesOfTheClass_data()
    {
        QTest::addColumn<QList<TPart>>("pages");
        QTest::newRow("all three") << QList<TPart>{pTitul, pFront, pBack};
        QTest::newRow("front only") << QList<TPart>{pFront};
        QTest::newRow("title and back") << QList<TPart>{pTitul, pBack};
    }
    void pagesOfTheClass()
    {
        QFETCH(QList<TPart>, pages);
        ClassFixture fixture;
        // One file per data row, so the rows never overwrite each other.
        const QString pdf = m_dir.filePath(QStringLiteral("class-%1.pdf").arg(QTest::currentDataTag()));
        QCOMPARE(fixture.write(pdf, pages), ProofPdf::Outcome::Written);

        const QList<QSizeF> sizes = pageSizesMm(pdf);
        // Three graduates, each with every chosen page.
        QCOMPARE(sizes.size(), 3 * pages.size());
        for (int i = 0; i < sizes.size(); ++i) {
            // Pages are grouped by graduate. With two pages per graduate, index 3 gives graduate 3
            // / 2 = 1 and page pages[3 % 2] = pages[1].
            const int graduate = i / pages.size();
            const TPart page = pages[i % pages.size()];
            // The title sheet is 220 by 155 mm and the others 290 by 205 mm, checked to within 0.5
            // mm.
            const QSizeF sheet = page == pTitul ? QSizeF(220, 155) : QSizeF(290, 205);
            QVERIFY2(qAbs(sizes[i].width() - sheet.width()) < 0.5 && qAbs(sizes[i].height() - sheet.height()) < 0.5,
                     qPrintable(QStringLiteral("page %1: %2 x %3 mm").arg(i + 1).arg(sizes[i].width()).arg(sizes[i].height())));

            // pageText counts pages from 1.
            const QString text = pageText(pdf, i + 1);
            const TPupil &pupil = fixture.pupils[graduate];
            switch (page) {
            case pTitul:
                QVERIFY2(text.contains(fixture.surname(graduate)) && text.contains(QStringLiteral("Средняя школа № 7")),
                         qPrintable(text));
                break;
            case pFront:
                QVERIFY2(text.contains(fixture.surname(graduate)) && text.contains(pupil.AttNumber), qPrintable(text));
                break;
            // The back page carries the subjects but must hold no graduate's surname at all.
            case pBack:
                QVERIFY2(text.contains(QStringLiteral("Математика")), qPrintable(text));
                for (int other = 0; other < 3; ++other)
                    QVERIFY2(!text.contains(fixture.surname(other)), qPrintable(text));
                break;
            }
        }
    }

    // On paper as from a print job: the text moved by the calibration corrections onto its
    // line, the code (never corrected) decoding to that graduate's payload.
    void titlePagesMeasured()
    {
        ClassFixture fixture;
        MmDrawing drawing(96);
        // With these corrections the year text is expected 1.0 mm right of its line's X and with
        // its bottom 0.5 mm above its line's Y.
        drawing.Xcorr = 1.0f;
        drawing.Ycorr = -0.5f;
        const QString pdf = m_dir.filePath(QStringLiteral("titles.pdf"));
        QCOMPARE(fixture.write(pdf, {pTitul}, false, drawing), ProofPdf::Outcome::Written);

        // A 1 by 1 image serves only as a paint device at printedpage::Dpi, so QFontMetrics
        // measures the font at the rendering resolution. Dots per metre is Dpi / 0.0254.
        QImage dots(1, 1, QImage::Format_RGB32);
        dots.setDotsPerMeterX(qRound(printedpage::Dpi / 0.0254));
        dots.setDotsPerMeterY(qRound(printedpage::Dpi / 0.0254));
        // The ink baseline plus the font's descent gives the bottom of the text line, converted
        // from pixels to millimetres.
        const double descentMm = QFontMetrics(fixture.fonts.others.toQFont(), &dots).descent() / printedpage::PxPerMm;
        const TLineSpan year = fixture.layout.lineSpan(QStringLiteral("YearLine"));

        for (int graduate = 0; graduate < 3; ++graduate) {
            const QImage page = pagePicture(pdf, graduate + 1, m_dir.filePath(QStringLiteral("title-%1").arg(graduate)));
            QVERIFY2(!page.isNull(), "pdftoppm failed");
            // The search box reaches 2 mm left and 12 mm right of the line's X, and 6 mm above and
            // 1 mm below its Y.
            const QRect yearBox = printedpage::boxPx(page, year.X - 2, year.Y - 6, year.X + 12, year.Y + 1);
            const double bottomMm = printedpage::inkBaselineMm(page, yearBox) + descentMm;
            // Vertical placement is checked to 0.1 mm; the horizontal check below allows 0.3 mm.
            QVERIFY2(qAbs(bottomMm - (year.Y - 0.5)) <= 0.1, qPrintable(QString::number(bottomMm)));
            const double leftMm = printedpage::inkColumnsMm(page, yearBox).first;
            QVERIFY2(qAbs(leftMm - (year.X + 1.0)) <= 0.3, qPrintable(QString::number(leftMm)));

            const TPupil &pupil = fixture.pupils[graduate];
            // The code is read in the fixed box around (5, 111) despite the corrections above, and
            // must match that graduate's FIO, AttNumber and the fixture's region.
            QCOMPARE(decodeQr(page), MakeQRDataString(pupil.FIO, pupil.AttNumber, fixture.region));
        }
    }

    // The partial-print options leave out what a print job would leave out; the grey blank
    // is laid under the pages only when asked for.
    void optionsAndBlank_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("withBlank");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<bool>("qr");
        QTest::newRow("everything") << QString() << false << QStringList{"Акимов", "Средняя школа № 7"}
                                    << QStringList{"АТТЕСТАТ"} << true;
        QTest::newRow("with the blank") << QString() << true << QStringList{"Акимов", "АТТЕСТАТ", "Дата выдачи"}
                                        << QStringList{} << true;
        QTest::newRow("no name") << "FIO" << false << QStringList{"Средняя школа № 7"} << QStringList{"Акимов"} << true;
        QTest::newRow("no school") << "SchoolName" << false << QStringList{"Акимов"} << QStringList{"Средняя школа № 7"}
                                   << true;
        QTest::newRow("no code") << "QR" << false << QStringList{"Акимов"} << QStringList{} << false;
    }
    void optionsAndBlank()
    {
        QFETCH(QString, option);
        QFETCH(bool, withBlank);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QFETCH(bool, qr);
        ClassFixture fixture;
        // One graduate is enough, since only page 1 is read.
        fixture.pupils.resize(1);
        // An empty option leaves every print option on.
        if (option == QLatin1String("FIO"))
            fixture.content.options.FIO = false;
        else if (option == QLatin1String("SchoolName"))
            fixture.content.options.SchoolName = false;
        else if (option == QLatin1String("QR"))
            fixture.content.options.QR = false;
        const QString pdf = m_dir.filePath(QStringLiteral("options-%1.pdf").arg(QTest::currentDataTag()));
        QCOMPARE(fixture.write(pdf, {pTitul}, withBlank), ProofPdf::Outcome::Written);

        const QString text = pageText(pdf, 1);
        for (const QString &word : present)
            QVERIFY2(text.contains(word), qPrintable(word + QStringLiteral(" missing in: ") + text));
        for (const QString &word : absent)
            QVERIFY2(!text.contains(word), qPrintable(word + QStringLiteral(" found in: ") + text));
        const QImage page = pagePicture(pdf, 1, m_dir.filePath(QStringLiteral("options-%1").arg(QTest::currentDataTag())));
        // A code must decode exactly when the row expects one.
        QCOMPARE(decodeQr(page).isEmpty(), !qr);
        if (withBlank) {
            // The imitation is grey, never black ink: "АТТЕСТАТ" (41 px high at 100 %) at
            // the left centre, bottom on 70 mm.
            const QRect word = printedpage::boxPx(page, 35, 60, 75, 70.5);
            int inked = 0;
            int black = 0;
            for (int y = word.top(); y <= word.bottom(); ++y) {
                for (int x = word.left(); x <= word.right(); ++x) {
                    const int grey = qGray(page.pixel(x, y));
                    // A pixel below 230 grey counts as ink and one below 128 as black. The check
                    // needs more than 1000 inked pixels and none black.
                    inked += grey < 230 ? 1 : 0;
                    black += grey < 128 ? 1 : 0;
                }
            }
            QVERIFY(inked > 1000);
            QCOMPARE(black, 0);
        }
    }

    // A scan put under the title page stands in for the grey imitation "с изображением бланка",
    // at its own millimetres plus its offset; without that choice the proof has no blank at all.
    void scanUnderTheTitlePage()
    {
        // Mark centres in millimetres within the scan.
        const QList<QPointF> marks{{30, 40}, {180, 120}};
        const QString scanFile = m_dir.filePath(QStringLiteral("title-scan.png"));
        // A 200 by 140 mm synthetic scan at 150 dpi, with the resolution given in dots per metre
        // (150 / 0.0254).
        QVERIFY(SyntheticScan::write(scanFile, SyntheticScan::Kind::PngWithResolution, QSizeF(200, 140),
                                     qRound(150 / 0.0254), marks));
        QString error;
        // The scan is loaded for the 220 by 155 mm title sheet; error is filled when loading
        // fails.
        const BlankScan scan = BlankScan::load(scanFile, QSizeF(220, 155), &error);
        QVERIFY2(!scan.isNull(), qPrintable(error));
        const QPointF offset(1.5, -0.5);

        // The same scan is handed over both times; only withBlank decides whether it is drawn.
        for (bool withBlank : {true, false}) {
            ClassFixture fixture;
            fixture.pupils.resize(1);
            const QString pdf = m_dir.filePath(QStringLiteral("scan-%1.pdf").arg(withBlank));
            QCOMPARE(fixture.write(pdf, {pTitul}, withBlank, MmDrawing(96), {}, {{pTitul, {scan, offset}}}),
                     ProofPdf::Outcome::Written);
            const QImage page = pagePicture(pdf, 1, m_dir.filePath(QStringLiteral("scan-%1").arg(withBlank)),
                                            QImage::Format_RGB32);
            QVERIFY2(!page.isNull(), "pdftoppm failed");
            for (const QPointF &mark : marks) {
                // Each mark is looked up where it should land, at its own millimetres plus the
                // offset. (-1, -1) means no mark was found.
                const QPointF landed = SyntheticScan::markCentreMm(page, mark + offset, printedpage::PxPerMm);
                if (!withBlank) {
                    QCOMPARE(landed, QPointF(-1, -1));
                    continue;
                }
                QVERIFY2(qAbs(landed.x() - mark.x() - offset.x()) <= 0.1 && qAbs(landed.y() - mark.y() - offset.y()) <= 0.1,
                         qPrintable(QStringLiteral("%1, %2").arg(landed.x()).arg(landed.y())));
            }
            // The scan takes the place of the grey imitation, so its word never appears in the
            // text, with or without the blank.
            QVERIFY(!pageText(pdf, 1).contains(QStringLiteral("АТТЕСТАТ")));
        }
    }

    // A stop half-way leaves no file: neither a new one nor a change to the file already there.
    void stopLeavesNoFile()
    {
        ClassFixture fixture;
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("proof.pdf"));
        int calls = 0;
        // Returns true only while fewer than two pages are reported written out of 9 (three
        // graduates times three pages). The first write must stop after exactly two calls. In the
        // second write the total is 3, so the very first call already returns false.
        const auto stopAtTwo = [&calls](int written, int total) {
            ++calls;
            return written < 2 && total == 9;
        };
        QCOMPARE(fixture.write(pdf, {pTitul, pFront, pBack}, false, MmDrawing(96), stopAtTwo), ProofPdf::Outcome::Stopped);
        QCOMPARE(calls, 2);
        // Not even a temporary file may remain in the folder.
        QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});

        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old proof");
        old.close();
        // A stopped write must leave an existing file untouched and add nothing beside it.
        QCOMPARE(fixture.write(pdf, {pTitul}, false, MmDrawing(96), stopAtTwo), ProofPdf::Outcome::Stopped);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old proof"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"proof.pdf"});
    }

    // A file that cannot be written, or nothing to write, is the user's message and no file.
    void failures()
    {
        ClassFixture fixture;
        // The parent folder does not exist. The PrintError must name the file, and the folder must
        // not be created.
        const QString missingFolder = m_dir.filePath(QStringLiteral("no-such-folder/proof.pdf"));
        try {
            fixture.write(missingFolder, {pTitul});
            QFAIL("a proof into a missing folder was written");
        } catch (const PrintError &error) {
            QVERIFY2(error.message().contains(QStringLiteral("proof.pdf")), qPrintable(error.message()));
        }
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("no-such-folder"))));

        // With no graduates the write fails with the fixed nothing-to-write message and creates no
        // file.
        fixture.pupils.clear();
        const QString empty = m_dir.filePath(QStringLiteral("empty.pdf"));
        try {
            fixture.write(empty, {pTitul});
            QFAIL("a proof without graduates was written");
        } catch (const PrintError &error) {
            QCOMPARE(error.message(), ProofPdf::nothingToWriteText());
        }
        QVERIFY(!QFileInfo::exists(empty));
    }

private:
    // Shared by every test and removed with the test object.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestProofPdf)
#include "tst_proofpdf.moc"
