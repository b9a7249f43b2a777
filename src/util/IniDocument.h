#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace blankomat {

// An INI text held line by line, as the desktop's profile files behave: section and key names
// are compared without regard to ASCII letter case; values are read trimmed; the first of
// duplicate sections or keys is the one read and written. Writing a key replaces its line in
// place, or appends it after the last key of its section, or appends a new section at the end
// (sections thus appear in the order of their first written key). Every other line (unknown
// sections and keys, comments, blank lines) is kept as it was. The text is written with CR LF
// line ends.
//
// Bytes survive a round trip: a text that is not valid UTF-8 is handled as Latin-1 and written
// back the same way. A UTF-16 text with its byte-order mark is read as well, and written back
// as UTF-8.
class IniDocument
{
public:
    IniDocument() = default;

    static IniDocument fromBytes(const QByteArray &bytes);
    QByteArray toBytes() const;

    // The value of the key, trimmed, or a null QString when the section or key is missing.
    QString value(const QString &section, const QString &key) const;
    bool contains(const QString &section, const QString &key) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    // Removes the key's line (the first one of that name); the section stays.
    void removeKey(const QString &section, const QString &key);

    // Section names in file order (duplicates included), as written in the file.
    QStringList sections() const;
    // Key names of the first section with that name, in file order.
    QStringList keys(const QString &section) const;

    bool isEmpty() const { return m_lines.isEmpty(); }

private:
    struct KeyLine
    {
        QString key;
        QString value;
    };
    // The section name of a "[name]" line, or a null view for any other line; the key of a
    // "key=value" line, or a null view for comments, section lines and lines without "=".
    // Views into the line: a lookup passes every line of the file and must not allocate.
    static QStringView sectionOf(QStringView line);
    static QStringView keyOf(QStringView line);
    // Splits a "key=value" line; false for comments, section lines and lines without "=".
    static bool splitKeyLine(const QString &line, KeyLine &out);
    static bool sameName(QStringView a, QStringView b);

    qsizetype findSection(const QString &section) const;
    // The line of the key inside the section starting at sectionLine, or -1.
    qsizetype findKey(qsizetype sectionLine, const QString &key) const;
    // One past the section's last key line (blank lines and comments after it stay after it).
    qsizetype insertionPoint(qsizetype sectionLine) const;

    QStringList m_lines;
    bool m_latin1 = false;
};

} // namespace blankomat
