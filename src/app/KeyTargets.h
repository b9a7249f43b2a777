#pragma once

class QWidget;

namespace blankomat::KeyTargets {

// Controls that keep the window's own keys for themselves. The window looks at every key
// before the focused control does; these rules say when it must leave a key alone.

// Memos and edit fields (also the text of a date, a number or an editable combo box): "+",
// "-" and "*" are characters there, not zoom steps.
bool typesCharacters(const QWidget *widget);

// Controls whose value or cursor the arrow keys move: the fields above, every combo box and
// every list. An arrow there is the control's, never a nudge of a layout element.
bool usesArrowKeys(const QWidget *widget);

} // namespace blankomat::KeyTargets
