/*
 * Builds the table layouts shared by the render tests: titulLayout returns the title page's two
 * centre sliders and its named lines, and addAppendixLines adds the appendix pages' sliders and
 * lines to a layout that already exists. Calling both on one layout gives a layout from which any
 * page can be drawn. setLine takes a line's X first and its Y last; the blank-imitation test
 * derives caption positions from these exact numbers, so changing one moves an expected position
 * there. For example, TitulDateLine's Y of 120.2 puts the title's "Дата выдачи" caption at 114.2.
 */
#pragma once

#include "TablePageLayout.h"

using TableLayout = TablePageLayout;

// The title page laid out as on a real blank (mm), centres at 55 and 165.
inline TableLayout titulLayout()
{
    TableLayout layout;
    layout.sliders[QStringLiteral("csLeftCenterTitul")] = 55;
    layout.sliders[QStringLiteral("csRightCenterTitul")] = 165;
    // Every title-page line is added after both sliders, so a layout from this function always
    // holds the centres and the lines together.
    layout.setLine(QStringLiteral("TitulDublicatLine"), 35, 20, 22.0);
    layout.setLine(QStringLiteral("TitulFio1Line"), 135, 60, 35.4);
    layout.setLine(QStringLiteral("TitulFio2Line"), 135, 60, 45.2);
    layout.setLine(QStringLiteral("YearLine"), 131, 8, 55.6);
    layout.setLine(QStringLiteral("SchoolLine"), 120, 90, 64.2);
    layout.setLine(QStringLiteral("LocationLine"), 120, 90, 80.0);
    layout.setLine(QStringLiteral("TitulIOStatusLine"), 125, 80, 98.0);
    layout.setLine(QStringLiteral("TitulSlashLine"), 118, 3, 104.6);
    layout.setLine(QStringLiteral("TitulDirectorLine"), 170, 30, 124.4);
    layout.setLine(QStringLiteral("TitulDateLine"), 38, 35, 120.2);
    return layout;
}

// The appendix pages' sliders and lines.
inline void addAppendixLines(TableLayout &layout)
{
    // Both appendix centres are written into the same slider map as the title ones, under
    // different keys, so a layout can carry both sets at once.
    layout.sliders[QStringLiteral("csLeftCenterPril")] = 72;
    layout.sliders[QStringLiteral("csRightCenterPril")] = 217;
    layout.setLine(QStringLiteral("BirthdayLine"), 200, 35, 110.0);
    layout.setLine(QStringLiteral("PrilDateLine"), 55, 35, 150.0);
    layout.setLine(QStringLiteral("PrilDirectorLine"), 90, 30, 170.0);
    layout.setLine(QStringLiteral("NumLine"), 202, 30, 120.0);
    layout.setLine(QStringLiteral("PrilFio1Line"), 187, 60, 85.0);
    layout.setLine(QStringLiteral("PrilFio2Line"), 187, 60, 95.0);
    layout.setLine(QStringLiteral("FrontTopSubjLine"), 15, 116, 25.0);
    layout.setLine(QStringLiteral("FrontTopMarkLine"), 105, 25, 25.0);
    layout.setLine(QStringLiteral("PrilSlashLine"), 15, 3, 160.0);
    layout.setLine(QStringLiteral("PrilIOStatusLine"), 15, 80, 156.0);
    layout.setLine(QStringLiteral("FrontDublicatLine"), 20, 20, 195.0);
    layout.setLine(QStringLiteral("LeftTopSubjLine"), 20, 75, 25.0);
    layout.setLine(QStringLiteral("LeftBottomSubjLine"), 20, 75, 190.0);
    layout.setLine(QStringLiteral("RightTopSubjLine"), 160, 75, 25.0);
    layout.setLine(QStringLiteral("LeftTopMarkLine"), 101, 25, 25.0);
    layout.setLine(QStringLiteral("RightTopMarkLine"), 241, 25, 25.0);
}
