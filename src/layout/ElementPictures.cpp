/*
 * Draws the element pictures pixel by pixel instead of loading them. The two line pictures start
 * from a white 8-bit palette image made by paletteLinePicture, and the arrows picture is a 24-bit
 * image. InvertFocusRect adds or removes a dotted border on any of them. Each call builds a new
 * image, so a caller may change what it gets without affecting later calls.
 */
#include "layout/ElementPictures.h"

namespace blankomat::ElementPictures {

namespace {

const QRgb White = qRgb(255, 255, 255);

// A white palette picture with the colours it needs at fixed indexes.
QImage paletteLinePicture(const QList<QRgb> &colours)
{
    // Format_Indexed8 stores each pixel as an index into the table passed in, so paintRow and fill
    // take colour indexes, not RGB values.
    QImage image(LineWidth, Height, QImage::Format_Indexed8);
    image.setColorTable(colours);
    image.fill(0);  // index 0 is white
    return image;
}

// Paints columns fromX to toX inclusive, so 0 to LineWidth - 1 covers all 300 pixels of the row.
void paintRow(QImage &image, int row, int fromX, int toX, int colourIndex)
{
    for (int x = fromX; x <= toX; ++x)
        image.setPixel(x, row, colourIndex);
}

} // namespace

QImage Line()
{
    QImage image = paletteLinePicture({White, qRgb(0xBE, 0xBE, 0xBE)});
    paintRow(image, LineRow, 0, LineWidth - 1, 1);
    return image;
}

QImage LineBlackMarked()
{
    QImage image = paletteLinePicture({White, qRgb(0x33, 0x33, 0x33), qRgb(0, 0, 0)});
    paintRow(image, LineRow, 0, LineWidth - 1, 1);
    // The ticks cover columns 0..4 and 295..299 over rows 2..6, which puts two rows above and two
    // below LineRow 4.
    constexpr int tickWidth = 5;
    for (int row = 2; row <= 6; ++row) {
        paintRow(image, row, 0, tickWidth - 1, 2);
        paintRow(image, row, LineWidth - tickWidth, LineWidth - 1, 2);
    }
    return image;
}

QImage Arrows()
{
    QImage image(ArrowsWidth, Height, QImage::Format_RGB888);
    image.fill(QColor(0xF4, 0xF9, 0xFC));
    const QColor grey(0x80, 0x80, 0x80);
    const int last = ArrowsWidth - 1;
    for (int x = 0; x <= last; ++x)
        image.setPixelColor(x, LineRow, grey);
    // Arrow heads: two diagonals of three pixels at each end.
    for (int step = 1; step <= 3; ++step) {
        image.setPixelColor(step, LineRow - step, grey);
        image.setPixelColor(step, LineRow + step, grey);
        image.setPixelColor(last - step, LineRow - step, grey);
        image.setPixelColor(last - step, LineRow + step, grey);
    }
    const QColor blue(0, 0, 0xFF);
    // The bar covers columns 15..17 over the full height. It is painted after the arrow, so it
    // covers the shaft where they cross.
    for (int x = ArrowsBarColumn - 1; x <= ArrowsBarColumn + 1; ++x)
        for (int y = 0; y < Height; ++y)
            image.setPixelColor(x, y, blue);
    return image;
}

void InvertFocusRect(QImage &image)
{
    // A palette image could only show inverted colours already in its table; in RGB32 any colour
    // can be written.
    if (image.format() == QImage::Format_Indexed8)
        image = image.convertToFormat(QImage::Format_RGB32);
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    if (right < 0 || bottom < 0)
        return;
    auto invert = [&image](int x, int y) {
        // Only pixels with an even x + y change, which gives the dotted pattern. Inverting twice
        // restores a colour, so a second call removes exactly the dots the first one added.
        if ((x + y) % 2 != 0)
            return;
        const QRgb c = image.pixel(x, y);
        image.setPixel(x, y, qRgb(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c)));
    };
    for (int x = 0; x <= right; ++x) {
        invert(x, 0);
        if (bottom > 0)
            invert(x, bottom);
    }
    // Rows 0 and bottom were done above, so the sides run from 1 to bottom - 1 and no corner is
    // inverted twice. The bottom > 0 and right > 0 checks do the same for images one pixel high or
    // wide.
    for (int y = 1; y < bottom; ++y) {
        invert(0, y);
        if (right > 0)
            invert(right, y);
    }
}

} // namespace blankomat::ElementPictures
