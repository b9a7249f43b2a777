#pragma once

#include <QImage>

namespace blankomat {

// The pictures that the layout elements show, drawn here instead of loaded from resources.
// All are 9 pixels high; the row and column that carry an element's position are fixed.
namespace ElementPictures {

constexpr int Height = 9;
constexpr int LineWidth = 300;
constexpr int LineRow = 4;          // the row that lies on the line's Y
constexpr int ArrowsWidth = 33;
constexpr int ArrowsBarColumn = 16; // the column that lies on the slider's centre

// "LINE": white 300 x 9 (8-bit palette) with a grey #BEBEBE line on row 4.
QImage Line();
// "LINE_BLACK_MARKED": the line in #333333 with black 5-pixel ticks over rows 2..6 at both ends.
QImage LineBlackMarked();
// "ARROWS": 33 x 9 (24-bit), background #F4F9FC, a grey double-headed arrow across the width
// and a blue #0000FF bar over columns 15..17.
QImage Arrows();

// Inverts every other pixel along the border, like the platform's dotted focus rectangle;
// a second call takes it away again. The image is converted to 32-bit first when it has
// a palette, as inverted colours need not be in it.
void InvertFocusRect(QImage &image);

} // namespace ElementPictures
} // namespace blankomat
