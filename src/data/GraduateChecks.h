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

// SNILS numbers: a number of exactly eleven digits, whatever stands between them, is written
// as "123-456-789 01" in the record, then its control number is checked; at most one warning
// per graduate.
QStringList CheckSnils(QVector<TPupil> &pupils);

// What the import's rules say of one SNILS text. Eleven digits in any shape are well-formed:
// the import rewrites them into the printed form.
enum class SnilsVerdict { Empty, Valid, Malformed, WrongControl };
SnilsVerdict JudgeSnils(const QString &snils);

// The eleven digits of a SNILS text, in any shape.
QString SnilsDigits(const QString &snils);

// The SNILS control number of the first nine digits (weights 9 down to 1, modulo 101,
// 100 counting as 0).
int SnilsControlNumber(const QString &nineDigits);

} // namespace blankomat
