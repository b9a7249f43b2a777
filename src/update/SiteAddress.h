#pragma once

#include <QString>
#include <QUrl>

namespace blankomat {

// Addresses on the product's web site. The site is a build setting (CMake BLANKOMAT_SITE_URL,
// always https://); the environment variable BLANKOMAT_SITE_URL overrides it with another
// https:// address, or with a plain http:// one on a loopback host so that a local server can
// stand in for the site. An override that breaks these rules is ignored.
class SiteAddress
{
public:
    static QUrl base();

    // https:// with a host, or http:// with a loopback host (127.0.0.0/8, ::1, "localhost").
    static bool isAcceptableSite(const QUrl &url);

    static QUrl updateList();                           // "/last_versions.ini"
    static QUrl download(const QString &setupFileName); // "/downloads/" + name
    static QUrl help();                                 // "/all-help"

    static QString supportEmail();
    // A new mail to the support address with the subject "Бланкомат".
    static QUrl supportMail();

private:
    static QUrl at(const QString &path);
};

} // namespace blankomat
