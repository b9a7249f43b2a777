#include "layout/ElementHints.h"

#include "util/TextFormat.h"

namespace blankomat::ElementHints {

namespace {

const QString MoveAdvice = QStringLiteral(
    "Для перемещения используйте <b>мышь</b> или <b>стрелки</b> клавиатуры.");
const QString FineMoveAdvice = QStringLiteral(
    "<p>Для более точного перемещения удерживайте <b>Ctrl</b> вместе со стрелками.");

} // namespace

QString LineConstPart(const QString &text)
{
    return TextFormat::format(QStringLiteral("<b>%S</b><p><p>"), {text});
}

QString LineHint(const QString &constPart, int xMm, double yMm)
{
    return TextFormat::format(
        QStringLiteral("%SСлева <b>%D</b> мм;<br>Сверху <b>%4.1F</b> мм <p><p>") + MoveAdvice
            + FineMoveAdvice,
        {constPart, xMm, yMm});
}

QString CenteredLineHint(const QString &constPart, double yMm)
{
    return TextFormat::format(
        QStringLiteral("%SСверху <b>%4.1F</b> мм <p><p>") + MoveAdvice + FineMoveAdvice,
        {constPart, yMm});
}

QString SliderHint(const QString &constText, int centreMm)
{
    return TextFormat::format(
        QStringLiteral("<b>%S</b><p><p>Слева <b>%D</b> мм <p><p>") + MoveAdvice,
        {constText, centreMm});
}

QString ToolTipFor(const QString &hint)
{
    // <qt> makes every hint rich text, whatever its first characters; Qt then word-wraps a
    // rich tool tip at about 80 average characters (about 480 px at the standard font).
    return QStringLiteral("<qt>") + hint + QStringLiteral("</qt>");
}

} // namespace blankomat::ElementHints
