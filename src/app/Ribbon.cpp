/*
 * Builds the main window's ribbon, a QTabWidget whose five sheets each hold one horizontal row of
 * controls bound to the shared CommandTable actions and MainMenus menus. The constructor creates
 * the sheets in tab order through addSheet, then fills each one with addButton, addCheckBox and
 * addSeparator, all of which place their control through appendToSheet just before the row's
 * trailing stretch. Check boxes that mirror checkable actions are connected both ways, so the box
 * and the action stay in step. Tab clicks go to pageChanging, which switches the sheet itself and
 * forces layout and painting to finish in one pass under a wait cursor.
 */
#include "app/Ribbon.h"

#include "app/BandMenu.h"
#include "app/CommandTable.h"
#include "app/MainMenus.h"
#include "app/RadioGroup.h"
#include "app/UiText.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>

namespace blankomat {

namespace {
// Height of every ribbon control in pixels; the ribbon's fixed height and the separators' height
// are derived from it.
constexpr int RowHeight = 64;
// Sheet, stack, ribbon, central area, window.
constexpr int LayoutDepth = 5;

} // namespace

Ribbon::Ribbon(CommandTable *commands, MainMenus *menus, QWidget *window)
    : QTabWidget(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("sPageControl1"));
    setDocumentMode(true);
    // Fixed 100-pixel tabs, so tab width does not follow the caption's length; the selected tab is
    // shown in bold.
    tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { min-width: 100px; max-width: 100px; height: 24px; }"
        "QTabBar::tab:selected { font-weight: bold; }"));

    btnMainMenu = new QToolButton(this);
    btnMainMenu->setObjectName(QStringLiteral("btnMainMenu"));
    btnMainMenu->setText(QStringLiteral("Меню"));
    btnMainMenu->setMenu(menus->mainMenu);
    // The main menu opens on any press of the corner button, with no separate arrow part.
    btnMainMenu->setPopupMode(QToolButton::InstantPopup);
    btnMainMenu->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Sits in the tab bar's top-left corner, before the first tab.
    setCornerWidget(btnMainMenu, Qt::TopLeftCorner);

    // The order of these calls is the tab order; each build call also fills the public control
    // pointers of its own sheet.
    buildDataSheet(commands, menus);
    buildViewSheet(commands, menus);
    buildMaketSheet(commands, menus);
    buildPrintSheet(commands, menus);
    buildHelpSheet(commands);
    setCurrentWidget(tshData);
    // 64 pixels for the control row plus 34 for the 24-pixel tabs and the space around them, 98 in
    // all.
    setFixedHeight(RowHeight + 34);

    connect(tabBar(), &QTabBar::tabBarClicked, this, &Ribbon::pageChanging);
}

QWidget *Ribbon::addSheet(const char *name, const QString &caption)
{
    // Each sheet starts with a lone stretch item in its row; appendToSheet depends on that stretch
    // staying the row's last item.
    auto *sheet = new QWidget(this);
    sheet->setObjectName(QString::fromLatin1(name));
    auto *row = new QHBoxLayout(sheet);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    row->addStretch();
    // addTab appends, so tab indexes follow the order of the addSheet calls.
    addTab(sheet, caption);
    return sheet;
}

// Controls go before the sheet's trailing stretch, so they line up from the left.
static void appendToSheet(QWidget *sheet, QWidget *control)
{
    // The static_cast holds only for sheets made by addSheet, whose layout is a QHBoxLayout.
    auto *row = static_cast<QHBoxLayout *>(sheet->layout());
    // count() - 1 is the stretch's index: an empty sheet has count 1 and the control goes to 0;
    // with one control the count is 2 and the next goes to 1, still before the stretch.
    row->insertWidget(row->count() - 1, control);
}

QToolButton *Ribbon::addButton(QWidget *sheet, QAction *command, QMenu *dropDown, const char *name)
{
    auto *button = new QToolButton(sheet);
    // With a default action the button takes the action's text, icon, tooltip, enabled and checked
    // state, and clicking it triggers the action.
    button->setDefaultAction(command);  // shows the command's icon text: its whole caption
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setFixedHeight(RowHeight);
    // Without an explicit name the button is called btn plus the command's object name minus its
    // first two characters: an action named acPrint gives btnPrint.
    if (name)
        button->setObjectName(QString::fromLatin1(name));
    else
        button->setObjectName(QStringLiteral("btn") + command->objectName().mid(2));
    // With a drop-down the button splits: its face triggers the command and its arrow opens the
    // menu.
    if (dropDown) {
        button->setMenu(dropDown);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    appendToSheet(sheet, button);
    return button;
}

QCheckBox *Ribbon::addCheckBox(QWidget *sheet, const char *name, const QString &caption, const QString &hint)
{
    // Caption and hint pass through UiText::caption and UiText::hint before display.
    auto *box = new QCheckBox(UiText::caption(caption), sheet);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(UiText::hint(hint));
    appendToSheet(sheet, box);
    return box;
}

void Ribbon::addSeparator(QWidget *sheet)
{
    auto *line = new QFrame(sheet);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    // 8 pixels shorter than the controls beside it, 56 in all.
    line->setFixedHeight(RowHeight - 8);
    appendToSheet(sheet, line);
}

void Ribbon::buildDataSheet(CommandTable *c, MainMenus *m)
{
    tshData = addSheet("tshData", QStringLiteral("Данные"));
    // The returned pointer is kept only for buttons exposed as public members; the other buttons
    // are reached through their actions.
    btnSharedData = addButton(tshData, c->acSharedData, nullptr, "btnSharedData");
    addSeparator(tshData);
    addButton(tshData, c->acOpenTemplate);
    addButton(tshData, c->acImportFromExcel, m->ImportOptionsMenu);
    addSeparator(tshData);
    cbDublicat = addCheckBox(tshData, "cbDublicat", QStringLiteral("Дубликат"),
        QStringLiteral("<b>Дубликат</b>\r\n<p><p>Добавляет в правом верхнем углу аттестата и приложения слово \"ДУБЛИКАТ\".\r\n"
                       "<p><p>Обратите внимание, что эта отметка относится<br>\r\n<b>ко всем выпускникам в списке</b><br>\r\n"
                       "и <b>не сохраняется</b> после закрытия программы!"));
    // Line breaks inside the caption stack it over several lines beside the box.
    cbAuto12To5 = addCheckBox(tshData, "cbAuto12To5",
        QStringLiteral("Автоматически \r\nпереводить отметки \r\nиз 12-бальной \r\nсистемы"),
        QStringLiteral("<b>Автоматически переводить отметки \r\nиз 12-бальной системы</b>\r\n<p>Это может понадобиться<br>\r\n"
                       "для выдачи дубликата выпускнику прошлых годов\r\n<p><p>Автоперевод в соответствии с приказом<br>\r\n"
                       "Минпросвещения РФ от 05.10.2020 г. № 546\r\n<p><p>Обратите внимание, что эта отметка относится<br>\r\n"
                       "<b>ко всем выпускникам в списке</b><br>\r\nи <b>не сохраняется</b> после закрытия программы!"));
    cbAuto12To5->hide();  // turned on only by the import's question
    addSeparator(tshData);
    addButton(tshData, c->acExportToFRDO);
    addButton(tshData, c->acExportToRegBook);
}

void Ribbon::buildViewSheet(CommandTable *c, MainMenus *m)
{
    tshView = addSheet("tshView", QStringLiteral("Вид"));
    btnTitul = addButton(tshView, c->acShowTitul, nullptr, "btnTitul");
    btnFront = addButton(tshView, c->acShowFront, nullptr, "btnFront");
    btnBack = addButton(tshView, c->acShowBack, nullptr, "btnBack");
    addSeparator(tshView);

    // Built by hand rather than through addButton because it has no command behind it: it only
    // opens ZViewMenu.
    btnZView = new QToolButton(tshView);
    btnZView->setObjectName(QStringLiteral("btnZView"));
    btnZView->setText(QStringLiteral("Варианты\nнаписания\nZ"));
    btnZView->setToolTip(QStringLiteral("<b>Выбор вариантов буквы Z</b><p><p>Как будет выглядеть буква Z на незаполненных строках"));
    btnZView->setMenu(m->ZViewMenu);
    btnZView->setPopupMode(QToolButton::InstantPopup);
    btnZView->setAutoRaise(true);
    btnZView->setFixedHeight(RowHeight);
    appendToSheet(tshView, btnZView);

    addButton(tshView, c->acMarkNames);
    // One column, so the two choices stack vertically; item 0 is checked at start.
    rgDopDataFirst = new RadioGroup(QStringLiteral("В доп. сведениях сначала выводить"),
        {QStringLiteral("Инд. проект (при наличии)"), QStringLiteral("Доп. предметы/курсы и т.п.")}, 1, tshView);
    rgDopDataFirst->setObjectName(QStringLiteral("rgDopDataFirst"));
    rgDopDataFirst->setItemIndex(0);
    appendToSheet(tshView, rgDopDataFirst);
    addSeparator(tshView);

    // Takes the action's caption, hint and current state, then mirrors it both ways: a user click
    // triggers the action, which toggles it, and the action's toggled signal sets the box.
    // setChecked does not emit clicked, so the two connections do not feed each other.
    cbBlankAppearance = addCheckBox(tshView, "cbBlankAppearance", c->acBlankAppearance->text(), c->acBlankAppearance->toolTip());
    cbBlankAppearance->setChecked(c->acBlankAppearance->isChecked());
    connect(cbBlankAppearance, &QCheckBox::clicked, c->acBlankAppearance, &QAction::trigger);
    connect(c->acBlankAppearance, &QAction::toggled, cbBlankAppearance, &QCheckBox::setChecked);

    // Like btnZView a menu-only button: the zoom choices live in ZoomMenu, with a standard style
    // icon above the caption.
    btnZoom = new QToolButton(tshView);
    btnZoom->setObjectName(QStringLiteral("btnZoom"));
    btnZoom->setText(QStringLiteral("Масштаб"));
    btnZoom->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnZoom->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    btnZoom->setToolTip(QStringLiteral("<b>Масштаб предварительного просмотра</b>"));
    btnZoom->setMenu(m->ZoomMenu);
    btnZoom->setPopupMode(QToolButton::InstantPopup);
    btnZoom->setAutoRaise(true);
    btnZoom->setFixedHeight(RowHeight);
    appendToSheet(tshView, btnZoom);
}

void Ribbon::buildMaketSheet(CommandTable *c, MainMenus *m)
{
    tshMaket = addSheet("tshMaket", QStringLiteral("Макет"));
    QToolButton *undo = addButton(tshMaket, c->acUndo);
    // Icon only, unlike the other buttons whose captions sit under their icons.
    undo->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addButton(tshMaket, c->acOpenBlank);
    addButton(tshMaket, c->acSaveBlankSettings);
    addButton(tshMaket, c->acRestoreDefaultBlank);
    addSeparator(tshMaket);
    addButton(tshMaket, c->acPutBlankScan);
    addButton(tshMaket, c->acRemoveBlankScan);
    cbImitationWithScan = addCheckBox(tshMaket, "cbImitationWithScan", c->acImitationWithScan->text(),
                                      c->acImitationWithScan->toolTip());
    // Same two-way mirroring as cbBlankAppearance, without copying the action's state first.
    connect(cbImitationWithScan, &QCheckBox::clicked, c->acImitationWithScan, &QAction::trigger);
    connect(c->acImitationWithScan, &QAction::toggled, cbImitationWithScan, &QCheckBox::setChecked);
    addSeparator(tshMaket);
    // The face runs acFonts while the arrow opens FontsMenu.
    btnFonts = addButton(tshMaket, c->acFonts, m->FontsMenu, "btnFonts");

    // Hidden until shown from outside; a click on it reaches the window as modifiedLabelClicked
    // through eventFilter, since a QLabel has no click signal of its own.
    lblModified = new QLabel(QStringLiteral("Изменения не сохранены!"), tshMaket);
    lblModified->setObjectName(QStringLiteral("lblModified"));
    lblModified->setToolTip(QStringLiteral("Сохранить изменения макета"));
    lblModified->setCursor(Qt::PointingHandCursor);
    QPalette red = lblModified->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblModified->setPalette(red);
    lblModified->installEventFilter(this);
    lblModified->hide();
    appendToSheet(tshMaket, lblModified);
}

void Ribbon::buildPrintSheet(CommandTable *c, MainMenus *m)
{
    tshPrint = addSheet("tshPrint", QStringLiteral("Печать"));
    cbAutoNext = addCheckBox(tshPrint, "cbAutoNext", QStringLiteral("Автопереход\r\nпосле\r\nпечати"),
        QStringLiteral("<b>Автопереход после печати</b><p><p>Автоматический переход после отправки на печать<br>"
                       "к следующему в списке выпускнику"));
    // Automatic advance to the next graduate is on by default.
    cbAutoNext->setChecked(true);
    // Print and printer selection share one drop-down menu.
    addButton(tshPrint, c->acPrint, m->PrintMenu);
    addButton(tshPrint, c->acSelectPrinter, m->PrintMenu);
    btnShowPartialPrintPanel = addButton(tshPrint, c->acShowPartialPrintPanel, nullptr, "btnShowPartialPrintPanel");
    addButton(tshPrint, c->acProofPdf);
}

void Ribbon::buildHelpSheet(CommandTable *c)
{
    tshHelp = addSheet("tshHelp", QStringLiteral("Помощь"));
    addButton(tshHelp, c->acHelp);

    // The updates group: a warning icon, then a column holding the caption, the auto-check box and
    // the check-now button, all framed as one control in the row.
    auto *updates = new QFrame(tshHelp);
    updates->setObjectName(QStringLiteral("UpdatesGroup"));
    updates->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QHBoxLayout(updates);
    grid->setContentsMargins(4, 0, 4, 0);
    auto *icon = new QLabel(updates);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(24, 24));
    icon->setToolTip(QStringLiteral("Для корректного заполнения аттестатов и приложений<br><u>накануне</u> распечатывания "
                                    "<b>обязательно проверьте наличие новой версии</b> программы<br>и при необходимости <b>обновите</b> её."));
    auto *caption = new QLabel(QStringLiteral("Доступные обновления"), updates);
    // The caption shows the same reminder as the icon.
    caption->setToolTip(icon->toolTip());
    auto *column = new QVBoxLayout;
    column->addWidget(caption);
    cbAutoCheckUpdate = new QCheckBox(QStringLiteral("Проверять автоматически"), updates);
    cbAutoCheckUpdate->setObjectName(QStringLiteral("cbAutoCheckUpdate"));
    cbAutoCheckUpdate->setToolTip(QStringLiteral("Проверять наличие новой версии <b>при каждом старте программы (рекомендуется)</b>"
                                                 "<p>(Необходимо подключение к Интернету)"));
    // Automatic checking is on by default.
    cbAutoCheckUpdate->setChecked(true);
    column->addWidget(cbAutoCheckUpdate);
    auto *checkNow = new QToolButton(updates);
    checkNow->setObjectName(QStringLiteral("btnCheckUpdate"));
    checkNow->setDefaultAction(c->acCheckUpdate);
    const QString checkNowCaption = QStringLiteral("Проверить сейчас...");
    checkNow->setText(checkNowCaption);
    // The button takes the command's text again at every change of the command.
    connect(c->acCheckUpdate, &QAction::changed, checkNow, [checkNow, checkNowCaption] { checkNow->setText(checkNowCaption); });
    checkNow->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    checkNow->setAutoRaise(true);
    column->addWidget(checkNow);
    grid->addWidget(icon);
    grid->addLayout(column);
    appendToSheet(tshHelp, updates);

    addButton(tshHelp, c->acShowAbout);
}

bool Ribbon::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on lblModified is handled, and it is consumed; every other event
    // goes on to the base filter.
    if (watched == lblModified && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        emit modifiedLabelClicked();
        return true;
    }
    return QTabWidget::eventFilter(watched, event);
}

// The sheet is switched here, before the tab bar would do it, and the window is painted once,
// whole, under the hourglass: no event runs between the switch and that paint, so no partial
// state of the switch reaches the screen.
void Ribbon::pageChanging(int index)
{
    // Clicking the current tab does nothing, and tabBarClicked passes -1 when the click hits no
    // tab.
    if (index == currentIndex() || index < 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor is set and pending events are handled before the switch, not after it.
    QApplication::processEvents();
    setCurrentIndex(index);
    // The new sheet lays itself out, which asks each parent in turn to do the same (one level
    // per pass), and a sheet shown for the first time queues updates of its controls. All of
    // it is taken in now, or it would bring a second, partial paint after this one.
    for (int level = 0; level < LayoutDepth; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Then the queued widget updates, so their areas are covered by the single repaint below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    // update() queues a repaint of the whole window; sending its UpdateRequest at once paints it
    // now rather than on a later pass of the event loop.
    m_window->update();
    QCoreApplication::sendPostedEvents(m_window, QEvent::UpdateRequest);
    // Pairs with the setOverrideCursor above; every path past the early return restores it.
    QApplication::restoreOverrideCursor();
}

} // namespace blankomat
