/*
 * Builds every command of the main window as a QAction owned by that window, all in one
 * constructor. make creates a plain command, gives it its object name, icon text and tooltip, and
 * registers it on the window and in m_all. option builds on make and adds a check state. The three
 * page commands are joined in an exclusive group, and partialPrintOptions hands out the nine print
 * switches as one list. Handlers are connected outside this class; ExportController does this for
 * the two export commands.
 */
#include "app/CommandTable.h"

#include "app/UiText.h"

#include <QStyle>
#include <QWidget>

namespace blankomat {

// The action is parented to the window, so the window deletes it. Its object name comes from the
// Latin-1 name, which lets code and tests find it by that name. The caption becomes both the text
// and the icon text.
QAction *CommandTable::make(const char *name, const QString &caption, const QString &hint)
{
    auto *action = new QAction(caption, m_window);
    // A tool button shows the icon text, which Qt derives from the caption without its
    // trailing "..." and takes again at every change of the command: the caption stays whole.
    action->setIconText(caption);
    action->setObjectName(QString::fromLatin1(name));
    // With an empty hint, no tooltip is set. acZoomIn, acZoomOut and the nine print switches are
    // built this way.
    if (!hint.isEmpty())
        action->setToolTip(UiText::hint(hint));
    // WindowShortcut fires only while this window or one of its children is the active window. A
    // dialog opened over the window therefore does not trigger the window's commands.
    action->setShortcutContext(Qt::WindowShortcut);
    m_window->addAction(action);  // shortcuts work wherever the focus is in the window
    // m_all keeps the order of creation, which is the order the constructor below follows. all()
    // returns a copy of this list.
    m_all.append(action);
    return action;
}

// The check state is set here, before any handler is connected. Setting it this early therefore
// reaches no slot through toggled.
QAction *CommandTable::option(const char *name, const QString &caption, bool checked, const QString &hint)
{
    QAction *action = make(name, caption, hint);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

// The table is a child of the window, so it is destroyed with the window along with its actions.
// The window must not be null, because its style and its action list are used at once.
CommandTable::CommandTable(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    // The style only supplies standard icons, so the icons follow whatever style the window has
    // when the table is built.
    QStyle *style = window->style();

    // A checkable command that starts unchecked. Unlike the commands made with make, it keeps a
    // checked state between clicks.
    acSharedData = option("acSharedData", QStringLiteral("Общие данные..."), false,
        QStringLiteral("<b>Редактирование общих для всех выпускников данных...</b>"));
    acSharedData->setIcon(style->standardIcon(QStyle::SP_FileDialogDetailedView));
    acOpenTemplate = make("acOpenTemplate", QStringLiteral("Создать оценочную ведомость..."),
        QStringLiteral("<b>Создание оценочной ведомости...</b><p><p>Открыть шаблон Excel для ввода данных.<br>"
                       "Именно эту оценочную ведомость следует импортировать в программу."));
    acOpenTemplate->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    acOpenTemplate->setIcon(style->standardIcon(QStyle::SP_FileIcon));
    acImportFromExcel = make("acImportFromExcel", QStringLiteral("Импортировать оценочную ведомость..."),
        QStringLiteral("<b>Импорт данных из оценочной ведомости MS Excel... (Ctrl+O)</b><p><p>"
                       "Импортировать данные из оценочной ведомости,<br>созданной из предоставленного шаблона"));
    // The shortcut matches the Ctrl+O printed in this command's hint. If one is changed, the other
    // must change too.
    acImportFromExcel->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    acImportFromExcel->setIcon(style->standardIcon(QStyle::SP_DialogOpenButton));
    acExportToFRDO = make("acExportToFRDO", QStringLiteral("Экспорт в ФРДО"),
        QStringLiteral("<b>Экспорт в ФРДО</b><p><p>Создание <u>заготовки</u> файла Excel<br>для последующего импорта в ФИС ФРДО"));
    // The export commands start disabled. Nothing in this class enables them.
    acExportToFRDO->setEnabled(false);
    acExportToFRDO->setIcon(style->standardIcon(QStyle::SP_ArrowRight));
    acExportToRegBook = make("acExportToRegBook", QStringLiteral("Экспорт в книгу регистрации"),
        QStringLiteral("<b>Экспорт в книгу регистрации<br>выданных документов об образовании</b><p><p>"
                       "Создание <u>заготовки</u> файла Excel<br>для последующего создания книги регистрации"));
    acExportToRegBook->setEnabled(false);
    acExportToRegBook->setIcon(style->standardIcon(QStyle::SP_ArrowForward));

    // Titul starts as the checked page and the other two start unchecked. The exclusive group
    // below then keeps exactly one of the three checked.
    acShowTitul = option("acShowTitul", QStringLiteral("Титул"), true,
        QStringLiteral("<b>Показать титул аттестата</b><p><p>"));
    acShowFront = option("acShowFront", QStringLiteral("Приложение (Лицевая сторона)"), false,
        QStringLiteral("<b>Показать <u>лицевую</u> сторону Приложения</b><p><p>Сторона Приложения, на которой выводятся<br>"
                       "ФИО выпускника и \"Дополнительные сведения\""));
    acShowBack = option("acShowBack", QStringLiteral("Приложение (Оборотная сторона)"), false,
        QStringLiteral("<b>Показать <u>оборотную</u> сторону Приложения</b><p><p>Сторона Приложения, на которой выводятся<br>"
                       "наименования учебных предметов и итоговые отметки<br>(разворот Приложения)"));
    // The group is a child of the table, not of the window. Checking any of the three pages
    // unchecks the other two.
    pageGroup = new QActionGroup(this);
    pageGroup->setExclusive(true);
    // All three page commands share the same file icon, so only their captions tell them apart.
    for (QAction *page : {acShowTitul, acShowFront, acShowBack}) {
        pageGroup->addAction(page);
        page->setIcon(style->standardIcon(QStyle::SP_FileIcon));
    }

    acMarkNames = option("acMarkNames", QStringLiteral("Расшифровка отметок..."), false,
        QStringLiteral("<b>Выбор вариантов расшифровки отметок</b><p>"));
    acMarkNames->setIcon(style->standardIcon(QStyle::SP_FileDialogListView));
    // Starts checked, so the blank is shown from the first preview on.
    acBlankAppearance = option("acBlankAppearance", QStringLiteral("Показать бланк"), true,
        QStringLiteral("<b>Показать / Скрыть бланк</b><p><p>Бланк показан серым цветом только на предварительном просмотре.<br>"
                       "На принтер он не выводится."));
    // The zoom commands get no shortcuts. acZoomTo100 also gets no icon, so a tool button shows
    // only its caption, 100%.
    acZoomToFit = make("acZoomToFit", QStringLiteral("По размеру страницы"), QStringLiteral("Масштаб по размеру страницы"));
    acZoomToFit->setIcon(style->standardIcon(QStyle::SP_TitleBarNormalButton));
    acZoomTo100 = make("acZoomTo100", QStringLiteral("100%"), QStringLiteral("Масштаб 100%"));
    acZoomIn = make("acZoomIn", QStringLiteral("Увеличить масштаб"));
    acZoomIn->setIcon(style->standardIcon(QStyle::SP_ArrowUp));
    acZoomOut = make("acZoomOut", QStringLiteral("Уменьшить масштаб"));
    acZoomOut->setIcon(style->standardIcon(QStyle::SP_ArrowDown));

    acUndo = make("acUndo", QStringLiteral("Отменить"), QStringLiteral("Отменить последнее изменения макета"));
    acUndo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    // Undo, like Save below, starts disabled. Nothing in this class enables either of them.
    acUndo->setEnabled(false);
    acUndo->setIcon(style->standardIcon(QStyle::SP_ArrowBack));
    acOpenBlank = make("acOpenBlank", QStringLiteral("Открыть макет..."),
        QStringLiteral("<b>Открыть макет...</b><p><p>Открытие ранее сохранённого макета бланка"));
    acOpenBlank->setIcon(style->standardIcon(QStyle::SP_DirOpenIcon));
    acSaveBlankSettings = make("acSaveBlankSettings", QStringLiteral("Сохранить изменения макета"),
        QStringLiteral("<b>Сохранить изменения макета</b><p><p>Если необходимо сохранить изменения под другим именем,<br>"
                       "выберите в меню пункт \"Сохранить макет как...\""));
    // Ctrl+S goes to the plain save. Save-as has no shortcut.
    acSaveBlankSettings->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    acSaveBlankSettings->setEnabled(false);
    acSaveBlankSettings->setIcon(style->standardIcon(QStyle::SP_DialogSaveButton));
    acSaveBlankAs = make("acSaveBlankAs", QStringLiteral("Сохранить макет как..."),
        QStringLiteral("<b>Сохранить макет как...</b><p><p>Выбор расположения и имени файла<br>для сохранения изменений макета"));
    acSaveBlankAs->setIcon(style->standardIcon(QStyle::SP_DialogSaveButton));
    acRestoreDefaultBlank = make("acRestoreDefaultBlank", QStringLiteral("Восстановить настройки макета по умолчанию"),
        QStringLiteral("Восстановить настройки макета по умолчанию"));
    acRestoreDefaultBlank->setIcon(style->standardIcon(QStyle::SP_BrowserReload));
    acPutBlankScan = make("acPutBlankScan", QStringLiteral("Подложить скан бланка..."),
        QStringLiteral("<b>Подложить скан бланка...</b><p><p>Скан пустого бланка (PNG, JPEG, TIFF или PDF)<br>"
                       "показывается под макетом текущей страницы вместо серого бланка.<br>"
                       "Alt + стрелки сдвигают его на 0,1 мм.<br>На принтер он не выводится."));
    acPutBlankScan->setIcon(style->standardIcon(QStyle::SP_FileDialogStart));
    acRemoveBlankScan = make("acRemoveBlankScan", QStringLiteral("Убрать подложку"),
        QStringLiteral("<b>Убрать подложку</b><p><p>Убрать скан бланка из-под текущей страницы"));
    // Starts disabled, because at the start there is no scan to remove.
    acRemoveBlankScan->setEnabled(false);
    acRemoveBlankScan->setIcon(style->standardIcon(QStyle::SP_DialogDiscardButton));
    // The caption holds a line break. make copies the caption whole into the icon text, so a tool
    // button receives the break as well.
    acImitationWithScan = option("acImitationWithScan", QStringLiteral("Серый бланк\r\nвместе со сканом"), false,
        QStringLiteral("<b>Серый бланк вместе со сканом</b><p><p>Показывать серый бланк поверх подложенного скана"));
    acFonts = make("acFonts", QStringLiteral("Шрифты..."),
        QStringLiteral("<b>Настройка шрифтов...</b>\r\n<p><p>В соответствии с Приказом Минпросвещения РФ от 05.10.2020 № 546\r\n"
                       "<br>аттестаты и приложения заполняются шрифтом <b>Times New Roman размера 11 п</b>.\r\n"
                       "<p><p>При необходимости размер шрифта может быть увеличен \r\n<br><u>не более чем до 20 п  для ФИО</u> выпускника,\r\n"
                       "<br>а также может быть уменьшен \r\n<br><u>не более чем до 9 п для названий учебных предметов</u>, курсов, дисциплин (модулей)"));
    acFonts->setIcon(style->standardIcon(QStyle::SP_FileDialogContentsView));

    acPrint = make("acPrint", QStringLiteral("Печать на текущий принтер"),
        QStringLiteral("<b>Вывод на текущий принтер</b><p><p>На принтер будет выведена<br>"
                       "<u>показанная в данный момент страница</u><br>с данными выделенного слева выпускника"));
    acPrint->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    // Both print commands start disabled, and so does the proof PDF further down.
    acPrint->setEnabled(false);
    acPrint->setIcon(style->standardIcon(QStyle::SP_DialogApplyButton));
    acSelectPrinter = make("acSelectPrinter", QStringLiteral("Печать с выбором принтера..."),
        QStringLiteral("<b>Печать после диалога выбора принтера</b>"));
    acSelectPrinter->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+P")));
    acSelectPrinter->setEnabled(false);
    acSelectPrinter->setIcon(style->standardIcon(QStyle::SP_ComputerIcon));
    // It has no caption, hint or icon, so its shortcut is the way to reach it. The shortcut works
    // because make added the action to the window, whether or not any menu or button shows it.
    acShowBorders = option("acShowBorders", QString(), false);
    acShowBorders->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+B")));
    acShowPartialPrintPanel = option("acShowPartialPrintPanel", QStringLiteral("Частичная печать..."), false,
        QStringLiteral("<b>Частичная печать...</b><br><br>\r\nВозможность печатать (или не печатать) отдельные части данных.<br>\r\n"
                       "Это даёт возможность допечатывать какую-то часть позднее.<br>\r\n"
                       "Обратите внимание, что эти опции <u>не сохраняются</u> посля закрытия программы"));
    acShowPartialPrintPanel->setIcon(style->standardIcon(QStyle::SP_FileDialogListView));
    acProofPdf = make("acProofPdf", QStringLiteral("Пробный PDF всего класса..."),
        QStringLiteral("<b>Пробный PDF всего класса...</b><p><p>Выбранные страницы всех выпускников списка<br>"
                       "в одном файле PDF, в настоящем размере бланка"));
    acProofPdf->setEnabled(false);
    acProofPdf->setIcon(style->standardIcon(QStyle::SP_FileIcon));
    // The nine print switches all start checked, so by default everything is printed.
    // partialPrintOptions returns them in this same order.
    acPrintFIO = option("acPrintFIO", QStringLiteral("ФИО выпускника"), true);
    acPrintSchoolName = option("acPrintSchoolName", QStringLiteral("Название ОО"), true);
    acPrintDates = option("acPrintDates", QStringLiteral("Даты выдачи и окончания ОО"), true);
    acPrintChief = option("acPrintChief", QStringLiteral("Фамилию руководителя ОО"), true);
    acPrintIO = option("acPrintIO", QStringLiteral("И.о. руководителя ОО"), true);
    acPrintQR = option("acPrintQR", QStringLiteral("QR-код"), true);
    acPrintDublicat = option("acPrintDublicat", QStringLiteral("Дубликат"), true);
    acPrintAttNumber = option("acPrintAttNumber", QStringLiteral("Номер аттестата"), true);
    acPrintMoreInfo = option("acPrintMoreInfo", QStringLiteral("Дополнительные сведения"), true);
    // A checkable command that starts unchecked, like the panel toggle above.
    acAdaptToPrinter = option("acAdaptToPrinter", QStringLiteral("Подстройка к принтеру..."), false,
        QStringLiteral("<b>Подстройка к принтеру</b><p><p>С помощью распечатки тестовой разметки<br>корректирование погрешностей принтера"));
    acAdaptToPrinter->setIcon(style->standardIcon(QStyle::SP_FileDialogInfoView));

    acHelp = make("acHelp", QStringLiteral("Помощь..."),
        QStringLiteral("<b>Справка в Интернете...</b><p><p>Переход к справочному разделу<br>на сайте программы."));
    // F1 is the one shortcut here given as a key code rather than as a text sequence.
    acHelp->setShortcut(QKeySequence(Qt::Key_F1));
    acHelp->setIcon(style->standardIcon(QStyle::SP_DialogHelpButton));
    acCheckUpdate = make("acCheckUpdate", QStringLiteral("Проверить доступные обновления..."),
        QStringLiteral("<b>Проверить наличие новой версии сейчас!</b><p><p>Необходимо подключение к Интернету"));
    acCheckUpdate->setIcon(style->standardIcon(QStyle::SP_BrowserReload));
    acShowAbout = make("acShowAbout", QStringLiteral("О программе..."), QStringLiteral("О программе..."));
    acShowAbout->setIcon(style->standardIcon(QStyle::SP_MessageBoxInformation));
}

// Builds a new list on each call. A print switch added to the class has to be added here by hand,
// or callers that walk this list will miss it.
QList<QAction *> CommandTable::partialPrintOptions() const
{
    return {acPrintFIO, acPrintSchoolName, acPrintDates, acPrintChief, acPrintIO,
            acPrintQR, acPrintDublicat, acPrintAttNumber, acPrintMoreInfo};
}

} // namespace blankomat
