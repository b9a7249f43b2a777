#pragma once

#include <QString>

namespace blankomat {

// The hints of the layout elements: rich text with <b>, <br> and <p>, numbers in the user's
// locale ("%D", "%4.1F").
namespace ElementHints {

// The constant part of a line's hint as the line stores it: the text in bold, then a gap.
QString LineConstPart(const QString &text);

// A line that moves in both directions: constant part, left (whole mm), top (mm).
QString LineHint(const QString &constPart, int xMm, double yMm);
// A line centred on a slider: only its top is the user's to change.
QString CenteredLineHint(const QString &constPart, double yMm);
// A page-centre slider: its plain constant text and its centre (whole mm).
QString SliderHint(const QString &constText, int centreMm);

// The text to give a widget as its tool tip so that Qt shows the hint as rich text, wrapped
// to no more than 500 pixels.
QString ToolTipFor(const QString &hint);

} // namespace ElementHints
} // namespace blankomat
