/*
 * Converts between A1-style cell names and row/column numbers, and rewrites references when
 * columns move. columnName and parseColumn are inverse base-26 conversions that have no zero
 * digit, and name and parse build on them for single cells. shiftFormulaColumns walks a formula
 * one character at a time. It copies string literals and references to other sheets as written,
 * and hands each candidate reference token to shiftToken. shiftReferenceList applies shiftToken to
 * each space-separated item.
 */
#include "excel/CellAddress.h"

#include <QStringList>

namespace blankomat::CellAddress {

// This is bijective base 26: subtracting 1 before each step makes 26 give "Z". For 28, rem is 1
// ("B") and column becomes 1, then rem is 0 ("A"), giving "AB". Zero or a negative column gives an
// empty string.
QString columnName(int column)
{
    QString letters;
    while (column > 0) {
        const int rem = (column - 1) % 26;
        letters.prepend(QChar(u'A' + rem));
        column = (column - 1) / 26;
    }
    return letters;
}

QString name(int row, int column)
{
    return columnName(column) + QString::number(row);
}

int parseColumn(QStringView letters)
{
    // More than three letters would pass the widest column, so they are refused before the loop,
    // which also keeps the sum small.
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int column = 0;
    for (QChar c : letters) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            return 0;
        // "AB" accumulates 1, then 1 * 26 + 2 = 28. Lower case counts the same as upper case.
        column = column * 26 + (u - u'A' + 1);
    }
    // Three letters reach up to "ZZZ", so names past "XFD" still need this check.
    return column <= kMaxColumns ? column : 0;
}

bool parse(QStringView ref, int *row, int *column)
{
    qsizetype i = 0;
    // An optional "$" may come before the letters and another before the digits, so "B3", "$B3",
    // "B$3" and "$B$3" all parse alike.
    if (i < ref.size() && ref[i] == u'$')
        ++i;
    const qsizetype lettersStart = i;
    // Only ASCII letters are taken, so letters of other scripts end the column part instead of
    // reaching parseColumn.
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128)
        ++i;
    const int c = parseColumn(ref.mid(lettersStart, i - lettersStart));
    if (i < ref.size() && ref[i] == u'$')
        ++i;
    const qsizetype digitsStart = i;
    qint64 r = 0;
    // At most eight digits are read, which keeps r small. A longer digit run leaves characters
    // behind, so i != ref.size() and the parse is refused.
    while (i < ref.size() && ref[i].isDigit() && ref[i].unicode() < 128 && i - digitsStart < 8) {
        r = r * 10 + ref[i].digitValue();
        ++i;
    }
    // The outputs are written only on success. A row of 0, a missing letter or digit part, or
    // trailing text returns false and leaves them untouched.
    if (c == 0 || i == digitsStart || i != ref.size() || r < 1 || r > kMaxRows)
        return false;
    *row = int(r);
    *column = c;
    return true;
}

namespace {

bool isNameChar(QChar c)
{
    // These are characters that may appear inside a sheet name, a defined name or a reference. The
    // caller tests "$" and ":" separately.
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'\\';
}

// Shifts one reference token ("$F$3", "F:F", "B2:G9", "3:3") without sheet qualification.
QString shiftToken(const QString &token, int fromColumn, int by, bool *changed)
{
    // A token with more than one colon is not a reference this code handles, so it comes back
    // unchanged.
    const QStringList parts = token.split(u':');
    if (parts.size() > 2)
        return token;
    QStringList out;
    for (const QString &part : parts) {
        // "[$]LETTERS[$]DIGITS" or "[$]LETTERS" (whole column) or "[$]DIGITS" (whole row).
        qsizetype i = 0;
        QString result;
        if (i < part.size() && part[i] == u'$')
            result += part[i++];
        const qsizetype ls = i;
        while (i < part.size() && part[i].unicode() < 128 && part[i].isLetter())
            ++i;
        const QString letters = part.mid(ls, i - ls);
        QString rest = part.mid(i);
        // rest: optional "$" then digits
        qsizetype j = 0;
        if (j < rest.size() && rest[j] == u'$')
            ++j;
        // digitsOnly is false for an empty rest or a lone "$", so a part like "F$" fails the check
        // below.
        bool digitsOnly = j < rest.size();
        for (qsizetype k = j; k < rest.size(); ++k)
            digitsOnly = digitsOnly && rest[k].isDigit();
        // A part without letters is never shifted. Digits alone, or an empty side of a two-part
        // token, are copied; anything else leaves the whole token unchanged.
        if (letters.isEmpty()) {
            if (!(digitsOnly || (parts.size() == 2 && rest.isEmpty())))
                return token;
            out << part;  // a whole-row reference keeps its place
            continue;
        }
        // Letters followed by something other than digits, such as "F1x", are not a reference.
        if (!rest.isEmpty() && !digitsOnly)
            return token;
        if (rest.isEmpty() && parts.size() != 2)
            return token;  // a lone word such as SUM or TRUE is no reference
        int column = parseColumn(letters);
        if (column == 0)
            return token;
        // Only columns at or right of fromColumn move, and the result is capped at the last
        // column. With fromColumn 5 and by 2, "$F$3" becomes "$H$3" while "D3" stays as it is.
        if (column >= fromColumn) {
            column = qMin(column + by, kMaxColumns);
            *changed = true;
        }
        result += columnName(column) + rest;
        out << result;
    }
    // The sides are joined again, so "F:F" shifted by 1 from column 1 becomes "G:G".
    return out.join(u':');
}

} // namespace

QString shiftFormulaColumns(const QString &formula, int fromColumn, int by, const QString &sheetName)
{
    QString out;
    out.reserve(formula.size() + 4);
    qsizetype i = 0;
    const qsizetype n = formula.size();
    while (i < n) {
        const QChar c = formula[i];
        if (c == u'"') {  // string literal, "" is an escaped quote
            qsizetype j = i + 1;
            while (j < n) {
                if (formula[j] == u'"') {
                    if (j + 1 < n && formula[j + 1] == u'"') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // The literal is copied with both quotes. If it never closes, j reaches n and the rest
            // of the formula is copied as it stands.
            out += formula.mid(i, j + 1 - i);
            i = j + 1;
            continue;
        }
        // A sheet qualifier: 'quoted name'! or Name!
        QString qualifier;
        qsizetype start = i;
        // A quoted name counts as a qualifier only when "!" follows its closing quote; otherwise
        // the quoted text is copied untouched. Doubled quotes inside are undone so the name can be
        // compared with sheetName.
        if (c == u'\'') {
            qsizetype j = i + 1;
            while (j < n) {
                if (formula[j] == u'\'') {
                    if (j + 1 < n && formula[j + 1] == u'\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            if (j + 1 < n && formula[j + 1] == u'!') {
                qualifier = formula.mid(i + 1, j - i - 1).replace(QLatin1String("''"), QLatin1String("'"));
                i = j + 2;
            } else {
                out += formula.mid(i, j + 1 - i);
                i = j + 1;
                continue;
            }
        }
        if (i < n && (isNameChar(formula[i]) || formula[i] == u'$')) {
            qsizetype j = i;
            // The token runs over name characters, "$" and ":", so "B2:G9" or "F:F" arrives as one
            // piece.
            while (j < n && (isNameChar(formula[j]) || formula[j] == u'$' || formula[j] == u':'))
                ++j;
            QString token = formula.mid(i, j - i);
            if (qualifier.isEmpty() && j < n && formula[j] == u'!') {
                // Unquoted sheet name followed by its reference.
                qualifier = token;
                out += token + u'!';
                i = j + 1;
                qsizetype k = i;
                while (k < n && (isNameChar(formula[k]) || formula[k] == u'$' || formula[k] == u':'))
                    ++k;
                token = formula.mid(i, k - i);
                j = k;
                start = -1;
            } else if (!qualifier.isEmpty()) {
                // For a quoted qualifier, its original text, with quotes and "!", is written
                // before the token.
                out += formula.mid(start, i - start);
            }
            // A token directly followed by "(" is a function name such as LOG10, and it is never
            // shifted even though it looks like a cell.
            const bool functionName = j < n && formula[j] == u'(';
            // Only unqualified references and those qualified with sheetName itself are shifted;
            // "Other!F3" passes through unchanged.
            const bool ours = qualifier.isEmpty() || qualifier == sheetName;
            bool changed = false;
            // A token starting with a digit goes to shiftToken only if it contains a colon. So
            // numbers like 12 or 1.5 are copied, while "3:3" reaches shiftToken, which keeps it.
            if (!functionName && ours && (token.size() > 0 && !token[0].isDigit() ? true : token.contains(u':')))
                out += shiftToken(token, fromColumn, by, &changed);
            else
                out += token;
            i = j;
            continue;
        }
        // A quoted qualifier that no name follows is written as it stood, before the current
        // character.
        if (!qualifier.isEmpty())
            out += formula.mid(start, i - start);
        out += formula[i];
        ++i;
    }
    return out;
}

QString shiftReferenceList(const QString &refs, int fromColumn, int by)
{
    // Empty pieces are skipped, so runs of spaces become single spaces in the result.
    QStringList parts = refs.split(u' ', Qt::SkipEmptyParts);
    for (QString &p : parts) {
        bool changed = false;
        p = shiftToken(p, fromColumn, by, &changed);
    }
    return parts.join(u' ');
}

} // namespace blankomat::CellAddress
