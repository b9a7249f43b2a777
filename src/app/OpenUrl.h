#pragma once

#include <QUrl>

class QWidget;

namespace blankomat {

// Hands the address to the desktop to open with its default program (a web page in the
// browser, a mailto: address in the mail program). When the desktop refuses, the error
// "Cannot run default browser!" is shown and false returned.
bool OpenURL(QWidget *parent, const QUrl &url);

} // namespace blankomat
