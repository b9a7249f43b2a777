/*
 * Runs one update check. HttpClient fetches the list into a local file, UpdateList parses at most
 * MaxBytes of that file, and offerFor decides whether a newer installer is offered.
 */
#include "update/UpdateCheck.h"

#include "update/HttpClient.h"
#include "update/UpdateList.h"

#include <QFile>

namespace blankomat {

UpdateCheckResult UpdateCheck::CheckUpdate(HttpClient &client, const QUrl &listUrl, const QString &localCopy,
                                           const QString &programVersion)
{
    UpdateCheckResult result;
    // A failed fetch or an unopenable copy leaves the outcome NotFetched, which tells the caller
    // that nothing was learned rather than that nothing is newer.
    if (!client.HttpGetToFile(listUrl, localCopy, UpdateList::MaxBytes))
        return result;
    QFile copy(localCopy);
    if (!copy.open(QIODevice::ReadOnly))
        return result;
    const UpdateList list = UpdateList::fromBytes(copy.read(UpdateList::MaxBytes));
    const QString offered = list.offerFor(programVersion);
    if (offered.isEmpty()) {
        result.outcome = UpdateCheckResult::NothingNewer;
        return result;
    }
    result.outcome = UpdateCheckResult::Newer;
    result.SetupFileName = offered;
    result.Importance = list.Importance;
    return result;
}

} // namespace blankomat
