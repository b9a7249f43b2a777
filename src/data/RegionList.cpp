/*
 * Parses the built-in region list from "name=code" lines and formats each region's shown text,
 * which nameFromDisplayText later cuts back to the name.
 */
#include "data/RegionList.h"

#include "util/TextFormat.h"

#include <QRegularExpression>
#include <QStringList>
#include <stdexcept>

namespace blankomat {

QString Region::displayText() const
{
    return TextFormat::format(QStringLiteral("%S (%S)"), {name, codeText()});
}

QString Region::codeText() const
{
    return TextFormat::format(QStringLiteral("%.3D"), {code});
}

QVector<Region> RegionList::parse(const QString &text)
{
    QVector<Region> regions;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        Region region;
        region.name = eq < 0 ? line : line.left(eq);
        bool ok = false;
        // The code is trimmed but the name is not. A line without "=" has no code, so it throws.
        region.code = (eq < 0 ? QString() : line.mid(eq + 1)).trimmed().toInt(&ok);
        if (!ok)
            throw std::runtime_error(QStringLiteral("Неверный код региона в строке \"%1\"").arg(line).toStdString());
        regions.append(region);
    }
    return regions;
}

const QVector<Region> &RegionList::builtIn()
{
    // The list is parsed once, on first use. If parse throws, the exception reaches the caller.
    static const QVector<Region> regions = parse(resourceText());
    return regions;
}

QString RegionList::nameFromDisplayText(const QString &display)
{
    // " (001)" is six characters long. A text shorter than six characters gives an empty name.
    return display.left(qMax<qsizetype>(0, display.size() - 6));
}

} // namespace blankomat
