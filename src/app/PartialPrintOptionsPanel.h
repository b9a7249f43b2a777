#pragma once

#include <QFrame>
#include <QList>

class QAction;
class QCheckBox;
class QPushButton;

namespace blankomat {

class CommandTable;

// The partial-print panel: "Печатать:", one check box per partial-print option (each bound
// both ways to its command), and the buttons "Отметить все", "Снять все", "Инвертировать
// выбор" and "Закрыть". The buttons only announce themselves; the print controller acts.
class PartialPrintOptionsPanel : public QFrame
{
    Q_OBJECT

public:
    PartialPrintOptionsPanel(const CommandTable *commands, QWidget *parent);

    // The check boxes in the order of the options, top to bottom.
    const QList<QCheckBox *> &checkBoxes() const { return m_boxes; }
    // Every check box shows its command's state again (after a change with signals blocked).
    void syncWithCommands();

    QPushButton *btnCheckAll;
    QPushButton *btnUncheckAll;
    QPushButton *btnInvert;
    QPushButton *btnClose;

signals:
    void checkAllClicked();
    void uncheckAllClicked();
    void invertClicked();
    void closeClicked();

private:
    QList<QAction *> m_options;
    QList<QCheckBox *> m_boxes;
};

} // namespace blankomat
