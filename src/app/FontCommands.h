#pragma once

#include "render/DtkFont.h"

#include <QObject>
#include <functional>

class QFontDialog;
class QWidget;

namespace blankomat {

// The font commands: edit one of the three editable fonts in a font dialog (whose Apply
// button tries the font at once) and apply a choice within the regulation's limits.
class FontCommands : public QObject
{
    Q_OBJECT

public:
    FontCommands(PageFonts *fonts, QWidget *window, std::function<void()> redraw);

    // Kind 2, 3 or 4; any other kind does nothing.
    void EditFont(int kind);

    // Asks the regulation's questions for the chosen font and, when they are answered Yes,
    // assigns it to the font of the kind; kind -1 asks to restore all three defaults.
    // Redraws the page unless a warning was refused.
    void ApplyFontChoice(int kind, const TDtkFont &chosen);

    // The dialog while EditFont shows it (tests reach it through this).
    QFontDialog *fontDialog() const { return m_dialog; }

private:
    PageFonts *m_fonts;
    QWidget *m_window;
    std::function<void()> m_redraw;
    QFontDialog *m_dialog = nullptr;
};

} // namespace blankomat
