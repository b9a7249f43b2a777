/*
 * Returns the site address as text: the environment override, or else the build value, minus
 * trailing slashes. The override is taken unchecked.
 */
#include "util/AppInfo.h"

#ifndef BLANKOMAT_SITE_URL
#define BLANKOMAT_SITE_URL "https://blankomat.example"
#endif

namespace blankomat::AppInfo {

QString siteUrl()
{
    QString url = qEnvironmentVariable("BLANKOMAT_SITE_URL");
    if (url.isEmpty())
        url = QStringLiteral(BLANKOMAT_SITE_URL);
    while (url.endsWith(u'/'))
        url.chop(1);
    return url;
}

} // namespace blankomat::AppInfo
