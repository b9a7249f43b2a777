#pragma once

#include <QFrame>

class QLabel;
class QProgressBar;
class QPushButton;

namespace blankomat {

// The floating "please wait" panel of long operations (425 x 169 px) with an endless progress
// bar, a status line and the stop button. It does not disable the window.
class WaitPanel : public QFrame
{
    Q_OBJECT

public:
    explicit WaitPanel(QWidget *parent);

    // Shows the panel centred horizontally in its parent with the status text, or hides it
    // and empties the status.
    void showStatus(bool visible, const QString &status);

    QLabel *lblWaitStatus;
    QLabel *lblDownloadDetailes;
    QProgressBar *sProgressBar;
    QPushButton *btnStop;

signals:
    void stopClicked();
};

} // namespace blankomat
