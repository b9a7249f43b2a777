// Hostile files of every format, opened as the window opens them: a workbook through the import
// command, any file dropped on the window, a layout file dropped on it. Each answers with the
// message the window shows, the graduates imported before it stay exactly as they were, a
// layout keeps every value within its page, and the peak memory of the whole window stays
// bounded.
//
// The files are made by make_hostile_files.py beside this test. Each is opened in a child
// process (ChildRead.h) holding a real window that first imports a sound sheet of two
// graduates, then opens the hostile file.

#include "ChildRead.h"
#include "MessageBoxWatcher.h"
#include "WindowFixture.h"

#include "app/ImportController.h"
#include "app/MainStatusBar.h"
#include "app/MainWindow.h"
#include "data/GradeSheetImporter.h"
#include "excel/SpreadsheetError.h"
#include "layout/ImgLine.h"
#include "layout/ImgQR.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutFile.h"
#include "render/PreviewGeometry.h"
#include "util/ReadLimits.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace blankomat;

namespace {

const QLocale Russian(QLocale::Russian, QLocale::Russia);
constexpr int UnreadKeysPanel = 4;
const QString SoundGraduates = QStringLiteral("2: Иванов Иван, Петров Пётр");

QString generator()
{
    return QStringLiteral(BLANKOMAT_HOSTILE_DIR "/make_hostile_files.py");
}

// Message texts as the boxes show them: the program writes "\r" for a line break.
QString shown(QString text)
{
    return text.replace(u'\r', u'\n');
}

// The graduates as "count: names", each name cut to 40 characters with its length after it.
QString graduatesSummary(const GraduateList &list)
{
    QStringList names;
    for (const TPupil &p : list.Pupils)
        names << (p.FIO.size() > 40 ? QStringLiteral("%1… (%2)").arg(p.FIO.left(40)).arg(p.FIO.size()) : p.FIO);
    return QStringLiteral("%1: %2").arg(list.Pupils.size()).arg(names.join(QStringLiteral(", ")));
}

QStringList listedNames(const QListWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// Every layout value that lies outside its page and the page's margin.
QStringList outsideThePage(const TMainF &w)
{
    constexpr int M = ReadLimits::kLayoutMarginMm;
    QStringList outside;
    const auto check = [&](const QString &what, double value, int extent) {
        if (!(value >= -M && value <= extent + M))
            outside << QStringLiteral("%1=%2").arg(what).arg(value);
    };
    for (TPart page : {pTitul, pFront, pBack}) {
        const QSize size = PreviewGeometry::PageSizeMm(page);
        for (const TImgLine *line : w.Layout->PageLines(page)) {
            check(line->objectName() + QStringLiteral(".X"), line->X(), size.width());
            check(line->objectName() + QStringLiteral(".Y"), line->Y(), size.height());
        }
    }
    const QSize titul = PreviewGeometry::PageSizeMm(pTitul);
    const QSize appendix = PreviewGeometry::PageSizeMm(pFront);
    check(QStringLiteral("LeftCenterTitul"), w.Layout->LeftCenterTitul, titul.width());
    check(QStringLiteral("RightCenterTitul"), w.Layout->RightCenterTitul, titul.width());
    check(QStringLiteral("LeftCenterPril"), w.Layout->LeftCenterPril, appendix.width());
    check(QStringLiteral("RightCenterPril"), w.Layout->RightCenterPril, appendix.width());
    check(QStringLiteral("QR.X"), w.ImgQR->X(), titul.width());
    check(QStringLiteral("QR.Y"), w.ImgQR->Y(), titul.height());
    return outside;
}

// Where the year line and the QR element stand, in mm: what a layout file's values became.
QString probedPositions(const TMainF &w)
{
    const auto *year = qobject_cast<const TImgLine *>(w.Layout->ElementByName(QStringLiteral("YearLine")));
    return QStringLiteral("YearLine %1 %2; QR %3 %4").arg(year->X()).arg(year->Y()).arg(w.ImgQR->X()).arg(w.ImgQR->Y());
}

// The window's graduates as a refused file must leave them: the records, the list and its
// selection.
struct GraduatesShown
{
    explicit GraduatesShown(const TMainF &w)
        : graduates(w.Graduates)
        , listed(listedNames(w.lbPupils))
        , current(w.lbPupils->currentRow())
    {
    }
    bool operator==(const GraduatesShown &) const = default;

    GraduateList graduates;
    QStringList listed;
    int current;
};

// The file the window last imported and its caption, which a layout changes too.
QString importedAndCaption(const TMainF &w)
{
    return w.ImportedFileName + u'|' + w.windowTitle();
}

// The child: a window imports the sound sheet, then opens the hostile file the given way.
int openInChild(int argc, char **argv)
{
    ChildRead::limitAddressSpace();
    QApplication app(argc, argv);
    QLocale::setDefault(Russian);
    const QString way = QString::fromLocal8Bit(argv[2]);
    const QString path = QString::fromLocal8Bit(argv[3]);
    const QString sound = QString::fromLocal8Bit(argv[4]);

    auto w = shownWindow();
    QStringList soundMessages;
    {
        MessageBoxWatcher watcher;
        w->importer->ImportGradeSheet(sound);
        soundMessages = watcher.texts;
    }
    w->lbPupils->setCurrentRow(1);
    const GraduatesShown before(*w);
    const QString captionBefore = importedAndCaption(*w);

    MessageBoxWatcher watcher;
    QElapsedTimer timer;
    timer.start();
    if (way == QLatin1String("import"))
        w->importer->ImportGradeSheet(path);
    else
        w->WMDropFiles({path});
    const qint64 ms = timer.elapsed();

    QJsonObject out{{"soundImport", graduatesSummary(before.graduates)},
                    {"soundMessages", QJsonArray::fromStringList(soundMessages)},
                    {"messages", QJsonArray::fromStringList(watcher.texts)},
                    {"graduatesIntact", GraduatesShown(*w) == before},
                    {"captionIntact", importedAndCaption(*w) == captionBefore},
                    {"graduates", graduatesSummary(w->Graduates)},
                    {"unreadKeys", w->sStatusBar->panel(UnreadKeysPanel)->text()},
                    {"outside", outsideThePage(*w).join(u' ')},
                    {"positions", probedPositions(*w)},
                    {"milliseconds", ms}};
    ChildRead::print(out);
    return 0;
}

// The prefix that runs the child as an unprivileged user, for a file the owner cannot read:
// root reads every file whatever its mode. That user must reach this program and the sound
// sheet.
bool runAsUnprivileged(const QString &sound, QStringList &prefix, QString &why)
{
    if (geteuid() != 0)
        return true;
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty()) {
        why = QStringLiteral("running as root without setpriv: no user for whom a file is unreadable");
        return false;
    }
    prefix = {setpriv, QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
              QStringLiteral("--clear-groups")};
    QProcess reach;
    reach.start(setpriv, prefix.mid(1) << QStringLiteral("test") << QStringLiteral("-x")
                                       << QCoreApplication::applicationFilePath() << QStringLiteral("-a")
                                       << QStringLiteral("-r") << sound);
    if (!reach.waitForFinished(10'000) || reach.exitCode() != 0) {
        why = QStringLiteral("user nobody cannot reach the test program or its files: no unreadable-file check");
        return false;
    }
    return true;
}

} // namespace

class TestHostileFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(Russian);
        QVERIFY(m_dir.isValid());
        // The child may run as another user, who must reach the sound sheet and the files.
        QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ReadOther | QFile::ExeOther
                                                | QFile::ReadGroup | QFile::ExeGroup);
        m_sound = m_dir.filePath(QStringLiteral("sound.xlsx"));
        QVERIFY(make(QStringLiteral("good_xlsx"), m_sound));
    }

    void opensWithAMessage_data()
    {
        QTest::addColumn<QString>("kind");         // the case of make_hostile_files.py
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("way");          // import (the command), drop (on the window)
        QTest::addColumn<QStringList>("messages"); // the boxes shown; %1: the file as they name it
        QTest::addColumn<QString>("outcome");      // refused, imported, layout
        QTest::addColumn<QString>("detail");       // imported: the graduates; layout: the status bar
        QTest::addColumn<QString>("positions");    // layout: where two elements stand (empty: any)
        QTest::addColumn<int>("maxPeakMb");

        using namespace SpreadsheetMessages;
        const QStringList none;
        const auto refused = [](const char *name, const char *kind, const char *suffix, const QString &message,
                                int maxPeakMb = 120) {
            QTest::newRow(name) << kind << suffix << "import" << QStringList{message} << "refused" << ""
                                << "" << maxPeakMb;
        };

        // Zip containers: bombs stop at the limits of a part, the size the headers claim
        // counts for nothing, names are names and never paths.
        refused("xlsx: zip bomb by ratio (60 MB of blanks)", "xlsx_bomb_by_ratio", ".xlsx", kTooLarge);
        refused("xlsx: zip bomb by size (80 MB at ratio 100)", "xlsx_bomb_by_size", ".xlsx", kTooLarge);
        refused("ods: zip bomb by ratio (60 MB of blanks)", "ods_bomb_by_ratio", ".ods", kTooLarge);
        refused("xlsx: 80 MB claiming 600 bytes", "xlsx_size_understated", ".xlsx", kCorrupt);
        refused("xlsx: sheet target out of the package", "xlsx_path_traversal_target", ".xlsx", kMissingSheet);
        refused("xlsx: the sheet's part twice, once noise", "xlsx_duplicate_part", ".xlsx", kCorrupt);
        refused("xlsx: truncated in the middle", "xlsx_truncated", ".xlsx", kCorrupt);
        refused("xlsx: zip signature then noise", "xlsx_not_a_zip", ".xlsx", kCorrupt);
        QTest::newRow("xlsx: part names out of the package")
            << "xlsx_path_traversal_names" << ".xlsx" << "import" << none << "imported" << SoundGraduates << ""
            << 120;

        // XML: no document type, well-formed UTF-8 only, nesting walked without recursion.
        refused("xlsx: entity expansion", "xlsx_entity_expansion", ".xlsx", kDtd);
        refused("xlsx: external entity", "xlsx_external_entity", ".xlsx", kDtd);
        refused("xlsx: invalid UTF-8 in a name", "xlsx_invalid_utf8", ".xlsx", kCorrupt);
        refused("ods: invalid UTF-8 in a name", "ods_invalid_utf8", ".ods", kCorrupt);
        refused("xlsx: the sheet is noise", "xlsx_not_xml", ".xlsx", kCorrupt);
        QTest::newRow("xlsx: a million nested elements beside the rows")
            << "xlsx_deep_nesting" << ".xlsx" << "import" << none << "imported" << SoundGraduates << "" << 200;

        // Cells: a reference or a string that is not there makes the file corrupt; a text
        // longer than a cell can hold makes it too large.
        refused("xlsx: shared-string index one past the end", "xlsx_shared_string_past_end", ".xlsx", kCorrupt);
        refused("xlsx: shared-string index 2^32", "xlsx_shared_string_far_past_end", ".xlsx", kCorrupt);
        refused("xlsx: shared-string index -1", "xlsx_shared_string_negative", ".xlsx", kCorrupt);
        refused("xlsx: cell A0", "xlsx_cell_a0", ".xlsx", kCorrupt);
        refused("xlsx: cell XFE1048577", "xlsx_cell_past_last", ".xlsx", kCorrupt);
        refused("xlsx: row 1048577", "xlsx_row_past_last", ".xlsx", kCorrupt);
        refused("xlsx: a 10 MB name", "xlsx_ten_mb_cell", ".xlsx", kTooLarge, 150);
        refused("ods: a 10 MB name", "ods_ten_mb_cell", ".ods", kTooLarge, 150);

        // Binary workbooks: records and strings whose lengths run past their end, CONTINUE
        // chains that break off or lie, loops in the compound file.
        for (const char *name : {"xls_record_length_past_end", "xls_label_length_past_end",
                                 "xls_string_length_past_end", "xls_sst_continue_missing", "xls_sst_continue_half_char",
                                 "xls_sst_small_continues_lie", "xls_labelsst_index_huge", "xls_stream_chain_loop",
                                 "xls_many_sheets_one_endless_substream", "xls_fat_sector_listed_many_times",
                                 "xls_truncated"})
            refused(name, name, ".xls", kCorrupt);

        // Layout files dropped on the window: they load; a value that does not read keeps its
        // fallback and is named in the status bar; nothing lands outside its page.
        const auto layout = [](const char *name, const char *kind, const QString &unread, const char *positions = "") {
            QTest::newRow(name) << kind << ".blm" << "drop" << QStringList() << "layout" << unread << positions << 120;
        };
        const QString unread = QStringLiteral("Не прочитано из макета: ");
        const char *fallbacks = "YearLine 20 20; QR 5 111";
        layout("blm: NaN and infinities", "blm_nan", unread + "[YearLine] X, [YearLine] Y, [ImgQR] X, [ImgQR] Y",
               fallbacks);
        layout("blm: 1e308", "blm_huge_floats",
               unread + "[YearLine] X, [YearLine] Y, [Sliders] LeftCenterTitul, [ImgQR] Y");
        layout("blm: integers past 64 bits", "blm_huge_integers",
               unread + "[YearLine] X, [YearLine] Y, [Sliders] LeftCenterTitul, [Sliders] RightCenterTitul, [ImgQR] X");
        layout("blm: duplicate sections and keys", "blm_duplicate_sections", "", "YearLine 100 30; QR 10 111");
        layout("blm: binary garbage", "blm_binary_garbage", "", fallbacks);
        layout("blm: garbage in section and key lines", "blm_garbage_in_sections", "", "YearLine 20 20; QR 12 111");
        layout("blm: UTF-16 with an odd byte", "blm_odd_utf16", "", "YearLine 20 20; QR 12 111");
        layout("blm: a 900 kB number", "blm_long_line", unread + "[ImgQR] X", fallbacks);
        layout("blm: empty", "empty", "", fallbacks);

        // Files that are no workbook at all, by the import command and dropped on the window.
        refused("import: empty file", "empty", ".xlsx", kNotWorkbook);
        refused("import: a folder", "folder", ".xlsx", kNotFound);
        refused("import: unreadable file", "unreadable", ".xlsx", kNotFound);
        QTest::newRow("drop: empty file") << "empty" << ".xlsx" << "drop" << QStringList{kNotWorkbook} << "refused"
                                          << "" << "" << 120;
        QTest::newRow("drop: a folder") << "folder" << ".xlsx" << "drop" << none << "refused" << "" << "" << 120;
        QTest::newRow("drop: unreadable file") << "unreadable" << ".xlsx" << "drop"
                                               << QStringList{"Не удаётся прочитать файл\r%1"} << "refused" << ""
                                               << "" << 120;
    }

    void opensWithAMessage()
    {
        QFETCH(QString, kind);
        QFETCH(QString, suffix);
        QFETCH(QString, way);
        QFETCH(QStringList, messages);
        QFETCH(QString, outcome);
        QFETCH(QString, detail);
        QFETCH(QString, positions);
        QFETCH(int, maxPeakMb);

        QStringList prefix;
        if (kind == QLatin1String("unreadable")) {
            QString why;
            if (!runAsUnprivileged(m_sound, prefix, why))
                QSKIP(qPrintable(why));
        }
        const QString path = m_dir.filePath(kind + suffix);
        QVERIFY(make(kind, path));
        const auto cleanup = qScopeGuard([&] {
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            QFile::remove(path);
            QDir().rmdir(path);
        });

        QString error;
        const QJsonObject result = ChildRead::run({way, path, m_sound}, error, prefix);
        QVERIFY2(!result.isEmpty(), qPrintable(error));
        QCOMPARE(result.value("soundImport").toString(), SoundGraduates);
        QCOMPARE(result.value("soundMessages").toArray().toVariantList(), QVariantList());

        QStringList expected;
        for (const QString &message : messages)
            expected << shown(message.contains(QLatin1String("%1")) ? message.arg(QDir::toNativeSeparators(path))
                                                                   : message);
        QStringList got;
        for (const QJsonValue &v : result.value("messages").toArray())
            got << v.toString();
        QCOMPARE(got, expected);

        if (outcome == QLatin1String("imported")) {
            QCOMPARE(result.value("graduates").toString(), detail);
        } else {
            // Refused, or a layout: the graduates, their list and its selection as they were.
            QVERIFY2(result.value("graduatesIntact").toBool(), "the window's graduates or their list changed");
            if (outcome == QLatin1String("refused"))
                QVERIFY2(result.value("captionIntact").toBool(), "the imported file's name or the caption changed");
        }
        if (outcome == QLatin1String("layout")) {
            QCOMPARE(result.value("unreadKeys").toString(), detail);
            if (!positions.isEmpty())
                QCOMPARE(result.value("positions").toString(), positions);
        }
        QCOMPARE(result.value("outside").toString(), QString());

        const qint64 peakMb = result.value("peakKb").toInteger() / 1024;
        qInfo("%s: peak %lld MB, %lld ms", qPrintable(kind), peakMb, result.value("milliseconds").toInteger());
        if (ChildRead::kMemoryMeasured)
            QVERIFY2(peakMb > 0 && peakMb < maxPeakMb, qPrintable(QStringLiteral("peak %1 MB").arg(peakMb)));
    }

private:
    bool make(const QString &kind, const QString &path)
    {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), {generator(), kind, path});
        if (!p.waitForFinished(120'000) || p.exitCode() != 0) {
            qWarning("%s", p.readAllStandardError().constData());
            return false;
        }
        return true;
    }

    QTemporaryDir m_dir;
    QString m_sound;
};

int main(int argc, char **argv)
{
    if (ChildRead::isChild(argc, argv) && argc == 5)
        return openInChild(argc, argv);
    QApplication app(argc, argv);
    TestHostileFiles test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hostilefiles.moc"
