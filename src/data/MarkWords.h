#pragma once

#include <QString>
#include <QStringList>

namespace blankomat {

// The words printed after mark digits and for credited marks. The window owns one copy
// (edited on the mark-names panel, kept in the settings store) and hands it to the printers.
struct MarkWords
{
    static QStringList defaultMarkNames();
    static QString defaultCreditedAlias();

    // Entries "digit=word"; the first entry whose name (text before the first "=") equals
    // the mark, ignoring case, gives the word. Kept as a list so that the settings store can
    // write the entries back as they stand.
    QStringList MarkNames = defaultMarkNames();
    QString sCreditedAlias = defaultCreditedAlias();

    // The word for a mark, empty when no entry names it.
    QString wordFor(const QString &mark) const;

    // The list the mark-names panel's OK builds from its five edits, words as typed.
    static QStringList markNamesFromWords(const QString &word1, const QString &word2,
                                          const QString &word3, const QString &word4,
                                          const QString &word5);

    bool operator==(const MarkWords &) const = default;
};

} // namespace blankomat
