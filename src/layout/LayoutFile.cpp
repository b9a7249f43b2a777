#include "layout/LayoutFile.h"

#include "util/TextFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <cmath>
#include <limits>

namespace blankomat {

namespace {

const char16_t SaveFailed[] = u"Не удалось сохранить файл макета \"%S\".\r\n%S";

QString displayName(const QString &fileName)
{
    return QDir::toNativeSeparators(fileName);
}

} // namespace

LayoutFile LayoutFile::read(const QString &fileName)
{
    LayoutFile file;
    if (fileName.isEmpty())
        return file;
    QFile in(fileName);
    if (in.open(QIODevice::ReadOnly))
        file.m_doc = IniDocument::fromBytes(in.readAll());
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
    file.m_doc = IniDocument::fromBytes(in.readAll());
    return file;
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
    if (t.isEmpty() || t.startsWith(u'+') || t.startsWith(u'-'))
        return false;
    bool ok = false;
    const qlonglong magnitude = t.toLongLong(&ok, base);
    if (!ok)
        return false;
    const qlonglong signedValue = negative ? -magnitude : magnitude;
    if (signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

bool LayoutFile::ParseFloat(const QString &text, double &value)
{
    bool ok = false;
    const double v = TextFormat::parseNumber(text, &ok);
    if (!ok || !std::isfinite(v))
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
