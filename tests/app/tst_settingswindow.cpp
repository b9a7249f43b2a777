/*
 * Checks that every stored setting entered through the main window comes back after a close and a
 * reopen, that the first start shows the defaults, that a damaged store falls back to defaults,
 * and that a store which cannot be written shows an error but keeps the old file. The helpers in
 * the anonymous namespace fill the window the way a user does, and they compare the settings read
 * back key by key through the INI writer. On Linux as root, initTestCase moves the test into its
 * own mount namespace. failedSave can then mount a 16 KB tmpfs over the settings folder and either
 * remount it read-only or fill it. Without root it uses folder permissions or skips the case.
 */
#include "MessageBoxWatcher.h"
#include "WindowFixture.h"

#include "app/CommandTable.h"
#include "app/ImageLayer.h"
#include "app/MainMenus.h"
#include "app/MainWindow.h"
#include "app/PreviewController.h"
#include "app/RadioGroup.h"
#include "app/Ribbon.h"
#include "app/SettingsIni.h"
#include "app/SettingsStore.h"
#include "app/SharedDataPanel.h"
#include "app/WindowSettings.h"
#include "layout/CenterSlider.h"
#include "layout/CenteredImgLine.h"
#include "layout/ImgQR.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

using namespace blankomat;

// Lets StoredSettings be a QTest data column in roundTripOfEveryKey_data and be read back with
// QFETCH.
Q_DECLARE_METATYPE(StoredSettings)

namespace {
// Gives the whole file, or an empty array when the file cannot be opened, so a missing file
// compares equal to empty content.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sets every stored value through the window the way a user does: the shared data on their
// panel with OK, the mark words on theirs, the Z variant from its menu, the layout file by
// dropping it on the window. Fonts and calibration have their own dialogs and panels; their
// values are set in the window's state.
void enterEverything(TMainF &w, const StoredSettings &s)
{
    SharedDataPanel *p = w.sharedDataPanel;
    // Opens the panel through its command before the fields are filled, so the OK click below
    // commits them the way a user's click would.
    w.commands->acSharedData->trigger();
    p->setIssueDate(s.IssueDate);
    p->edGod->setText(s.God);
    p->mmSchool->setPlainText(s.SchoolName);
    p->mmTown->setPlainText(s.sTown);
    p->mmIOStatus->setPlainText(s.sIOStatus);
    p->edDirector->setText(s.Director);
    p->cbAddIOSlash->setChecked(s.AddIOSlash);
    // findData looks up the region by its numeric value, so "001" matches 1. A code the list
    // lacks, such as "999", gives -1, and setCurrentIndex(-1) then selects nothing.
    const int region = p->cbRegions->findData(s.RegionCode.toInt());
    p->cbRegions->setCurrentIndex(region);
    p->rgRegionView->setItemIndex(s.RegionView);
    QTest::mouseClick(p->btnOK, Qt::LeftButton);
    if (region < 0) {
        // A code the list does not know, as a store of an older region list may hold.
        w.ImgQR->SetRegionCode(s.RegionCode);
        w.ImgQR->SetRegionView(TRegionView(s.RegionView));
    }

    // Each pair binds a pointer to one of the window's fonts and the stored value for it, so
    // writing through font changes the window itself.
    for (auto [font, stored] : {std::pair<TDtkFont *, StoredFont>{&w.Fonts.titulFIO, s.FontTitulFIO},
                                {&w.Fonts.prilFIO, s.FontPrilFIO},
                                {&w.Fonts.dopData, s.FontDopData}}) {
        font->Name = stored.Name;
        font->Size = stored.Size;
        font->Bold = stored.Bold;
        font->Italic = stored.Italic;
    }

    w.sPageControl1->cbAutoCheckUpdate->setChecked(s.AutoCheckUpdate);
    w.sPageControl1->cbAutoNext->setChecked(s.AutoNext);
    w.menus->mEmptyNumsWarning->setChecked(s.EmptyNumsWarning);
    w.menus->mNumsIncreaseWarning->setChecked(s.NumsIncreaseWarning);
    w.sPageControl1->rgDopDataFirst->setItemIndex(s.DopDataFirst);
    // Menu items for ZView 0, 1 and 2, in the same order that roundTripOfEveryKey checks their
    // checked state.
    QAction *zItems[] = {w.menus->mBigZ, w.menus->mBigZCrossed, w.menus->mPrintedZ};
    if (s.ZView >= 0 && s.ZView < 3)
        zItems[s.ZView]->trigger();
    else
        w.preview->SetZView(s.ZView);  // only an edited store holds such a value

    w.commands->acMarkNames->trigger();
    // Each entry has the form "digit=word". For "3=удовлетворительно", left(1) gives "3" and picks
    // the edit edMarkNames3, and mid(2) skips the digit and the '=' to give the word. "5=" leaves
    // that edit empty.
    for (const QString &entry : s.MarkNames) {
        auto *edit = w.MarkNamesPanel->findChild<QLineEdit *>(QStringLiteral("edMarkNames") + entry.left(1));
        // When the edit is missing, QVERIFY records the failure and returns from this helper only.
        QVERIFY(edit);
        edit->setText(entry.mid(2));
    }
    w.MarkNamesPanel->findChild<QLineEdit *>(QStringLiteral("edMarkNamesCredited"))->setText(s.sCreditedAlias);
    QTest::mouseClick(w.MarkNamesPanel->findChild<QPushButton *>(QStringLiteral("btnMarkNamesOK")), Qt::LeftButton);

    // An empty name stands for the default layout, so nothing is dropped on the window.
    if (!s.LastFileName.isEmpty())
        w.WMDropFiles({s.LastFileName});
    w.Drawing.Xcorr = s.Xcorr;
    w.Drawing.Ycorr = s.Ycorr;
    w.Calibration = s.Calibration;
}

// What differs between two settings, key by key, for a readable failure.
QString differences(const StoredSettings &a, const StoredSettings &b)
{
    // Writing both settings through SettingsIni::write gives lines separated by CRLF, so the
    // comparison runs line by line in the writer's key order.
    const auto lines = [](const StoredSettings &s) {
        return QString::fromUtf8(SettingsIni::write(s).toBytes()).split(QStringLiteral("\r\n"));
    };
    const QStringList la = lines(a);
    const QStringList lb = lines(b);
    QStringList diff;
    // Runs to the end of the longer list. QStringList::value gives an empty string past the end,
    // so an extra line shows against an empty side.
    for (int i = 0; i < qMax(la.size(), lb.size()); ++i)
        if (la.value(i) != lb.value(i))
            diff << la.value(i) + QStringLiteral("  <>  ") + lb.value(i);
    return diff.join(u'\n');
}

// Compares with operator==. On a mismatch it logs the differing lines as a warning, so the failing
// QVERIFY comes with the detail.
bool sameSettings(const StoredSettings &actual, const StoredSettings &expected)
{
    if (actual == expected)
        return true;
    qWarning("%s", qPrintable(differences(actual, expected)));
    return false;
}

// The first start's values as the window shows them: the stored defaults, with the year of
// today's issue date in the year field.
StoredSettings firstStartValues()
{
    // A default-constructed StoredSettings holds the defaults; only God changes, for example to
    // "2025" in 2025.
    StoredSettings s;
    s.God = QString::number(QDate::currentDate().year());
    return s;
}

// Rows of ink (dark pixels) between two rows of an image: the first and the last, or -1.
QPair<int, int> inkRows(const QImage &image, int top, int bottom)
{
    // Scans rows top..bottom, clamped to the image. A row counts as ink once any pixel's grey
    // value is below 128, and the scan of that row stops at that pixel. With no ink, both values
    // stay -1.
    int first = -1;
    int last = -1;
    for (int y = qMax(0, top); y <= qMin(image.height() - 1, bottom); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    return {first, last};
}

// Size of every window these cases open, so the first and the second window of a case have the
// same geometry.
const QSize WindowSize(1600, 1000);
} // namespace

class TestSettingsWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        AppPaths::setExeDir(qEnvironmentVariable("BLANKOMAT_EXE_DIR"));
        // Fails the whole run early when the default layout file is absent, naming the path it
        // looked for.
        QVERIFY2(QFile::exists(LayoutStore::DefaultLayoutPath()), qPrintable(LayoutStore::DefaultLayoutPath()));
#ifdef Q_OS_LINUX
        // A mount namespace of our own: the small file systems below vanish with the test.
        m_canMount = geteuid() == 0 && unshare(CLONE_NEWNS) == 0
                  && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
#endif
    }

    // Puts the Russian locale back after each case, since one row of roundTripOfEveryKey switches
    // to en_US.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void firstStart()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        auto w = shownWindow(WindowSize);
        // collect reads the settings from the window's state. They must equal the defaults with
        // the current year.
        QVERIFY(sameSettings(WindowSettings::collect(*w), firstStartValues()));
        QCOMPARE(w->sharedDataPanel->dtpDate->date(), QDate::currentDate());
        QCOMPARE(w->sharedDataPanel->edGod->text(), QString::number(QDate::currentDate().year()));
        QVERIFY(w->menus->mBigZ->isChecked());
        // The title names the default layout in quotes.
        QCOMPARE(w->windowTitle(), QStringLiteral("Бланкомат 3.4.1 - Настройки макета: \"По умолчанию\""));
        // No region is selected on the first start.
        QCOMPARE(w->sharedDataPanel->cbRegions->currentIndex(), -1);
        for (const TDtkFont *font : {static_cast<const TDtkFont *>(&w->Fonts.titulFIO),
                                     static_cast<const TDtkFont *>(&w->Fonts.prilFIO),
                                     static_cast<const TDtkFont *>(&w->Fonts.dopData)})
            QCOMPARE(font->Size, 11);

        // The graduate's name on the title page stands at 11 pt: its capitals (no descenders
        // in the name) are 0.655 em of Liberation Serif high, 2.54 mm; at 18 pt they would be 4.2 mm.
        TPupil pupil;
        pupil.FIO = QStringLiteral("Иванов Иван Иванович");
        w->Graduates.Pupils = {pupil};
        w->lbPupils->addItem(pupil.FIO);
        w->lbPupils->setCurrentRow(0);
        // Screen row of the title name's line, converted from mm. The ink scan covers the 12 mm
        // above it.
        const int baseline = w->Drawing.MmToScreenY(w->Layout->TitulFio1Line()->Y());
        const QPair<int, int> ink = inkRows(w->ImgPreview->image(), baseline - qRound(12 * w->Drawing.PxPerMmY), baseline);
        QVERIFY(ink.first >= 0);
        // Ink rows counted inclusively, divided by pixels per mm. For example, 30 rows at 11.8
        // px/mm give about 2.54 mm. The 0.4 mm tolerance keeps 18 pt (4.2 mm) well outside.
        const double heightMm = (ink.second - ink.first + 1) / w->Drawing.PxPerMmY;
        QVERIFY2(qAbs(heightMm - 2.54) < 0.4, qPrintable(QString::number(heightMm)));
    }

    void roundTripOfEveryKey_data()
    {
        // Columns are the locale set before both windows open, the settings entered, whether the
        // layout file is deleted between the windows, what the second window must hold, and the
        // region name the QR image must report (empty for an unknown code).
        QTest::addColumn<QString>("locale");
        QTest::addColumn<StoredSettings>("entered");
        QTest::addColumn<bool>("layoutFileRemoved");
        QTest::addColumn<StoredSettings>("expected");
        QTest::addColumn<QString>("regionName");

        // Row a moves every key away from its default, so a key that is not stored or not restored
        // shows up in the differences.
        StoredSettings a;
        a.SchoolName = QStringLiteral("МБОУ «Средняя школа № 1»\nг. Энска");
        a.IssueDate = QDate(2025, 6, 5);
        a.God = QStringLiteral("2024");
        a.sTown = QStringLiteral("г. Энск\nул. Ленина, 1");
        a.RegionCode = QStringLiteral("001");
        a.RegionView = rvRegionName;
        a.Director = QStringLiteral("Петрова Анна Сергеевна");
        a.AddIOSlash = true;
        a.sIOStatus = QStringLiteral("ВрИО руководителя организации,\nосуществляющей образовательную деятельность");
        a.FontTitulFIO = {QStringLiteral("DejaVu Sans"), 14, true, false};
        a.FontPrilFIO = {QStringLiteral("Liberation Sans"), 12, false, true};
        a.FontDopData = {QStringLiteral("DejaVu Serif"), 10, true, true};
        a.AutoCheckUpdate = false;
        a.AutoNext = false;
        a.EmptyNumsWarning = false;
        a.NumsIncreaseWarning = false;
        a.DopDataFirst = 1;
        a.ZView = 1;
        a.MarkNames = {QStringLiteral("1=плохо"), QStringLiteral("2=неуд"), QStringLiteral("3=удовлетворительно"),
                       QStringLiteral("4=хор."), QStringLiteral("5=")};
        a.sCreditedAlias = QStringLiteral("зачт.");
        // A copy of the default layout under a name with a space and Cyrillic letters, which the
        // title must show without the extension.
        a.LastFileName = layoutCopy(QStringLiteral("Мой макет.blm"));
        a.Xcorr = -1.5f;
        a.Ycorr = 0.7f;
        a.Calibration = {51.5, 49.2, 121.5, 119.3, false, 0.3f, -0.2f};
        QTest::newRow("ru_RU, «» in the name, two-line location, region 001")
            << "ru_RU" << a << false << a << "Республика Адыгея (Адыгея)";

        // Row b starts from a. It adds the code "999", which the region list lacks, ZView 5, which
        // no menu item has, and a layout file deleted before the second start.
        StoredSettings b = a;
        b.SchoolName = QStringLiteral("МБОУ \"Школа ~ Лицей\"");
        b.IssueDate = QDate(2026, 12, 31);
        b.RegionCode = QStringLiteral("999");
        b.RegionView = rvRegionCode;
        b.ZView = 5;
        b.Xcorr = 0.25f;
        b.Ycorr = -2.1f;
        b.Calibration = {48.1, 50.9, 119.9, 121.1, true, -1.5f, 0.7f};
        b.LastFileName = layoutCopy(QStringLiteral("Удалённый макет.blm"));
        // What the second window must hold for row b.
        StoredSettings bBack = b;
        bBack.SchoolName = QStringLiteral("МБОУ \"Школа \n Лицей\"");  // the typed "~" reads as a line break
        bBack.LastFileName.clear();  // the default layout instead
        QTest::newRow("en_US, \"\" in the name, typed ~, unknown region, ZView 5, layout gone")
            << "en_US" << b << true << bBack << "";

        // Row c starts from the defaults and tests quotes and spaces around texts, plus an empty
        // year.
        StoredSettings c;
        c.SchoolName = QStringLiteral("Лицей");
        c.God.clear();
        c.IssueDate = QDate(2025, 6, 30);
        c.RegionCode = QStringLiteral("078");
        c.Director = QStringLiteral("\"Иванов И.И.\"");
        c.sIOStatus = QStringLiteral("'и.о. директора'");
        c.sTown = QStringLiteral(" с отступом ");
        StoredSettings cBack = c;
        cBack.God = QStringLiteral("2025");  // an empty year field takes the issue date's
        QTest::newRow("ru_RU, quotes around texts, empty year")
            << "ru_RU" << c << false << cBack << "Санкт-Петербург";
    }

    void roundTripOfEveryKey()
    {
        QFETCH(QString, locale);
        QFETCH(StoredSettings, entered);
        QFETCH(bool, layoutFileRemoved);
        QFETCH(StoredSettings, expected);
        QFETCH(QString, regionName);
        QLocale::setDefault(QLocale(locale));
        // A fresh settings folder, so nothing from an earlier row or case is read.
        const QString folder = useFreshAppDataDir();

        auto first = shownWindow(WindowSize, folder);
        enterEverything(*first, entered);
        QVERIFY(sameSettings(WindowSettings::collect(*first), entered));
        // Destroying the first window writes the store; the file removal and the trace check come
        // after it.
        first.reset();
        if (layoutFileRemoved)
            QVERIFY(QFile::remove(entered.LastFileName));
        // The folder must hold only common.dat, with none of the entered texts in plain UTF-8 or
        // UTF-16.
        verifyNoReadableTrace(folder, entered);

        auto second = shownWindow(WindowSize, folder);
        QVERIFY(sameSettings(WindowSettings::collect(*second), expected));
        // What the user sees of it.
        SharedDataPanel *p = second->sharedDataPanel;
        QCOMPARE(p->mmSchool->toPlainText(), expected.SchoolName);
        QCOMPARE(p->mmTown->toPlainText(), expected.sTown);
        QCOMPARE(p->mmIOStatus->toPlainText(), expected.sIOStatus);
        QCOMPARE(p->edDirector->text(), expected.Director);
        QCOMPARE(p->edGod->text(), expected.God);
        QCOMPARE(p->dtpDate->date(), expected.IssueDate);
        // An entry is selected only when the stored code is in the list.
        QCOMPARE(p->cbRegions->currentIndex() >= 0, !regionName.isEmpty());
        QCOMPARE(second->ImgQR->RegionName(), regionName);
        QCOMPARE(p->rgRegionView->itemIndex(), expected.RegionView);
        QCOMPARE(second->menus->mBigZ->isChecked(), expected.ZView == 0);
        QCOMPARE(second->menus->mBigZCrossed->isChecked(), expected.ZView == 1);
        QCOMPARE(second->menus->mPrintedZ->isChecked(), expected.ZView == 2);
        // The title shows the layout file's name without its extension, for example "Мой макет",
        // or the default layout's name when none is stored.
        const QString layoutName = expected.LastFileName.isEmpty() ? QStringLiteral("По умолчанию")
                                                                   : QFileInfo(expected.LastFileName).completeBaseName();
        QCOMPARE(second->windowTitle(), QStringLiteral("Бланкомат 3.4.1 - Настройки макета: \"%1\"").arg(layoutName));
        // Neither warning shows. Every row sets a school name, and the region warning stays hidden
        // even for the unknown code 999.
        QVERIFY(second->lblNoSchoolName->text().isEmpty());
        QVERIFY(!second->lblNoRegionCode->isVisible());
    }

    // A store that does not open does not stop the start: every default, the damaged file
    // kept beside, and a sound store written at the end.
    void damagedStoreStartsWithDefaults()
    {
        const QString folder = useFreshAppDataDir();
        SettingsStore store(folder);
        // A store file of 1500 zero bytes, which loading has to reject.
        const QByteArray zeros(1500, '\0');
        QFile file(store.storePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(zeros);
        file.close();

        MessageBoxWatcher boxes;
        auto w = shownWindow(WindowSize, folder);
        // The start completes even though the store is damaged.
        QVERIFY(!w->StartingUp);
        QVERIFY(sameSettings(WindowSettings::collect(*w), firstStartValues()));
        // The damaged bytes are kept unchanged at damagedPath.
        QCOMPARE(readAll(store.damagedPath()), zeros);
        w.reset();
        // The watcher was in place before the window opened, so this shows that no box appeared on
        // the start or on the close.
        QCOMPARE(boxes.texts, QStringList());
        // The store written at the close loads, and the kept damaged copy is still unchanged.
        store.load();
        QCOMPARE(store.lastLoadStatus(), SettingsStore::LoadStatus::Loaded);
        QCOMPARE(readAll(store.damagedPath()), zeros);
    }

    void failedSave_data()
    {
        // makeUnwritable decides how each cause is produced on this machine, or why it cannot be.
        QTest::addColumn<QString>("cause");
        QTest::newRow("read-only settings folder") << "read-only";
        QTest::newRow("full disk") << "full";
    }

    // A store that cannot be written: the message with the store's path, the shared-data
    // panel stays open after OK, the old store stays as it was; at the end the window
    // still closes.
    void failedSave()
    {
        QFETCH(QString, cause);
        QTemporaryDir parent;
        // A subfolder of the temporary folder, so a file system can be mounted over it.
        const QString folder = parent.filePath(QStringLiteral("Blankomat"));
        QVERIFY(QDir().mkpath(folder));
        // As root with the namespace in place, a 16 KB tmpfs covers the folder; otherwise it stays
        // an ordinary directory.
        mountSmallFileSystem(folder);
        SettingsStore store(folder);
        StoredSettings old;
        old.SchoolName = QStringLiteral("Старая школа");
        // Saved while the folder is still writable, giving the bytes that must survive every
        // failed write.
        QVERIFY(store.save(old));
        const QByteArray oldBytes = readAll(store.storePath());
        const QString skipped = makeUnwritable(folder, cause);
        // When the cause cannot be produced, the folder is restored before QSKIP returns from the
        // test.
        if (!skipped.isEmpty()) {
            releaseFolder(folder);
            QSKIP(qPrintable(skipped));
        }

        auto w = shownWindow(WindowSize, folder);
        QCOMPARE(w->Shared.SchoolName, QStringLiteral("Старая школа"));
        SharedDataPanel *p = w->sharedDataPanel;
        w->commands->acSharedData->trigger();
        p->mmSchool->setPlainText(QStringLiteral("Новая школа"));
        // The expected text names the store's path with native separators.
        const QString message = QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(store.storePath());
        {
            // A watcher in its own scope sees only the boxes from this OK click.
            MessageBoxWatcher boxes;
            QTest::mouseClick(p->btnOK, Qt::LeftButton);
            QCOMPARE(boxes.texts, QStringList{message});
            QCOMPARE(boxes.icons, QList<QMessageBox::Icon>{QMessageBox::Critical});
            QCOMPARE(boxes.titles, QStringList{QStringLiteral("Бланкомат")});
        }
        // The panel stays open with its command checked, and the typed text is still there for
        // another try.
        QVERIFY(p->isVisible());
        QVERIFY(w->commands->acSharedData->isChecked());
        QCOMPARE(p->mmSchool->toPlainText(), QStringLiteral("Новая школа"));
        QCOMPARE(readAll(store.storePath()), oldBytes);

        // A second watcher catches the same message, shown again when the window is destroyed.
        MessageBoxWatcher boxes;
        w.reset();  // the window is destroyed all the same
        QCOMPARE(boxes.texts, QStringList{message});
        QCOMPARE(readAll(store.storePath()), oldBytes);
        // Apart from the filler, only the old common.dat is left in the folder.
        QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        left.removeAll(QStringLiteral("filler"));
        QCOMPARE(left, QStringList{"common.dat"});
        // Undoes the mount, the filler or the permission change made for this case.
        releaseFolder(folder);
    }

private:
    static QString layoutCopy(const QString &name)
    {
        // The static folder lives until the program ends, so the copies outlive the data function
        // that makes them. An earlier copy of the same name is removed first because QFile::copy
        // does not overwrite.
        static QTemporaryDir layouts;
        const QString path = layouts.filePath(name);
        QFile::remove(path);
        QFile::copy(LayoutStore::DefaultLayoutPath(), path);
        return path;
    }

    static void verifyNoReadableTrace(const QString &folder, const StoredSettings &s)
    {
        // Splits the school name into words on whitespace, guillemets, quotes and '~', then adds
        // the director's words and the three font names. "№" and "1" are taken out of the search.
        QStringList secrets = s.SchoolName.split(QRegularExpression(QStringLiteral("[\\s«»\"~]+")), Qt::SkipEmptyParts);
        secrets << s.Director.split(u' ') << s.FontTitulFIO.Name << s.FontPrilFIO.Name << s.FontDopData.Name;
        secrets.removeAll(QStringLiteral("№"));
        secrets.removeAll(QStringLiteral("1"));
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        // entryList sorts by name, and the folder must hold exactly common.dat.
        QCOMPARE(files, QStringList{"common.dat"});
        for (const QString &name : files) {
            const QByteArray bytes = readAll(QDir(folder).filePath(name));
            for (const QString &secret : secrets) {
                // The UTF-16 form is the string's raw code units in the host's byte order.
                const QByteArray utf16(reinterpret_cast<const char *>(secret.utf16()), secret.size() * 2);
                QVERIFY2(!bytes.contains(secret.toUtf8()) && !bytes.contains(utf16), qPrintable(secret));
            }
        }
    }

    void mountSmallFileSystem(const QString &folder)
    {
#ifdef Q_OS_LINUX
        // Without the namespace nothing is mounted, and the folder stays an ordinary directory.
        if (m_canMount)
            QVERIFY(mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=16k") == 0);
#else
        Q_UNUSED(folder);
#endif
    }

    // Empty when the folder now refuses the store; otherwise why it could not be done here.
    QString makeUnwritable(const QString &folder, const QString &cause)
    {
#ifdef Q_OS_LINUX
        if (m_canMount && cause == QLatin1String("read-only")) {
            // Remounts the tmpfs read-only in place, so the earlier store stays readable but
            // nothing can be written.
            if (mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                return QStringLiteral("remounting the test file system read-only failed");
            return QString();
        }
        if (m_canMount && cause == QLatin1String("full")) {
            // The filler is no file of the store's; it stays until the end of the case.
            m_filler = QDir(folder).filePath(QStringLiteral("filler"));
            QFile filler(m_filler);
            if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                return QStringLiteral("cannot fill the test file system");
            const QByteArray page(4096, 'x');
            // Unbuffered 4 KB writes continue until one comes up short, which fills the 16 KB
            // tmpfs.
            while (filler.write(page) == page.size()) {
            }
            return QString();
        }
        if (cause == QLatin1String("full"))
            return QStringLiteral("a full disk needs root to mount a size-limited file system");
        // Root passes permission checks, so the chmod fallback below would not stop the write.
        if (geteuid() == 0)
            return QStringLiteral("root writes into read-only folders, and no read-only file system could be mounted");
#endif
        if (cause == QLatin1String("full"))
            return QStringLiteral("a full disk needs root to mount a size-limited file system");
        // Owner read and execute without write: the folder can be listed and read, but no entry
        // can be created, renamed or removed in it.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        return QString();
    }

    // Removes the filler first, then detaches the mount lazily with MNT_DETACH. Without a mount,
    // the owner's write permission comes back.
    void releaseFolder(const QString &folder)
    {
        if (!m_filler.isEmpty())
            QFile::remove(m_filler);
        m_filler.clear();
#ifdef Q_OS_LINUX
        if (m_canMount) {
            umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
            return;
        }
#endif
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Set once in initTestCase, only when the process is root and both the unshare and the private
    // remount succeeded.
    bool m_canMount = false;
    // Path of the filler while a "full" case runs; empty otherwise.
    QString m_filler;
};

QTEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
