/*
 * Drives the main window (TMainF) through Qt Test and checks its start-up state: child widgets and
 * their classes, status-bar geometry and zoom controls, command and menu defaults, the wait panel,
 * the close question, dropped files, the font dialog and restoring default fonts. Most slots take
 * a shown window from shownWindow(), while namedControls, commandsStartAsListed and menus build an
 * unshown TMainF on the stack. A MessageBoxWatcher is created just before the call that raises
 * message boxes. It collects their texts, icons and titles, and its constructor takes the buttons
 * to answer with. Each "_data" slot fills rows that the same-named slot reads back with QFETCH.
 */
#include "MessageBoxWatcher.h"
#include "WindowFixture.h"

#include "app/BandMenu.h"
#include "app/CommandTable.h"
#include "app/FontCommands.h"
#include "app/HelpPanel.h"
#include "app/MainMenus.h"
#include "app/MainStatusBar.h"
#include "app/MainWindow.h"
#include "app/Ribbon.h"
#include "app/WaitPanel.h"

#include <QFontDialog>
#include <QListView>
#include <QStringListModel>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace blankomat;

namespace {
// Flattens a menu into its action texts in order, with "-" for each separator, so that a whole
// menu can be compared against one QStringList literal.
QStringList actionTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}
// The entries of the font dialog's size list (the list of whole numbers).
QStringList dialogSizes(const QFontDialog &dialog)
{
    // Each QListView in the dialog is checked, and the one whose QStringListModel starts with a
    // positive number is taken as the size list. Family and style entries fail toInt() and give 0,
    // so they are skipped. If no list matches, for example before the dialog has filled its lists,
    // the result is an empty list.
    for (QListView *list : dialog.findChildren<QListView *>()) {
        auto *model = qobject_cast<QStringListModel *>(list->model());
        if (model && !model->stringList().isEmpty() && model->stringList().first().toInt() > 0)
            return model->stringList();
    }
    return {};
}
} // namespace

// QTEST_MAIN runs the private slots in declaration order, and each "_data" slot supplies the rows
// for the slot of the same name.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Checks what the window shows right after its first start, with no data imported: the
    // start-up flag is cleared, the title names the default layout, the help panel shows its first
    // text and the graduate list is empty.
    void firstStart()
    {
        auto w = shownWindow();
        QVERIFY(!w->StartingUp);
        QCOMPARE(w->windowTitle(), QStringLiteral("Бланкомат 3.4.1 - Настройки макета: \"По умолчанию\""));
        QCOMPARE(w->PanelRight->helpText(),
                 QStringLiteral("Персональную информацию по каждому выпускнику нужно сначала внести в оценочную "
                                "ведомость, а потом импортировать её в программу.\r\r"));
        QVERIFY(w->PanelRight->lblHelp1->text().startsWith(QStringLiteral("Персональную информацию")));
        QCOMPARE(w->lbPupils->count(), 0);
        // The default year is the current calendar year as text, so this check holds in whichever
        // year the test runs.
        QCOMPARE(w->Shared.God, QString::number(QDate::currentDate().year()));

        const QStringList tabs{"Данные", "Вид", "Макет", "Печать", "Помощь"};
        QCOMPARE(w->sPageControl1->count(), tabs.size());
        for (int i = 0; i < tabs.size(); ++i)
            QCOMPARE(w->sPageControl1->tabText(i), tabs[i]);
        // The data tab, by object name, is the one selected after start.
        QCOMPARE(w->sPageControl1->currentWidget()->objectName(), QStringLiteral("tshData"));

        // Each of these panels must already exist as a named child but start hidden. QVERIFY2 puts
        // the panel's name into the failure message.
        for (const char *panel : {"SharedDataPanel", "MarkNamesPanel", "PartialPrintPanel", "AdaptToPrinterPanel", "WaitPanel"}) {
            QWidget *widget = w->findChild<QWidget *>(QString::fromLatin1(panel));
            QVERIFY2(widget, panel);
            QVERIFY2(!widget->isVisible(), panel);
        }
        // No region and no school name yet: both warnings show.
        QVERIFY(w->lblNoRegionCode->isVisible());
        QCOMPARE(w->lblNoSchoolName->text(), QStringLiteral("Отсутствует название образовательной организации!"));
    }

    // Each row pairs an objectName with the exact meta-object class name, namespace included, for
    // example "blankomat::Ribbon".
    void namedControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::newRow("ribbon") << "sPageControl1" << "blankomat::Ribbon";
        QTest::newRow("warning strip") << "WarningPanel" << "QFrame";
        QTest::newRow("left panel") << "PanelLeft" << "QFrame";
        QTest::newRow("graduate list") << "lbPupils" << "QListWidget";
        QTest::newRow("right panel") << "PanelRight" << "blankomat::HelpPanel";
        QTest::newRow("help text") << "lblHelp1" << "QLabel";
        QTest::newRow("fixed note") << "lblHelp2" << "QLabel";
        QTest::newRow("scroll box") << "sScrollBox" << "QScrollArea";
        QTest::newRow("preview") << "PanelPreview" << "QWidget";
        QTest::newRow("blank layer") << "ImgBlank" << "blankomat::ImageLayer";
        QTest::newRow("page layer") << "ImgPreview" << "blankomat::ImageLayer";
        QTest::newRow("status bar") << "sStatusBar" << "blankomat::MainStatusBar";
        QTest::newRow("zoom bar") << "ZoomTrackBar" << "QSlider";
        QTest::newRow("stop") << "btnStop" << "QPushButton";
        QTest::newRow("duplicate") << "cbDublicat" << "QCheckBox";
        QTest::newRow("12 to 5") << "cbAuto12To5" << "QCheckBox";
        QTest::newRow("auto next") << "cbAutoNext" << "QCheckBox";
        QTest::newRow("modified") << "lblModified" << "QLabel";
        QTest::newRow("order of info") << "rgDopDataFirst" << "blankomat::RadioGroup";
        QTest::newRow("small title") << "btnTitulSmall" << "QToolButton";
        QTest::newRow("small front") << "btnFrontSmall" << "QToolButton";
        QTest::newRow("small back") << "btnBackSmall" << "QToolButton";
        QTest::newRow("Z variants") << "btnZView" << "QToolButton";
        QTest::newRow("fonts") << "btnFonts" << "QToolButton";
        QTest::newRow("QR element") << "ImgQR" << "blankomat::TImgQR";
    }

    // findChild searches recursively, so the control may sit at any depth under the window. The
    // class name is compared exactly, which means a subclass of the expected class also fails.
    void namedControls()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        TMainF w;
        QObject *control = w.findChild<QObject *>(name);
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
    }

    // The five status-bar panels keep fixed preferred widths. On a narrow window they may only
    // shrink, never grow, and they must never add up to more than the bar itself.
    void statusBarAndZoomControls()
    {
        auto w = shownWindow();
        const QList<int> widths{170, 340, 440, 120, 400};
        // A 1600-px screen has room for every panel at its width: the modified-layout text and
        // the active element's position are not cut.
        for (int i = 0; i < widths.size(); ++i)
            QCOMPARE(w->sStatusBar->panel(i)->width(), widths[i]);
        const QString modified = QStringLiteral("Изменения макета бланка не сохранены!");
        // The text is measured with the panel's own font against its contentsRect, so frames and
        // margins are counted as well.
        QVERIFY(w->sStatusBar->panel(1)->fontMetrics().horizontalAdvance(modified) < w->sStatusBar->panel(1)->contentsRect().width());
        // The page buttons sit in the first panel, the zoom controls at the right end of the last.
        for (QWidget *button : {w->sStatusBar->btnTitulSmall, w->sStatusBar->btnBackSmall})
            QVERIFY(w->sStatusBar->panel(0)->geometry().contains(button->mapTo(w->sStatusBar, button->rect().center())));
        // The last panel must end within 8 px of the bar's right edge, and the zoom-in button
        // within 8 px of that panel's right edge.
        QVERIFY(w->sStatusBar->width() - w->sStatusBar->panel(4)->geometry().right() < 8);
        QVERIFY(w->sStatusBar->panel(4)->width() - w->sStatusBar->btnZoomIn->geometry().right() < 8);

        // Only a window too narrow for them shares out less; the zoom text still shows whole.
        w->resize(1000, 700);
        // The wait lets the layout pass triggered by the resize run before the widths are read.
        QTest::qWait(50);
        int total = 0;
        for (int i = 0; i < widths.size(); ++i) {
            QVERIFY(w->sStatusBar->panel(i)->width() <= widths[i]);
            total += w->sStatusBar->panel(i)->width();
        }
        QVERIFY2(total <= w->sStatusBar->width(), qPrintable(QString::number(total)));
        // Panel 3 holds the zoom text, for example "Масштаб 100%".
        QLabel *zoomText = w->sStatusBar->panel(3);
        QVERIFY(zoomText->fontMetrics().horizontalAdvance(zoomText->text()) <= zoomText->contentsRect().width());

        QSlider *zoom = w->sStatusBar->ZoomTrackBar;
        // This range and step are the same clamp and step that zoomCommandsStepAndClamp in the
        // preview tests expects from the zoom commands.
        QCOMPARE(zoom->minimum(), 40);
        QCOMPARE(zoom->maximum(), 200);
        QCOMPARE(zoom->singleStep(), 10);
        // Left to right at the right end: 100 %, fit, separator, out, track bar, in.
        QVERIFY(w->sStatusBar->btnZoomTo100->x() < w->sStatusBar->btnZoomToFit->x());
        QVERIFY(w->sStatusBar->btnZoomToFit->x() < w->sStatusBar->btnZoomOut->x());
        QVERIFY(w->sStatusBar->btnZoomOut->x() < zoom->x());
        QVERIFY(zoom->x() < w->sStatusBar->btnZoomIn->x());
    }

    // Checks command state on an unshown window, straight after construction.
    void commandsStartAsListed()
    {
        TMainF w;
        CommandTable *c = w.commands;
        for (QAction *disabled : {c->acExportToFRDO, c->acExportToRegBook, c->acUndo, c->acSaveBlankSettings,
                                  c->acPrint, c->acSelectPrinter})
            QVERIFY2(!disabled->isEnabled(), qPrintable(disabled->objectName()));
        // Every partial-print option starts checked.
        for (QAction *checked : c->partialPrintOptions())
            QVERIFY2(checked->isChecked(), qPrintable(checked->objectName()));
        QVERIFY(c->acShowTitul->isChecked());
        QVERIFY(c->acBlankAppearance->isChecked());
        QCOMPARE(c->acImportFromExcel->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
        QCOMPARE(c->acSelectPrinter->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+P")));
        QCOMPARE(c->acHelp->shortcut(), QKeySequence(Qt::Key_F1));
    }

    // Compares whole menus entry by entry, with separators written as "-".
    void menus()
    {
        TMainF w;
        QCOMPARE(actionTexts(w.menus->mainMenu),
                 QStringList({"Общие данные...", "-", "Создать оценочную ведомость...",
                              "Импортировать оценочную ведомость...", "-", "Сохранить макет как...",
                              "Открыть макет...", "Восстановить настройки макета по умолчанию", "Печать",
                              "Подстройка к принтеру...", "-", "Помощь...", "Проверить доступные обновления...",
                              "О программе...", "-", "Выход"}));
        QCOMPARE(w.menus->mainMenu->bandCaption(), QStringLiteral("Бланкомат"));
        // The main menu carries a band caption, while the popup menu must be a plain menu and not
        // a BandMenu.
        QVERIFY(!qobject_cast<BandMenu *>(w.menus->MainPopupMenu));
        QCOMPARE(actionTexts(w.menus->MainPopupMenu),
                 QStringList({"Отменить", "-", "Титул", "Приложение (Лицевая сторона)",
                              "Приложение (Оборотная сторона)", "-", "Масштаб", "-", "Показать бланк"}));
        QCOMPARE(actionTexts(w.menus->FontsMenu),
                 QStringList({"ФИО на титуле аттестата...", "ФИО на приложении...", "Дополнительные сведения...",
                              "-", "Восстановить все шрифты по умолчанию"}));
    }

    // Opens the wait panel with a message, presses Stop, then closes the panel again.
    void waitPanel()
    {
        auto w = shownWindow();
        w->ShowWaitPanel(true, QStringLiteral("Импорт данных..."));
        WaitPanel *panel = w->waitPanel;
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->size(), QSize(425, 169));
        // The panel is centred across the central widget using integer halves. For a 1000 px wide
        // centre, x = 500 - 212 = 288.
        QCOMPARE(panel->x(), w->centralWidget()->width() / 2 - 425 / 2);
        QCOMPARE(panel->lblWaitStatus->text(), QStringLiteral("Импорт данных..."));
        // A QProgressBar whose maximum is 0 shows a busy indicator instead of a percentage.
        QCOMPARE(panel->sProgressBar->maximum(), 0);  // endless
        QVERIFY(!w->StopRequested);
        // Clicking Stop only sets StopRequested. Hiding the panel and clearing its text is left to
        // ShowWaitPanel(false).
        QTest::mouseClick(panel->btnStop, Qt::LeftButton);
        QVERIFY(w->StopRequested);
        w->ShowWaitPanel(false, QString());
        QVERIFY(!panel->isVisible());
        QVERIFY(panel->lblWaitStatus->text().isEmpty());
    }

    // Answers are stored as int because the column holds a plain type. NoButton marks the row in
    // which no question should appear at all.
    void closeQuestion_data()
    {
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("questions");
        QTest::newRow("nothing unsaved") << false << int(QMessageBox::NoButton) << true << 0;
        QTest::newRow("unsaved, Cancel") << true << int(QMessageBox::Cancel) << false << 1;
        QTest::newRow("unsaved, No") << true << int(QMessageBox::No) << true << 1;
    }

    void closeQuestion()
    {
        QFETCH(bool, unsaved);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(int, questions);
        auto w = shownWindow();
        // The window treats unsaved layout changes as "save command enabled", so enabling the
        // action stands for an unsaved layout.
        w->commands->acSaveBlankSettings->setEnabled(unsaved);
        MessageBoxWatcher boxes({QMessageBox::StandardButton(answer)});
        // close() returns false when the close event is ignored. Answering Cancel keeps the window
        // open, while No closes it without saving.
        QCOMPARE(w->close(), closes);
        QCOMPARE(w->isVisible(), !closes);
        QCOMPARE(boxes.texts.size(), questions);
        if (questions) {
            QCOMPARE(boxes.texts.first(), QStringLiteral("Изменения бланка не сохранены! Сохранить?"));
            QCOMPARE(boxes.icons.first(), QMessageBox::Question);
            QCOMPARE(boxes.titles.first(), QStringLiteral("Бланкомат"));
        }
    }

    // In the rows below, three dropped files give one message, so only the first path is judged,
    // and a folder dropped first gives no message at all. The missing file is matched by its
    // message prefix only.
    void droppedFiles_data()
    {
        QTest::addColumn<QStringList>("names");  // "dir/" is a folder, "missing:" a file not made
        QTest::addColumn<QStringList>("messages");

        const QString invalid = QStringLiteral("Недопустимый файл!");
        QTest::newRow("layout in capitals") << QStringList{"Принтер.BLM"} << QStringList{invalid};
        QTest::newRow("text file") << QStringList{"notes.txt"} << QStringList{invalid};
        QTest::newRow("only the first file") << QStringList{"notes.txt", "other.txt", "third.png"} << QStringList{invalid};
        QTest::newRow("folder first") << QStringList{"dir/", "notes.txt"} << QStringList{};
        QTest::newRow("missing file") << QStringList{"missing:gone.xlsx"} << QStringList{"Не удаётся прочитать файл\n"};
    }

    void droppedFiles()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, messages);
        QTemporaryDir dir;
        QStringList paths;
        // The name is taken by value so that the "missing:" prefix can be stripped in place.
        for (QString name : names) {
            if (name.endsWith(u'/')) {
                QDir(dir.path()).mkdir(name);
            } else if (name.startsWith(QLatin1String("missing:"))) {
                // "missing:" is 8 characters long, so mid(8) leaves just the file name, for
                // example "gone.xlsx".
                name = name.mid(8);
            } else {
                QFile file(dir.filePath(name));
                QVERIFY(file.open(QIODevice::WriteOnly));
                // Every real file gets the same one-line content, so the rows differ only in name,
                // kind and existence.
                file.write("[Lines]\r\n");
            }
            // For a missing entry the path points into the temporary folder but nothing is created
            // there.
            paths << dir.filePath(name);
        }
        auto w = shownWindow();
        const QString title = w->windowTitle();
        MessageBoxWatcher boxes;
        w->WMDropFiles(paths);
        QCOMPARE(boxes.texts.size(), messages.size());
        for (int i = 0; i < messages.size(); ++i) {
            QVERIFY2(boxes.texts[i].startsWith(messages[i]), qPrintable(boxes.texts[i]));
            QCOMPARE(boxes.icons[i], QMessageBox::Critical);
        }
        // An unchanged title shows that no layout was loaded from any of the dropped paths.
        QCOMPARE(w->windowTitle(), title);
    }

    // EditFont only returns once its dialog closes. The checks therefore run in a timer that fires
    // inside the dialog's own event loop, and the results are read after EditFont returns.
    void fontDialogApplyWorksAtOnce()
    {
        auto w = shownWindow();
        QCOMPARE(w->Fonts.dopData.Size, 11);
        int sizeWhileOpen = 0;
        QStringList warnings;
        QList<QStringList> sizeLists;
        QTimer::singleShot(100, w.get(), [&] {
            QFontDialog *dialog = w->fontCommands->fontDialog();
            // If no dialog is open when the timer fires, nothing is recorded, and the checks after
            // EditFont then fail.
            if (!dialog)
                return;
            // The size list is captured twice: once for the initial family and once after
            // switching to another family, to show that the list is refilled with the same sizes.
            sizeLists << dialogSizes(*dialog);
            const QFont initial = dialog->currentFont();  // the regulation face (or its stand-in)
            dialog->setCurrentFont(QFont(QStringLiteral("DejaVu Sans"), 12));  // fills the list anew
            QTest::qWait(50);
            sizeLists << dialogSizes(*dialog);
            // Goes back to the initial family at 10 pt, so that Apply changes only the size.
            QFont font = initial;
            font.setPointSize(10);
            dialog->setCurrentFont(font);
            MessageBoxWatcher boxes;
            // If no Apply button is found, nothing is applied, the size read below stays 11 and
            // the comparison with 10 fails.
            if (auto *apply = dialog->findChild<QPushButton *>(QStringLiteral("FontDlgApply")))
                apply->click();
            warnings = boxes.texts;
            // The size is read while the dialog is still open, which proves that Apply took effect
            // immediately rather than on closing.
            sizeWhileOpen = w->Fonts.dopData.Size;
            dialog->reject();
        });
        w->fontCommands->EditFont(4);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'|')));  // the stand-in for Times New Roman is no other face
        QCOMPARE(sizeWhileOpen, 10);
        // The size list offers the regulation's sizes, 9 to 20 pt, for every family chosen.
        const QStringList regulation{"9", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"};
        // Both captures must equal the regulation list: the twelve sizes from 9 to 20.
        QCOMPARE(sizeLists, (QList<QStringList>{regulation, regulation}));
        QCOMPARE(w->Fonts.dopData.Size, 10);  // cancelling keeps what Apply applied
        QCOMPARE(w->Fonts.dopData.Name, QStringLiteral("Times New Roman"));
    }

    void restoreFonts_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("titulSize");
        QTest::newRow("Yes restores 11 pt") << int(QMessageBox::Yes) << 11;
        QTest::newRow("No keeps 18 pt") << int(QMessageBox::No) << 18;
    }

    // The title FIO size is first raised to 18 so that a restore becomes visible. Answering Yes
    // puts it back to 11, while No leaves it at 18. Exactly one question must be asked either way.
    void restoreFonts()
    {
        QFETCH(int, answer);
        QFETCH(int, titulSize);
        auto w = shownWindow();
        w->Fonts.titulFIO.Size = 18;
        MessageBoxWatcher boxes({QMessageBox::StandardButton(answer)});
        w->menus->mDefaultFonts->trigger();
        QCOMPARE(boxes.texts.size(), 1);
        QCOMPARE(w->Fonts.titulFIO.Size, titulSize);
    }
};

// QTEST_MAIN creates the application object and runs the slots. The .moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
