#include "DocumentOpener.h"
#include "MessageBoxWatcher.h"
#include "WindowFixture.h"

#include "app/CommandTable.h"
#include "app/HelpPanel.h"
#include "app/ImportController.h"
#include "app/MainMenus.h"
#include "app/MainStatusBar.h"
#include "app/MainWindow.h"
#include "app/MarkNamesEditor.h"
#include "app/PreviewController.h"
#include "app/Ribbon.h"
#include "app/WaitPanel.h"
#include "data/MarkText.h"
#include "layout/ImgQR.h"
#include "excel/SpreadsheetError.h"
#include "util/AppPaths.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>
#include <utility>

using namespace blankomat;

namespace {

QString fixture(const QString &relative)
{
    return qEnvironmentVariable("BLANKOMAT_TEST_DATA") + u'/' + relative;
}

// Message texts as the boxes show them: the program writes "\r" for a line break.
QString shown(QString text)
{
    return text.replace(u'\r', u'\n');
}

const QString TwelvePointQuestion = QStringLiteral(
    "Встречаются отметки выше \"5\".\n\nВключить автоматический перевод из 12-бальной системы?");
const QString EmptyNumbers = QStringLiteral(
    "Обратите внимание!\nЕсть незаполненные номера аттестатов!\n\nДля создания QR-кода необходимо наличие номера аттестата");
const QString NumbersNotIncreasing = QStringLiteral("Обратите внимание!\nНомера аттестатов расположены НЕ по возрастанию!");

QString wrongSnils(const QString &fio, const QString &snils)
{
    return QStringLiteral("Обратите внимание!\nУ выпускника %1,\nневерный СНИЛС: %2").arg(fio, snils);
}

QString suspiciousSnils(const QString &fio, const QString &snils)
{
    return QStringLiteral("Обратите внимание!\nУ выпускника %1,\nпохоже, неверное значение СНИЛС: %2").arg(fio, snils);
}

TPupil pupil(const QString &regNum, const QString &fio, const QString &attNumber, QDate birthday, const QString &snils,
             const QStringList &marks, const QVector<TIndProject> &projects, const QStringList &dopMarks)
{
    TPupil p;
    p.RegNum = regNum;
    p.FIO = fio;
    p.AttNumber = attNumber;
    p.Birthday = birthday;
    p.SNILS = snils;
    p.Marks = marks;
    for (const QString &mark : marks)
        p.SubjCount += mark.isEmpty() ? 0 : 1;
    p.IndProjects = projects;
    p.DopMarks = dopMarks;
    return p;
}

// The grade sheet of tests/data/excel/make_fixtures.py as the import must read it, SNILS
// numbers normalised by the checks.
GraduateList expectedGradeSheet()
{
    GraduateList list;
    list.SubjectNames = QStringList{"Русский язык", "Литература", "Алгебра и начала*математического анализа",
                                    "Геометрия", "Физическая культура"};
    list.DopSubjectNames = QStringList{"Черчение"};
    list.Pupils << pupil("12", "Иванов Иван Иванович", "07724000123", QDate(2007, 3, 5), "112-233-445 95",
                         {"5", "4", "5", "4", "зачтено"}, {{"Солнечные часы", "5"}}, {"зачтено"})
                << pupil("13", "Петрова Анна Сергеевна", "7724000124", QDate(2006, 12, 31), "123-456-789 01",
                         {"4", "4", "3", "3", "зачтено"}, {{"Мосты\nи тоннели", "4"}}, {""})
                << pupil("14", "Сидоров  Пётр", "", QDate(2007, 1, 15), "", {"3,5", "", "12", "н/а", "Зачёт"},
                         {{"", ""}}, {"4"});
    return list;
}

// What importing that sheet asks and warns, in order, with every question answered No.
QStringList gradeSheetMessages()
{
    return {TwelvePointQuestion, EmptyNumbers, suspiciousSnils("Петрова Анна Сергеевна", "123-456-789 01")};
}

QStringList listedNames(const QListWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

QStringList fios(const GraduateList &list)
{
    QStringList names;
    for (const TPupil &p : list.Pupils)
        names << p.FIO;
    return names;
}

QString describe(const TPupil &p)
{
    QStringList projects;
    for (const TIndProject &project : p.IndProjects)
        projects << project.Mark + u'/' + project.Topic;
    return QStringLiteral("%1|%2|%3|%4|%5|%6 (%7)|%8|%9")
        .arg(p.RegNum, p.FIO, p.AttNumber, p.Birthday.toString(Qt::ISODate), p.SNILS, p.Marks.join(u','))
        .arg(p.SubjCount)
        .arg(projects.join(u','), p.DopMarks.join(u','));
}

// Compares the records field by field so that a failure names what differs.
void compareGraduates(const GraduateList &actual, const GraduateList &expected)
{
    QCOMPARE(actual.SubjectNames, expected.SubjectNames);
    QCOMPARE(actual.DopSubjectNames, expected.DopSubjectNames);
    QCOMPARE(actual.Pupils.size(), expected.Pupils.size());
    for (qsizetype i = 0; i < expected.Pupils.size(); ++i)
        QCOMPARE(describe(actual.Pupils[i]), describe(expected.Pupils[i]));
    QVERIFY(actual == expected);
}

// After a finished import: the wait panel gone, no stop pending, the cursor back.
void verifyClosed(const TMainF &w)
{
    QVERIFY(w.waitPanel->isHidden());
    QVERIFY(w.waitPanel->lblWaitStatus->text().isEmpty());
    QVERIFY(!w.StopRequested);
    QVERIFY(!QApplication::overrideCursor());
}

bool printCommandsEnabled(const TMainF &w)
{
    return w.commands->acPrint->isEnabled() && w.commands->acSelectPrinter->isEnabled()
           && w.commands->acExportToFRDO->isEnabled() && w.commands->acExportToRegBook->isEnabled();
}

bool printCommandsDisabled(const TMainF &w)
{
    return !w.commands->acPrint->isEnabled() && !w.commands->acSelectPrinter->isEnabled()
           && !w.commands->acExportToFRDO->isEnabled() && !w.commands->acExportToRegBook->isEnabled();
}

bool shownAsDuplicate(const QCheckBox *box)
{
    return box->font().bold() && box->palette().color(QPalette::WindowText) == QColor(Qt::red);
}

// Types text into a line edit key by key, as keyClicks cannot send Cyrillic.
void typeText(QLineEdit *edit, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

} // namespace

class TestImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    // The same grade sheet saved by openpyxl and by LibreOffice in three formats, dropped on
    // the window or handed to the import directly, gives the same records and window state.
    void importedSheet_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("dropped");
        for (const char *file : {"grade_openpyxl.xlsx", "grade_lo.xlsx", "grade_lo.ods", "grade_lo.xls"}) {
            QTest::addRow("%s dropped", file) << QString::fromLatin1(file) << true;
            QTest::addRow("%s imported", file) << QString::fromLatin1(file) << false;
        }
    }
    void importedSheet()
    {
        QFETCH(QString, file);
        QFETCH(bool, dropped);
        auto w = shownWindow();
        QVERIFY(printCommandsDisabled(*w));
        MessageBoxWatcher watcher;
        const QString path = fixture(QStringLiteral("excel/") + file);
        if (dropped)
            w->WMDropFiles({path, fixture(QStringLiteral("import/warnings.xlsx"))});  // only the first counts
        else
            w->importer->ImportGradeSheet(path);

        compareGraduates(w->Graduates, expectedGradeSheet());
        QCOMPARE(watcher.texts, gradeSheetMessages());
        QCOMPARE(watcher.icons, QList<QMessageBox::Icon>(3, QMessageBox::Warning));
        QCOMPARE(watcher.titles, QStringList(3, QStringLiteral("Бланкомат")));

        QCOMPARE(listedNames(w->lbPupils), fios(expectedGradeSheet()));
        QCOMPARE(w->lbPupils->currentRow(), 0);
        QVERIFY(printCommandsEnabled(*w));
        QCOMPARE(w->sPageControl1->currentWidget(), w->sPageControl1->tshPrint);
        QCOMPARE(w->ImportedFileName, path);
        const QString sheetName = QFileInfo(file).completeBaseName();
        QCOMPARE(w->windowTitle(), QStringLiteral("Бланкомат 3.4.1 - \"%1\" - Настройки макета: \"По умолчанию\"").arg(sheetName));
        QCOMPARE(w->PanelRight->helpText(),
                 QStringLiteral("Предварительный просмотр в центре окна показывает будущий аттестат (приложение) "
                                "выделенного в списке выпускника.\r\rВывод на принтер осуществляется по одному "
                                "экземпляру.\rПосле отправки на печать выделение автоматически переходит к следующему "
                                "в списке выпускнику\r (это можно отключить).\r\r"));
        QVERIFY(!w->sPageControl1->cbAuto12To5->isChecked());
        QVERIFY(!w->sPageControl1->cbDublicat->isChecked());
        verifyClosed(*w);
    }

    // The command's file dialog offers every workbook format and imports the chosen file.
    void importCommandDialog()
    {
        auto w = shownWindow();
        MessageBoxWatcher watcher;
        QStringList filters;
        const QString path = fixture(QStringLiteral("excel/grade_lo.xlsx"));
        QTimer chooser;
        // The dialog reads its folder in the background, so an early accept may not take:
        // answer again on every tick until the dialog has gone.
        connect(&chooser, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (filters.isEmpty())
                filters = dialog->nameFilters();
            // Typed into the file name field, as a user would (selectFile leaves a focused field alone).
            if (auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                field->setText(path);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        chooser.start(10);
        w->commands->acImportFromExcel->trigger();

        QCOMPARE(filters.size(), 2);
        for (const char *pattern : {"*.xls ", "*.xlsx", "*.xlsm", "*.xltx", "*.ods"})
            QVERIFY2(filters[0].contains(QLatin1String(pattern)), pattern);
        QVERIFY(filters[0].startsWith(QStringLiteral("Файлы MS Excel")));
        QCOMPARE(filters[1], QStringLiteral("Все файлы (*)"));
        compareGraduates(w->Graduates, expectedGradeSheet());
        QCOMPARE(w->ImportedFileName, path);
        QCOMPARE(watcher.texts, gradeSheetMessages());
    }

    // A file that cannot be read shows its message; the graduates, subjects, list, caption and
    // selection of the previous import stay exactly as they were, and the checks run over them.
    void failedImportKeepsPreviousData_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        const auto native = [](const QString &relative) { return QDir::toNativeSeparators(fixture(relative)); };
        QTest::newRow("not a workbook") << "excel/hostile/not_a_workbook.xlsx"
                                        << SpreadsheetMessages::kNotWorkbook.arg(native("excel/hostile/not_a_workbook.xlsx"));
        QTest::newRow("corrupt zip") << "excel/hostile/corrupt.xlsx"
                                     << SpreadsheetMessages::kCorrupt.arg(native("excel/hostile/corrupt.xlsx"));
        QTest::newRow("missing file") << "import/no such sheet.xlsx"
                                      << SpreadsheetMessages::kNotFound.arg(native("import/no such sheet.xlsx"));
        QTest::newRow("empty sheet") << "import/empty.xlsx" << "Variant or safe array index out of bounds";
        QTest::newRow("no template header") << "excel/active_second.xlsx" << "Файл поврежден или имеет неверный формат";
    }
    void failedImportKeepsPreviousData()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        auto w = shownWindow();
        {
            MessageBoxWatcher first;
            w->WMDropFiles({fixture(QStringLiteral("excel/grade_lo.ods"))});
        }
        w->lbPupils->setCurrentRow(2);
        const GraduateList before = w->Graduates;
        const QStringList listBefore = listedNames(w->lbPupils);
        const QString titleBefore = w->windowTitle();
        const QString importedBefore = w->ImportedFileName;

        MessageBoxWatcher watcher;
        w->importer->ImportGradeSheet(fixture(file));

        QCOMPARE(watcher.texts.value(0), shown(message));
        QCOMPARE(watcher.icons.value(0), QMessageBox::Critical);
        // The checks still run, over the unchanged records.
        QCOMPARE(watcher.texts.mid(1), gradeSheetMessages().mid(1));
        QVERIFY(w->Graduates == before);
        QCOMPARE(listedNames(w->lbPupils), listBefore);
        QCOMPARE(w->lbPupils->currentRow(), 2);
        QCOMPARE(w->windowTitle(), titleBefore);
        QCOMPARE(w->ImportedFileName, importedBefore);
        QVERIFY(printCommandsEnabled(*w));
        verifyClosed(*w);
    }

    // A template version typed as a number means a sheet older than the current template,
    // whatever the user's decimal separator makes of its text.
    void versionTypedAsNumber_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("decimal comma") << "ru_RU";
        QTest::newRow("decimal point") << "en_US";
    }
    void versionTypedAsNumber()
    {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        auto w = shownWindow();
        MessageBoxWatcher watcher;
        w->importer->ImportGradeSheet(fixture(QStringLiteral("import/version_number.xlsx")));
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        // A version typed as a number is refused whatever the decimal separator.
        QCOMPARE(watcher.texts.value(0), shown(QStringLiteral("Эта оценочная ведомость создана из старого шаблона.\r"
                                                              "Создайте новую оценочную ведомость\rи перенесите в неё данные.")));
        QCOMPARE(w->lbPupils->count(), 0);
    }

    // Empty cells between subject names (and between additional courses) in the header: each
    // mark comes from the column under its own name, in a sheet written by openpyxl and in
    // LibreOffice's conversions of it.
    void subjectHeaderGaps_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *file : {"subject_gaps.xlsx", "subject_gaps_lo.xlsx", "subject_gaps_lo.ods"})
            QTest::newRow(file) << QString::fromLatin1(file);
    }
    void subjectHeaderGaps()
    {
        QFETCH(QString, file);
        auto w = shownWindow();
        MessageBoxWatcher watcher;
        w->importer->ImportGradeSheet(fixture(QStringLiteral("import/") + file));

        GraduateList expected;
        expected.SubjectNames = QStringList{"Русский язык", "Литература", "Физика"};
        expected.DopSubjectNames = QStringList{"Черчение", "Астрономия"};
        expected.Pupils << pupil("1", "Иванов Иван", "101", QDate(2007, 1, 1), "", {"5", "4", "3"},
                                 {{"Робот", "5"}}, {"зачтено", "4"})
                        << pupil("2", "Петрова Анна", "102", QDate(2007, 2, 2), "", {"4", "", "5"}, {{"Сайт", "4"}},
                                 {"", "зачтено"});
        compareGraduates(w->Graduates, expected);
        verifyClosed(*w);
    }

    // An exception that escapes the import (here from the page drawn for the first graduate)
    // ends it all the same: the wait panel goes, and the next import runs.
    void exceptionEndsTheImport()
    {
        auto w = shownWindow();
        MessageBoxWatcher watcher;
        bool thrown = false;
        const QMetaObject::Connection failing =
            connect(w->lbPupils, &QListWidget::currentRowChanged, w.get(), [&thrown] {
                if (!std::exchange(thrown, true))
                    throw std::runtime_error("drawing failed");
            });
        const QString first = fixture(QStringLiteral("import/subject_gaps.xlsx"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, w->importer->ImportGradeSheet(first));
        disconnect(failing);
        verifyClosed(*w);

        const QString second = fixture(QStringLiteral("excel/grade_lo.ods"));
        w->importer->ImportGradeSheet(second);
        QCOMPARE(w->ImportedFileName, second);
        compareGraduates(w->Graduates, expectedGradeSheet());
        QCOMPARE(listedNames(w->lbPupils), fios(expectedGradeSheet()));
        verifyClosed(*w);
    }

    // A broken file on a fresh window: no records appear and the print commands stay off.
    void failedFirstImport()
    {
        auto w = shownWindow();
        MessageBoxWatcher watcher;
        const QString title = w->windowTitle();
        w->importer->ImportGradeSheet(fixture(QStringLiteral("excel/hostile/zip_bomb.xlsx")));
        QCOMPARE(watcher.icons, QList<QMessageBox::Icon>{QMessageBox::Critical});
        QVERIFY(w->Graduates == GraduateList());
        QCOMPARE(w->lbPupils->count(), 0);
        QCOMPARE(w->windowTitle(), title);
        QVERIFY(printCommandsDisabled(*w));
        verifyClosed(*w);
    }

    // Marks above 5: Yes turns the translation on (and with it the duplicate flag, in red bold)
    // and the question does not come again; No leaves both off and asks at each such mark.
    void twelvePointQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("translated");
        QTest::newRow("yes") << int(QMessageBox::Yes) << 1 << true;
        QTest::newRow("no") << int(QMessageBox::No) << 3 << false;
    }
    void twelvePointQuestion()
    {
        QFETCH(int, answer);
        QFETCH(int, questions);
        QFETCH(bool, translated);
        auto w = shownWindow();
        MessageBoxWatcher watcher(QList<QMessageBox::StandardButton>(questions, QMessageBox::StandardButton(answer)));
        w->importer->ImportGradeSheet(fixture(QStringLiteral("import/twelve.xlsx")));

        QCOMPARE(watcher.texts, QStringList(questions, TwelvePointQuestion));
        QCOMPARE(w->Graduates.Pupils.size(), 5);
        QCOMPARE(w->Graduates.Pupils[2].Marks, QStringList({"12", "11"}));
        QCOMPARE(w->sPageControl1->cbAuto12To5->isChecked(), translated);
        QCOMPARE(w->sPageControl1->cbDublicat->isChecked(), translated);
        QCOMPARE(shownAsDuplicate(w->sPageControl1->cbDublicat), translated);
        QVERIFY(w->sPageControl1->cbAuto12To5->isHidden());

        // Once on, a second import asks nothing.
        if (translated) {
            MessageBoxWatcher again;
            w->importer->ImportGradeSheet(fixture(QStringLiteral("import/twelve.xlsx")));
            QVERIFY(again.texts.isEmpty());
            QVERIFY(w->sPageControl1->cbAuto12To5->isChecked());
        }
        verifyClosed(*w);
    }

    // The stop button pressed while the rows are read: the rows read so far are imported and
    // listed, the rest are not, and the import ends as a complete one does.
    void stopDuringRows()
    {
        auto w = shownWindow();
        QStringList asked;
        QTimer user;
        connect(&user, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            asked << box->text();
            box->button(QMessageBox::No)->click();  // answers the question of row 2, then stops
            QTest::mouseClick(w->waitPanel->btnStop, Qt::LeftButton);
        });
        user.start(10);
        w->importer->ImportGradeSheet(fixture(QStringLiteral("import/twelve.xlsx")));
        user.stop();

        QCOMPARE(asked, QStringList{TwelvePointQuestion});
        QCOMPARE(fios(w->Graduates), QStringList({"Первый Ученик", "Второй Ученик"}));
        QCOMPARE(w->Graduates.SubjectNames, QStringList({"Алгебра", "Геометрия"}));
        QCOMPARE(listedNames(w->lbPupils), fios(w->Graduates));
        QCOMPARE(w->lbPupils->currentRow(), 0);
        QVERIFY(printCommandsEnabled(*w));
        QCOMPARE(w->sPageControl1->currentWidget(), w->sPageControl1->tshPrint);
        QVERIFY(w->windowTitle().contains(QStringLiteral("\"twelve\"")));
        verifyClosed(*w);
    }

    // The stop button pressed before the sheet is read: nothing changes and no check runs.
    void stopBeforeReading()
    {
        auto w = shownWindow();
        {
            MessageBoxWatcher first;
            w->importer->ImportGradeSheet(fixture(QStringLiteral("import/warnings.xlsx")));
        }
        const GraduateList before = w->Graduates;
        const QString title = w->windowTitle();
        MessageBoxWatcher watcher;
        QTimer::singleShot(0, w->waitPanel->btnStop, &QPushButton::click);
        w->importer->ImportGradeSheet(fixture(QStringLiteral("excel/grade_lo.xlsx")));
        QVERIFY(watcher.texts.isEmpty());
        QVERIFY(w->Graduates == before);
        QCOMPARE(listedNames(w->lbPupils), fios(before));
        QCOMPARE(w->windowTitle(), title);
        verifyClosed(*w);
    }

    // The checks after an import: at most one certificate-number warning, then one SNILS
    // warning per graduate, in list order; the options of the import menu switch the first off.
    void warningsAfterImport_data()
    {
        QTest::addColumn<bool>("emptyNums");
        QTest::addColumn<bool>("numsIncrease");
        QTest::addColumn<QStringList>("warnings");
        const QStringList snils{wrongSnils("Борисова Вера", "123-45"), suspiciousSnils("Волков Глеб", "112-233-445 96")};
        QTest::newRow("both options") << true << true << (QStringList{NumbersNotIncreasing} + snils);
        QTest::newRow("increase off") << true << false << snils;
        QTest::newRow("both off") << false << false << snils;
    }
    void warningsAfterImport()
    {
        QFETCH(bool, emptyNums);
        QFETCH(bool, numsIncrease);
        QFETCH(QStringList, warnings);
        auto w = shownWindow();
        QVERIFY(w->menus->mEmptyNumsWarning->isChecked());
        QVERIFY(w->menus->mNumsIncreaseWarning->isChecked());
        if (!emptyNums)
            w->menus->mEmptyNumsWarning->trigger();
        if (!numsIncrease)
            w->menus->mNumsIncreaseWarning->trigger();
        QCOMPARE(w->menus->mEmptyNumsWarning->isChecked(), emptyNums);
        QCOMPARE(w->menus->mNumsIncreaseWarning->isChecked(), numsIncrease);

        MessageBoxWatcher watcher;
        w->WMDropFiles({fixture(QStringLiteral("import/warnings.xlsx"))});
        QCOMPARE(watcher.texts, warnings);
        QCOMPARE(watcher.icons, QList<QMessageBox::Icon>(warnings.size(), QMessageBox::Warning));
        // Eleven digits without separators are rewritten in the record.
        QCOMPARE(w->Graduates.Pupils[0].SNILS, QStringLiteral("112-233-445 95"));
        QCOMPARE(w->Graduates.Pupils[1].SNILS, QStringLiteral("123-45"));
    }

    // A .xls whose values are all formula results imports them: the reader takes the results
    // the saving program stored, which freexl alone would drop.
    void xlsFormulaResults()
    {
        auto w = shownWindow();
        MessageBoxWatcher watcher;
        w->WMDropFiles({fixture(QStringLiteral("import/formulas.xls"))});
        GraduateList expected;
        expected.SubjectNames = QStringList{"Русский язык", "Литература"};
        expected.DopSubjectNames = QStringList{"Черчение"};
        expected.Pupils << pupil("12", "Иванов Иван", "07724000123", QDate(2007, 3, 5), "112-233-445 95",
                                 {"5", "зачтено"}, {{"Тема проекта", "4"}}, {"4"})
                        << pupil("13", "Петрова Анна", "7724000124", QDate(2006, 12, 31), "", {"3,5", "4"}, {{"", ""}},
                                 {""});
        compareGraduates(w->Graduates, expected);
        QVERIFY(watcher.texts.isEmpty());
    }

    // The mark-names panel: shown by its command with the current words, OK takes the words
    // as typed (an emptied one too) and they are what the marks print with; Cancel changes
    // nothing.
    void markNamesPanel()
    {
        auto w = shownWindow();
        MarkNamesEditor *editor = w->importer->markNames;
        QVERIFY(w->MarkNamesPanel->isHidden());
        QCOMPARE(w->MarkNamesPanel->size(), QSize(193, 234));
        QCOMPARE(editor->edMarkNames5->parentWidget(), w->MarkNamesPanel);
        QCOMPARE(editor->edMarkNames5->objectName(), QStringLiteral("edMarkNames5"));
        QCOMPARE(editor->btnCancelMarkNames->text(), QStringLiteral("Отмена"));

        w->commands->acMarkNames->trigger();
        QVERIFY(w->MarkNamesPanel->isVisible());
        QVERIFY(w->commands->acMarkNames->isChecked());
        QCOMPARE(w->MarkNamesPanel->size(), QSize(193, 234));
        QCOMPARE(w->MarkNamesPanel->y(), w->sPageControl1->height());
        // Every control fits inside the panel.
        for (QWidget *child : w->MarkNamesPanel->findChildren<QWidget *>())
            QVERIFY2(w->MarkNamesPanel->rect().contains(child->geometry()), qPrintable(child->objectName()));
        QCOMPARE(editor->edMarkNames5->text(), QStringLiteral("отлично"));
        QCOMPARE(editor->edMarkNames4->text(), QStringLiteral("хорошо"));
        QCOMPARE(editor->edMarkNames3->text(), QStringLiteral("удовл."));
        QCOMPARE(editor->edMarkNames2->text(), QStringLiteral("неуд."));
        QCOMPARE(editor->edMarkNames1->text(), QStringLiteral("крит."));
        QCOMPARE(editor->edMarkNamesCredited->text(), QStringLiteral("Зачтено"));

        editor->edMarkNames5->clear();
        typeText(editor->edMarkNames5, QStringLiteral("отл."));
        editor->edMarkNames4->clear();
        editor->edMarkNamesCredited->clear();
        typeText(editor->edMarkNamesCredited, QStringLiteral("зачт."));
        QTest::mouseClick(editor->btnMarkNamesOK, Qt::LeftButton);

        QVERIFY(w->MarkNamesPanel->isHidden());
        QVERIFY(!w->commands->acMarkNames->isChecked());
        QCOMPARE(w->MarkNames, QStringList({"1=крит.", "2=неуд.", "3=удовл.", "4=", "5=отл."}));
        QCOMPARE(w->sCreditedAlias, QStringLiteral("зачт."));
        const MarkWords words{w->MarkNames, w->sCreditedAlias};
        QCOMPARE(MarkText(QStringLiteral("5"), true, words, false), QStringLiteral("5 (отл.)"));
        QCOMPARE(MarkText(QStringLiteral("4"), true, words, false), QStringLiteral("4 ()"));
        QCOMPARE(MarkText(QStringLiteral("12"), true, words, true), QStringLiteral("5 (отл.)"));
        QCOMPARE(MarkText(QStringLiteral("Зачёт"), false, words, false), QStringLiteral("зачт."));

        // Cancel: the edits are thrown away, and reopening shows the committed words.
        w->commands->acMarkNames->trigger();
        QCOMPARE(editor->edMarkNames5->text(), QStringLiteral("отл."));
        QCOMPARE(editor->edMarkNames4->text(), QString());
        typeText(editor->edMarkNames3, QStringLiteral("xx"));
        QTest::mouseClick(editor->btnCancelMarkNames, Qt::LeftButton);
        QVERIFY(w->MarkNamesPanel->isHidden());
        QVERIFY(!w->commands->acMarkNames->isChecked());
        QCOMPARE(w->MarkNames.value(2), QStringLiteral("3=удовл."));

        // The command toggles the panel off as well.
        w->commands->acMarkNames->trigger();
        QVERIFY(w->MarkNamesPanel->isVisible());
        QCOMPARE(editor->edMarkNames3->text(), QStringLiteral("удовл."));
        w->commands->acMarkNames->trigger();
        QVERIFY(w->MarkNamesPanel->isHidden());
    }

    // The translation always goes with the duplicate flag: turning it on checks "Дубликат",
    // unchecking "Дубликат" turns it off; the flag alone leaves the translation off.
    void duplicateCoupling()
    {
        auto w = shownWindow();
        QCheckBox *dublicat = w->sPageControl1->cbDublicat;
        QCheckBox *auto12To5 = w->sPageControl1->cbAuto12To5;
        QVERIFY(auto12To5->isHidden());
        QVERIFY(!dublicat->isChecked() && !auto12To5->isChecked());
        QVERIFY(!shownAsDuplicate(dublicat));
        const QColor normal = dublicat->palette().color(QPalette::WindowText);

        auto12To5->setChecked(true);
        QVERIFY(dublicat->isChecked());
        QVERIFY(shownAsDuplicate(dublicat));

        QTest::mouseClick(dublicat, Qt::LeftButton);
        QVERIFY(!dublicat->isChecked());
        QVERIFY(!auto12To5->isChecked());
        QVERIFY(!dublicat->font().bold());
        QCOMPARE(dublicat->palette().color(QPalette::WindowText), normal);

        QTest::mouseClick(dublicat, Qt::LeftButton);
        QVERIFY(dublicat->isChecked());
        QVERIFY(shownAsDuplicate(dublicat));
        QVERIFY(!auto12To5->isChecked());
    }

    // Each change of "Дубликат" or of the translation composes the page exactly once, and
    // none while the wait panel shows (the import's final selection composes it then).
    void duplicateAndTranslationComposeOncePerChange()
    {
        auto w = shownWindow();
        QCheckBox *dublicat = w->sPageControl1->cbDublicat;
        QCheckBox *auto12To5 = w->sPageControl1->cbAuto12To5;
        QSignalSpy composed(w->preview, &PreviewController::pageComposed);

        QTest::mouseClick(dublicat, Qt::LeftButton);
        QCOMPARE(composed.size(), 1);
        QTest::mouseClick(dublicat, Qt::LeftButton);
        QCOMPARE(composed.size(), 2);
        auto12To5->setChecked(true);  // checks "Дубликат" too: still one page
        QCOMPARE(composed.size(), 3);
        QTest::mouseClick(dublicat, Qt::LeftButton);  // turns the translation off as well
        QVERIFY(!auto12To5->isChecked());
        QCOMPARE(composed.size(), 4);

        w->ShowWaitPanel(true, QStringLiteral("Импорт данных..."));
        auto12To5->setChecked(true);
        QTest::mouseClick(dublicat, Qt::LeftButton);
        QCOMPARE(composed.size(), 4);
        w->ShowWaitPanel(false, QString());

        // A real import that turns the translation on while its wait panel shows: the page is
        // composed once, by the import's selection of the first graduate.
        auto12To5->setChecked(false);
        composed.clear();
        MessageBoxWatcher watcher({QMessageBox::Yes});
        w->importer->ImportGradeSheet(fixture(QStringLiteral("import/twelve.xlsx")));
        QVERIFY(auto12To5->isChecked());
        QVERIFY(dublicat->isChecked());
        QCOMPARE(composed.size(), 1);
    }

    // A sheet without graduates leaves nobody on the title page: no name, and no QR code of
    // the graduate shown before.
    void sheetWithoutGraduatesClearsTheCode()
    {
        auto w = shownWindow();
        RegionChoice region;
        region.RegionCode = QStringLiteral("078");
        region.RegionName = QStringLiteral("Санкт-Петербург");
        region.FsDate = QStringLiteral("05.06.2025");
        w->ImgQR->SetRegion(region);
        {
            MessageBoxWatcher watcher;
            w->importer->ImportGradeSheet(fixture(QStringLiteral("excel/grade_lo.xlsx")));
        }
        QVERIFY(w->lbPupils->currentRow() >= 0);
        QVERIFY(!w->ImgQR->IsEmpty());
        QVERIFY(!w->ImgQR->Symbol().isNull());
        {
            MessageBoxWatcher watcher;
            w->importer->ImportGradeSheet(fixture(QStringLiteral("import/no_graduates.xlsx")));
            QVERIFY2(watcher.texts.isEmpty(), qPrintable(watcher.texts.join(u'|')));
        }
        QCOMPARE(w->lbPupils->count(), 0);
        QVERIFY(w->Graduates.Pupils.isEmpty());
        QVERIFY(w->ImgQR->IsEmpty());
        QVERIFY(w->ImgQR->Symbol().isNull());
    }

    // Every ribbon button shows its command's whole caption ("..." included) also after the
    // import has changed the commands' states.
    void ribbonCaptionsFollowTheCommandTable()
    {
        auto w = shownWindow();
        {
            MessageBoxWatcher watcher;
            w->importer->ImportGradeSheet(fixture(QStringLiteral("excel/grade_lo.xlsx")));
        }
        w->commands->acSharedData->trigger();
        w->commands->acSharedData->trigger();
        int withEllipsis = 0;
        for (QToolButton *button : w->sPageControl1->findChildren<QToolButton *>()) {
            QAction *command = button->defaultAction();
            if (!command)
                continue;
            const QString expected = button->objectName() == QStringLiteral("btnCheckUpdate")
                ? QStringLiteral("Проверить сейчас...")
                : command->text();
            QCOMPARE(button->text(), expected);
            withEllipsis += expected.endsWith(QStringLiteral("..."));
        }
        QVERIFY(withEllipsis >= 8);
        for (const char *name : {"btnSharedData", "btnMarkNames", "btnShowPartialPrintPanel", "btnSelectPrinter"})
            QVERIFY2(w->sPageControl1->findChild<QToolButton *>(QString::fromLatin1(name)), name);
        QCOMPARE(w->sPageControl1->findChild<QToolButton *>(QStringLiteral("btnSelectPrinter"))->text(),
                 QStringLiteral("Печать с выбором принтера..."));
        // The status bar's buttons keep their own short captions.
        QCOMPARE(w->sStatusBar->btnFrontSmall->text(), QStringLiteral("Лицевая"));
        QCOMPARE(w->sStatusBar->btnZoomTo100->text(), QStringLiteral("100%"));
    }

    // "Создать оценочную ведомость..." hands the template beside the program to the desktop.
    void openTemplate()
    {
        auto w = shownWindow();
        DocumentOpener opener;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
        MessageBoxWatcher watcher;
        const QString templatePath = AppPaths::ExeDir() + QStringLiteral("Шаблон Оценочная ведомость.xltx");
        QVERIFY2(QFileInfo::exists(templatePath), qPrintable(templatePath));
        w->commands->acOpenTemplate->trigger();
        QCOMPARE(opener.opened, QList<QUrl>{QUrl::fromLocalFile(templatePath)});
        QVERIFY(watcher.texts.isEmpty());

        // The desktop cannot open it: a handler that does not answer stands for that.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "refuse");
        w->commands->acOpenTemplate->trigger();
        QCOMPARE(watcher.texts, QStringList{QStringLiteral("Не удалось открыть шаблон!")});
        QCOMPARE(watcher.icons, QList<QMessageBox::Icon>{QMessageBox::Critical});
        watcher.texts.clear();
        watcher.icons.clear();

        const QString exeDir = AppPaths::ExeDir();
        QTemporaryDir elsewhere;
        AppPaths::setExeDir(elsewhere.path());
        w->commands->acOpenTemplate->trigger();
        AppPaths::setExeDir(exeDir);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(opener.opened.size(), 1);
        QCOMPARE(watcher.texts, QStringList{QStringLiteral("Файл шаблона не найден!")});
        QCOMPARE(watcher.icons, QList<QMessageBox::Icon>{QMessageBox::Critical});
    }
};

QTEST_MAIN(TestImport)
#include "tst_import.moc"
