/*
 * Holds the default mark words and the credited alias, and looks words up in the "digit=word" list
 * that the mark-names panel edits.
 */
#include "data/MarkWords.h"

namespace blankomat {

QStringList MarkWords::defaultMarkNames()
{
    return {QStringLiteral("1=крит."), QStringLiteral("2=неуд."), QStringLiteral("3=удовл."),
            QStringLiteral("4=хорошо"), QStringLiteral("5=отлично")};
}

QString MarkWords::defaultCreditedAlias()
{
    return QStringLiteral("Зачтено");
}

QString MarkWords::wordFor(const QString &mark) const
{
    for (const QString &entry : MarkNames) {
        const qsizetype eq = entry.indexOf(u'=');
        if (eq < 0)
            continue;  // an entry without "=" names nothing
        // Only the text before the first "=" is compared, so "4=хорошо" answers "4". A later entry
        // with the same name is never reached.
        if (QStringView(entry).left(eq).compare(mark, Qt::CaseInsensitive) == 0)
            return entry.mid(eq + 1);
    }
    return QString();
}

QStringList MarkWords::markNamesFromWords(const QString &word1, const QString &word2,
                                          const QString &word3, const QString &word4,
                                          const QString &word5)
{
    // Words are kept as typed, so an empty word still yields an entry such as "3=".
    return {QStringLiteral("1=") + word1, QStringLiteral("2=") + word2, QStringLiteral("3=") + word3,
            QStringLiteral("4=") + word4, QStringLiteral("5=") + word5};
}

} // namespace blankomat
