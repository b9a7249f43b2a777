/*
 * Builds a fixed-size raised frame that stacks a bold caption, a marquee progress bar, a status
 * label, a download-details label and a stop button in one column, and starts it hidden.
 * showStatus does one of two things: it clears the status and hides the frame, or it recentres the
 * frame over its parent, restarts the marquee, sets the text and brings the frame to the top. A
 * click on the button is passed on as the stopClicked signal.
 */
#include "app/WaitPanel.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace blankomat {

WaitPanel::WaitPanel(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("WaitPanel"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    // Without this the frame's background is not painted, and the widgets under the floating panel
    // would show through it.
    setAutoFillBackground(true);
    setFixedSize(425, 169);

    auto *caption = new QLabel(QStringLiteral("Подождите пожалуйста..."), this);
    QFont bold = caption->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    caption->setFont(bold);
    caption->setAlignment(Qt::AlignCenter);

    sProgressBar = new QProgressBar(this);
    sProgressBar->setObjectName(QStringLiteral("sProgressBar"));
    sProgressBar->setRange(0, 0);  // endless (marquee)
    sProgressBar->setTextVisible(false);

    lblWaitStatus = new QLabel(this);
    lblWaitStatus->setObjectName(QStringLiteral("lblWaitStatus"));
    lblWaitStatus->setAlignment(Qt::AlignCenter);

    lblDownloadDetailes = new QLabel(this);
    lblDownloadDetailes->setObjectName(QStringLiteral("lblDownloadDetailes"));
    lblDownloadDetailes->setAlignment(Qt::AlignCenter);
    // While hidden it takes no room in the column layout; showing it makes the layout grow around
    // it.
    lblDownloadDetailes->hide();

    btnStop = new QPushButton(QStringLiteral("Остановить"), this);
    btnStop->setObjectName(QStringLiteral("btnStop"));
    connect(btnStop, &QPushButton::clicked, this, &WaitPanel::stopClicked);

    auto *column = new QVBoxLayout(this);
    column->addWidget(caption);
    column->addWidget(sProgressBar);
    column->addWidget(lblWaitStatus);
    column->addWidget(lblDownloadDetailes);
    column->addWidget(btnStop, 0, Qt::AlignHCenter);
    hide();
}

void WaitPanel::showStatus(bool visible, const QString &status)
{
    if (!visible) {
        lblWaitStatus->clear();
        hide();
        return;
    }
    // With no parent the panel's own width is used, which puts x at zero. With a parent 1025 px
    // wide, x is 512 - 212 = 300, and y is kept.
    const int parentWidth = parentWidget() ? parentWidget()->width() : width();
    move(parentWidth / 2 - width() / 2, y());
    // sProgressBar is public, so its range may have been changed since the last show. Resetting it
    // to 0..0 makes each show start as a marquee again.
    sProgressBar->setRange(0, 0);
    lblWaitStatus->setText(status);
    show();
    // Sibling widgets created after the panel stack above it, so without raise they could cover
    // it.
    raise();
}

} // namespace blankomat
