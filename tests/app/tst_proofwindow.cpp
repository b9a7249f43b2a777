#include "DocumentOpener.h"
#include "FileDialogAnswerer.h"
#include "MessageBoxWatcher.h"
#include "WindowFixture.h"

#include "app/CommandTable.h"
#include "app/ImportController.h"
#include "app/MainWindow.h"
#include "app/ProofPagesDialog.h"
#include "app/WaitPanel.h"
#include "layout/ImgQR.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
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

namespace {

QString fixture(const QString &relative)
{
    return qEnvironmentVariable("BLANKOMAT_TEST_DATA") + u'/' + relative;
}

QString tool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QList<double> pageWidthsMm(const QString &pdf)
{
    const QString info = tool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                          QStringLiteral("9999"), pdf});
    QList<double> widths;
    const QRegularExpression size(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x"));
    for (auto it = size.globalMatch(info); it.hasNext();)
        widths << it.next().captured(1).toDouble() * 25.4 / 72;
    return widths;
}

QString pageText(const QString &pdf, int page)
{
    const QString number = QString::number(page);
    return tool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), number, QStringLiteral("-l"), number, pdf,
                                              QStringLiteral("-")});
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

        const QList<double> widths = pageWidthsMm(target);
        QCOMPARE(widths.size(), 2 * graduates);
        for (int i = 0; i < widths.size(); ++i)
            QVERIFY2(qAbs(widths[i] - (i % 2 == 0 ? 220 : 290)) < 0.5, qPrintable(QString::number(widths[i])));
        for (int g = 0; g < graduates; ++g) {
            const QString title = pageText(target, 2 * g + 1);
            const QString surname = w->Graduates.Pupils[g].FIO.section(u' ', 0, 0);
            QVERIFY2(title.contains(surname), qPrintable(surname + QStringLiteral(" missing in: ") + title));
            QVERIFY2(!title.contains(w->Shared.God) || w->Shared.God.isEmpty(), qPrintable(title));
        }
        QVERIFY(w->ImgQR->QRDataString().startsWith(w->Graduates.Pupils[1].FIO + u'|')
                || w->ImgQR->QRDataString().isEmpty());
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
