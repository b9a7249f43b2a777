/*
 * Drives the main window's shell commands through Qt Test: help by F1, by the help panel's button
 * and by the action; the about box and its two links; repainting when a ribbon tab is picked; the
 * side band of the main menu; and exit. Desktop takes over the https, http and mailto handlers of
 * QDesktopServices, so every address the window asks to open lands in its opened list and no
 * browser starts. PaintCounter filters the paint events of one window's widgets. Every expected
 * address is built from Site, which initTestCase puts in BLANKOMAT_SITE_URL before any test
 * function runs.
 */
#include "MessageBoxWatcher.h"
#include "WindowFixture.h"

#include "app/AboutBox.h"
#include "app/BandMenu.h"
#include "app/CommandTable.h"
#include "app/HelpPanel.h"
#include "app/MainMenus.h"
#include "app/MainWindow.h"
#include "app/Ribbon.h"
#include "app/SharedDataPanel.h"

#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QUrlQuery>
#include <QtTest>

using namespace blankomat;

namespace {
// Base of every expected address; help is expected at Site + "/all-help" and the about box's site
// link at Site itself.
const QString Site = QStringLiteral("https://site.test/blankomat");

// Stands in for the desktop: records every address handed to it.
class Desktop : public QObject
{
    Q_OBJECT

public:
    // QDesktopServices keeps one handler per scheme and calls the named slot with the address, so
    // the most recently built Desktop receives all three schemes.
    Desktop()
    {
        for (const char *scheme : {"https", "http", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // Unsetting hands the schemes back to the default handling when each test's local Desktop goes
    // out of scope.
    ~Desktop() override
    {
        for (const char *scheme : {"https", "http", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    // A handler without the method stands for a desktop that cannot open the address.
    void refuse()
    {
        for (const char *scheme : {"https", "http", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "missing");
    }

    // Kept in arrival order with duplicates, so two requests for the same page give two equal
    // entries.
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

// Paint events of one window's widgets and the cursor each was painted under.
class PaintCounter : public QObject
{
public:
    // Only the window and the children it has now are watched; a widget created later is counted
    // only if its paint events reach a watched object.
    explicit PaintCounter(QWidget *window)
        : m_window(window)
    {
        window->installEventFilter(this);
        for (QWidget *child : window->findChildren<QWidget *>())
            child->installEventFilter(this);
    }

    // Painted widgets only; a widget never painted is absent, so value() gives 0 for it.
    QHash<QWidget *, int> paints;
    // Paints made while the application's override cursor was the wait cursor; equal to total when
    // every paint happened under it.
    int underHourglass = 0;
    int total = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        // The window() check keeps paints of other top-level windows out of the counts.
        if (event->type() == QEvent::Paint && widget && widget->window() == m_window) {
            ++paints[widget];
            ++total;
            // overrideCursor() is null when no cursor is overridden, so it is tested before its
            // shape is read.
            if (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor)
                ++underHourglass;
        }
        // Returning false lets the paint go on, so counting never changes what is drawn.
        return false;
    }

private:
    QWidget *m_window;
};

std::unique_ptr<TMainF> activeWindow()
{
    auto window = shownWindow();
    // The window's UpdateTimer is stopped before the test starts driving the window.
    window->UpdateTimer->stop();
    window->activateWindow();
    // The result is ignored, so a test goes on even if activation is not confirmed;
    // [[maybe_unused]] silences the unused warning.
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(window.get());
    return window;
}

// Share of the band's blue among the pixels of a column of the menu's picture.
double bandShare(QMenu *menu, int x)
{
    // Counts the pixels of column x that are strongly blue: blue above 120, red below 110 and blue
    // more than 60 over red. For example (30, 60, 200) counts, while white (255, 255, 255) fails
    // on red. The count is divided by the picture's height.
    const QImage picture = menu->grab().toImage();
    int blue = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const QColor c = picture.pixelColor(x, y);
        blue += c.blue() > 120 && c.red() < 110 && c.blue() - c.red() > 60;
    }
    return double(blue) / picture.height();
}

// QRect's right() and bottom() are inclusive, so QRect(5, 0, 14, h) covers x from 5 to 18; a pixel
// counts when its HSL lightness is above 230.
int whitePixelsIn(QMenu *menu, const QRect &area)
{
    const QImage picture = menu->grab().toImage();
    int white = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            white += picture.pixelColor(x, y).lightness() > 230;
    return white;
}
} // namespace

// Qt Test runs each private slot as a test function in declaration order, feeding a function every
// row of its _data slot.
class TestShellCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qputenv("BLANKOMAT_SITE_URL", Site.toUtf8()); }

    // F1 opens the help page whichever control has the focus; so do the command and the small
    // button of the help panel.
    void helpAnywhere_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("graduate list") << "lbPupils";
        QTest::newRow("school name memo") << "mmSchool";
        QTest::newRow("graduation year edit") << "edGod";
        // Qt's object name for the tab bar inside a QTabWidget.
        QTest::newRow("ribbon tabs") << "qt_tabwidget_tabbar";
        QTest::newRow("auto-check box") << "cbAutoCheckUpdate";
    }

    void helpAnywhere()
    {
        QFETCH(QString, focus);
        auto w = activeWindow();
        w->commands->acSharedData->trigger();  // its edits can take the focus
        auto *target = w->findChild<QWidget *>(focus);
        QVERIFY(target);
        target->setFocus();
        // Focus changes can arrive through the event loop, so QTRY_COMPARE polls until the target
        // holds it.
        QTRY_COMPARE(QApplication::focusWidget(), target);
        // Created after the focus has settled, so only the F1 request is recorded and exactly one
        // address is expected.
        Desktop desktop;
        QTest::keyClick(target, Qt::Key_F1);
        QCOMPARE(desktop.opened, QList<QUrl>{QUrl(Site + "/all-help")});
    }

    void helpButtonAndRefusal()
    {
        auto w = activeWindow();
        Desktop desktop;
        MessageBoxWatcher boxes;
        // The button and the action each open the help page once, with no message box.
        QTest::mouseClick(w->PanelRight->btnHelp, Qt::LeftButton);
        w->commands->acHelp->trigger();
        QCOMPARE(desktop.opened, QList<QUrl>({QUrl(Site + "/all-help"), QUrl(Site + "/all-help")}));
        QVERIFY(boxes.texts.isEmpty());

        // After refuse the action cannot reach the desktop and must show one critical box with
        // that text.
        desktop.refuse();
        w->commands->acHelp->trigger();
        QCOMPARE(boxes.texts, QStringList{"Cannot run default browser!"});
        QCOMPARE(boxes.icons, QList<QMessageBox::Icon>{QMessageBox::Critical});
    }

    // The about box shows the full version and its two links reach the desktop.
    void aboutBox()
    {
        auto w = activeWindow();
        Desktop desktop;
        QStringList texts;
        QString title;
        bool nameLarger = false;
        QTimer poll;
        // The about box is modal, so trigger() does not return while it is open; this 20 ms timer
        // runs inside the modal loop, waits until the box is visible, reads it, clicks both links
        // and then the push button, which closes the box and lets trigger() return.
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<TAboutBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            poll.stop();
            title = box->windowTitle();
            for (const char *name : {"lblProductName", "lblVersion", "lblPurpose"})
                texts << box->findChild<QLabel *>(QString::fromLatin1(name))->text();
            auto *name = box->findChild<QLabel *>("lblProductName");
            // Bold and more than one and a half times the version's size: with a 14 pt name and an
            // 8 pt version, 14 > 12 passes.
            nameLarger = name->font().bold() && name->font().pointSizeF() > box->lblVersion->font().pointSizeF() * 1.5;
            for (QLabel *link : {box->lblSite, box->lblMail})
                QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
            QTest::mouseClick(box->findChild<QPushButton *>(), Qt::LeftButton);
        });
        poll.start(20);
        w->commands->acShowAbout->trigger();

        QCOMPARE(title, QStringLiteral("О программе"));
        QCOMPARE(texts, QStringList({"Бланкомат", "Версия 3.4.1.0",
                                     "Быстрое заполнение российских \nаттестатов и приложений к ним"}));
        QVERIFY(nameLarger);
        QCOMPARE(desktop.opened.size(), 2);
        QCOMPARE(desktop.opened.value(0), QUrl(Site));
        const QUrl mail = desktop.opened.value(1);
        QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
        QVERIFY(mail.path().contains(u'@'));
        // The mail link must carry the product name as its subject, compared after decoding.
        QCOMPARE(QUrlQuery(mail).queryItemValue("subject", QUrl::FullyDecoded), QStringLiteral("Бланкомат"));
        // The about box is still found under the window after it closed, so its button text can be
        // read here.
        QCOMPARE(w->findChild<TAboutBox *>()->findChild<QPushButton *>()->text(), QStringLiteral("OK"));
    }

    // Picking another tab repaints the window once, under the hourglass; picking the active
    // tab again does nothing.
    void tabSwitchRepaintsOnce()
    {
        auto w = activeWindow();
        QTest::qWait(200);  // the first paints of the window are over
        QTabBar *tabs = w->sPageControl1->tabBar();
        {
            PaintCounter counter(w.get());
            // Only a press; the test expects the tab to switch and the window to repaint before
            // the release.
            QTest::mousePress(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            QTest::qWait(200);
            QCOMPARE(w->sPageControl1->currentWidget(), w->sPageControl1->tshView);
            QVERIFY(!QApplication::overrideCursor());
            QCOMPARE(counter.paints.value(w->sPageControl1->tshView), 1);
            // Every widget painted during the switch is painted exactly once; the message names
            // the widget that broke this.
            for (auto it = counter.paints.cbegin(); it != counter.paints.cend(); ++it)
                QVERIFY2(it.value() == 1, qPrintable(it.key()->objectName() + " " + it.key()->metaObject()->className()));
            QCOMPARE(counter.underHourglass, counter.total);
            QVERIFY(counter.paints.contains(w->centralWidget()));  // the whole window, not the tab alone
            QVERIFY(counter.paints.contains(w->statusBar()));
            QTest::mouseRelease(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        }
        {
            PaintCounter counter(w.get());
            // Tab 1 is already current here, so picking it again must not repaint tshView.
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            QTest::qWait(200);
            QCOMPARE(w->sPageControl1->currentWidget(), w->sPageControl1->tshView);
            QVERIFY(!QApplication::overrideCursor());
            QCOMPARE(counter.paints.value(w->sPageControl1->tshView), 0);
        }
    }

    // The main menu carries the product name on a band along its side; other menus have none.
    void menuBand()
    {
        auto w = activeWindow();
        BandMenu *mainMenu = w->menus->mainMenu;
        mainMenu->popup(w->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(mainMenu));
        // A band 24 px wide from top to bottom, the rotated caption white across its middle.
        QVERIFY(bandShare(mainMenu, 1) > 0.95);
        QVERIFY(bandShare(mainMenu, 22) > 0.95);
        QVERIFY(whitePixelsIn(mainMenu, QRect(5, 0, 14, mainMenu->height())) > 150);
        QVERIFY(bandShare(mainMenu, 26) < 0.05);  // the items beside it are not covered
        mainMenu->close();

        QMenu *popup = w->menus->MainPopupMenu;
        popup->popup(w->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        // The popup menu has no band, so even its first columns are almost free of that blue.
        QVERIFY(bandShare(popup, 1) < 0.05);
        QVERIFY(bandShare(popup, 12) < 0.05);
        popup->close();
    }

    void exitCloses()
    {
        auto w = activeWindow();
        w->menus->mExit->trigger();
        // The window is checked right after the action, with no event processing in between.
        QVERIFY(!w->isVisible());
    }
};

// QTEST_MAIN supplies main(), builds the application object and runs TestShellCommands.
QTEST_MAIN(TestShellCommands)
#include "tst_shellcommands.moc"
