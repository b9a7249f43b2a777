/*
 * Keeps an INI text as a list of lines and edits it in place. fromBytes decodes and splits the
 * text, lookups scan the lines with sectionOf and keyOf, and setValue and removeKey change single
 * lines, so toBytes writes everything else back untouched. m_latin1 records that the input was not
 * valid UTF-8, so that toBytes encodes the same way. A section's keys end at the next section
 * line, and the first matching section or key wins.
 */
#include "util/IniDocument.h"

#include <QStringDecoder>

#include <optional>

namespace blankomat {

IniDocument IniDocument::fromBytes(const QByteArray &bytes)
{
    IniDocument doc;
    QString decoded;
    // A byte-order mark names the encoding (Notepad's "Unicode" is UTF-16 LE); without one the
    // text is UTF-8, or Latin-1 when it is not valid UTF-8.
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes);
    // Only a UTF-16 mark switches decoding; any other detected encoding, or none, takes the UTF-8
    // path.
    if (marked && (*marked == QStringConverter::Utf16LE || *marked == QStringConverter::Utf16BE)) {
        QStringDecoder utf16(*marked);  // drops the mark
        decoded = utf16.decode(bytes);
    } else {
        QByteArray text = bytes;
        // The UTF-8 mark is cut by hand so that it does not become part of the first line; toBytes
        // writes no mark back.
        if (text.startsWith("\xEF\xBB\xBF"))
            text.remove(0, 3);
        QStringDecoder utf8(QStringDecoder::Utf8);
        decoded = utf8.decode(text);
        // Any invalid sequence sends the whole text to Latin-1, which maps each byte to one
        // character and so cannot fail.
        if (utf8.hasError()) {
            decoded = QString::fromLatin1(text);
            doc.m_latin1 = true;
        }
    }
    // CR LF is replaced first and lone CR second, so a CR LF pair yields one line end, not two.
    decoded.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    decoded.replace(u'\r', u'\n');
    // An empty input splits into one empty piece, which the step below removes, leaving no lines.
    doc.m_lines = decoded.split(u'\n');
    // The final line end leaves one empty piece behind, which is no line of the file.
    if (!doc.m_lines.isEmpty() && doc.m_lines.last().isEmpty())
        doc.m_lines.removeLast();
    return doc;
}

QByteArray IniDocument::toBytes() const
{
    QString text;
    for (const QString &line : m_lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    // Latin-1 input is written back as Latin-1, so its bytes come out as they went in.
    return m_latin1 ? text.toLatin1() : text.toUtf8();
}

bool IniDocument::sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QStringView IniDocument::sectionOf(QStringView line)
{
    const QStringView t = line.trimmed();
    if (!t.startsWith(u'['))
        return {};
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return {};
    // For "[Blankomat]" the name is t.mid(1, 9), and any text after ']' is ignored. An empty name
    // such as "[]" is returned as an empty, non-null view, so the line still counts as a section
    // line and ends the section before it.
    const QStringView name = t.mid(1, close - 1).trimmed();
    return name.isNull() ? QStringView(u"") : name;
}

QStringView IniDocument::keyOf(QStringView line)
{
    const QStringView t = line.trimmed();
    // Lines starting with ';' or '#' are comments.
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#') || t.startsWith(u'['))
        return {};
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0)
        return {};
    const QStringView key = t.left(eq).trimmed();
    // Likewise "=x" has an empty, non-null key, so it is still a key line.
    return key.isNull() ? QStringView(u"") : key;
}

bool IniDocument::splitKeyLine(const QString &line, KeyLine &out)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#') || t.startsWith(u'['))
        return false;
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0)
        return false;
    // Whitespace around '=' is dropped, so "  Key = v  " splits into "Key" and "v".
    out.key = t.left(eq).trimmed();
    out.value = t.mid(eq + 1).trimmed();
    // The desktop's reader drops one pair of matching quotes around a value.
    if (out.value.size() >= 2
        && ((out.value.startsWith(u'"') && out.value.endsWith(u'"'))
            || (out.value.startsWith(u'\'') && out.value.endsWith(u'\''))))
        out.value = out.value.mid(1, out.value.size() - 2);
    return true;
}

qsizetype IniDocument::findSection(const QString &section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QStringView name = sectionOf(m_lines[i]);
        if (!name.isNull() && sameName(name, section))
            return i;
    }
    return -1;
}

qsizetype IniDocument::findKey(qsizetype sectionLine, const QString &key) const
{
    // The scan stops at the next section line, so a key of the same name in a later section is
    // never found.
    for (qsizetype i = sectionLine + 1; i < m_lines.size(); ++i) {
        if (!sectionOf(m_lines[i]).isNull())
            break;
        const QStringView name = keyOf(m_lines[i]);
        if (!name.isNull() && sameName(name, key))
            return i;
    }
    return -1;
}

qsizetype IniDocument::insertionPoint(qsizetype sectionLine) const
{
    qsizetype after = sectionLine + 1;
    // after moves past key lines only, so blank lines and comments after the last key stay after
    // the new one. In "[S]", "A=1", "", ";c" a new key goes in at index 2.
    for (qsizetype i = sectionLine + 1; i < m_lines.size(); ++i) {
        if (!sectionOf(m_lines[i]).isNull())
            break;
        if (!keyOf(m_lines[i]).isNull())
            after = i + 1;
    }
    return after;
}

QString IniDocument::value(const QString &section, const QString &key) const
{
    const qsizetype s = findSection(section);
    if (s < 0)
        return {};
    const qsizetype k = findKey(s, key);
    if (k < 0)
        return {};
    KeyLine kl;
    splitKeyLine(m_lines[k], kl);
    // A key line with nothing after '=' gives a non-null empty string, so contains still reports
    // the key as present.
    return kl.value.isNull() ? QLatin1String("") : kl.value;
}

bool IniDocument::contains(const QString &section, const QString &key) const
{
    // This relies on value giving null only for a missing section or key, never for an empty
    // value.
    return !value(section, key).isNull();
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    // A new key line is written without spaces around '='.
    const QString line = key + u'=' + value;
    const qsizetype s = findSection(section);
    if (s < 0) {
        // A missing section is appended at the end of the file together with its key.
        m_lines.append(u'[' + section + u']');
        m_lines.append(line);
        return;
    }
    const qsizetype k = findKey(s, key);
    if (k >= 0) {
        // The key keeps its spelling and place; only its value changes.
        KeyLine kl;
        splitKeyLine(m_lines[k], kl);
        // The line is rebuilt as key=value, so spacing around '=' and quotes in the old line are
        // not kept.
        m_lines[k] = kl.key + u'=' + value;
        return;
    }
    m_lines.insert(insertionPoint(s), line);
}

void IniDocument::removeKey(const QString &section, const QString &key)
{
    const qsizetype s = findSection(section);
    // A missing section or a missing key leaves the lines unchanged.
    const qsizetype k = s < 0 ? -1 : findKey(s, key);
    if (k >= 0)
        m_lines.removeAt(k);
}

QStringList IniDocument::sections() const
{
    QStringList names;
    for (const QString &line : m_lines) {
        const QStringView name = sectionOf(line);
        if (!name.isNull())
            names.append(name.toString());
    }
    return names;
}

QStringList IniDocument::keys(const QString &section) const
{
    QStringList names;
    const qsizetype s = findSection(section);
    if (s < 0)
        return names;
    // This is the same scan as findKey: it stops at the next section line and lists duplicate keys
    // as often as they occur.
    for (qsizetype i = s + 1; i < m_lines.size(); ++i) {
        if (!sectionOf(m_lines[i]).isNull())
            break;
        const QStringView name = keyOf(m_lines[i]);
        if (!name.isNull())
            names.append(name.toString());
    }
    return names;
}

} // namespace blankomat
