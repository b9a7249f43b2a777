#include "layout/LayoutFile.h"

#include "util/ReadLimits.h"
#include "util/TextFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <limits>

namespace blankomat {

namespace {

const char16_t SaveFailed[] = u"Не удалось сохранить файл макета \"%S\".\r\n%S";

QString displayName(const QString &fileName)
{
    return QDir::toNativeSeparators(fileName);
}

// At most the limit and one byte more, so that a device without a size (a pipe) is refused
// as surely as a large file, without reading it to its end.
QByteArray readBounded(QFile &in, const QString &fileName)
{
    if (in.size() > ReadLimits::kMaxLayoutFileBytes)
        throw LayoutFileError(LayoutFile::tooLargeText(fileName));
    const QByteArray bytes = in.read(ReadLimits::kMaxLayoutFileBytes + 1);
    if (bytes.size() > ReadLimits::kMaxLayoutFileBytes)
        throw LayoutFileError(LayoutFile::tooLargeText(fileName));
    return bytes;
}

// One number with either decimal separator, in the C locale's form otherwise: "37,4" and
// "37.4" both read as 37.4. A text with both separators, or with more than one, is no number.
bool parseEitherSeparator(const QString &text, double &value)
{
    QString t = text.trimmed();
    if (t.count(u',') + t.count(u'.') > 1)
        return false;
    t.replace(u',', u'.');
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(t, &ok);
    if (!ok)
        return false;
    value = v;
    return true;
}

} // namespace

LayoutFile LayoutFile::read(const QString &fileName)
{
    LayoutFile file;
    if (fileName.isEmpty())
        return file;
    QFile in(fileName);
    if (in.open(QIODevice::ReadOnly))
        file.m_doc = IniDocument::fromBytes(readBounded(in, fileName));
    return file;
}

LayoutFile LayoutFile::readForWriting(const QString &fileName)
{
    LayoutFile file;
    if (!QFileInfo::exists(fileName))
        return file;
    QFile in(fileName);
    if (!in.open(QIODevice::ReadOnly))
        throw LayoutFileError(TextFormat::format(QString::fromUtf16(SaveFailed),
                                                 {displayName(fileName), in.errorString()}));
    file.m_doc = IniDocument::fromBytes(readBounded(in, fileName));
    return file;
}

QString LayoutFile::tooLargeText(const QString &fileName)
{
    return TextFormat::format(QStringLiteral("Файл \"%S\" больше %S КБ и не может быть файлом макета бланка.\r\n"
                                             "Файл не прочитан, макет не изменён."),
                              {displayName(fileName), QLocale().toString(ReadLimits::kMaxLayoutFileBytes / 1024)});
}

QString LayoutFile::IntegerText(int value)
{
    return QString::number(value);
}

QString LayoutFile::FloatText(double value)
{
    // Fifteen significant digits, as the layout has always been written: 30 - 3 x 0.2 is
    // stored as 29,4 and not as 29,399999999999999.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}

bool LayoutFile::ParseInteger(const QString &text, int &value)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.startsWith(u'-');
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    } else if (t.startsWith(u'$')) {
        base = 16;
        t.remove(0, 1);
    }
    // Digits only from here: the number parser would skip blanks and take a second sign.
    if (t.isEmpty() || !std::all_of(t.cbegin(), t.cend(), [base](QChar c) {
            return c.isDigit() || (base == 16 && QStringLiteral("abcdefABCDEF").contains(c));
        }))
        return false;
    bool ok = false;
    const qulonglong magnitude = t.toULongLong(&ok, base);
    // Checked before the sign is applied, so no negation can overflow.
    const qulonglong limit = negative ? qulonglong(std::numeric_limits<int>::max()) + 1
                                      : qulonglong(std::numeric_limits<int>::max());
    if (!ok || magnitude > limit)
        return false;
    value = negative ? int(-qlonglong(magnitude)) : int(magnitude);
    return true;
}

bool LayoutFile::ParseFloat(const QString &text, double &value)
{
    double v = 0;
    if (!parseEitherSeparator(text, v) || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

int LayoutFile::ReadInteger(const QString &section, const QString &key, int fallback) const
{
    int value = fallback;
    return ParseInteger(m_doc.value(section, key), value) ? value : fallback;
}

double LayoutFile::ReadFloat(const QString &section, const QString &key, double fallback) const
{
    double value = fallback;
    return ParseFloat(m_doc.value(section, key), value) ? value : fallback;
}

LayoutFile::ValueRead LayoutFile::ReadIntegerIn(const QString &section, const QString &key, int min, int max,
                                                int &value) const
{
    const QString text = m_doc.value(section, key);
    if (text.isNull())
        return ValueRead::Missing;
    int v = 0;
    if (!ParseInteger(text, v) || v < min || v > max)
        return ValueRead::Unreadable;
    value = v;
    return ValueRead::Read;
}

LayoutFile::ValueRead LayoutFile::ReadFloatIn(const QString &section, const QString &key, double min, double max,
                                              double &value) const
{
    const QString text = m_doc.value(section, key);
    if (text.isNull())
        return ValueRead::Missing;
    double v = 0;
    if (!ParseFloat(text, v) || !(v >= min && v <= max))
        return ValueRead::Unreadable;
    value = v;
    return ValueRead::Read;
}

void LayoutFile::WriteInteger(const QString &section, const QString &key, int value)
{
    m_doc.setValue(section, key, IntegerText(value));
}

void LayoutFile::WriteFloat(const QString &section, const QString &key, double value)
{
    m_doc.setValue(section, key, FloatText(value));
}

void LayoutFile::save(const QString &fileName) const
{
    const QByteArray bytes = m_doc.toBytes();
    QSaveFile out(fileName);
    // No direct-write fallback: where no temporary file can be made beside the target, the
    // save fails instead of truncating the target first.
    out.setDirectWriteFallback(false);
    const auto fail = [&] {
        throw LayoutFileError(TextFormat::format(QString::fromUtf16(SaveFailed),
                                                 {displayName(fileName), out.errorString()}));
    };
    // Unbuffered, so that a short write (a full disk) is seen here: a buffered device loses
    // it in the flush and would commit a cut-off file as a success.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail();
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = out.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            fail();
        written += n;
    }
    if (!out.commit())
        fail();
}

} // namespace blankomat
