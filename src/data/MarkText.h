#pragma once

#include "data/MarkWords.h"

#include <QString>

namespace blankomat {

// The 5-point mark for a mark of the old 12-point scale; any other number as its decimal text.
QString Conv12To5(int n);

// A mark's value as a whole number, -1 when the text is not one. The import's 12-point
// question and MarkText read marks alike through this.
int MarkValue(const QString &mark);

// The printed form of a mark: "4 (хорошо)", the credited alias, or the mark itself.
// keepText: an unknown mark is printed as it stands (true, the appendix back) or as a single
// blank (false, the appendix front). auto12To5: the option "translate from the 12-point
// scale", under which every mark 1..12 is translated, 1..5 included.
QString MarkText(const QString &mark, bool keepText, const MarkWords &words, bool auto12To5);

} // namespace blankomat
