/*
 * Decides which warnings must be confirmed before a font chosen for one of the three editable
 * kinds is applied, and maps such a kind to its font in a font set. Kinds other than the three get
 * no warnings and no font.
 */
#include "render/FontChoice.h"

namespace blankomat::FontChoice {

const QString RestoreQuestion = QStringLiteral(
    "Вы действительно желаете восстановить\rвсе шрифты к настройкам по умолчанию?");
const QString FaceWarning = QStringLiteral(
    "Согласно приказу Минпросвещения РФ от 05.10.2020 г. № 546\rшрифт должен быть \"Times New Roman\".\r\r"
    "Вы все равно хотите применить выбранный шрифт?");
const QString TitulSizeWarning = QStringLiteral(
    "Согласно приказу Минпросвещения РФ от 05.10.2020 г. № 546\rразмер шрифта может быть увеличен не более чем до 20 п.\r\r"
    "Вы все равно хотите применить выбранный размер шрифта?");
const QString PrilSizeWarning = QStringLiteral(
    "Приказом Минпросвещения РФ от 05.10.2020 г. № 546\rизменение шрифта ФИО на приложении не предусмотрено.\r\r"
    "Вы все равно хотите применить выбранный размер шрифта?");
const QString DopSizeWarning = QStringLiteral(
    "Согласно приказу Минпросвещения РФ от 05.10.2020 г. № 546\rразмер шрифта может быть уменьшен не более чем до 9 п.\r\r"
    "Вы все равно хотите применить выбранный размер шрифта?");

bool isEditableKind(int kind)
{
    return kind == KindTitulFIO || kind == KindPrilFIO || kind == KindDopData;
}

QStringList warningsFor(int kind, const TDtkFont &chosen)
{
    QStringList warnings;
    // Any other kind, restore-all included, gets an empty list, so nothing is asked here.
    if (!isEditableKind(kind))
        return warnings;
    // A font on the required face that has any style also counts as a changed face.
    if (chosen.Name != QLatin1String("Times New Roman") || chosen.hasStyle())
        warnings << FaceWarning;
    const int size = chosen.Size;
    // At most one size warning follows the face warning. For example, a kind 4 font of another
    // face at size 8 gets both warnings, face first, while a kind 2 font on the required face at
    // size 20 gets none.
    if (kind == KindTitulFIO && (size < 11 || size > 20))
        warnings << TitulSizeWarning;
    else if (kind == KindPrilFIO && size != 11)
        warnings << PrilSizeWarning;
    else if (kind == KindDopData && (size < 9 || size > 11))
        warnings << DopSizeWarning;
    return warnings;
}

TDtkFont *fontOfKind(PageFonts &fonts, int kind)
{
    switch (kind) {
    case KindTitulFIO: return &fonts.titulFIO;
    case KindPrilFIO: return &fonts.prilFIO;
    case KindDopData: return &fonts.dopData;
    default: return nullptr;
    }
}

} // namespace blankomat::FontChoice
