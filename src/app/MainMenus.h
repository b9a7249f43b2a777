#pragma once

#include <QObject>

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

namespace blankomat {

class BandMenu;
class CommandTable;

// The menus of the main window: the main menu behind "Меню", the context menu of the sheet
// and the status bar, and the drop-down menus of the ribbon buttons.
class MainMenus : public QObject
{
    Q_OBJECT

public:
    MainMenus(CommandTable *commands, QWidget *window);

    BandMenu *mainMenu;
    QMenu *MainPopupMenu;
    QMenu *ImportOptionsMenu;
    QMenu *ZViewMenu;
    QMenu *ZoomMenu;
    QMenu *FontsMenu;
    QMenu *PrintMenu;

    QAction *mExit;
    QAction *mEmptyNumsWarning;
    QAction *mNumsIncreaseWarning;
    QAction *mBigZ;
    QAction *mBigZCrossed;
    QAction *mPrintedZ;
    QActionGroup *zViewGroup;
    QAction *mFontTitulFIO;
    QAction *mFontPrilFIO;
    QAction *N4;
    QAction *mDefaultFonts;

private:
    void buildMainMenu(CommandTable *c, QWidget *window);
    void buildPopupMenu(CommandTable *c, QWidget *window);
    void buildDropDowns(CommandTable *c, QWidget *window);
};

} // namespace blankomat
