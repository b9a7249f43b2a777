#pragma once

#include "layout/ElementHints.h"

#include <QString>

namespace blankomat::UiText {

// A caption as the program writes it ("\r\n" between lines) for a Qt control ("\n").
inline QString caption(QString text)
{
    text.remove(u'\r');
    return text;
}

// A hint as the program writes it: rich text whose "\r\n" only breaks the source line.
inline QString hint(QString text)
{
    text.remove(u'\r');
    text.replace(u'\n', u' ');
    return ElementHints::ToolTipFor(text);
}

} // namespace blankomat::UiText
