#pragma once

#include <QString>

namespace blankomat::AppInfo {

inline const QString ProductName = QStringLiteral("Бланкомат");
inline const QString Version = QStringLiteral("3.4.1");
// The full version: shown in the about box and compared with the site's update list.
inline const QString ProgramVersion = QStringLiteral("3.4.1.0");

} // namespace blankomat::AppInfo
