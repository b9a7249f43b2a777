/*
 * Builds every address the program uses on its web site from one base. The base is the build-time
 * site URL, or the BLANKOMAT_SITE_URL environment override when isAcceptableSite admits it, with
 * trailing slashes cut. at() appends a fixed path to that base, so updateList, download and help
 * each recompute the base and read the environment on every call. The support mail link is built
 * apart from the site, as a mailto URL whose query carries the subject.
 */
#include "update/SiteAddress.h"

#include <QHostAddress>
#include <QUrlQuery>

#ifndef BLANKOMAT_SITE_URL
#define BLANKOMAT_SITE_URL "https://blankomat.example"
#endif
#ifndef BLANKOMAT_SUPPORT_EMAIL
#define BLANKOMAT_SUPPORT_EMAIL "support@blankomat.example"
#endif

namespace blankomat {

namespace {
// True for "localhost" in any letter case, or for a text that parses as a loopback IP address; any
// other host name gives a null QHostAddress and so false.
bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QUrl withoutTrailingSlash(QUrl url)
{
    QString path = url.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path);
    return url;
}
} // namespace

bool SiteAddress::isAcceptableSite(const QUrl &url)
{
    // A base with a query or fragment is refused, since either would stay attached after every
    // path that at() appends.
    if (!url.isValid() || url.host().isEmpty() || !url.query().isEmpty() || !url.fragment().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopbackHost(url.host()));
}

QUrl SiteAddress::base()
{
    const QString overridden = qEnvironmentVariable("BLANKOMAT_SITE_URL");
    if (!overridden.isEmpty()) {
        // StrictMode makes a malformed override invalid rather than repaired, so isAcceptableSite
        // turns it down.
        const QUrl url(overridden, QUrl::StrictMode);
        if (isAcceptableSite(url))
            return withoutTrailingSlash(url);
        qWarning("BLANKOMAT_SITE_URL ignored: the site is reached over https://, plain http:// only on a loopback host");
    }
    return withoutTrailingSlash(QUrl(QStringLiteral(BLANKOMAT_SITE_URL)));
}

QUrl SiteAddress::at(const QString &path)
{
    QUrl url = base();
    url.setPath(url.path() + path);
    return url;
}

QUrl SiteAddress::updateList()
{
    return at(QStringLiteral("/last_versions.ini"));
}

QUrl SiteAddress::download(const QString &setupFileName)
{
    return at(QStringLiteral("/downloads/") + setupFileName);
}

QUrl SiteAddress::help()
{
    return at(QStringLiteral("/all-help"));
}

QString SiteAddress::supportEmail()
{
    return QStringLiteral(BLANKOMAT_SUPPORT_EMAIL);
}

QUrl SiteAddress::supportMail()
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(supportEmail());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Бланкомат"));
    url.setQuery(query);
    return url;
}

} // namespace blankomat
