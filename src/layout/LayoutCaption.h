#pragma once

#include <QString>

namespace blankomat {

// The main window's caption: product, version, the imported grade sheet (when there is one)
// and the current layout, each named by its file name without folder and extension; an empty
// layout path is the default layout ("По умолчанию").
QString LayoutCaption(const QString &importedFileName, const QString &lastFileName);

} // namespace blankomat
