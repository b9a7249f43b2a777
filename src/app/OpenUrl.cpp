/*
 * Asks QDesktopServices to open the address; if that fails, shows an error box over parent and
 * returns false.
 */
#include "app/OpenUrl.h"

#include "app/MessageBox.h"

#include <QDesktopServices>

namespace blankomat {

bool OpenURL(QWidget *parent, const QUrl &url)
{
    if (QDesktopServices::openUrl(url))
        return true;
    MessageBox::error(parent, QStringLiteral("Cannot run default browser!"));
    return false;
}

} // namespace blankomat
