#pragma once

#include <QIcon>

namespace blankomat {

// The program's icon at every size the build rendered from its SVG: the same picture as the
// desktop menu's, for the window frame and the about box.
class AppIcon
{
public:
    static QIcon icon();
};

} // namespace blankomat
