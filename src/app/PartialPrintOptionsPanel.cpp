/*
 * Builds one check box for each partial-print action from the command table and keeps each box and
 * its action in step both ways. Four buttons are added; their clicks are passed on as the panel's
 * own signals. m_boxes and m_options share indexes, which syncWithCommands relies on. The panel
 * starts hidden.
 */
#include "app/PartialPrintOptionsPanel.h"

#include "app/CommandTable.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace blankomat {

namespace {
// The options of the title page and the front come first; the two of the front alone follow
// under a separator.
constexpr int OptionsAboveSeparator = 7;

QFrame *separatorLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
} // namespace

PartialPrintOptionsPanel::PartialPrintOptionsPanel(const CommandTable *commands, QWidget *parent)
    : QFrame(parent)
    , m_options(commands->partialPrintOptions())
{
    setObjectName(QStringLiteral("PartialPrintPanel"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);

    auto *column = new QVBoxLayout(this);
    column->setSpacing(3);
    auto *heading = new QLabel(QStringLiteral("Печатать:"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);

    for (int i = 0; i < m_options.size(); ++i) {
        QAction *option = m_options.at(i);
        // The separator goes before the option at index 7, after the seventh. With seven or fewer
        // options, no separator is added.
        if (i == OptionsAboveSeparator)
            column->addWidget(separatorLine(this));
        auto *box = new QCheckBox(option->text(), this);
        // The name is "cb" plus the action's name without its first two characters; an action
        // named "acPrintFIO" gives "cbPrintFIO".
        box->setObjectName(QStringLiteral("cb") + option->objectName().mid(2));
        box->setChecked(option->isChecked());
        connect(box, &QCheckBox::toggled, option, &QAction::setChecked);
        // The box's signals are blocked while it follows the action, so the change is not sent
        // back to the action. Using box as the context ends the connection when the box is
        // destroyed.
        connect(option, &QAction::toggled, box, [box](bool checked) {
            const QSignalBlocker quiet(box);
            box->setChecked(checked);
        });
        column->addWidget(box);
        m_boxes.append(box);
    }

    column->addSpacing(6);
    const auto button = [this, column](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        column->addWidget(b);
        return b;
    };
    btnCheckAll = button("btnCheckAll", QStringLiteral("Отметить все"));
    btnUncheckAll = button("btnUncheckAll", QStringLiteral("Снять все"));
    btnInvert = button("btnInvert", QStringLiteral("Инвертировать выбор"));
    btnClose = button("btnClosePartialPrintPanel", QStringLiteral("Закрыть"));
    connect(btnCheckAll, &QPushButton::clicked, this, &PartialPrintOptionsPanel::checkAllClicked);
    connect(btnUncheckAll, &QPushButton::clicked, this, &PartialPrintOptionsPanel::uncheckAllClicked);
    connect(btnInvert, &QPushButton::clicked, this, &PartialPrintOptionsPanel::invertClicked);
    connect(btnClose, &QPushButton::clicked, this, &PartialPrintOptionsPanel::closeClicked);

    // The frame is sized to its content, then hidden until someone shows it.
    adjustSize();
    hide();
}

void PartialPrintOptionsPanel::syncWithCommands()
{
    for (int i = 0; i < m_options.size(); ++i) {
        // Blocked for the same reason as in the constructor. Indexing both lists with one i holds
        // because the constructor appends exactly one box per option.
        const QSignalBlocker quiet(m_boxes.at(i));
        m_boxes.at(i)->setChecked(m_options.at(i)->isChecked());
    }
}

} // namespace blankomat
