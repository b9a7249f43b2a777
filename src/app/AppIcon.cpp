#include "app/AppIcon.h"

#include <QDir>

// The resource lives in a static library: only an explicit reference keeps it linked.
static void initAppIconResource() { Q_INIT_RESOURCE(appicon); }

namespace blankomat {

QIcon AppIcon::icon()
{
    initAppIconResource();
    QIcon icon;
    const QDir rendered(QStringLiteral(":/icons"));
    for (const QString &png : rendered.entryList({QStringLiteral("blankomat-*.png")}))
        icon.addFile(rendered.filePath(png));
    return icon;
}

} // namespace blankomat
