/*
 * Drives printing from the main window end to end through a CUPS PDF queue: which questions a job
 * asks, whether a page reaches the queue, which graduate is selected afterwards, and what lands on
 * the paper. preparedWindow builds a window holding three graduates with the school's shared data
 * committed. printAndReadBack runs a print action while print dialogs are accepted and message
 * boxes answered, then waits for the queue's PDF, checks its page size and rasterises it into a
 * landscape sheet image in which ink is located to within 0.25 mm of the layout. Tests that need
 * the queue skip when it is unavailable; the panel tests at the end run without a printer.
 */
#include "../qr/QRReading.h"
#include "CupsPdfQueue.h"
#include "MessageBoxWatcher.h"
#include "PrintedPage.h"
#include "WindowFixture.h"

#include "app/CalibrationPanel.h"
#include "app/CatalogueLayout.h"
#include "app/CommandTable.h"
#include "app/ImageLayer.h"
#include "app/PartialPrintOptionsPanel.h"
#include "app/PreviewController.h"
#include "app/PrintController.h"
#include "app/Ribbon.h"
#include "app/SharedDataPanel.h"
#include "app/WaitPanel.h"
#include "layout/ImgQR.h"
#include "print/PrintJob.h"
#include "render/CompositionFrame.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace blankomat;
using namespace printedpage;

namespace {

// Accepts every print dialog that opens, as a user pressing "Print" would.
class PrintDialogAcceptor : public QObject
{
public:
    // A 20 ms timer looks for a modal QPrintDialog and accepts it, counting each acceptance; being
    // a timer it only fires while an event loop runs, such as the dialog's own.
    PrintDialogAcceptor()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
                ++accepted;
                dialog->accept();
            }
        });
        m_timer.start(20);
    }
    int accepted = 0;

private:
    QTimer m_timer;
};

// Every graduate gets the same birth date and marks; only the name and the certificate number
// differ.
TPupil graduate(const QString &fio, const QString &attNumber)
{
    TPupil pupil;
    pupil.FIO = fio;
    pupil.AttNumber = attNumber;
    pupil.Birthday = QDate(2007, 9, 28);
    pupil.Marks = {QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("3")};
    pupil.SubjCount = 3;
    return pupil;
}

// The window after an import of three graduates, with the school's shared data committed.
std::unique_ptr<TMainF> preparedWindow(bool withSchool = true)
{
    auto w = shownWindow();
    w->Graduates.SubjectNames = {QStringLiteral("Русский язык"), QStringLiteral("Литература"), QStringLiteral("Алгебра")};
    w->Graduates.Pupils = {graduate(QStringLiteral("Иванова Мария Сергеевна"), QStringLiteral("07724000012345")),
                           graduate(QStringLiteral("Петров Пётр Петрович"), QStringLiteral("07724000012346")),
                           graduate(QStringLiteral("Сидоров Иван Андреевич"), QStringLiteral("07724000012347"))};
    // The list is filled by hand in the order of Pupils, so a row of lbPupils is also the index of
    // its graduate.
    for (const TPupil &pupil : std::as_const(w->Graduates.Pupils))
        w->lbPupils->addItem(pupil.FIO);
    w->lbPupils->setCurrentRow(0);
    w->commands->acPrint->setEnabled(true);
    w->commands->acSelectPrinter->setEnabled(true);

    // The region code ends up in the QR data, whose text titlePageOnPaper expects to contain
    // "|071|" after the name.
    RegionChoice region = w->ImgQR->Region();
    region.RegionCode = QStringLiteral("071");
    region.RegionName = QStringLiteral("Тульская область");
    w->ImgQR->SetRegion(region);
    // The shared data is entered through its panel and committed with OK; with withSchool false
    // the school stays empty, which the job decision rows expect to raise NoSchoolQuestion.
    w->commands->acSharedData->trigger();
    w->sharedDataPanel->mmSchool->setPlainText(withSchool ? QStringLiteral("МБОУ СОШ № 1") : QString());
    w->sharedDataPanel->mmTown->setPlainText(QStringLiteral("г. Тула"));
    w->sharedDataPanel->edDirector->setText(QStringLiteral("Петров П.П."));
    w->sharedDataPanel->btnOK->click();
    return w;
}

// Runs a CUPS administration command; its chatter stays out of the test's output.
int cupsAdmin(const QString &program, const QStringList &arguments)
{
    // Output is never read, so it stays in the process's buffers rather than the test log.
    QProcess process;
    process.start(program, arguments);
    // -1 stands for both a run longer than 30 s and a crash, so callers comparing with 0 treat
    // either as failure.
    if (!process.waitForFinished(30000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString skipWithoutQueue()
{
    // An empty reason means the queue can be used; any text is passed to QSKIP as the reason.
    return CupsPdfQueue::unavailableReason();
}

// Where a text belongs on the sheet, and its font.
struct Placed
{
    QString text;
    double x;      // left edge, or centre when centred
    bool centred;
    double y;      // the bottom of the text cell
    QFont font;
};

// The text's ink in the printed picture: its cell's bottom from the ink's baseline plus the
// font's descent, and its left edge or centre; each within 0.25 mm of the layout.
void verifyPlaced(const QImage &sheet, const Placed &item, int printerDpi)
{
    // A 1 x 1 image set to the printer's dots per metre makes QFontMetricsF measure at printer
    // resolution, e.g. 600 dpi gives qRound(600 / 0.0254) = 23622 dots per metre.
    QImage device(1, 1, QImage::Format_Mono);
    device.setDotsPerMeterX(qRound(printerDpi / 0.0254));
    device.setDotsPerMeterY(qRound(printerDpi / 0.0254));
    const QFontMetricsF metrics(item.font, &device);
    // At 600 dpi one pixel is 25.4 / 600, about 0.042 mm.
    const double toMm = 25.4 / printerDpi;
    const double widthMm = metrics.horizontalAdvance(item.text) * toMm;
    const double cellMm = metrics.height() * toMm;
    const double descentMm = metrics.descent() * toMm;
    const double left = item.centred ? item.x - widthMm / 2 : item.x;
    // The ink is searched 2 mm beyond both ends of the text, from 0.4 mm below the top of its cell
    // down to 0.1 mm below the expected bottom.
    const QRect box = boxPx(sheet, left - 2, item.y - cellMm + 0.4, left + widthMm + 2, item.y + 0.1);

    // The baseline plus the descent gives the bottom of the cell, the same edge that item.y gives.
    const double bottom = inkBaselineMm(sheet, box) + descentMm;
    QVERIFY2(qAbs(bottom - item.y) <= 0.25,
             qPrintable(QStringLiteral("%1: bottom at %2 mm, its line at %3 mm").arg(item.text).arg(bottom).arg(item.y)));
    const auto [first, last] = inkColumnsMm(sheet, box);
    QVERIFY2(first >= 0, qPrintable(item.text + QStringLiteral(": no ink")));
    // A centred text is placed by the middle of its first and last inked columns, any other by its
    // first.
    const double x = item.centred ? (first + last) / 2 : first;
    QVERIFY2(qAbs(x - item.x) <= 0.25,
             qPrintable(QStringLiteral("%1: ink at %2 mm, expected %3 mm").arg(item.text).arg(x).arg(item.x)));
}

// The sheet of a printed job: the PDF's page is the sheet turned into the printer's portrait
// paper path, exactly the sheet's size within Qt's rounding to whole points.
QImage printedSheet(const QString &pdf, const QTemporaryDir &dir, QSize sheetMm)
{
    // Starts at -1 so a rotation that pdfPageSizeMm does not set cannot pass the check below.
    int rotation = -1;
    const QSizeF page = pdfPageSizeMm(pdf, &rotation);
    if (page.isEmpty()) {
        qWarning("pdfinfo could not read %s", qPrintable(pdf));
        return {};
    }
    // Portrait paper, its width the sheet's short side.
    if (qAbs(page.width() - sheetMm.height()) > 0.5 || qAbs(page.height() - sheetMm.width()) > 0.5 || rotation != 0) {
        qWarning("page %.2f x %.2f mm, rotated %d", page.width(), page.height(), rotation);
        return {};
    }
    const QImage portrait = rasterise(pdf, dir.filePath(QStringLiteral("page")));
    if (portrait.isNull())
        return {};
    // The upright raster is turned back into the sheet's landscape orientation, in which all
    // positions below are given.
    const QImage sheet = asLandscape(portrait);
    // Saved in the temporary directory so titlePageOnPaper can hand the file to the QR decoder.
    sheet.save(dir.filePath(QStringLiteral("sheet.png")));
    // Setting BLANKOMAT_KEEP_SHEETS to a directory keeps a copy of each sheet there, named after
    // its PDF.
    if (const QString keep = qEnvironmentVariable("BLANKOMAT_KEEP_SHEETS"); !keep.isEmpty())
        sheet.save(keep + QStringLiteral("/") + QFileInfo(pdf).completeBaseName() + QStringLiteral(".png"));
    return sheet;
}


// Prints through the given action (a print command, a button) with message boxes answered as
// given and print dialogs accepted, and reads back the sheet the queue wrote. A null picture,
// with the reason warned, when no such sheet came.
QImage printAndReadBack(const std::function<void()> &print, QSize sheetMm, const QTemporaryDir &dir,
                        QStringList *messages = nullptr, const QList<QMessageBox::StandardButton> &answers = {})
{
    // The queue, the dialog acceptor and the message box watcher are all set up before the action,
    // since the dialogs and boxes open while print() still runs.
    CupsPdfQueue queue;
    PrintDialogAcceptor acceptor;
    MessageBoxWatcher watcher(answers);
    print();
    // The texts are taken right after the action, before the wait for the PDF.
    if (messages)
        *messages = watcher.texts;
    const QString pdf = queue.waitForNextPdf();
    if (pdf.isEmpty()) {
        qWarning("the queue wrote no PDF");
        return {};
    }
    return printedSheet(pdf, dir, sheetMm);
}

} // namespace

class TestPrintJob : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }

    // -----------------------------------------------------------------------------------------
    // Decisions of a job, through the default PDF queue: which questions come, whether the page
    // is sent, which graduate is selected afterwards; the window usable in every case.
    void jobDecisions_data()
    {
        QTest::addColumn<bool>("borders");
        QTest::addColumn<bool>("withSchool");
        QTest::addColumn<bool>("autoNext");
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<int>("rowAfter");
        using B = QList<QMessageBox::StandardButton>;
        const QString borders = PrintJob::BordersQuestion;
        const QString school = PrintJob::NoSchoolQuestion;
        // With three graduates, row 1 moves on to row 2, while row 2, the last, stays where it is.
        QTest::newRow("middle graduate: printed, next selected") << false << true << true << 1 << B{} << QStringList{} << true << 2;
        QTest::newRow("last graduate: printed, stays") << false << true << true << 2 << B{} << QStringList{} << true << 2;
        QTest::newRow("automatic advance off") << false << true << false << 0 << B{} << QStringList{} << true << 0;
        QTest::newRow("border mode, Yes") << true << true << true << 0 << B{QMessageBox::Yes} << QStringList{borders} << true << 1;
        QTest::newRow("border mode, No") << true << true << true << 0 << B{QMessageBox::No} << QStringList{borders} << false << 0;
        QTest::newRow("no school name, Yes") << false << false << true << 0 << B{QMessageBox::Yes} << QStringList{school} << true << 1;
        QTest::newRow("no school name, No") << false << false << true << 0 << B{QMessageBox::No} << QStringList{school} << false << 0;
        // The border question comes before the school question; Yes to the first and No to the
        // second sends nothing and keeps row 1.
        QTest::newRow("border mode Yes, no school name No")
            << true << false << true << 1 << B{QMessageBox::Yes, QMessageBox::No} << QStringList{borders, school} << false << 1;
    }
    void jobDecisions()
    {
        if (const QString why = skipWithoutQueue(); !why.isEmpty())
            QSKIP(qPrintable(why));
        QFETCH(bool, borders);
        QFETCH(bool, withSchool);
        QFETCH(bool, autoNext);
        QFETCH(int, row);
        QFETCH(QList<QMessageBox::StandardButton>, answers);
        QFETCH(QStringList, questions);
        QFETCH(bool, sent);
        QFETCH(int, rowAfter);

        auto w = preparedWindow(withSchool);
        w->sPageControl1->cbAutoNext->setChecked(autoNext);
        w->lbPupils->setCurrentRow(row);
        // The notice that border mode is on is awaited in its own scope, so that box is not
        // counted among the job's questions.
        if (borders) {
            MessageBoxWatcher notice;
            w->commands->acShowBorders->trigger();
            QTRY_COMPARE(notice.texts.size(), 1);
        }
        CupsPdfQueue queue;
        MessageBoxWatcher watcher(answers);
        // The checks below read the watcher at once, so they rely on every question being asked
        // while trigger runs.
        w->commands->acPrint->trigger();

        QStringList shown = watcher.texts;
        // The expected questions have their \r turned into \n before being compared with the texts
        // the boxes showed.
        for (QString &text : questions)
            text.replace(u'\r', u'\n');
        QCOMPARE(shown, questions);
        for (QMessageBox::Icon icon : std::as_const(watcher.icons))
            QCOMPARE(icon, QMessageBox::Warning);
        QCOMPARE(w->lbPupils->currentRow(), rowAfter);
        QVERIFY(!w->waitPanel->isVisible());
        // Whatever the answers, the drawing must be back in preview mode and the wait panel hidden
        // after the job.
        QCOMPARE(w->Drawing.OutputMode, TOutputMode::Preview);
        if (sent)
            QVERIFY2(!queue.waitForNextPdf().isEmpty(), "the queue wrote no PDF");
        else
            QVERIFY2(queue.nothingWithin(3000), "a page was sent although the user said No");
    }

    // "Печать с выбором принтера...": the dialog's printer prints the one page, then the next
    // graduate is selected; a cancelled dialog sends nothing.
    void selectPrinterDialog()
    {
        if (const QString why = skipWithoutQueue(); !why.isEmpty())
            QSKIP(qPrintable(why));
        auto w = preparedWindow();
        {
            CupsPdfQueue queue;
            PrintDialogAcceptor acceptor;
            w->commands->acSelectPrinter->trigger();
            QCOMPARE(acceptor.accepted, 1);
            QVERIFY(!queue.waitForNextPdf().isEmpty());
            QCOMPARE(w->lbPupils->currentRow(), 1);
        }
        CupsPdfQueue queue;
        // Fires inside the dialog's own event loop after 200 ms and rejects it, as a user pressing
        // Cancel would.
        QTimer::singleShot(200, [] {
            if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        w->commands->acSelectPrinter->trigger();
        // A cancelled dialog leaves the selection on row 1 and nothing reaches the queue within 3
        // s.
        QCOMPARE(w->lbPupils->currentRow(), 1);
        QVERIFY(queue.nothingWithin(3000));
    }

    // A graduate without a birth date: the front page's warning comes before anything is sent,
    // with the question; No sends nothing.
    void missingBirthDateAskedBeforeSending_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("sent");
        QTest::newRow("No: nothing sent") << QMessageBox::No << false;
        QTest::newRow("Yes: printed anyway") << QMessageBox::Yes << true;
    }
    void missingBirthDateAskedBeforeSending()
    {
        if (const QString why = skipWithoutQueue(); !why.isEmpty())
            QSKIP(qPrintable(why));
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, sent);
        auto w = preparedWindow();
        // The first graduate, who is selected, loses the birth date, which brings up the front
        // page's warning.
        w->Graduates.Pupils[0].Birthday = QDate();
        {
            // The preview tells once, after drawing the page.
            MessageBoxWatcher previewBox;
            w->commands->acShowFront->trigger();
            QTRY_COMPARE(previewBox.texts.size(), 1);
        }
        CupsPdfQueue queue;
        MessageBoxWatcher watcher({answer});
        w->commands->acPrint->trigger();
        // During printing exactly one box must come: the warning joined with the question whether
        // to print anyway.
        QCOMPARE(watcher.texts.size(), 1);
        QVERIFY2(watcher.texts.first().endsWith(QStringLiteral("Всё равно распечатать?")), qPrintable(watcher.texts.first()));
        QVERIFY(watcher.texts.first().contains(QStringLiteral("дат")));
        QCOMPARE(w->lbPupils->currentRow(), sent ? 1 : 0);
        if (sent)
            QVERIFY(!queue.waitForNextPdf().isEmpty());
        else
            QVERIFY(queue.nothingWithin(3000));
        // A short wait lets any box that would follow the sent page appear before the count is
        // checked again.
        QTest::qWait(100);
        QCOMPARE(watcher.texts.size(), 1);  // no second box after the page went out
    }

    // A printer gone from the system or a stopped queue: a clear message, nothing sent, the
    // graduate not advanced, the window usable.
    void failingPrinter_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("printer removed") << "removed" << "недоступен";
        QTest::newRow("queue stopped") << "stopped" << "остановлен";
    }
    void failingPrinter()
    {
        if (const QString why = skipWithoutQueue(); !why.isEmpty())
            QSKIP(qPrintable(why));
        if (geteuid() != 0)
            QSKIP("changing CUPS queues needs root");
        QFETCH(QString, failure);
        QFETCH(QString, message);
        const QString queueName = QStringLiteral("BlankomatFailing");
        // Creates a real cups-pdf queue under its own name, selected while it still exists and
        // then removed or disabled.
        QCOMPARE(cupsAdmin(QStringLiteral("lpadmin"),
                                   {QStringLiteral("-p"), queueName, QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
                                    QStringLiteral("-E"), QStringLiteral("-m"),
                                    QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd")}),
                 0);
        auto w = preparedWindow();
        w->printing->job().printer().setPrinterName(queueName);
        QCOMPARE(w->printing->job().printer().printerName(), queueName);
        // "removed" deletes the queue; any other failure stops it with cupsdisable.
        if (failure == QStringLiteral("removed"))
            QCOMPARE(cupsAdmin(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queueName}), 0);
        else
            QCOMPARE(cupsAdmin(QStringLiteral("cupsdisable"), {queueName}), 0);

        CupsPdfQueue queue;
        MessageBoxWatcher watcher;
        w->commands->acPrint->trigger();
        // The queue is deleted straight after the attempt, before any check below can end the
        // test.
        cupsAdmin(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queueName});

        QCOMPARE(watcher.texts.size(), 1);
        QCOMPARE(watcher.icons.first(), QMessageBox::Critical);
        QVERIFY2(watcher.texts.first().contains(message), qPrintable(watcher.texts.first()));
        // The message must name the failing queue as well as the cause.
        QVERIFY(watcher.texts.first().contains(queueName));
        QCOMPARE(w->lbPupils->currentRow(), 0);
        QVERIFY(!w->waitPanel->isVisible());
        QCOMPARE(w->Drawing.OutputMode, TOutputMode::Preview);
        QVERIFY(queue.nothingWithin(2000));

        // The window goes on: the default printer prints the page.
        w->printing->job().printer().setPrinterName(QString::fromLatin1(CupsPdfQueue::Name));
        MessageBoxWatcher none;
        w->commands->acPrint->trigger();
        QCOMPARE(none.texts, QStringList());
        QCOMPARE(w->lbPupils->currentRow(), 1);
    }

    // Run in its own process with the spooler out of reach (see CMakeLists.txt).
    void noPrinterInstalled()
    {
        if (qEnvironmentVariable("BLANKOMAT_TEST_NO_PRINTER") != QStringLiteral("1"))
            QSKIP("runs as test_printjob_noprinter, with CUPS_SERVER pointing nowhere");
        // The precondition of this run: the spooler lists no printer at all.
        QVERIFY(QPrinterInfo::availablePrinterNames().isEmpty());
        auto w = preparedWindow();
        MessageBoxWatcher watcher;
        w->commands->acPrint->trigger();
        QCOMPARE(watcher.texts.size(), 1);
        QVERIFY2(watcher.texts.first().startsWith(QStringLiteral("Не найден ни один принтер")), qPrintable(watcher.texts.first()));
        QCOMPARE(w->lbPupils->currentRow(), 0);
        QVERIFY(!w->waitPanel->isVisible());
        QCOMPARE(w->Drawing.OutputMode, TOutputMode::Preview);
    }

    // -----------------------------------------------------------------------------------------
    // What reaches the paper, read back from the queue's PDF.

    // The title page: 220 x 155 mm in landscape, every text on its line, the QR code readable
    // as the graduate's payload.
    void titlePageOnPaper()
    {
        if (const QString why = skipWithoutQueue(); !why.isEmpty())
            QSKIP(qPrintable(why));
        auto w = preparedWindow();
        // The code of the graduate printed; the selection moves on afterwards.
        const QByteArray payload = w->ImgQR->QRDataBytes();
        QVERIFY(w->ImgQR->QRDataString().startsWith(QStringLiteral("Иванова Мария Сергеевна|071|")));
        QTemporaryDir dir;
        QStringList messages;
        const QImage sheet = printAndReadBack([&] { w->commands->acPrint->trigger(); }, QSize(220, 155), dir, &messages);
        QVERIFY2(!sheet.isNull(), "no 220 x 155 mm landscape sheet");
        QCOMPARE(messages, QStringList());
        QCOMPARE(w->lbPupils->currentRow(), 1);

        const CatalogueLayout layout(*w->Layout);
        // Centred texts on the right are placed at the centre of csRightCenterTitul, the issue
        // date at that of csLeftCenterTitul.
        const int right = layout.sliderCentre(QStringLiteral("csRightCenterTitul"));
        const int left = layout.sliderCentre(QStringLiteral("csLeftCenterTitul"));
        const QFont fio = w->Fonts.titulFIO.toQFont();
        const QFont others = w->Fonts.others.toQFont();
        const auto line = [&](const char *name) { return layout.lineSpan(QString::fromLatin1(name)); };
        // The full name is split over two lines: the surname on the first, the given names on the
        // second.
        const Placed items[] = {
            {QStringLiteral("Иванова"), double(right), true, line("TitulFio1Line").Y, fio},
            {QStringLiteral("Мария Сергеевна"), double(right), true, line("TitulFio2Line").Y, fio},
            {w->Shared.God, double(line("YearLine").X), false, line("YearLine").Y, others},
            {QStringLiteral("МБОУ СОШ № 1"), double(right), true, line("SchoolLine").Y, others},
            {QStringLiteral("г. Тула"), double(right), true, line("LocationLine").Y, others},
            {QStringLiteral("Петров П.П."), double(line("TitulDirectorLine").X), false, line("TitulDirectorLine").Y, others},
            {w->Shared.IssueDateText, double(left), true, line("TitulDateLine").Y, others},
        };
        for (const Placed &item : items)
            verifyPlaced(sheet, item, w->Drawing.PrinterDpiY);

        QString error;
        // The code decoded from the saved sheet must give exactly the bytes taken before printing.
        QCOMPARE(qrtest::zbarDecodeFile(dir.filePath(QStringLiteral("sheet.png")), &error), payload);
    }

    // The appendix back: 290 x 205 mm in landscape, subjects and marks on their lines, the Z
    // that strikes out the rest of the column at its place.
    void backPageOnPaper()
    {
        if (const QString why = skipWithoutQueue(); !why.isEmpty())
            QSKIP(qPrintable(why));
        auto w = preparedWindow();
        w->commands->acShowBack->trigger();
        QTemporaryDir dir;
        QStringList messages;
        const QImage sheet = printAndReadBack([&] { w->commands->acPrint->trigger(); }, QSize(290, 205), dir, &messages);
        QVERIFY2(!sheet.isNull(), "no 290 x 205 mm landscape sheet");
        QCOMPARE(messages, QStringList());

        const CatalogueLayout layout(*w->Layout);
        const TLineSpan subjects = layout.lineSpan(QStringLiteral("LeftTopSubjLine"));
        const TLineSpan marks = layout.lineSpan(QStringLiteral("LeftTopMarkLine"));
        const double pitch = w->Fonts.others.dYmm();
        const QFont others = w->Fonts.others.toQFont();
        // Texts start 1 mm right of their line's X; each mark shares its subject's Y, and subjects
        // follow one another one pitch apart.
        const Placed items[] = {
            {QStringLiteral("Русский язык"), subjects.X + 1.0, false, subjects.Y, others},
            {QStringLiteral("5 (отлично)"), marks.X + 1.0, false, subjects.Y, others},
            {QStringLiteral("Литература"), subjects.X + 1.0, false, subjects.Y + pitch, others},
            {QStringLiteral("Алгебра"), subjects.X + 1.0, false, subjects.Y + 2 * pitch, others},
            {QStringLiteral("3 (удовлетворительно)"), marks.X + 1.0, false, subjects.Y + 2 * pitch, others},
        };
        for (const Placed &item : items)
            verifyPlaced(sheet, item, w->Drawing.PrinterDpiY);

        // The Z's top bar half a pitch above the first free line, from the subjects' line to
        // 20 mm past the marks' line.
        const double zTop = subjects.Y + 3 * pitch - pitch / 2;
        const double bar = horizontalLineMm(sheet, boxPx(sheet, subjects.X + 2, zTop - 1, marks.X + 18, zTop + 1));
        QVERIFY2(qAbs(bar - zTop) <= 0.25, qPrintable(QStringLiteral("Z top bar at %1 mm, expected %2").arg(bar).arg(zTop)));
    }

    // The border test mode's frame: 10 mm inside every edge of the sheet, with its caption.
    void borderFrameOnPaper()
    {
        if (const QString why = skipWithoutQueue(); !why.isEmpty())
            QSKIP(qPrintable(why));
        auto w = preparedWindow();
        {
            MessageBoxWatcher notice;
            w->commands->acShowBorders->trigger();
            QTRY_COMPARE(notice.texts, QStringList{PrintController::BordersOnMessage});
        }
        QTemporaryDir dir;
        // Yes answers the border question so the frame is printed.
        const QImage sheet = printAndReadBack([&] { w->commands->acPrint->trigger(); }, QSize(220, 155), dir, nullptr,
                                              {QMessageBox::Yes});
        QVERIFY(!sheet.isNull());

        // Each edge is sought in a 4 mm band around where it belongs on the 220 x 155 sheet: 10
        // and 145 mm from the top, 10 and 210 mm from the left.
        const double top = horizontalLineMm(sheet, boxPx(sheet, 30, 8, 190, 12));
        const double bottom = horizontalLineMm(sheet, boxPx(sheet, 30, 143, 190, 147));
        const double leftEdge = verticalLineMm(sheet, boxPx(sheet, 8, 30, 12, 125));
        const double rightEdge = verticalLineMm(sheet, boxPx(sheet, 208, 30, 212, 125));
        QVERIFY2(qAbs(top - 10) <= 0.25, qPrintable(QString::number(top)));
        QVERIFY2(qAbs(bottom - 145) <= 0.25, qPrintable(QString::number(bottom)));
        QVERIFY2(qAbs(leftEdge - 10) <= 0.25, qPrintable(QString::number(leftEdge)));
        QVERIFY2(qAbs(rightEdge - 210) <= 0.25, qPrintable(QString::number(rightEdge)));
        verifyPlaced(sheet, {QStringLiteral("Рамка 10 мм от края бумаги"), 20, false, 20, w->Fonts.others.toQFont()},
                     w->Drawing.PrinterDpiY);
    }

    // The calibration test sheet through the print dialog: both marks at 50/50 and 120/120;
    // with a correction in force, mark 2 moved by it; measuring that sheet gives the
    // correction that makes this (exact) printer hit the nominal place again.
    void calibrationMarksOnPaper()
    {
        if (const QString why = skipWithoutQueue(); !why.isEmpty())
            QSKIP(qPrintable(why));
        auto w = preparedWindow();
        CalibrationPanel *panel = w->AdaptToPrinterPanel;
        w->commands->acAdaptToPrinter->trigger();
        panel->cbCross2Only->setChecked(false);

        // For each mark the horizontal arm is measured in a strip 3 to 7 mm left of the nominal
        // centre and the vertical arm 3 to 7 mm below it, away from where the arms cross.
        const auto printAndMeasure = [&](QList<QPointF> &centres) {
            QTemporaryDir dir;
            QStringList messages;
            const QImage sheet = printAndReadBack([&] { panel->btnTestPrint->click(); }, QSize(220, 155), dir, &messages);
            QVERIFY(!sheet.isNull());
            QCOMPARE(messages, QStringList());
            for (double nominal : {50.0, 120.0}) {
                const double y = horizontalLineMm(sheet, boxPx(sheet, nominal - 7, nominal - 4, nominal - 3, nominal + 4));
                const double x = verticalLineMm(sheet, boxPx(sheet, nominal - 4, nominal + 3, nominal + 4, nominal + 7));
                centres.append(QPointF(x, y));
            }
        };

        QList<QPointF> plain;
        printAndMeasure(plain);
        // Two marks, since cbCross2Only was unchecked above.
        QCOMPARE(plain.size(), 2);
        QVERIFY2(QLineF(plain[0], QPointF(50, 50)).length() <= 0.25, qPrintable(QStringLiteral("%1 %2").arg(plain[0].x()).arg(plain[0].y())));
        QVERIFY2(QLineF(plain[1], QPointF(120, 120)).length() <= 0.25, qPrintable(QStringLiteral("%1 %2").arg(plain[1].x()).arg(plain[1].y())));

        // As if the printer had put mark 2 1.5 mm too far right and 1.0 mm too high.
        panel->cbCross2Only->setChecked(true);
        panel->edXFact2->setValue(121.5);
        panel->edYFact2->setValue(119.0);
        panel->btnCalcCorrection->click();
        QCOMPARE(panel->lblXcorr->text(), QStringLiteral("Коррекция по горизонтали: -1,5 мм"));
        QCOMPARE(panel->lblYcorr->text(), QStringLiteral("Коррекция по вертикали:  1,0 мм"));

        QList<QPointF> corrected;
        printAndMeasure(corrected);
        // With -1.5 and 1.0 in force mark 2 prints at 120 - 1.5 = 118.5 and 120 + 1.0 = 121.0.
        QVERIFY2(QLineF(corrected[1], QPointF(118.5, 121.0)).length() <= 0.25,
                 qPrintable(QStringLiteral("%1 %2").arg(corrected[1].x()).arg(corrected[1].y())));
        // The sheet remembers the correction that was in force when it was printed.
        QCOMPARE(w->Calibration.TestXcorr, -1.5f);

        // Measured as it lies, mark 2 says the printer itself is exact: the correction that
        // was fed in is taken back, not doubled and not left half-way.
        panel->edXFact2->setValue(qRound(corrected[1].x() * 10) / 10.0);
        panel->edYFact2->setValue(qRound(corrected[1].y() * 10) / 10.0);
        panel->btnCalcCorrection->click();
        QVERIFY(qAbs(w->Drawing.Xcorr) <= 0.25f);
        QVERIFY(qAbs(w->Drawing.Ycorr) <= 0.25f);
    }

    // -----------------------------------------------------------------------------------------
    // The panels, without a printer.

    void partialPrintPanel()
    {
        auto w = preparedWindow();
        PartialPrintOptionsPanel *panel = w->PartialPrintPanel;
        QToolButton *indicator = w->sPageControl1->btnShowPartialPrintPanel;
        // The panel starts hidden; its command shows it and checks the indicator button.
        QVERIFY(!panel->isVisible());
        w->commands->acShowPartialPrintPanel->trigger();
        QVERIFY(panel->isVisible());
        QVERIFY(indicator->isChecked());

        QStringList captions;
        for (const QCheckBox *box : panel->checkBoxes())
            captions << box->text();
        // One check box for each of the nine options, in this order.
        QCOMPARE(captions, (QStringList{QStringLiteral("ФИО выпускника"), QStringLiteral("Название ОО"),
                                        QStringLiteral("Даты выдачи и окончания ОО"), QStringLiteral("Фамилию руководителя ОО"),
                                        QStringLiteral("И.о. руководителя ОО"), QStringLiteral("QR-код"),
                                        QStringLiteral("Дубликат"), QStringLiteral("Номер аттестата"),
                                        QStringLiteral("Дополнительные сведения")}));
        const auto allChecked = [&] {
            for (const QAction *option : w->commands->partialPrintOptions())
                if (!option->isChecked())
                    return false;
            return true;
        };
        // The indicator turns red and bold whenever at least one option is off, and plain again
        // once all are on.
        const auto isRedAndBold = [&] {
            return indicator->font().bold() && indicator->palette().color(QPalette::ButtonText) == QColor(Qt::red);
        };
        QVERIFY(allChecked());
        QVERIFY(!isRedAndBold());

        // A check box drives its command and the preview follows at once.
        const QImage before = w->ImgPreview->image().copy();
        // The first box is the full name; unticking it unchecks its command and changes the
        // preview at once.
        panel->checkBoxes().first()->click();
        QVERIFY(!w->commands->acPrintFIO->isChecked());
        QVERIFY(isRedAndBold());
        QVERIFY(w->ImgPreview->image() != before);
        panel->checkBoxes().first()->click();
        QVERIFY(!isRedAndBold());
        QCOMPARE(w->ImgPreview->image(), before);

        // "Снять все", then "Инвертировать выбор" twice leaves every option as it was.
        panel->btnUncheckAll->click();
        for (const QAction *option : w->commands->partialPrintOptions())
            QVERIFY(!option->isChecked());
        for (const QCheckBox *box : panel->checkBoxes())
            QVERIFY(!box->isChecked());
        QVERIFY(isRedAndBold());
        // From all off, only QR is turned back on; inverting twice must return exactly to that
        // state and to the same preview.
        w->commands->acPrintQR->setChecked(true);
        const QImage partial = w->ImgPreview->image().copy();
        panel->btnInvert->click();
        QVERIFY(!w->commands->acPrintQR->isChecked());
        QVERIFY(w->commands->acPrintFIO->isChecked());
        panel->btnInvert->click();
        QVERIFY(w->commands->acPrintQR->isChecked());
        QVERIFY(!w->commands->acPrintFIO->isChecked());
        QCOMPARE(w->ImgPreview->image(), partial);
        panel->btnCheckAll->click();
        QVERIFY(allChecked());
        QVERIFY(!isRedAndBold());
        QCOMPARE(w->ImgPreview->image(), before);

        panel->btnClose->click();
        QVERIFY(!panel->isVisible());
        QVERIFY(!w->commands->acShowPartialPrintPanel->isChecked());
    }

    void calibrationPanel()
    {
        auto w = preparedWindow();
        CalibrationPanel *panel = w->AdaptToPrinterPanel;
        w->commands->acAdaptToPrinter->trigger();
        QVERIFY(panel->isVisible());
        // The panel opens horizontally centred over the central widget, with the focus in the
        // first field.
        QCOMPARE(panel->x(), w->centralWidget()->width() / 2 - panel->width() / 2);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(panel->edXFact1));
        QCOMPARE(panel->lblXcorr->text(), QStringLiteral("Коррекция по горизонтали:  0,0 мм"));
        for (const QDoubleSpinBox *field : {panel->edXFact1, panel->edYFact1, panel->edXFact2, panel->edYFact2}) {
            QCOMPARE(field->decimals(), 1);
            QCOMPARE(field->singleStep(), 0.1);
        }
        QCOMPARE(panel->edXFact2->text(), QStringLiteral("120,0"));
        QVERIFY(panel->cbCross2Only->isChecked());

        // Typed with the user's decimal comma, stepped by the arrow keys.
        panel->edXFact2->selectAll();
        // Typed with the Russian decimal comma, then Up adds the 0.1 step: 121.3 becomes 121.4,
        // which goes straight into the calibration settings.
        for (const QChar c : QStringLiteral("121,3"))
            QTest::keyClick(panel->edXFact2, c.toLatin1());
        QTest::keyClick(panel->edXFact2, Qt::Key_Up);
        QCOMPARE(panel->edXFact2->value(), 121.4);
        QCOMPARE(w->Calibration.XFact2, 121.4);
        // Mark 2 only is ticked by default and nothing is in force, so the correction is 120 -
        // 121.4 = -1.4.
        panel->btnCalcCorrection->click();
        QCOMPARE(panel->lblXcorr->text(), QStringLiteral("Коррекция по горизонтали: -1,4 мм"));
        QVERIFY(qAbs(w->Drawing.Xcorr + 1.4f) < 1e-5f);

        // Zeroing puts the field back at 120.0 and both corrections at 0.
        panel->btnZeroCorrection->click();
        QCOMPARE(panel->edXFact2->value(), 120.0);
        QCOMPARE(panel->lblXcorr->text(), QStringLiteral("Коррекция по горизонтали:  0,0 мм"));
        QCOMPARE(panel->lblYcorr->text(), QStringLiteral("Коррекция по вертикали:  0,0 мм"));
        QCOMPARE(w->Drawing.Xcorr, 0.f);

        // Dragged by its title bar.
        const QPoint start = panel->pos();
        QWidget *title = panel->titleBar;
        QTest::mousePress(title, Qt::LeftButton, {}, QPoint(40, 8));
        // The move is sent as a QMouseEvent with the left button held, 30 px right and 20 px down
        // of the press, so the panel must move by that much.
        QMouseEvent move(QEvent::MouseMove, QPointF(70, 28), title->mapToGlobal(QPointF(70, 28)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(title, &move);
        QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(70, 28));
        QCOMPARE(panel->pos(), start + QPoint(30, 20));

        // Both close buttons hide the panel; the title bar's also leaves the command unchecked.
        panel->btnTitleClose->click();
        QVERIFY(!panel->isVisible());
        QVERIFY(!w->commands->acAdaptToPrinter->isChecked());
        w->commands->acAdaptToPrinter->trigger();
        panel->btnCloseAdaptToPrinterPanel->click();
        QVERIFY(!panel->isVisible());
    }

    void borderMode()
    {
        auto w = preparedWindow();
        // The icon's cache key tells whether the print command shows another icon.
        const qint64 usual = w->commands->acPrint->icon().cacheKey();
        MessageBoxWatcher watcher;
        // Ctrl+Alt+B turns border mode on, which shows one warning and swaps the print icon.
        QTest::keyClick(w.get(), Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
        QTRY_COMPARE(watcher.texts, QStringList{PrintController::BordersOnMessage});
        QCOMPARE(watcher.icons.first(), QMessageBox::Warning);
        QVERIFY(w->commands->acShowBorders->isChecked());
        QVERIFY(w->commands->acPrint->icon().cacheKey() != usual);
        w->commands->acShowBorders->trigger();
        QCOMPARE(w->commands->acPrint->icon().cacheKey(), usual);
        // Turning border mode off must not show a second message, so a short wait precedes the
        // count.
        QTest::qWait(50);
        QCOMPARE(watcher.texts.size(), 1);
    }
};

QTEST_MAIN(TestPrintJob)
#include "tst_printjob.moc"
