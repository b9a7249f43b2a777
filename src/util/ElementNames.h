#pragma once

#include <QLatin1StringView>

// The names of the blank layout's thirty elements and of its four page centres. The layout
// file stores positions under these names, the layout catalogue gives them to its elements
// (as object names), and the page compositions and the blank imitation find their positions
// by them: one spelling for all, so that a renamed element cannot drift apart.
namespace blankomat::ElementNames {

using Name = QLatin1StringView;

// Title page (220 x 155 mm).
inline constexpr Name csLeftCenterTitul{"csLeftCenterTitul"};
inline constexpr Name csRightCenterTitul{"csRightCenterTitul"};
inline constexpr Name TitulFio1Line{"TitulFio1Line"};
inline constexpr Name TitulFio2Line{"TitulFio2Line"};
inline constexpr Name YearLine{"YearLine"};
inline constexpr Name SchoolLine{"SchoolLine"};
inline constexpr Name LocationLine{"LocationLine"};
inline constexpr Name TitulDirectorLine{"TitulDirectorLine"};
inline constexpr Name TitulDateLine{"TitulDateLine"};
inline constexpr Name TitulDublicatLine{"TitulDublicatLine"};
inline constexpr Name TitulSlashLine{"TitulSlashLine"};
inline constexpr Name TitulIOStatusLine{"TitulIOStatusLine"};

// Appendix front (290 x 205 mm).
inline constexpr Name csLeftCenterPril{"csLeftCenterPril"};
inline constexpr Name csRightCenterPril{"csRightCenterPril"};
inline constexpr Name PrilDirectorLine{"PrilDirectorLine"};
inline constexpr Name PrilDateLine{"PrilDateLine"};
inline constexpr Name NumLine{"NumLine"};
inline constexpr Name BirthdayLine{"BirthdayLine"};
inline constexpr Name PrilFio1Line{"PrilFio1Line"};
inline constexpr Name PrilFio2Line{"PrilFio2Line"};
inline constexpr Name FrontTopSubjLine{"FrontTopSubjLine"};
inline constexpr Name FrontTopMarkLine{"FrontTopMarkLine"};
inline constexpr Name PrilSlashLine{"PrilSlashLine"};
inline constexpr Name PrilIOStatusLine{"PrilIOStatusLine"};
inline constexpr Name FrontDublicatLine{"FrontDublicatLine"};

// Appendix back (290 x 205 mm).
inline constexpr Name LeftTopSubjLine{"LeftTopSubjLine"};
inline constexpr Name LeftBottomSubjLine{"LeftBottomSubjLine"};
inline constexpr Name RightTopSubjLine{"RightTopSubjLine"};
inline constexpr Name LeftTopMarkLine{"LeftTopMarkLine"};
inline constexpr Name RightTopMarkLine{"RightTopMarkLine"};

// The page centres (whole mm) that the sliders stand for: keys of the layout file's
// "Sliders" section.
inline constexpr Name LeftCenterTitul{"LeftCenterTitul"};
inline constexpr Name RightCenterTitul{"RightCenterTitul"};
inline constexpr Name LeftCenterPril{"LeftCenterPril"};
inline constexpr Name RightCenterPril{"RightCenterPril"};

} // namespace blankomat::ElementNames
