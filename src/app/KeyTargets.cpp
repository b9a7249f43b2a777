/*
 * Classifies a focused widget by its Qt type, so the window's key handling knows when to leave a
 * key alone. A null widget counts as neither kind.
 */
#include "app/KeyTargets.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace blankomat::KeyTargets {

bool typesCharacters(const QWidget *widget)
{
    if (!widget)
        return false;
    if (qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QTextEdit *>(widget)
        || qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget))
        return true;
    // A combo box that cannot be edited types nothing, but usesArrowKeys still counts it.
    const auto *combo = qobject_cast<const QComboBox *>(widget);
    return combo && combo->isEditable();
}

bool usesArrowKeys(const QWidget *widget)
{
    if (!widget)
        return false;
    return typesCharacters(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractItemView *>(widget);
}

} // namespace blankomat::KeyTargets
