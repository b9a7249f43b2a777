/*
 * Builds a group box of radio buttons whose button-group ids equal their item indexes, so reading
 * and setting the index go straight through the QButtonGroup.
 */
#include "app/RadioGroup.h"

#include <QGridLayout>
#include <QRadioButton>

namespace blankomat {

RadioGroup::RadioGroup(const QString &title, const QStringList &items, int columns, QWidget *parent)
    : QGroupBox(title, parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        m_buttons.addButton(button, i);
        // Buttons fill rows left to right: with 2 columns, item 3 lands in row 1, column 1.
        // columns must not be 0.
        grid->addWidget(button, i / columns, i % columns);
    }
    connect(&m_buttons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // idToggled fires for the button losing the check as well; only the newly checked id is
        // reported.
        if (checked)
            emit itemIndexChanged(id);
    });
}

int RadioGroup::itemIndex() const
{
    return m_buttons.checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton *button = m_buttons.button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while
    // clearing and restored after.
    m_buttons.setExclusive(false);
    for (QAbstractButton *button : m_buttons.buttons())
        button->setChecked(false);
    m_buttons.setExclusive(true);
}

} // namespace blankomat
