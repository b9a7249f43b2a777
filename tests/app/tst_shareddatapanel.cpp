#include "MessageBoxWatcher.h"
#include "WindowFixture.h"

#include "app/CommandTable.h"
#include "app/HelpPanel.h"
#include "app/MainWindow.h"
#include "app/RadioGroup.h"
#include "app/SharedDataPanel.h"
#include "layout/ImgQR.h"

#include <QClipboard>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace blankomat;

namespace {
void openPanel(TMainF &w)
{
    w.commands->acSharedData->trigger();
    QVERIFY(w.sharedDataPanel->isVisible());
}

} // namespace

class TestSharedDataPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("ru_RU"))); }

    void okCommitsEveryField()
    {
        auto w = shownWindow();
        SharedDataPanel *p = w->sharedDataPanel;
        openPanel(*w);
        p->mmSchool->setPlainText(QStringLiteral("МБОУ \"Школа № 1\"\nг. Энск"));
        p->mmTown->setPlainText(QStringLiteral("г. Энск"));
        p->mmIOStatus->setPlainText(QStringLiteral("ВрИО руководителя"));
        p->cbRegions->setCurrentIndex(p->cbRegions->findData(1));
        p->rgRegionView->setItemIndex(rvRegionName);
        p->setIssueDate(QDate(2025, 6, 5));
        QTest::mouseClick(p->btnOK, Qt::LeftButton);

        QVERIFY(!p->isVisible());
        QVERIFY(!w->commands->acSharedData->isChecked());
        QCOMPARE(w->Shared.SchoolName, QStringLiteral("МБОУ \"Школа № 1\"\nг. Энск"));
        QCOMPARE(w->Shared.sTown, QStringLiteral("г. Энск"));
        QCOMPARE(w->Shared.sIOStatus, QStringLiteral("ВрИО руководителя"));
        QCOMPARE(w->Shared.God, QStringLiteral("2025"));
        QCOMPARE(w->ImgQR->RegionCode(), QStringLiteral("001"));
        QCOMPARE(w->ImgQR->RegionName(), QStringLiteral("Республика Адыгея (Адыгея)"));
        QCOMPARE(w->ImgQR->RegionView(), rvRegionName);
        QCOMPARE(w->ImgQR->sDate(), QStringLiteral("05.06.2025"));
        // Both warnings gone; with no graduates the help keeps the start-up paragraph.
        QVERIFY(!w->lblNoRegionCode->isVisible());
        QVERIFY(w->lblNoSchoolName->text().isEmpty());
        QVERIFY(w->PanelRight->helpText().startsWith(QStringLiteral("Персональную информацию")));
    }

    void okWithoutRegionKeepsTheQrData()
    {
        auto w = shownWindow();
        SharedDataPanel *p = w->sharedDataPanel;
        RegionChoice before;
        before.RegionCode = QStringLiteral("078");
        before.RegionName = QStringLiteral("Санкт-Петербург");
        before.RegionView = rvRegionCode;
        before.FsDate = QStringLiteral("01.06.2024");
        w->ImgQR->SetRegion(before);
        openPanel(*w);
        p->cbRegions->setCurrentIndex(-1);
        p->rgRegionView->setItemIndex(rvRegionName);
        p->setIssueDate(QDate(2025, 6, 5));
        QTest::mouseClick(p->btnOK, Qt::LeftButton);
        const RegionChoice after = w->ImgQR->Region();
        QCOMPARE(after.RegionCode, before.RegionCode);
        QCOMPARE(after.RegionName, before.RegionName);
        QCOMPARE(after.RegionView, before.RegionView);
        QCOMPARE(after.FsDate, before.FsDate);  // a changed date waits for a region
    }

    void dateChangeReachesYearAtOnce()
    {
        auto w = shownWindow();
        SharedDataPanel *p = w->sharedDataPanel;
        openPanel(*w);
        p->dtpDate->setDate(QDate(2025, 6, 5));
        QCOMPARE(p->edGod->text(), QStringLiteral("2025"));
        QCOMPARE(w->Shared.God, QStringLiteral("2025"));
        QCOMPARE(w->Shared.IssueDateText, QStringLiteral("05 июня 2025 года"));
        QTest::mouseClick(p->btnCancel, Qt::LeftButton);
        QVERIFY(!p->isVisible());
        QCOMPARE(w->Shared.God, QStringLiteral("2025"));
    }

    void cancelRestoresOnlyTheSchoolName()
    {
        auto w = shownWindow();
        SharedDataPanel *p = w->sharedDataPanel;
        openPanel(*w);
        p->mmSchool->setPlainText(QStringLiteral("Школа 1"));
        p->mmTown->setPlainText(QStringLiteral("Город 1"));
        QTest::mouseClick(p->btnOK, Qt::LeftButton);

        openPanel(*w);
        p->mmSchool->setPlainText(QStringLiteral("Школа 2"));
        p->mmTown->setPlainText(QStringLiteral("Город 2"));
        p->mmIOStatus->setPlainText(QStringLiteral("И.о."));
        QTest::mouseClick(p->btnCancel, Qt::LeftButton);

        QCOMPARE(p->mmSchool->toPlainText(), QStringLiteral("Школа 1"));
        QCOMPARE(p->mmTown->toPlainText(), QStringLiteral("Город 2"));
        QCOMPARE(p->mmIOStatus->toPlainText(), QStringLiteral("И.о."));
        QCOMPARE(w->Shared.sTown, QStringLiteral("Город 1"));
        QVERIFY(w->Shared.sIOStatus.isEmpty());

        // The command toggles the panel the same way.
        w->commands->acSharedData->trigger();
        QVERIFY(p->isVisible());
        w->commands->acSharedData->trigger();
        QVERIFY(!p->isVisible());
    }

    void yearFieldTakesDigitsAndBackspace()
    {
        auto w = shownWindow();
        SharedDataPanel *p = w->sharedDataPanel;
        openPanel(*w);
        p->edGod->clear();
        p->edGod->setFocus();
        QTest::keyClicks(p->edGod, QStringLiteral("20x2-5 "));
        QCOMPARE(p->edGod->text(), QStringLiteral("2025"));
        QTest::keyClick(p->edGod, 'q');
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
        QCOMPARE(w->lblNoRegionCode->width(), w->WarningPanel->contentsRect().width() / 2);
        QTest::mouseClick(w->lblNoRegionCode, Qt::LeftButton);
        QVERIFY(w->sharedDataPanel->isVisible());
        QVERIFY(w->commands->acSharedData->isChecked());
        QTRY_VERIFY(w->sharedDataPanel->cbRegions->view()->isVisible());  // the list drops down
        w->sharedDataPanel->cbRegions->hidePopup();
    }

    void regionByCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("001") << "001" << "Республика Адыгея (Адыгея)";
        QTest::newRow("without zeros") << "82" << "Республика Крым";
        QTest::newRow("unknown") << "300" << "";
        QTest::newRow("not a number") << "abc" << "";
    }

    void regionByCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        TMainF w;
        QCOMPARE(w.sharedDataPanel->selectRegionByCode(code), name);
        QCOMPARE(w.sharedDataPanel->cbRegions->currentIndex() >= 0, !name.isEmpty());
    }
};

QTEST_MAIN(TestSharedDataPanel)
#include "tst_shareddatapanel.moc"
