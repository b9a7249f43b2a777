#include "app/FontCommands.h"

#include "app/MessageBox.h"
#include "render/FontChoice.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPushButton>

namespace blankomat {

namespace {
TDtkFont chosenFont(const QFontDialog &dialog)
{
    TDtkFont font;
    font.assignFrom(dialog.currentFont());
    return font;
}
} // namespace

FontCommands::FontCommands(PageFonts *fonts, QWidget *window, std::function<void()> redraw)
    : QObject(window)
    , m_fonts(fonts)
    , m_window(window)
    , m_redraw(std::move(redraw))
{
}

void FontCommands::EditFont(int kind)
{
    const TDtkFont *font = FontChoice::fontOfKind(*m_fonts, kind);
    if (!font)
        return;

    QFontDialog dialog(font->toQFont(), m_window);
    dialog.setObjectName(QStringLiteral("FontDlg"));
    dialog.setWindowTitle(QStringLiteral("Шрифт"));
    dialog.setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::ScalableFonts);
    dialog.setProperty("kind", kind);
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
        QPushButton *apply = buttons->addButton(QDialogButtonBox::Apply);
        apply->setObjectName(QStringLiteral("FontDlgApply"));
        connect(apply, &QPushButton::clicked, this, [this, &dialog] {
            ApplyFontChoice(dialog.property("kind").toInt(), chosenFont(dialog));
        });
    }
    m_dialog = &dialog;
    const bool accepted = dialog.exec() == QDialog::Accepted;
    m_dialog = nullptr;
    if (accepted)
        ApplyFontChoice(kind, chosenFont(dialog));
}

void FontCommands::ApplyFontChoice(int kind, const TDtkFont &chosen)
{
    if (kind == FontChoice::KindRestoreAll) {
        if (MessageBox::askYesNo(m_window, FontChoice::RestoreQuestion)) {
            m_fonts->titulFIO.SetDefaults();
            m_fonts->prilFIO.SetDefaults();
            m_fonts->dopData.SetDefaults();
        }
        m_redraw();
        return;
    }
    TDtkFont *target = FontChoice::fontOfKind(*m_fonts, kind);
    if (!target)
        return;
    for (const QString &warning : FontChoice::warningsFor(kind, chosen)) {
        if (!MessageBox::askYesNo(m_window, warning, QMessageBox::Warning))
            return;
    }
    target->assign(chosen);
    m_redraw();
}

} // namespace blankomat
