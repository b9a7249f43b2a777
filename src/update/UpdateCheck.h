#pragma once

#include <QString>
#include <QUrl>

namespace blankomat {

class HttpClient;

// What one look at the update list found.
struct UpdateCheckResult
{
    enum Outcome { NotFetched, NothingNewer, Newer };
    Outcome outcome = NotFetched;
    QString SetupFileName;   // set when Newer
    QString Importance;      // set when Newer
    bool isCritical() const { return Importance == QLatin1String("Critical"); }
};

// Fetches the update list and compares it with the running program's version.
class UpdateCheck
{
public:
    // GETs listUrl (at most 64 KB) into localCopy, which every successful fetch replaces and
    // which stays afterwards, then reads it. Newer when its LastVersion is greater than
    // programVersion (numerically, part by part) and its SetupFileName is a plain file name.
    static UpdateCheckResult CheckUpdate(HttpClient &client, const QUrl &listUrl, const QString &localCopy,
                                         const QString &programVersion);
};

} // namespace blankomat
