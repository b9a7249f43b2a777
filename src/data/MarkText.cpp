/*
 * Turns the mark texts from a grade sheet into their printed forms. Numbers become a digit with
 * its word from MarkWords, optionally after mapping the 12-point scale down; other texts become
 * the credited alias, the text itself or a blank.
 */
#include "data/MarkText.h"

#include "util/TextFormat.h"

#include <QLocale>
#include <QRegularExpression>

namespace blankomat {

QString Conv12To5(int n)
{
    switch (n) {
    case 1:
        return QStringLiteral("1");
    case 2: case 3:
        return QStringLiteral("2");
    case 4: case 5: case 6:
        return QStringLiteral("3");
    case 7: case 8: case 9:
        return QStringLiteral("4");
    case 10: case 11: case 12:
        return QStringLiteral("5");
    default:
        // 0, negative numbers and numbers above 12 stay as their own decimal text.
        return QString::number(n);
    }
}

int MarkValue(const QString &mark)
{
    bool ok = false;
    const int n = mark.toInt(&ok, 10);
    return ok ? n : -1;
}

namespace {

QString digitWithWord(const QString &digit, const QString &word)
{
    return TextFormat::format(QStringLiteral("%S (%S)"), {digit, word});
}

QString unknownMarkText(const QString &mark, bool keepText, const MarkWords &words)
{
    // "зачтено", "Зачёт", "зач.": every spelling the schools use shares the stem. A negated
    // one ("не зачтено", "незачёт") must never print as credited on a blank.
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    // Matches "не" at the start or after any character but a lowercase Cyrillic letter, with
    // optional spacing before "зач", so both "незачёт" and "не зачтено" are caught.
    static const QRegularExpression negated(QStringLiteral("(^|[^а-яё])не\\s*зач"));
    const QString lower = russian.toLower(mark);
    if (lower.contains(QStringLiteral("зач")) && !lower.contains(negated))
        return words.sCreditedAlias;
    return keepText ? mark : QStringLiteral(" ");
}

} // namespace

QString MarkText(const QString &mark, bool keepText, const MarkWords &words, bool auto12To5)
{
    if (mark.isEmpty())
        return QString();
    const int n = MarkValue(mark);
    // Example: "8" with the option on becomes "4" and, with the default names, "4 (хорошо)".
    if (auto12To5 && n >= 1 && n <= 12) {
        const QString digit = Conv12To5(n);
        return digitWithWord(digit, words.wordFor(digit));
    }
    // Without the option, the mark's own text is printed before the word.
    if (!auto12To5 && n >= 1 && n <= 5)
        return digitWithWord(mark, words.wordFor(mark));
    return unknownMarkText(mark, keepText, words);
}

} // namespace blankomat
