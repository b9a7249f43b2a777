/*
 * Reads the Blankomat section of the update list through IniDocument. It offers the installer only
 * when VersionNumber finds LastVersion newer and the file name passes isPlainFileName.
 */
#include "update/UpdateList.h"

#include "update/VersionNumber.h"
#include "util/IniDocument.h"

namespace blankomat {

namespace {
const QString Section = QStringLiteral("Blankomat");
}

UpdateList UpdateList::fromBytes(const QByteArray &bytes)
{
    const IniDocument ini = IniDocument::fromBytes(bytes);
    UpdateList list;
    // Missing keys give null strings, which parse as no version and no file name, so no offer is
    // made.
    list.LastVersion = ini.value(Section, QStringLiteral("LastVersion"));
    list.Importance = ini.value(Section, QStringLiteral("Importance"));
    list.SetupFileName = ini.value(Section, QStringLiteral("SetupFileName"));
    return list;
}

QString UpdateList::offerFor(const QString &programVersion) const
{
    if (!VersionNumber::isNewer(LastVersion, programVersion) || !isPlainFileName(SetupFileName))
        return QString();
    return SetupFileName;
}

bool UpdateList::isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        // Separators of both platforms, the drive colon and control characters are refused:
        // "setup-3.5.exe" passes, while "../setup.exe" and "C:setup.exe" do not.
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace blankomat
