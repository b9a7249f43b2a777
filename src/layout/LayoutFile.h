#pragma once

#include "util/IniDocument.h"

#include <QString>

#include <stdexcept>

namespace blankomat {

// A failure to write a layout file, carrying the text the user is shown.
class LayoutFileError : public std::runtime_error
{
public:
    explicit LayoutFileError(const QString &text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    {
    }

    const QString &text() const { return m_text; }

private:
    QString m_text;
};

// A layout file (".blm") read and written by sections and keys, with typed values: integers
// in decimal, numbers in the general format with at most 15 significant digits. Numbers are
// written with the user's decimal separator ("37,4" on a Russian system, "20" for a whole
// value) and read with either separator, so a file moves between systems without losing its
// fractions. A value that does not read counts as missing, and the reader's fallback applies;
// so does a missing or unreadable file. The text may be UTF-8 (with or without a byte-order
// mark) or UTF-16 with its byte-order mark; it is written back as UTF-8. Keys and sections the
// program does not know are kept when the file is written back.
class LayoutFile
{
public:
    // What reading one value came to.
    enum class ValueRead { Missing, Read, Unreadable };

    LayoutFile() = default;

    // Reads the file; a missing, empty or unreadable file reads as one without keys. A file
    // larger than ReadLimits::kMaxLayoutFileBytes throws LayoutFileError (tooLargeText).
    static LayoutFile read(const QString &fileName);
    // The file's current text as the base for writing: kept keys and sections survive.
    // A file that exists but cannot be read (or is too large) throws LayoutFileError, so that
    // a save never replaces a file whose contents it could not keep.
    static LayoutFile readForWriting(const QString &fileName);
    // The refusal of a file larger than a layout can be; it names the limit.
    static QString tooLargeText(const QString &fileName);

    int ReadInteger(const QString &section, const QString &key, int fallback) const;
    double ReadFloat(const QString &section, const QString &key, double fallback) const;
    // The value when it is present, readable and within [min, max]; value is left alone
    // otherwise. NaN and infinities never read.
    ValueRead ReadIntegerIn(const QString &section, const QString &key, int min, int max, int &value) const;
    ValueRead ReadFloatIn(const QString &section, const QString &key, double min, double max, double &value) const;
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteFloat(const QString &section, const QString &key, double value);

    // Writes the whole text atomically (a temporary file renamed over the target), so a failed
    // or interrupted write leaves the previous file as it was. Throws LayoutFileError with the
    // system's reason.
    void save(const QString &fileName) const;

    // The typed forms on their own.
    static QString IntegerText(int value);
    static QString FloatText(double value);
    static bool ParseInteger(const QString &text, int &value);
    static bool ParseFloat(const QString &text, double &value);

    const IniDocument &document() const { return m_doc; }
    IniDocument &document() { return m_doc; }

private:
    IniDocument m_doc;
};

} // namespace blankomat
