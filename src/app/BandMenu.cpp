/*
 * A QMenu that reserves BandWidth pixels on its left through its contents margins. After the menu
 * paints itself, it paints that strip with a vertical blue gradient and the caption in bold white,
 * reading from bottom to top.
 */
#include "app/BandMenu.h"

#include <QPainter>

namespace blankomat {

BandMenu::BandMenu(const QString &bandCaption, QWidget *parent)
    : QMenu(parent)
    , m_caption(bandCaption)
{
    setContentsMargins(BandWidth, 0, 0, 0);
}

void BandMenu::paintEvent(QPaintEvent *event)
{
    QMenu::paintEvent(event);
    QPainter painter(this);
    const QRect band(0, 0, BandWidth, height());
    QLinearGradient fill(band.topLeft(), band.bottomLeft());
    fill.setColorAt(0, QColor(0x2f, 0x55, 0x8f));
    fill.setColorAt(1, QColor(0x5b, 0x86, 0xc5));
    painter.fillRect(band, fill);
    QFont font = painter.font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 2);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Moving the origin to the bottom-left corner and turning by -90° makes text run upwards. In
    // the turned system the rect's width is the menu height less 8 px at each end, and its height
    // is the band's width.
    painter.translate(0, height());
    painter.rotate(-90);
    painter.drawText(QRect(8, 0, height() - 16, BandWidth), Qt::AlignLeft | Qt::AlignVCenter, m_caption);
}

} // namespace blankomat
