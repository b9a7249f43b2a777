#pragma once

#include <QString>
#include <QVector>

namespace blankomat {

struct Region
{
    QString name;  // "Республика Адыгея (Адыгея)"
    int code = 0;  // 1
    QString displayText() const;       // "Республика Адыгея (Адыгея) (001)"
    QString codeText() const;          // "001"
};

// The regions that issue certificates, in the order of the program's resource
// (lines "name=code", three-digit codes).
class RegionList
{
public:
    // Parses the resource; throws std::runtime_error on a line whose code is not a number.
    static QVector<Region> parse(const QString &text);
    static const QVector<Region> &builtIn();

    // The name of a list entry: its shown text without the last six characters " (NNN)".
    static QString nameFromDisplayText(const QString &display);

private:
    static QString resourceText();
};

} // namespace blankomat
