/*
 * Declares the ribbon tab widget: its five sheets and the controls that other code reads or
 * connects are public pointers set by the constructor, and addButton and addSeparator stay public
 * so commands can be appended to a sheet after construction.
 */
#pragma once

#include <QTabWidget>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QToolButton;

namespace blankomat {

class CommandTable;
class MainMenus;
class RadioGroup;

// The ribbon: five tab sheets of command buttons. Switching tabs repaints the window once.
class Ribbon : public QTabWidget
{
    Q_OBJECT

public:
    Ribbon(CommandTable *commands, MainMenus *menus, QWidget *window);

    // The five sheets in tab order, each set by its build function.
    QWidget *tshData;
    QWidget *tshView;
    QWidget *tshMaket;
    QWidget *tshPrint;
    QWidget *tshHelp;

    // Every control is a Qt child of the ribbon or one of its sheets, so these pointers stay valid
    // as long as the ribbon does.
    QToolButton *btnMainMenu;
    QToolButton *btnSharedData;
    QCheckBox *cbDublicat;
    QCheckBox *cbAuto12To5;
    QToolButton *btnTitul;
    QToolButton *btnFront;
    QToolButton *btnBack;
    QToolButton *btnZView;
    RadioGroup *rgDopDataFirst;
    QCheckBox *cbBlankAppearance;
    QCheckBox *cbImitationWithScan;
    QToolButton *btnZoom;
    QToolButton *btnFonts;
    QLabel *lblModified;
    QCheckBox *cbAutoNext;
    QToolButton *btnShowPartialPrintPanel;
    QCheckBox *cbAutoCheckUpdate;

    // A button at the end of a sheet, for commands that a module adds itself.
    QToolButton *addButton(QWidget *sheet, QAction *command, QMenu *dropDown = nullptr, const char *name = nullptr);
    void addSeparator(QWidget *sheet);

signals:
    void modifiedLabelClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *addSheet(const char *name, const QString &caption);
    QCheckBox *addCheckBox(QWidget *sheet, const char *name, const QString &caption, const QString &hint);
    void buildDataSheet(CommandTable *c, MainMenus *m);
    void buildViewSheet(CommandTable *c, MainMenus *m);
    void buildMaketSheet(CommandTable *c, MainMenus *m);
    void buildPrintSheet(CommandTable *c, MainMenus *m);
    void buildHelpSheet(CommandTable *c);
    void pageChanging(int index);

    // The window that pageChanging repaints in one pass; not owned by the ribbon.
    QWidget *m_window;
};

} // namespace blankomat
