#include "MessageBoxWatcher.h"
#include "WindowFixture.h"

#include "app/ClassCheckController.h"
#include "app/ClassCheckPanel.h"
#include "app/ImportController.h"
#include "app/PreviewController.h"

#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QTreeWidget>

using namespace blankomat;

// The class check in the window: after an import its panel lists the sheet's problems, the
// texts too long for the blank among them, and the status bar counts them; choosing a problem
// shows its graduate on the page concerned.
class TestClassCheckWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        if (QProcess::execute(QStringLiteral("/usr/bin/python3"), {"-c", "import openpyxl"}) != 0)
            QSKIP("python3-openpyxl is not installed");
        QVERIFY(m_dir.isValid());
    }

    void problemsAfterImport()
    {
        // Row 4: a Latin "о" in the name; row 5: the second subject without a mark.
        const QString sheet = m_dir.filePath("faults.xlsx");
        const QString rows = QStringLiteral(
            R"([["1","Акимов Андрей Петрович","78240000000101","2008-03-01","112-233-445 95","5","4"],)"
            R"(["2","Бoрисова Вера Ивановна","78240000000102","2008-04-02","223-344-556 39","4","4"],)"
            R"(["3","Волков Глеб Сергеевич","78240000000103","2008-05-03","334-455-667 84","3",""]])");
        QCOMPARE(QProcess::execute(QStringLiteral("/usr/bin/python3"),
                                   {QFINDTESTDATA("write_grade_sheet.py"), sheet, rows}),
                 0);

        auto w = shownWindow();
        ClassCheckController &check = *w->classCheck;
        QVERIFY(check.panel->isHidden());
        {
            MessageBoxWatcher watcher;
            w->importer->ImportGradeSheet(sheet);
        }
        QCOMPARE(w->Graduates.Pupils.size(), 3);
        QVERIFY(check.panel->isVisible());
        QTreeWidget *list = check.panel->list();
        QCOMPARE(list->topLevelItemCount(), 2);
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("4"));
        QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("ФИО"));
        QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("5"));
        QCOMPARE(list->topLevelItem(1)->text(2), QStringLiteral("Отметка: Математика"));
        QCOMPARE(list->topLevelItem(1)->text(3), QStringLiteral("ошибка"));
        QCOMPARE(check.statusLabel->text(), QStringLiteral("Ошибок: 2, предупреждений: 0"));
        QVERIFY(check.statusLabel->isVisible());

        // The mark is on the back of the appendix, the name on the title page.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(1)).center());
        QCOMPARE(w->lbPupils->currentRow(), 2);
        QCOMPARE(w->preview->CurrentPage(), pBack);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
        QCOMPARE(w->lbPupils->currentRow(), 1);
        QCOMPARE(w->preview->CurrentPage(), pTitul);

        // Mended in the window's data, the command finds nothing left.
        w->Graduates.Pupils[1].FIO = QStringLiteral("Борисова Вера Ивановна");
        w->Graduates.Pupils[2].Marks[1] = QStringLiteral("5");
        check.panel->hide();
        check.acCheckData->trigger();
        QVERIFY(check.panel->isVisible());
        QCOMPARE(list->topLevelItemCount(), 0);
        QCOMPARE(check.statusLabel->text(), QStringLiteral("Замечаний нет"));

        // A subject name too long for its column is a fault of the sheet's header (row 2), on
        // the back, whichever graduate is shown.
        w->Graduates.SubjectNames[0] = QStringLiteral("Русский язык и литературное чтение с основами стихосложения");
        check.acCheckData->trigger();
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("2"));
        QCOMPARE(list->topLevelItem(0)->text(1), QString());
        QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("Предмет"));
        QVERIFY2(list->topLevelItem(0)->text(4).startsWith(QStringLiteral("Оборот, строка «Предметы, левый столбец»")),
                 qPrintable(list->topLevelItem(0)->text(4)));
        w->preview->ShowPage(pTitul);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
        QCOMPARE(w->preview->CurrentPage(), pBack);
        QCOMPARE(w->lbPupils->currentRow(), 1);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestClassCheckWindow)
#include "tst_classcheckwindow.moc"
