#pragma once

#include <QString>

namespace blankomat::AppInfo {

inline const QString ProductName = QStringLiteral("Бланкомат");
inline const QString Version = QStringLiteral("3.4.1");

// The product's web site; BLANKOMAT_SITE_URL overrides it (tests run a server on 127.0.0.1).
QString siteUrl();

} // namespace blankomat::AppInfo
