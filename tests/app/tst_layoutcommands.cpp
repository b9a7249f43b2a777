/*
 * Qt Test suite for the main window's layout commands: moving elements with the pointer and arrow
 * keys, undo, saving, failed saves, loading dropped or opened layout files, restoring the default
 * layout, and the unsaved-changes question on close. Each test builds its own shown and activated
 * window through activeWindow() and, where it needs files, writes them into its own QTemporaryDir
 * with writeLayout() or raw bytes. MessageBoxWatcher and FileDialogAnswerer are constructed before
 * the action they observe, answer the boxes and dialogs from the lists they are given, and record
 * texts, icons, dialog names, filters and suffixes for the checks afterwards. Keys and mouse
 * events are sent synchronously, so each check sees their effect at once.
 */
#include "FileDialogAnswerer.h"
#include "MessageBoxWatcher.h"
#include "WindowFixture.h"

#include "app/CommandTable.h"
#include "app/LayoutCommands.h"
#include "app/LayoutEditor.h"
#include "app/MainStatusBar.h"
#include "app/MainWindow.h"
#include "app/PreviewController.h"
#include "app/Ribbon.h"
#include "app/SharedDataPanel.h"
#include "layout/ImgLine.h"
#include "layout/ImgQR.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutFile.h"
#include "layout/LayoutStore.h"
#include "layout/LayoutUndo.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace blankomat;

namespace {

// Builds a fresh main window and shows the title page's sliders and lines, so the year line can be
// dragged and nudged. The activation wait's result is not checked, but the key-driven tests depend
// on the window having the keyboard.
std::unique_ptr<TMainF> activeWindow()
{
    auto window = shownWindow();
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(window.get());
    // The title page's elements as the preview shows them.
    window->Layout->ShowSliders(pTitul);
    window->Layout->ShowPageLines(pTitul, true);
    return window;
}

// The layout file values the tests move and compare.
double fileY(const QString &path, const char *section)
{
    // The fallback of -1 is returned when the section or key is absent, so a missing value fails a
    // comparison with any expected coordinate the tests use.
    return LayoutFile::read(path).ReadFloat(QString::fromLatin1(section), QStringLiteral("Y"), -1);
}

// Raw bytes, for files the program's own writer would not produce: a comma decimal, out-of-range
// numbers, an oversized file. If the file cannot be opened, nothing is written and no error is
// reported.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// A layout file written by the program's own writer, so its numbers suit the test's locale.
void writeLayout(const QString &path, int yearX, double yearY)
{
    LayoutFile file;
    file.WriteInteger(QStringLiteral("YearLine"), QStringLiteral("X"), yearX);
    file.WriteFloat(QStringLiteral("YearLine"), QStringLiteral("Y"), yearY);
    // Only the YearLine section is written; every other element takes its fallback on load, which
    // droppedLayoutLoads checks for TitulDirectorLine.
    file.save(path);
}

// An unreadable or missing file gives an empty array, so byte comparisons stay well defined after
// a failed save.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A nudge as the keyboard gives it: released on whatever control has the focus.
void nudge(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Each press is one step: three nudges leave three undo entries, as
    // arrowKeysNudgeWithoutScrolling counts.
    QTest::keyPress(target, key, modifiers);
    QTest::keyRelease(target, key, modifiers);
}

// Selects the title page's year line and moves it 1 mm down with the keyboard.
void moveYearLine(TMainF &w)
{
    // A plain Down moves Y by 1.0, so a line loaded at 37.4 ends at 38.4. Without a focus widget
    // the key goes to the window itself.
    w.layoutCommands->editor()->SetActiveLine(w.Layout->YearLine());
    nudge(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Down);
}

// A pointer dragging a widget on the preview panel: the pressed widget receives the moves and
// the release, as under a real pointer grab.
void drag(QWidget *panel, QWidget *element, QPoint from, QPoint by)
{
    // Panel coordinates are mapped into the element's own, and the global position is derived from
    // them, so the element sees a consistent event. sendEvent delivers it at once.
    auto send = [&](QEvent::Type type, QPoint panelPos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        const QPoint local = element->mapFrom(panel, panelPos);
        QMouseEvent event(type, QPointF(local), QPointF(element->mapToGlobal(local)), button, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(element, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // A first move about halfway: for a (0, 19) drag that is (0, 10), because QPoint division
    // rounds 9.5 up.
    send(QEvent::MouseMove, from + by / 2, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, from + by, Qt::NoButton, Qt::LeftButton);
    // After a release the button is named but no buttons are still held, matching what a real
    // release reports.
    send(QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton);
}

// The caption shown while the default layout is loaded and no file is current, checked at start
// and after a restore.
const QString DefaultCaption = QStringLiteral("Бланкомат 3.4.1 - Настройки макета: \"По умолчанию\"");

} // namespace

// Each private slot runs as a test; a slot ending in _data supplies the rows for the slot of the
// same name, one run per row.
class TestLayoutCommands : public QObject
{
    Q_OBJECT

private slots:
    // The start-up year Y must match the default layout file and differ from the catalogue
    // fallback, which shows the file was read. With nothing changed and no file current, save,
    // undo and restore are all disabled.
    void startsWithTheDefaultLayout()
    {
        auto w = activeWindow();
        const QString defaultPath = LayoutStore::DefaultLayoutPath();
        QVERIFY2(QFileInfo::exists(defaultPath), qPrintable(defaultPath));
        QCOMPARE(w->windowTitle(), DefaultCaption);
        QVERIFY(w->LastFileName.isEmpty());
        QCOMPARE(w->Layout->YearLine()->Y(), fileY(defaultPath, "YearLine"));
        QVERIFY(w->Layout->YearLine()->Y() != LayoutCatalogue::FallbackY);
        QVERIFY(!w->commands->acSaveBlankSettings->isEnabled());
        QVERIFY(!w->commands->acUndo->isEnabled());
        QVERIFY(!w->commands->acRestoreDefaultBlank->isEnabled());
        QVERIFY(w->sPageControl1->lblModified->isHidden());
    }

    // A move shows "Макет" and every indicator of the modified state; undoing it clears them.
    void dragWhilePrintShownBringsTheLayoutTab()
    {
        // The Print tab is shown first, so the switch to Maket after the drag can be checked.
        auto w = activeWindow();
        Ribbon *ribbon = w->sPageControl1;
        ribbon->setCurrentWidget(ribbon->tshPrint);
        TImgLine *year = w->Layout->YearLine();
        const double startY = year->Y();
        // Pressing RowOffsetPx below the line's top and 10 px in lands on the line itself; the 19
        // px drag is downward only.
        drag(w->PanelPreview, year, year->pos() + QPoint(10, TImgLine::RowOffsetPx), QPoint(0, 19));

        QVERIFY(year->Y() > startY);
        // A dragged Y ends on a whole value: it must equal its own rounding.
        QCOMPARE(year->Y(), std::round(year->Y()));
        QCOMPARE(ribbon->currentWidget(), ribbon->tshMaket);
        QVERIFY(ribbon->lblModified->isVisible());
        QCOMPARE(w->sStatusBar->panel(1)->text(), QStringLiteral("Изменения макета бланка не сохранены!"));
        QVERIFY(w->sStatusBar->panel(2)->text().startsWith(QStringLiteral("Активная линия - слева: ")));
        QVERIFY(w->commands->acSaveBlankSettings->isEnabled());
        QVERIFY(w->commands->acUndo->isEnabled());
        QVERIFY(w->commands->acRestoreDefaultBlank->isEnabled());

        // Ctrl+Z on the window undoes the single drag step. The layout is then back to its loaded
        // state, so every modified indicator clears.
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(year->Y(), startY);
        QVERIFY(ribbon->lblModified->isHidden());
        QVERIFY(w->sStatusBar->panel(1)->text().isEmpty());
        QVERIFY(!w->commands->acSaveBlankSettings->isEnabled());
        QVERIFY(!w->commands->acUndo->isEnabled());
        QVERIFY(!w->commands->acRestoreDefaultBlank->isEnabled());  // default layout, nothing to undo
    }

    // A nudge moves the active element and nothing else: at 200 % the sheet does not scroll
    // under it (the key's press never reaches the scroll box).
    void arrowKeysNudgeWithoutScrolling_data()
    {
        // dx is in whole X units, dy in Y units. Per the rows, Ctrl moves by 0.2, while Ctrl+Shift
        // gives the same full 1.0 step as no modifier.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("dx");
        QTest::addColumn<double>("dy");
        QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier) << 0 << 1.0;
        QTest::newRow("Ctrl+Up") << int(Qt::Key_Up) << int(Qt::ControlModifier) << 0 << -0.2;
        QTest::newRow("Ctrl+Shift+Down") << int(Qt::Key_Down) << int(Qt::ControlModifier | Qt::ShiftModifier) << 0 << 1.0;
        QTest::newRow("Left") << int(Qt::Key_Left) << int(Qt::NoModifier) << -1 << 0.0;
        QTest::newRow("Right") << int(Qt::Key_Right) << int(Qt::NoModifier) << 1 << 0.0;
    }
    void arrowKeysNudgeWithoutScrolling()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, dx);
        QFETCH(double, dy);
        auto w = activeWindow();
        // At 200 % both scroll bars have a range; centring them means a scroll either way would
        // change a value.
        w->preview->SetZoomPercent(200);
        QScrollBar *across = w->sScrollBox->horizontalScrollBar();
        QScrollBar *down = w->sScrollBox->verticalScrollBar();
        QVERIFY(across->maximum() > 0 && down->maximum() > 0);
        across->setValue(across->maximum() / 2);
        down->setValue(down->maximum() / 2);
        TImgLine *year = w->Layout->YearLine();
        w->layoutCommands->editor()->SetActiveLine(year);
        // After SetActiveLine, the keys go to whichever widget holds the focus, as they would from
        // the keyboard.
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        const int x = year->X();
        const double y = year->Y();
        const QPoint scrolled(across->value(), down->value());

        for (int step = 1; step <= 3; ++step) {
            nudge(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(year->X(), x + step * dx);
            // A tolerance is needed because steps of 0.2 add up in binary floating point: three
            // steps of -0.2 need not give exactly y - 0.6.
            QVERIFY(qAbs(year->Y() - (y + step * dy)) < 1e-9);
            QCOMPARE(QPoint(across->value(), down->value()), scrolled);
        }
        // One undo entry per key press, three in all.
        QCOMPARE(w->layoutCommands->undo()->Count(), 3);
    }

    // Arrows in a control that uses them (a text, date or number field, a combo box, a list)
    // belong to that control; an active element out of sight (another page's) stays put.
    void arrowKeysLeaveFieldsAndHiddenElementsAlone_data()
    {
        QTest::addColumn<QString>("focus");  // object name; empty: the preview panel
        QTest::addColumn<QString>("element");  // "line" or "qr"
        QTest::addColumn<int>("page");         // shown when the key comes
        QTest::newRow("school name memo") << "mmSchool" << "line" << int(pTitul);
        QTest::newRow("year field") << "edGod" << "line" << int(pTitul);
        QTest::newRow("head's name field") << "edDirector" << "qr" << int(pTitul);
        QTest::newRow("issue date") << "dtpDate" << "line" << int(pTitul);
        QTest::newRow("region list") << "cbRegions" << "qr" << int(pTitul);
        QTest::newRow("graduate list") << "lbPupils" << "qr" << int(pTitul);
        QTest::newRow("QR element on the front page") << "" << "qr" << int(pFront);
        QTest::newRow("QR element on the back page") << "" << "qr" << int(pBack);
    }
    void arrowKeysLeaveFieldsAndHiddenElementsAlone()
    {
        QFETCH(QString, focus);
        QFETCH(QString, element);
        QFETCH(int, page);
        auto w = activeWindow();
        // The element is made active while its page is shown. For the hidden-page rows, the page
        // is switched only afterwards.
        w->preview->ShowPage(pTitul);
        Ribbon *ribbon = w->sPageControl1;
        // Print stays shown, so the final check catches any key that would bring the Maket tab.
        ribbon->setCurrentWidget(ribbon->tshPrint);
        TImgLine *year = w->Layout->YearLine();
        if (element == "line")
            w->layoutCommands->editor()->SetActiveLine(year);
        else
            w->layoutCommands->editor()->SetQRActive(true);
        if (page != pTitul)
            w->preview->ShowPage(TPart(page));
        if (!focus.isEmpty()) {
            // The shared-data action shows the panel holding the named fields; each field is then
            // found by its object name.
            w->commands->acSharedData->trigger();
            auto *target = w->findChild<QWidget *>(focus);
            QVERIFY(target);
            target->setFocus();
            // The wait gives the focus change up to a second to take effect before any key is
            // sent.
            QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == target; }, 1000));
        }
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : w.get();
        const QPoint before(year->X(), w->ImgQR->X());
        const double yearY = year->Y();
        const double qrY = w->ImgQR->Y();
        // Every arrow direction is sent, Right twice.
        for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Down, Qt::Key_Up, Qt::Key_Right})
            nudge(target, key);
        QCOMPARE(QPoint(year->X(), w->ImgQR->X()), before);
        QCOMPARE(year->Y(), yearY);
        QCOMPARE(w->ImgQR->Y(), qrY);
        // An empty undo history shows that no move was recorded at all, not just one that ended
        // where it began.
        QCOMPARE(w->layoutCommands->undo()->Count(), 0);
        QVERIFY(!w->commands->acSaveBlankSettings->isEnabled());
        QCOMPARE(ribbon->currentWidget(), ribbon->tshPrint);
        // The keys must not move the focus out of the field.
        QCOMPARE(QApplication::focusWidget(), target);
    }

    void saveWritesTheCurrentFile_data()
    {
        QTest::addColumn<bool>("byLabel");
        QTest::newRow("Ctrl+S") << false;
        QTest::newRow("click on the modified label") << true;
    }

    void saveWritesTheCurrentFile()
    {
        QFETCH(bool, byLabel);
        QTemporaryDir dir;
        // The file name holds a space and Cyrillic letters.
        const QString path = dir.filePath(QStringLiteral("Кабинет 12.blm"));
        writeLayout(path, 33, 37.4);
        auto w = activeWindow();
        // Loads the file as if it had been dropped on the window; the value comes back as exactly
        // 37.4 because writeLayout wrote it.
        w->WMDropFiles({path});
        QCOMPARE(w->Layout->YearLine()->Y(), 37.4);
        moveYearLine(*w);
        QCOMPARE(w->Layout->YearLine()->Y(), 38.4);

        MessageBoxWatcher boxes;
        FileDialogAnswerer dialogs;
        if (byLabel) {
            // The label is clicked with the Maket tab shown.
            w->sPageControl1->setCurrentWidget(w->sPageControl1->tshMaket);
            QTest::mouseClick(w->sPageControl1->lblModified, Qt::LeftButton);
        } else {
            QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
        }
        QVERIFY(boxes.texts.isEmpty());
        QVERIFY(dialogs.names.isEmpty());  // the current file, no dialog
        QCOMPARE(fileY(path, "YearLine"), 38.4);
        // The file held only YearLine. A [Sliders] section with CRLF line ends shows the whole
        // layout was written, not just the changed value.
        QVERIFY(contents(path).contains("\r\n[Sliders]\r\n"));  // the rest of the layout added
        QVERIFY(!w->commands->acUndo->isEnabled());
        QVERIFY(!w->commands->acSaveBlankSettings->isEnabled());
        QVERIFY(w->sPageControl1->lblModified->isHidden());
        QVERIFY(w->sStatusBar->panel(1)->text().isEmpty());
        // The caption shows the file's name without its .blm suffix.
        QCOMPARE(w->windowTitle(), QStringLiteral("Бланкомат 3.4.1 - Настройки макета: \"Кабинет 12\""));
        QVERIFY(w->commands->acRestoreDefaultBlank->isEnabled());  // a file is current
    }

    void failedSaveKeepsTheFileAndTheChanges_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("folder removed") << "folder removed";
        QTest::newRow("disk refuses the bytes") << "file size limit";
        QTest::newRow("read-only folder") << "read-only folder";
    }

    void failedSaveKeepsTheFileAndTheChanges()
    {
        QFETCH(QString, failure);
        // The superuser can write into a read-only folder, so that row would not fail.
        if (failure == QLatin1String("read-only folder") && geteuid() == 0)
            QSKIP("The superuser writes into read-only folders");
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("макеты"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/принтер.blm");
        writeLayout(path, 33, 37.4);
        const QByteArray before = contents(path);
        auto w = activeWindow();
        w->WMDropFiles({path});
        moveYearLine(*w);

        // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Ignoring it
        // makes the write fail with EFBIG instead, so the program can report the error.
        struct rlimit oldLimit{};
        getrlimit(RLIMIT_FSIZE, &oldLimit);
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (failure == QLatin1String("folder removed")) {
            QVERIFY(QDir(folder).removeRecursively());
        } else if (failure == QLatin1String("file size limit")) {
            struct rlimit small = oldLimit;
            // Any write that goes past 64 bytes fails.
            small.rlim_cur = 64;
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        } else {
            // Owner read and execute only: no file can be created, renamed or removed in the
            // folder.
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }

        MessageBoxWatcher boxes;
        QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
        // The limit, the handler and the permissions are restored before any check can return
        // early. Otherwise later tests would inherit the limit, and QTemporaryDir could not remove
        // files from the read-only folder.
        setrlimit(RLIMIT_FSIZE, &oldLimit);
        std::signal(SIGXFSZ, oldHandler);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        QCOMPARE(boxes.texts.size(), 1);
        QCOMPARE(boxes.icons.first(), QMessageBox::Critical);
        QVERIFY2(!boxes.texts.first().isEmpty(), "the reason is shown");
        // With the folder gone there is no file to compare.
        if (failure != QLatin1String("folder removed")) {
            QCOMPARE(contents(path), before);
            // The folder still holds only the original file: no temporary or partial file is left
            // beside it.
            QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("принтер.blm")});
        }
        QVERIFY(w->commands->acSaveBlankSettings->isEnabled());
        QVERIFY(w->commands->acUndo->isEnabled());
        QVERIFY(!w->sPageControl1->lblModified->isHidden());
        // The failed save keeps the file current, so a later save can try the same path again.
        QCOMPARE(w->LastFileName, path);
    }

    void droppedLayoutLoads()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Кабинет 7.blm"));
        writeLayout(path, 41, 52.6);
        auto w = activeWindow();
        // The drop replaces the modified layout, and no message box appears.
        moveYearLine(*w);  // unsaved changes are dropped without a question
        MessageBoxWatcher boxes;
        w->WMDropFiles({path});
        QVERIFY(boxes.texts.isEmpty());
        QCOMPARE(w->windowTitle(), QStringLiteral("Бланкомат 3.4.1 - Настройки макета: \"Кабинет 7\""));
        QCOMPARE(w->LastFileName, path);
        QCOMPARE(w->Layout->YearLine()->X(), 41);
        QCOMPARE(w->Layout->YearLine()->Y(), 52.6);
        QCOMPARE(w->Layout->TitulDirectorLine()->Y(), LayoutCatalogue::FallbackY);  // not in the file
        QVERIFY(!w->commands->acSaveBlankSettings->isEnabled());
        QVERIFY(!w->commands->acUndo->isEnabled());
        QVERIFY(w->commands->acRestoreDefaultBlank->isEnabled());
    }

    // The status bar names the keys a dropped layout held but that did not read; the next
    // load that reads every value clears it.
    void unreadKeysShownInTheStatusBar()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("чужой.blm"));
        // Written by hand with a comma decimal in YearLine. The test expects that comma value to
        // read as 52.6, and the out-of-range QR X and Y values to be reported as unread.
        writeAll(path, "[YearLine]\r\nX=41\r\nY=52,6\r\n[ImgQR]\r\nX=2147483647\r\nY=1e300\r\n");
        auto w = activeWindow();
        MessageBoxWatcher boxes;
        w->WMDropFiles({path});
        QVERIFY(boxes.texts.isEmpty());
        QCOMPARE(w->Layout->YearLine()->Y(), 52.6);
        QLabel *panel = w->sStatusBar->panel(4);
        QCOMPARE(panel->text(), QStringLiteral("Не прочитано из макета: [ImgQR] X, [ImgQR] Y"));
        QCOMPARE(panel->toolTip(), QStringLiteral("Эти значения файла макета не прочитаны, вместо них взяты значения "
                                                  "по умолчанию:<br>[ImgQR] X<br>[ImgQR] Y"));

        const QString good = dir.filePath(QStringLiteral("свой.blm"));
        writeLayout(good, 41, 52.6);
        // A load in which every value reads clears both the text and the tooltip.
        w->WMDropFiles({good});
        QCOMPARE(panel->text(), QString());
        QCOMPARE(panel->toolTip(), QString());
    }

    // A file far too large to be a layout is refused with a message; the layout stays.
    void tooLargeLayoutRefused()
    {
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("свой.blm"));
        writeLayout(good, 41, 52.6);
        const QString large = dir.filePath(QStringLiteral("большой.blm"));
        writeAll(large, "[YearLine]\r\nX=100\r\n");
        // 100 MiB in size, with only the first bytes written.
        QVERIFY(QFile::resize(large, 100 * 1024 * 1024));
        auto w = activeWindow();
        w->WMDropFiles({good});
        MessageBoxWatcher boxes;
        w->WMDropFiles({large});
        // The message box holds the refusal text with LF line breaks where tooLargeText uses CRLF.
        QCOMPARE(boxes.texts, QStringList{LayoutFile::tooLargeText(large).replace(QLatin1String("\r\n"), QLatin1String("\n"))});
        QCOMPARE(boxes.icons, QList<QMessageBox::Icon>{QMessageBox::Critical});
        // The refused drop leaves the earlier file current and its values loaded.
        QCOMPARE(w->LastFileName, good);
        QCOMPARE(w->Layout->YearLine()->X(), 41);
        QVERIFY(!w->commands->acSaveBlankSettings->isEnabled());
    }

    // A layout named relative to the working folder (as on a command line) is remembered by
    // its absolute path: a save from elsewhere, and the next start, still find that file.
    void relativeLayoutNameIsRememberedAbsolute()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("макеты")));
        const QString path = QDir(dir.path()).filePath(QStringLiteral("макеты/Кабинет 8.blm"));
        writeLayout(path, 41, 52.6);
        auto w = activeWindow();
        const QString started = QDir::currentPath();
        // The working folder is changed only for the relative drop and restored before any check,
        // so a failure cannot leave later tests in the temporary folder.
        QVERIFY(QDir::setCurrent(dir.path()));
        w->WMDropFiles({QStringLiteral("макеты/Кабинет 8.blm")});
        QVERIFY(QDir::setCurrent(started));
        QCOMPARE(w->LastFileName, QFileInfo(path).absoluteFilePath());
        QVERIFY(QFileInfo(w->LastFileName).isAbsolute());
        QCOMPARE(w->layoutCommands->store()->LastFileName(), w->LastFileName);
        QCOMPARE(w->Layout->YearLine()->X(), 41);

        moveYearLine(*w);
        // Called directly, the save reports success. 52.6 plus the 1.0 nudge gives 53.6 in the
        // file.
        QVERIFY(w->layoutCommands->acSaveBlankSettingsExecute());
        QCOMPARE(fileY(path, "YearLine"), 53.6);
        // No copy was written under the same relative name in the folder the test started in.
        QVERIFY(!QFileInfo::exists(QDir(started).filePath(QStringLiteral("макеты/Кабинет 8.blm"))));
    }

    void openDialogLoadsTheChosenFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("второй.blm"));
        writeLayout(path, 12, 61.2);
        auto w = activeWindow();
        // The answerer returns the given path for the first file dialog and records the dialog's
        // object name and filters.
        FileDialogAnswerer dialogs({path});
        MessageBoxWatcher boxes;
        w->commands->acOpenBlank->trigger();
        QCOMPARE(boxes.texts, QStringList());
        QCOMPARE(dialogs.names, QStringList{QStringLiteral("OpenLayoutDialog")});
        QCOMPARE(dialogs.filters.first(),
                 (QStringList{QStringLiteral("Файлы макета бланка (*.blm)"), QStringLiteral("Все файлы (*)")}));
        QCOMPARE(w->Layout->YearLine()->Y(), 61.2);
        QCOMPARE(w->windowTitle(), QStringLiteral("Бланкомат 3.4.1 - Настройки макета: \"второй\""));
    }

    void restoreDefault_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("restores");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("No") << int(QMessageBox::No) << false;
    }

    void restoreDefault()
    {
        QFETCH(int, answer);
        QFETCH(bool, restores);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("свой.blm"));
        writeLayout(path, 41, 52.6);
        auto w = activeWindow();
        w->WMDropFiles({path});
        moveYearLine(*w);
        const double movedY = w->Layout->YearLine()->Y();

        // Answers are given in order: the chosen button for the question, then Ok for the
        // confirmation that follows a Yes.
        MessageBoxWatcher boxes({QMessageBox::StandardButton(answer), QMessageBox::Ok});
        w->commands->acRestoreDefaultBlank->trigger();
        QCOMPARE(boxes.texts.first(),
                 QStringLiteral("Вы действительно хотите восстановить\nнастройки макета по умолчанию?"));
        QCOMPARE(boxes.icons.first(), QMessageBox::Question);
        if (!restores) {
            QCOMPARE(boxes.texts.size(), 1);
            QCOMPARE(w->Layout->YearLine()->Y(), movedY);
            QVERIFY(w->commands->acSaveBlankSettings->isEnabled());
            QCOMPARE(w->LastFileName, path);
            return;
        }
        QCOMPARE(boxes.texts.size(), 2);
        QCOMPARE(boxes.texts[1], QStringLiteral("Восстановлены настройки макета по умолчанию"));
        QCOMPARE(boxes.icons[1], QMessageBox::Information);
        QCOMPARE(w->windowTitle(), DefaultCaption);
        QVERIFY(w->LastFileName.isEmpty());
        QCOMPARE(w->Layout->YearLine()->Y(), fileY(LayoutStore::DefaultLayoutPath(), "YearLine"));
        QVERIFY(!w->commands->acSaveBlankSettings->isEnabled());
        QVERIFY(!w->commands->acRestoreDefaultBlank->isEnabled());
        // Restoring loads the default layout without writing to the user's file.
        QCOMPARE(fileY(path, "YearLine"), 52.6);  // the user's file untouched

        // Saving now asks for a name instead of writing into default.blm.
        const QByteArray defaultBefore = contents(LayoutStore::DefaultLayoutPath());
        // The message boxes took the activation, and the nudge and Ctrl+S need the window to be
        // active again.
        w->activateWindow();  // back from the message boxes
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        moveYearLine(*w);
        QVERIFY(w->commands->acSaveBlankSettings->isEnabled());
        // The name is given without a suffix. The dialog's default suffix "blm" makes the file
        // that is written newPath plus ".blm".
        const QString newPath = dir.filePath(QStringLiteral("новый"));
        FileDialogAnswerer dialogs({newPath});
        QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(dialogs.names, QStringList{QStringLiteral("SaveLayoutDialog")});
        QCOMPARE(dialogs.suffixes.first(), QStringLiteral("blm"));
        QCOMPARE(contents(LayoutStore::DefaultLayoutPath()), defaultBefore);
        QCOMPARE(fileY(newPath + QStringLiteral(".blm"), "YearLine"), w->Layout->YearLine()->Y());
        QCOMPARE(w->LastFileName, newPath + QStringLiteral(".blm"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Бланкомат 3.4.1 - Настройки макета: \"новый\""));
    }

    void closeQuestion_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("dialogAnswer");  // "" cancels, "-" expects no dialog
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Cancel keeps the window") << true << int(QMessageBox::Cancel) << "-" << false << false;
        QTest::newRow("No closes without saving") << true << int(QMessageBox::No) << "-" << true << false;
        QTest::newRow("Yes writes the current file") << true << int(QMessageBox::Yes) << "-" << true << true;
        QTest::newRow("Yes without a file asks for one") << false << int(QMessageBox::Yes) << "выход.blm" << true << true;
        QTest::newRow("Yes, save dialog cancelled") << false << int(QMessageBox::Yes) << "" << false << false;
    }

    void closeQuestion()
    {
        QFETCH(bool, withFile);
        QFETCH(int, answer);
        QFETCH(QString, dialogAnswer);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        QTemporaryDir dir;
        const QString current = dir.filePath(QStringLiteral("текущий.blm"));
        writeLayout(current, 33, 37.4);
        auto w = activeWindow();
        if (withFile)
            w->WMDropFiles({current});
        moveYearLine(*w);
        const double movedY = w->Layout->YearLine()->Y();

        const bool expectDialog = dialogAnswer != QLatin1String("-");
        const QString target = withFile ? current : dir.filePath(dialogAnswer);
        MessageBoxWatcher boxes({QMessageBox::StandardButton(answer)});
        // An empty QString answers the dialog with a cancel; when no dialog is expected the
        // answerer gets no answers at all.
        FileDialogAnswerer dialogs(expectDialog ? QStringList{dialogAnswer.isEmpty() ? QString() : target}
                                                : QStringList{});
        // close() returns false when the question or the save dialog was cancelled, and the window
        // then stays visible.
        QCOMPARE(w->close(), closes);
        QCOMPARE(w->isVisible(), !closes);
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Изменения бланка не сохранены! Сохранить?")});
        QCOMPARE(boxes.icons.first(), QMessageBox::Question);
        QCOMPARE(dialogs.names.size(), expectDialog ? 1 : 0);
        if (saved)
            QCOMPARE(fileY(target, "YearLine"), movedY);
        else if (withFile)
            QCOMPARE(fileY(current, "YearLine"), 37.4);
        // The save action stays enabled exactly when the changes were not written.
        QCOMPARE(w->commands->acSaveBlankSettings->isEnabled(), !saved);
    }
};

// Creates the application object and runs every slot. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestLayoutCommands)
#include "tst_layoutcommands.moc"
