/*
 * Builds the window's menus once, in the constructor: the main menu, the context menu and the
 * drop-down menus, each parented to the window. Most entries are the shared command actions of
 * CommandTable, so an action placed in several menus (printing, zoom, undo) shows the same enabled
 * and checked state everywhere. The entries made here carry an object name and an integer tag in
 * their data for the code that handles them. MainMenus is itself a child of the window and owns
 * the Z-view action group.
 */
#include "app/MainMenus.h"

#include "app/BandMenu.h"
#include "app/CommandTable.h"

#include <QActionGroup>
#include <QMenu>

namespace blankomat {

namespace {
// A checkable entry whose data holds the tag, 0 unless given, and whose object name lets it be
// looked up by name.
QAction *checkItem(QMenu *menu, const char *name, const QString &caption, bool checked, int tag = 0)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    item->setCheckable(true);
    item->setChecked(checked);
    item->setData(tag);
    return item;
}

// A plain entry, not checkable, told apart from its neighbours by the tag in its data.
QAction *tagItem(QMenu *menu, const char *name, const QString &caption, int tag)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    item->setData(tag);
    return item;
}
} // namespace

MainMenus::MainMenus(CommandTable *commands, QWidget *window)
    : QObject(window)
{
    // Each build fills its own public members and none reads the results of another, so their
    // order only decides creation order.
    buildMainMenu(commands, window);
    buildPopupMenu(commands, window);
    buildDropDowns(commands, window);
}

void MainMenus::buildMainMenu(CommandTable *c, QWidget *window)
{
    mainMenu = new BandMenu(QStringLiteral("Бланкомат"), window);
    mainMenu->setObjectName(QStringLiteral("MainMenu"));
    mainMenu->addAction(c->acSharedData);
    mainMenu->addSeparator();
    mainMenu->addAction(c->acOpenTemplate);
    mainMenu->addAction(c->acImportFromExcel);
    mainMenu->addSeparator();
    mainMenu->addAction(c->acSaveBlankAs);
    mainMenu->addAction(c->acOpenBlank);
    mainMenu->addAction(c->acRestoreDefaultBlank);
    QMenu *print = mainMenu->addMenu(QStringLiteral("Печать"));
    print->setObjectName(QStringLiteral("mPrintSubmenu"));
    print->addAction(c->acPrint);
    print->addAction(c->acSelectPrinter);
    mainMenu->addAction(c->acAdaptToPrinter);
    mainMenu->addSeparator();
    mainMenu->addAction(c->acHelp);
    mainMenu->addAction(c->acCheckUpdate);
    mainMenu->addAction(c->acShowAbout);
    mainMenu->addSeparator();
    // Unlike the other entries, the exit item is a plain action made here, and nothing here
    // connects its triggered signal.
    mExit = mainMenu->addAction(QStringLiteral("Выход"));
    mExit->setObjectName(QStringLiteral("mExit"));
}

void MainMenus::buildPopupMenu(CommandTable *c, QWidget *window)
{
    MainPopupMenu = new QMenu(window);
    MainPopupMenu->setObjectName(QStringLiteral("MainPopupMenu"));
    MainPopupMenu->addAction(c->acUndo);
    MainPopupMenu->addSeparator();
    MainPopupMenu->addAction(c->acShowTitul);
    MainPopupMenu->addAction(c->acShowFront);
    MainPopupMenu->addAction(c->acShowBack);
    MainPopupMenu->addSeparator();
    QMenu *zoom = MainPopupMenu->addMenu(QStringLiteral("Масштаб"));
    zoom->setObjectName(QStringLiteral("mPopupZoom"));
    zoom->addAction(c->acZoomTo100);
    zoom->addSeparator();
    zoom->addAction(c->acZoomToFit);
    zoom->addAction(c->acZoomIn);
    zoom->addAction(c->acZoomOut);
    MainPopupMenu->addSeparator();
    MainPopupMenu->addAction(c->acBlankAppearance);
}

void MainMenus::buildDropDowns(CommandTable *c, QWidget *window)
{
    ImportOptionsMenu = new QMenu(window);
    ImportOptionsMenu->setObjectName(QStringLiteral("ImportOptionsMenu"));
    // Both import warnings start checked.
    mEmptyNumsWarning = checkItem(ImportOptionsMenu, "mEmptyNumsWarning",
        QStringLiteral("Предупреждать, если есть незаполненные номера аттестатов"), true);
    mNumsIncreaseWarning = checkItem(ImportOptionsMenu, "mNumsIncreaseWarning",
        QStringLiteral("Предупреждать, если номера аттестатов не по возрастанию"), true);

    ZViewMenu = new QMenu(window);
    ZViewMenu->setObjectName(QStringLiteral("ZViewMenu"));
    // QActionGroup is exclusive by default, so checking one Z view unchecks the others; mBigZ
    // starts checked and the tags 0 to 2 tell the three views apart.
    zViewGroup = new QActionGroup(this);
    mBigZ = checkItem(ZViewMenu, "mBigZ", QStringLiteral("Одна большая Z"), true, 0);
    mBigZCrossed = checkItem(ZViewMenu, "mBigZCrossed", QStringLiteral("Одна большая Z с поперечной чертой"), false, 1);
    mPrintedZ = checkItem(ZViewMenu, "mPrintedZ", QStringLiteral("Печатная Z в каждой пустой строке"), false, 2);
    for (QAction *item : {mBigZ, mBigZCrossed, mPrintedZ})
        zViewGroup->addAction(item);

    ZoomMenu = new QMenu(window);
    ZoomMenu->setObjectName(QStringLiteral("ZoomMenu"));
    ZoomMenu->addAction(c->acZoomToFit);
    ZoomMenu->addSeparator();
    ZoomMenu->addAction(c->acZoomTo100);
    ZoomMenu->addAction(c->acZoomIn);
    ZoomMenu->addAction(c->acZoomOut);

    FontsMenu = new QMenu(window);
    FontsMenu->setObjectName(QStringLiteral("FontsMenu"));
    // Each font entry carries its own tag (2, 3, 4), and the restore entry carries -1, so a
    // handler can tell them apart by data alone.
    mFontTitulFIO = tagItem(FontsMenu, "mFontTitulFIO", QStringLiteral("ФИО на титуле аттестата..."), 2);
    mFontPrilFIO = tagItem(FontsMenu, "mFontPrilFIO", QStringLiteral("ФИО на приложении..."), 3);
    N4 = tagItem(FontsMenu, "N4", QStringLiteral("Дополнительные сведения..."), 4);
    FontsMenu->addSeparator();
    mDefaultFonts = tagItem(FontsMenu, "mDefaultFonts", QStringLiteral("Восстановить все шрифты по умолчанию"), -1);

    PrintMenu = new QMenu(window);
    PrintMenu->setObjectName(QStringLiteral("PrintMenu"));
    PrintMenu->addAction(c->acPrint);
    PrintMenu->addAction(c->acSelectPrinter);
    // The default action is shown emphasised, in bold in most styles.
    PrintMenu->setDefaultAction(c->acPrint);
}

} // namespace blankomat
