/*
 * Qt Test cases that drive the main window's FRDO and registration-book exports over a grade sheet
 * imported from a fixture. Each case builds its own window with windowWithGraduates and sets up a
 * MessageBoxWatcher and a FileDialogAnswerer, which answer the boxes and dialogs in the order they
 * appear and record them. It then triggers a command and compares what was recorded. The
 * DocumentOpener registered for file URLs captures what would be opened on the desktop. The
 * written workbook is read back through readBackWithOpenpyxl, and the case is skipped when that
 * reader is not installed.
 */
#include "FileDialogAnswerer.h"
#include "DocumentOpener.h"
#include "MessageBoxWatcher.h"
#include "WindowFixture.h"
#include "../export/ExportReadBack.h"

#include "app/CommandTable.h"
#include "app/ExportController.h"
#include "app/ImportController.h"
#include "app/MainWindow.h"
#include "app/Ribbon.h"
#include "app/SharedDataPanel.h"
#include "app/WaitPanel.h"
#include "excel/SpreadsheetError.h"
#include "export/FrdoExport.h"
#include "export/RegBookExport.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace blankomat;
using namespace blankomat::testing;

namespace {

// Joins the folder named by BLANKOMAT_TEST_DATA with a path relative to it, such as
// "excel/grade_lo.xlsx".
QString fixture(const QString &relative)
{
    return qEnvironmentVariable("BLANKOMAT_TEST_DATA") + u'/' + relative;
}

// The expected texts write "\r" for a line break, and the watcher records them with "\n"; every
// carriage return is replaced so that the two compare equal.
QString shown(QString text)
{
    return text.replace(u'\r', u'\n');
}

} // namespace

class TestExport : public QObject
{
    Q_OBJECT

private:
    // Only checked for validity in initTestCase; each case makes its own QTemporaryDir for the
    // sheet and the exported book.
    QTemporaryDir m_dir;
    // Receives every file URL the export hands to QDesktopServices, so no desktop program starts
    // and opened lists what was requested.
    DocumentOpener m_opener;

    // A window with the LibreOffice grade sheet imported from a copy in `folder`.
    std::unique_ptr<TMainF> windowWithGraduates(const QString &folder)
    {
        auto w = shownWindow();
        const QString sheet = folder + QStringLiteral("/11а.xlsx");
        // The copy is named 11а.xlsx so that the save dialog's proposal is derived from that name,
        // e.g. "ФРДО 11а.xlsx", in this same folder.
        QFile::copy(fixture(QStringLiteral("excel/grade_lo.xlsx")), sheet);
        MessageBoxWatcher quiet({QMessageBox::No});  // the 12-point question, then the warnings
        w->importer->ImportGradeSheet(sheet);
        return w;
    }

private slots:
    void initTestCase()
    {
        // Set before any window is built, so that every case starts with the Russian locale.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QVERIFY(m_dir.isValid());
        // QDesktopServices calls the slot named "open" on m_opener, passing the URL.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opener, "open");
    }
    // The handler is removed before m_opener is destroyed with the test object.
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    // Emptied before each case, so that checks of opened see only that case's requests.
    void init() { m_opener.opened.clear(); }

    // No: the template is filled, the save dialog proposes a name beside the grade sheet, the
    // book is written there, opened with the desktop's program and the success is reported.
    // The written rows are those of the imported sheet.
    void exportFromTemplate_data()
    {
        QTest::addColumn<bool>("frdo");
        QTest::newRow("FRDO") << true;
        QTest::newRow("registration book") << false;
    }
    void exportFromTemplate()
    {
        QFETCH(bool, frdo);
        QTemporaryDir folder;
        auto w = windowWithGraduates(folder.path());
        // The fixture holds three graduates; the read-back loop below checks one row for each.
        QCOMPARE(w->Graduates.Pupils.size(), 3);
        QVERIFY(w->commands->acExportToFRDO->isEnabled());
        // This date must come back as a date cell in column 9 of each FRDO row.
        w->sharedDataPanel->dtpDate->setDate(QDate(2025, 6, 20));
        const QString target = folder.filePath(QStringLiteral("выгрузка.xlsx"));
        // Answering the question with No leads to the save dialog; Yes would open the source
        // dialog first (see cancelWritesNothing).
        MessageBoxWatcher watcher({QMessageBox::No});
        FileDialogAnswerer files({target});
        (frdo ? w->commands->acExportToFRDO : w->commands->acExportToRegBook)->trigger();

        QCOMPARE(files.names, QStringList{QStringLiteral("ExportSaveDialog")});
        QCOMPARE(QFileInfo(files.proposed.value(0)).fileName(),
                 frdo ? QStringLiteral("ФРДО 11а.xlsx") : QStringLiteral("Книга регистрации 11а.xlsx"));
        // Both sides are made absolute so that the proposed folder compares equal to the temporary
        // folder's path.
        QCOMPARE(QFileInfo(files.proposed.value(0)).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
        QCOMPARE(watcher.texts, (QStringList{shown(frdo ? FrdoExport::questionText() : RegBookExport::questionText()),
                                             shown(frdo ? FrdoExport::success() : RegBookExport::success())}));
        QCOMPARE(watcher.icons, (QList<QMessageBox::Icon>{QMessageBox::Question, QMessageBox::Information}));
        QCOMPARE(m_opener.opened, QList<QUrl>{QUrl::fromLocalFile(target)});
        QVERIFY(w->waitPanel->isHidden());

        QString error;
        const QJsonObject report = readBackWithOpenpyxl(target, &error);
        // Only a missing reader skips the case; any other read error fails at the next check.
        if (report.isEmpty() && error.contains(QLatin1String("not installed")))
            QSKIP(qPrintable(error));
        QVERIFY2(!report.isEmpty(), qPrintable(error));
        // Reads the report of the sheet that the workbook marks as active.
        const SheetReport s(report["sheets"].toObject()[report["active"].toString()].toObject());
        // The registration book has one more header row than FRDO; its row 2 holds the subject
        // names checked below.
        const int first = frdo ? 2 : 3;
        for (int i = 0; i < w->Graduates.Pupils.size(); ++i) {
            const TPupil &p = w->Graduates.Pupils[i];
            const int row = first + i;
            // The reader prefixes cells by type, "s:" for text and "d:" for a date; an empty field
            // must give an empty cell, not "s:".
            auto textOrNothing = [](const QString &t) { return t.isEmpty() ? QString() : QStringLiteral("s:") + t; };
            if (frdo) {
                QCOMPARE(s.at(row, 8), textOrNothing(p.AttNumber));
                QCOMPARE(s.at(row, 9), QStringLiteral("d:2025-06-20"));
                QCOMPARE(s.at(row, 10), textOrNothing(p.RegNum));
                QCOMPARE(s.at(row, 12), textOrNothing(w->Shared.God));
                // section(u' ', 0, 0) keeps only the text before the first space of the full name.
                QCOMPARE(s.at(row, 14), textOrNothing(p.FIO.section(u' ', 0, 0)));
                QCOMPARE(s.at(row, 17), QStringLiteral("d:") + p.Birthday.toString(Qt::ISODate));
                QCOMPARE(s.at(row, 18), textOrNothing(p.SNILS));
            } else {
                QCOMPARE(s.at(row, 1), textOrNothing(p.RegNum));
                QCOMPARE(s.at(row, 2), textOrNothing(p.FIO));
                QCOMPARE(s.at(row, 4), textOrNothing(p.AttNumber));
                for (int k = 0; k < w->Graduates.SubjectNames.size(); ++k) {
                    QCOMPARE(s.at(2, 5 + k), textOrNothing(w->Graduates.SubjectNames[k]));
                    // Marks.value(k) gives an empty string when a pupil has fewer marks than
                    // subjects, so an empty cell is expected.
                    QCOMPARE(s.at(row, 5 + k), textOrNothing(p.Marks.value(k)));
                }
            }
        }
    }

    // Cancel asks nothing more; a cancelled save dialog writes nothing and says nothing.
    void cancelWritesNothing_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("dialogs");
        // Cancel on the question ends the export before any dialog.
        QTest::newRow("question cancelled") << int(QMessageBox::Cancel) << QStringList();
        QTest::newRow("open dialog cancelled") << int(QMessageBox::Yes) << QStringList{"ExportSourceDialog"};
        QTest::newRow("save dialog cancelled") << int(QMessageBox::No) << QStringList{"ExportSaveDialog"};
    }
    void cancelWritesNothing()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, dialogs);
        QTemporaryDir folder;
        auto w = windowWithGraduates(folder.path());
        // Taken after the import, so the listing already includes the copied sheet and only files
        // written by the export would differ.
        const QStringList before = QDir(folder.path()).entryList(QDir::Files);
        MessageBoxWatcher watcher({QMessageBox::StandardButton(answer)});
        FileDialogAnswerer files;  // every dialog cancelled
        w->commands->acExportToRegBook->trigger();
        QCOMPARE(files.names, dialogs);
        QCOMPARE(watcher.texts, QStringList{shown(RegBookExport::questionText())});
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), before);
        QVERIFY(m_opener.opened.isEmpty());
    }

    // Books that are only read here are refused with what to do; nothing is saved.
    void appendToReadOnlyFormat_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("format");
        QTest::newRow(".ods") << "excel/grade_lo.ods" << ".ods";
        QTest::newRow(".xls") << "excel/grade_lo.xls" << ".xls";
    }
    void appendToReadOnlyFormat()
    {
        QFETCH(QString, book);
        QFETCH(QString, format);
        QTemporaryDir folder;
        auto w = windowWithGraduates(folder.path());
        MessageBoxWatcher watcher({QMessageBox::Yes});
        FileDialogAnswerer files({fixture(book)});
        w->commands->acExportToFRDO->trigger();
        QCOMPARE(files.names, QStringList{QStringLiteral("ExportSourceDialog")});
        // "*.xls " carries a trailing space so that it cannot match as a prefix of "*.xlsx" in the
        // filter string.
        for (const char *pattern : {"*.xlsx", "*.xlsm", "*.xltx", "*.xls ", "*.ods"})
            QVERIFY2(files.filters.value(0).value(0).contains(QLatin1String(pattern)), pattern);
        // Index 1 is the box that follows the question, the refusal naming the book's format.
        QCOMPARE(watcher.texts.value(1), shown(SpreadsheetMessages::kReadOnlyFormat.arg(format)));
        QCOMPARE(watcher.icons.value(1), QMessageBox::Critical);
        QVERIFY(m_opener.opened.isEmpty());
    }

    // The stop button ends the export without a message, a dialog or a file.
    void stopButton()
    {
        QTemporaryDir folder;
        auto w = windowWithGraduates(folder.path());
        const QStringList before = QDir(folder.path()).entryList(QDir::Files);
        // Answers nothing; the check below expects that no box appeared at all.
        MessageBoxWatcher watcher;
        FileDialogAnswerer files({folder.filePath(QStringLiteral("never.xlsx"))});
        // Pressed as soon as the export first lets window messages run.
        QTimer::singleShot(0, w->waitPanel->btnStop, &QPushButton::click);
        // Called directly rather than through the command; the timer's click fires during this
        // call.
        w->exporter->ExportToFRDO(QString());
        QVERIFY(files.names.isEmpty());
        QVERIFY(watcher.texts.isEmpty());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), before);
        QVERIFY(w->waitPanel->isHidden());
        // The stop request is cleared once the export has ended, so the next operation is not
        // stopped.
        QVERIFY(!w->StopRequested);
    }
};

QTEST_MAIN(TestExport)
#include "tst_export.moc"
