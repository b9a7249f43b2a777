/*
 * Tests the main window's shared-data panel. OK commits the fields into the window's shared data
 * and the QR image's region. Cancel or the toggling command puts the committed values back. The
 * year field follows the date and filters keys, and the region warning opens the region list.
 * printedTitlePage draws one graduate's title page to a RecordingCanvas in printer mode and
 * returns the texts drawn, so the checks cover what is printed as well as the widgets. The Russian
 * locale is set for every case, which gives the month names in the long issue date.
 */
#include "MessageBoxWatcher.h"
#include "WindowFixture.h"

#include "app/CommandTable.h"
#include "app/HelpPanel.h"
#include "app/MainWindow.h"
#include "app/PreviewController.h"
#include "app/RadioGroup.h"
#include "app/SharedDataPanel.h"
#include "layout/ImgQR.h"
#include "render/RecordingCanvas.h"

#include <QCheckBox>
#include <QClipboard>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace blankomat;

namespace {
void openPanel(TMainF &w)
{
    // Opens the panel through its command; a failed QVERIFY returns from this helper only.
    w.commands->acSharedData->trigger();
    QVERIFY(w.sharedDataPanel->isVisible());
}

// The title page of one graduate as the printer gets it: every text written on the page.
QStringList printedTitlePage(TMainF &w)
{
    // One graduate, added and selected, so that DrawCurrentPage draws that pupil's title page.
    TPupil pupil;
    pupil.FIO = QStringLiteral("Иванов Иван Иванович");
    pupil.AttNumber = QStringLiteral("04024000123456");
    w.Graduates.Pupils = {pupil};
    w.lbPupils->clear();
    w.lbPupils->addItem(pupil.FIO);
    w.lbPupils->setCurrentRow(0);
    // Records at 600 dpi, matching the printer resolution set next.
    RecordingCanvas printer(600);
    w.Drawing.OutputMode = TOutputMode::Printer;
    w.Drawing.PrinterDpiX = w.Drawing.PrinterDpiY = 600;
    w.preview->setPrinterTarget(&printer);
    w.DrawCurrentPage();
    // Clears the target and goes back to preview mode, so later drawing does not reach this local
    // canvas once it is destroyed on return.
    w.preview->setPrinterTarget(nullptr);
    w.Drawing.OutputMode = TOutputMode::Preview;
    QStringList texts;
    for (const RecordingCanvas::Text &text : printer.texts())
        texts << text.text;
    return texts;
}

// Fills every field of the panel with the given values.
void typeSharedData(SharedDataPanel &p, const QDate &date, const QString &text, int region, bool slash)
{
    // Every text gets a prefix plus the given text, so two rounds differ, for example "Школа 1"
    // against "Школа 2". The slash flag also picks the region view, name when on and code when
    // off.
    p.setIssueDate(date);
    p.mmSchool->setPlainText(QStringLiteral("Школа ") + text);
    p.mmTown->setPlainText(QStringLiteral("Город ") + text);
    p.mmIOStatus->setPlainText(QStringLiteral("И.о. ") + text);
    p.edDirector->setText(QStringLiteral("Директор ") + text);
    p.cbAddIOSlash->setChecked(slash);
    p.cbRegions->setCurrentIndex(p.cbRegions->findData(region));
    p.rgRegionView->setItemIndex(slash ? rvRegionName : rvRegionCode);
}

} // namespace

class TestSharedDataPanel : public QObject
{
    Q_OBJECT

private slots:
    // ru_RU makes the issue date print as "05 июня 2025 года".
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("ru_RU"))); }

    void okCommitsEveryField()
    {
        auto w = shownWindow();
        SharedDataPanel *p = w->sharedDataPanel;
        openPanel(*w);
        p->mmSchool->setPlainText(QStringLiteral("МБОУ \"Школа № 1\"\nг. Энск"));
        p->mmTown->setPlainText(QStringLiteral("г. Энск"));
        p->mmIOStatus->setPlainText(QStringLiteral("ВрИО руководителя"));
        // Data 1 is the region with code "001".
        p->cbRegions->setCurrentIndex(p->cbRegions->findData(1));
        p->rgRegionView->setItemIndex(rvRegionName);
        p->setIssueDate(QDate(2025, 6, 5));
        QTest::mouseClick(p->btnOK, Qt::LeftButton);

        QVERIFY(!p->isVisible());
        QVERIFY(!w->commands->acSharedData->isChecked());
        QCOMPARE(w->Shared.SchoolName, QStringLiteral("МБОУ \"Школа № 1\"\nг. Энск"));
        QCOMPARE(w->Shared.sTown, QStringLiteral("г. Энск"));
        QCOMPARE(w->Shared.sIOStatus, QStringLiteral("ВрИО руководителя"));
        // The year was never typed; it follows the issue date's year.
        QCOMPARE(w->Shared.God, QStringLiteral("2025"));
        QCOMPARE(w->ImgQR->RegionCode(), QStringLiteral("001"));
        QCOMPARE(w->ImgQR->RegionName(), QStringLiteral("Республика Адыгея (Адыгея)"));
        QCOMPARE(w->ImgQR->RegionView(), rvRegionName);
        // The QR date uses the dd.MM.yyyy form.
        QCOMPARE(w->ImgQR->sDate(), QStringLiteral("05.06.2025"));
        // Both warnings gone; with no graduates the help keeps the start-up paragraph.
        QVERIFY(!w->lblNoRegionCode->isVisible());
        QVERIFY(w->lblNoSchoolName->text().isEmpty());
        QVERIFY(w->PanelRight->helpText().startsWith(QStringLiteral("Персональную информацию")));
    }

    // Without a region the region's code, name and view stay; the QR date still takes the
    // committed issue date, so the code never carries another date than the printed one.
    void okWithoutRegionKeepsTheRegion()
    {
        auto w = shownWindow();
        SharedDataPanel *p = w->sharedDataPanel;
        // A region set straight on the QR image, with a date other than the one committed later.
        RegionChoice before;
        before.RegionCode = QStringLiteral("078");
        before.RegionName = QStringLiteral("Санкт-Петербург");
        before.RegionView = rvRegionCode;
        before.FsDate = QStringLiteral("01.06.2024");
        w->ImgQR->SetRegion(before);
        openPanel(*w);
        // Index -1 selects no region, and the name view chosen in the panel is not taken either.
        p->cbRegions->setCurrentIndex(-1);
        p->rgRegionView->setItemIndex(rvRegionName);
        p->setIssueDate(QDate(2025, 6, 5));
        QTest::mouseClick(p->btnOK, Qt::LeftButton);
        const RegionChoice after = w->ImgQR->Region();
        QCOMPARE(after.RegionCode, before.RegionCode);
        QCOMPARE(after.RegionName, before.RegionName);
        QCOMPARE(after.RegionView, before.RegionView);
        QCOMPARE(after.FsDate, QStringLiteral("05.06.2025"));
        const QStringList printed = printedTitlePage(*w);
        // The printed long date and the QR data's short date both carry the committed date.
        QVERIFY2(printed.contains(QStringLiteral("05 июня 2025 года")), qPrintable(printed.join(u'|')));
        QVERIFY2(w->ImgQR->QRDataString().contains(QStringLiteral("05.06.2025")), qPrintable(w->ImgQR->QRDataString()));
    }

    // The year follows a new date in the panel at once; what is printed waits for OK.
    void dateChangeProposesTheYear()
    {
        auto w = shownWindow();
        SharedDataPanel *p = w->sharedDataPanel;
        // A copy of the committed values, taken before the date changes.
        const SharedData committed = w->Shared;
        openPanel(*w);
        p->dtpDate->setDate(QDate(2025, 6, 5));
        QCOMPARE(p->edGod->text(), QStringLiteral("2025"));
        // The window keeps its committed values while the panel is still open.
        QCOMPARE(w->Shared.God, committed.God);
        QCOMPARE(w->Shared.IssueDateText, committed.IssueDateText);
        QTest::mouseClick(p->btnOK, Qt::LeftButton);
        QCOMPARE(w->Shared.God, QStringLiteral("2025"));
        QCOMPARE(w->Shared.IssueDateText, QStringLiteral("05 июня 2025 года"));
    }

    // Cancel (the button or the command) puts every field back to the committed values, and
    // the pages and the QR code print those: one issue date on the page.
    void cancelPutsEveryFieldBack_data()
    {
        QTest::addColumn<bool>("byCommand");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("command") << true;
    }
    void cancelPutsEveryFieldBack()
    {
        QFETCH(bool, byCommand);
        auto w = shownWindow();
        SharedDataPanel *p = w->sharedDataPanel;
        openPanel(*w);
        // The first round is committed with OK: region 1, slash off, code view.
        typeSharedData(*p, QDate(2025, 6, 5), QStringLiteral("1"), 1, false);
        QTest::mouseClick(p->btnOK, Qt::LeftButton);
        const SharedData committed = w->Shared;
        QCOMPARE(committed.Director, QStringLiteral("Директор 1"));

        openPanel(*w);
        // The second round changes every field, and the year 2024 is typed over the proposed 2026.
        typeSharedData(*p, QDate(2026, 1, 20), QStringLiteral("2"), 78, true);
        p->edGod->setText(QStringLiteral("2024"));
        if (byCommand)
            w->commands->acSharedData->trigger();
        else
            QTest::mouseClick(p->btnCancel, Qt::LeftButton);
        QVERIFY(!p->isVisible());

        QCOMPARE(p->issueDate(), QDate(2025, 6, 5));
        // The committed year 2025, not the typed 2024 or the proposed 2026.
        QCOMPARE(p->edGod->text(), QStringLiteral("2025"));
        QCOMPARE(p->mmSchool->toPlainText(), QStringLiteral("Школа 1"));
        QCOMPARE(p->mmTown->toPlainText(), QStringLiteral("Город 1"));
        QCOMPARE(p->mmIOStatus->toPlainText(), QStringLiteral("И.о. 1"));
        QCOMPARE(p->edDirector->text(), QStringLiteral("Директор 1"));
        QVERIFY(!p->cbAddIOSlash->isChecked());
        QCOMPARE(p->cbRegions->currentData().toInt(), 1);
        QCOMPARE(p->rgRegionView->itemIndex(), int(rvRegionCode));
        QCOMPARE(w->Shared.God, committed.God);
        QCOMPARE(w->Shared.IssueDateText, committed.IssueDateText);

        const QStringList printed = printedTitlePage(*w);
        for (const char *text : {"05 июня 2025 года", "2025", "Школа 1", "Город 1", "И.о. 1", "Директор 1"})
            QVERIFY2(printed.contains(QString::fromUtf8(text)), qPrintable(QString::fromUtf8(text) + u'|' + printed.join(u'|')));
        // None of the second round's texts are printed. There is no "/" because the committed
        // slash is off.
        for (const char *text : {"20 января 2026 года", "2024", "2026", "Школа 2", "Город 2", "И.о. 2", "Директор 2", "/"})
            QVERIFY2(!printed.contains(QString::fromUtf8(text)), text);
        QCOMPARE(w->ImgQR->sDate(), QStringLiteral("05.06.2025"));
        QVERIFY2(w->ImgQR->QRDataString().contains(QStringLiteral("05.06.2025")), qPrintable(w->ImgQR->QRDataString()));
        QCOMPARE(w->ImgQR->RegionCode(), QStringLiteral("001"));

        // The command toggles the panel the same way, showing the committed values again.
        w->commands->acSharedData->trigger();
        QVERIFY(p->isVisible());
        QCOMPARE(p->edDirector->text(), QStringLiteral("Директор 1"));
        w->commands->acSharedData->trigger();
        QVERIFY(!p->isVisible());
    }

    // What OK committed comes back at the next start as the committed values: printed on
    // the pages, and what Cancel returns to.
    void committedValuesPrintedAfterARestart()
    {
        // The first window is destroyed at the end of its block, before the second opens on the
        // same folder.
        const QString folder = useFreshAppDataDir();
        {
            auto first = shownWindow(QSize(1600, 1000), folder);
            openPanel(*first);
            typeSharedData(*first->sharedDataPanel, QDate(2025, 6, 5), QStringLiteral("1"), 1, true);
            QTest::mouseClick(first->sharedDataPanel->btnOK, Qt::LeftButton);
        }
        auto w = shownWindow(QSize(1600, 1000), folder);
        const QStringList printed = printedTitlePage(*w);
        // "/" is printed because the slash was on when the values were committed.
        for (const char *text : {"05 июня 2025 года", "2025", "Школа 1", "Город 1", "И.о. 1", "Директор 1", "/"})
            QVERIFY2(printed.contains(QString::fromUtf8(text)), qPrintable(QString::fromUtf8(text) + u'|' + printed.join(u'|')));
        QVERIFY2(w->ImgQR->QRDataString().contains(QStringLiteral("05.06.2025")), qPrintable(w->ImgQR->QRDataString()));
        SharedDataPanel *p = w->sharedDataPanel;
        openPanel(*w);
        p->edDirector->setText(QStringLiteral("Директор 2"));
        p->setIssueDate(QDate(2026, 1, 20));
        QTest::mouseClick(p->btnCancel, Qt::LeftButton);
        QCOMPARE(p->edDirector->text(), QStringLiteral("Директор 1"));
        QCOMPARE(p->issueDate(), QDate(2025, 6, 5));
    }

    void yearFieldTakesDigitsAndBackspace()
    {
        auto w = shownWindow();
        SharedDataPanel *p = w->sharedDataPanel;
        openPanel(*w);
        p->edGod->clear();
        p->edGod->setFocus();
        // Letters, '-' and the space are refused and the digits kept, so "20x2-5 " gives "2025".
        QTest::keyClicks(p->edGod, QStringLiteral("20x2-5 "));
        QCOMPARE(p->edGod->text(), QStringLiteral("2025"));
        QTest::keyClick(p->edGod, 'q');
        // The 'q' is refused, so Backspace takes off the "5" and leaves "202".
        QTest::keyClick(p->edGod, Qt::Key_Backspace);
        QCOMPARE(p->edGod->text(), QStringLiteral("202"));
        // Shortcuts are not typed characters: pasting still works.
        QApplication::clipboard()->setText(QStringLiteral("7"));
        QTest::keyClick(p->edGod, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(p->edGod->text(), QStringLiteral("2027"));
    }

    void regionWarningOpensTheRegionList()
    {
        auto w = shownWindow();
        QVERIFY(w->lblNoRegionCode->isVisible());
        // The warning label takes half of the warning panel's content width, by integer division.
        QCOMPARE(w->lblNoRegionCode->width(), w->WarningPanel->contentsRect().width() / 2);
        QTest::mouseClick(w->lblNoRegionCode, Qt::LeftButton);
        QVERIFY(w->sharedDataPanel->isVisible());
        QVERIFY(w->commands->acSharedData->isChecked());
        // QTRY_VERIFY polls, since the popup opens after the click returns.
        QTRY_VERIFY(w->sharedDataPanel->cbRegions->view()->isVisible());  // the list drops down
        w->sharedDataPanel->cbRegions->hidePopup();
    }

    void regionByCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("001") << "001" << "Республика Адыгея (Адыгея)";
        QTest::newRow("without zeros") << "82" << "Республика Крым";
        // Codes are compared as numbers, so "82" matches without a leading zero. "300" and "abc"
        // find no region and give an empty name.
        QTest::newRow("unknown") << "300" << "";
        QTest::newRow("not a number") << "abc" << "";
    }

    void regionByCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        // A window constructed but not shown.
        TMainF w;
        // Gives the region's name and selects its entry, or an empty name with no selection.
        QCOMPARE(w.sharedDataPanel->selectRegionByCode(code), name);
        QCOMPARE(w.sharedDataPanel->cbRegions->currentIndex() >= 0, !name.isEmpty());
    }
};

QTEST_MAIN(TestSharedDataPanel)
#include "tst_shareddatapanel.moc"
