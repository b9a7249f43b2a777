#pragma once

#include "data/Pupil.h"

#include <QString>
#include <QStringList>

namespace blankomat {

// The checks that follow every import (except one stopped before reading), in this order.
// They return the warnings to show, one message box (warning icon) each, in order.

// Certificate numbers: at most one warning, for the first graduate that triggers one.
// emptyNumsWarning and numsIncreaseWarning are the import-options menu's two check items.
QString CheckAttNumbers(const QVector<TPupil> &pupils, bool emptyNumsWarning,
                        bool numsIncreaseWarning);

// SNILS numbers: rewrites a number of exactly eleven digits written in another shape as
// "123-456-789 01" in the record, then checks the control number; at most one warning per
// graduate.
QStringList CheckSnils(QVector<TPupil> &pupils);

// What the import's rules say of one SNILS text. A number of exactly eleven digits in
// another shape counts as well-formed: the import rewrites it into the usual shape.
enum class SnilsVerdict { Empty, Valid, Malformed, WrongControl };
SnilsVerdict JudgeSnils(const QString &snils);

// The eleven digits of a SNILS text, in any shape.
QString SnilsDigits(const QString &snils);

// The SNILS control number of the first nine digits (weights 9 down to 1, modulo 101,
// 100 counting as 0).
int SnilsControlNumber(const QString &nineDigits);

} // namespace blankomat
