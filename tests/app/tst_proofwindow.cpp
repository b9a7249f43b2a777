#include "../qr/QRReading.h"
#include "DocumentOpener.h"
#include "FileDialogAnswerer.h"
#include "MessageBoxWatcher.h"
#include "PrintedPage.h"
#include "ProofPages.h"
#include "WindowFixture.h"

#include "app/CommandTable.h"
#include "app/ImportController.h"
#include "app/MainWindow.h"
#include "app/PreviewController.h"
#include "render/PageLayout.h"
#include "app/ProofPagesDialog.h"
#include "app/WaitPanel.h"
#include "layout/ImgQR.h"
#include "qr/QRPayload.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// "Пробный PDF всего класса..." in the window: the page choice, the save dialog beside the
// grade sheet, the PDF of every graduate read back, the partial-print options applied, the
// default viewer asked to open it, and a stop that leaves no file.

using namespace blankomat;

using namespace prooftest;

namespace {

QString fixture(const QString &relative)
{
    return qEnvironmentVariable("BLANKOMAT_TEST_DATA") + u'/' + relative;
}

// Answers the page choice: the given pages and blank checked, then OK (Cancel when accept is
// false). The state of OK with nothing checked is noted.
class PageChoiceAnswerer : public QObject
{
public:
    PageChoiceAnswerer(bool titul, bool front, bool back, bool withBlank, bool accept = true)
    {
        connect(&m_timer, &QTimer::timeout, this, [=, this] {
            auto *dialog = qobject_cast<ProofPagesDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            ++shown;
            for (QCheckBox *page : {dialog->cbTitul, dialog->cbFront, dialog->cbBack})
                page->setChecked(false);
            okWithoutPages = dialog->buttons->button(QDialogButtonBox::Ok)->isEnabled();
            dialog->cbTitul->setChecked(titul);
            dialog->cbFront->setChecked(front);
            dialog->cbBack->setChecked(back);
            dialog->cbWithBlank->setChecked(withBlank);
            accept ? dialog->accept() : dialog->reject();
        });
        m_timer.start(10);
    }
    int shown = 0;
    bool okWithoutPages = true;

private:
    QTimer m_timer;
};

} // namespace

class TestProofWindow : public QObject
{
    Q_OBJECT

private:
    DocumentOpener m_opener;

    std::unique_ptr<TMainF> windowWithGraduates(const QString &folder)
    {
        auto w = shownWindow();
        const QString sheet = folder + QStringLiteral("/11а.xlsx");
        QFile::copy(fixture(QStringLiteral("excel/grade_lo.xlsx")), sheet);
        MessageBoxWatcher quiet({QMessageBox::No});
        w->importer->ImportGradeSheet(sheet);
        return w;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opener, "open");
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    void init() { m_opener.opened.clear(); }

    // Title and back of every graduate, in list order, the names left out as the unchecked
    // partial-print option leaves them out of a print job; opened in the viewer; the QR
    // element shows the selected graduate's code again afterwards.
    void proofOfTheClass()
    {
        QTemporaryDir folder;
        auto w = windowWithGraduates(folder.path());
        const int graduates = w->Graduates.Pupils.size();
        QVERIFY(graduates >= 2);
        QVERIFY(w->commands->acProofPdf->isEnabled());
        w->lbPupils->setCurrentRow(1);
        w->commands->acPrintDates->setChecked(false);
        RegionChoice region;
        region.RegionCode = QStringLiteral("071");
        region.FsDate = QStringLiteral("28.06.2025");
        w->ImgQR->SetRegion(region);

        const QString target = folder.filePath(QStringLiteral("проба.pdf"));
        PageChoiceAnswerer choice(true, false, true, false);
        FileDialogAnswerer files({target});
        MessageBoxWatcher boxes;
        w->commands->acProofPdf->trigger();

        QCOMPARE(choice.shown, 1);
        QVERIFY(!choice.okWithoutPages);
        QCOMPARE(files.names, QStringList{QStringLiteral("ProofSaveDialog")});
        QCOMPARE(QFileInfo(files.proposed.value(0)).fileName(), QStringLiteral("11а - пробный.pdf"));
        QCOMPARE(boxes.texts, QStringList{});
        QCOMPARE(m_opener.opened, QList<QUrl>{QUrl::fromLocalFile(target)});
        QVERIFY(w->waitPanel->isHidden());

        const QList<QSizeF> sizes = pageSizesMm(target);
        QCOMPARE(sizes.size(), 2 * graduates);
        for (int i = 0; i < sizes.size(); ++i)
            QVERIFY2(qAbs(sizes[i].width() - (i % 2 == 0 ? 220 : 290)) < 0.5, qPrintable(QString::number(sizes[i].width())));
        for (int g = 0; g < graduates; ++g) {
            const QString title = pageText(target, 2 * g + 1);
            const QString surname = w->Graduates.Pupils[g].FIO.section(u' ', 0, 0);
            QVERIFY2(title.contains(surname), qPrintable(surname + QStringLiteral(" missing in: ") + title));
            QVERIFY2(!title.contains(w->Shared.God) || w->Shared.God.isEmpty(), qPrintable(title));
        }
        // Where the window's preview puts it: the first graduate's surname centred on the right
        // page centre, standing on the layout's first name line; the code holds that graduate's
        // payload, while the window's QR element is back at the selected graduate's.
        const QString png = folder.filePath(QStringLiteral("title-1"));
        tool(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                          QStringLiteral("-r"), QString::number(printedpage::Dpi), QStringLiteral("-png"),
                                          QStringLiteral("-singlefile"), target, png});
        const QImage page = QImage(png + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
        QVERIFY(!page.isNull());
        const TLineSpan fio = w->preview->pageLayout().lineSpan(QStringLiteral("TitulFio1Line"));
        const int centre = w->preview->pageLayout().sliderCentre(QStringLiteral("csRightCenterTitul"));
        QImage dots(1, 1, QImage::Format_RGB32);
        dots.setDotsPerMeterX(qRound(printedpage::Dpi / 0.0254));
        dots.setDotsPerMeterY(qRound(printedpage::Dpi / 0.0254));
        const double descentMm = QFontMetrics(w->Fonts.titulFIO.toQFont(), &dots).descent() / printedpage::PxPerMm;
        const QRect box = printedpage::boxPx(page, centre - 50, fio.Y - 9, centre + 50, fio.Y + 0.5);
        const double bottomMm = printedpage::inkBaselineMm(page, box) + descentMm;
        QVERIFY2(qAbs(bottomMm - fio.Y) <= 0.1, qPrintable(QStringLiteral("%1 / %2").arg(bottomMm).arg(fio.Y)));
        const auto [left, right] = printedpage::inkColumnsMm(page, box);
        QVERIFY2(qAbs((left + right) / 2 - centre) <= 0.3, qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));

        const TPupil &first = w->Graduates.Pupils[0];
        QCOMPARE(qrtest::zbarDecode(page.copy(printedpage::boxPx(page, w->ImgQR->X() - 5, w->ImgQR->Y() - 5,
                                                                 w->ImgQR->X() + 25, w->ImgQR->Y() + 25))),
                 MakeQRDataString(first.FIO, first.AttNumber, region));
        QVERIFY(w->ImgQR->QRDataString().startsWith(w->Graduates.Pupils[1].FIO + u'|'));
    }

    // The stop button ends the proof and leaves no file; nothing is opened.
    void stopLeavesNoFile()
    {
        QTemporaryDir folder;
        auto w = windowWithGraduates(folder.path());
        const QString target = folder.filePath(QStringLiteral("проба.pdf"));
        PageChoiceAnswerer choice(true, true, true, true);
        FileDialogAnswerer files({target});
        QTimer stopper;
        connect(&stopper, &QTimer::timeout, this, [&] {
            if (w->waitPanel->isVisible())
                w->waitPanel->btnStop->click();
        });
        stopper.start(0);
        w->commands->acProofPdf->trigger();
        stopper.stop();

        QCOMPARE(files.names.size(), 1);
        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("11а.xlsx")});
        QCOMPARE(m_opener.opened, QList<QUrl>{});
        QVERIFY(w->waitPanel->isHidden());
    }
};

QTEST_MAIN(TestProofWindow)
#include "tst_proofwindow.moc"
