/*
 * Checks the imported graduates' certificate numbers and SNILS numbers and returns the warning
 * texts. JudgeSnils reduces a SNILS to its digits through SnilsDigits, then compares
 * SnilsControlNumber of the first nine with the last two. CheckSnils acts on that verdict and
 * rewrites the records it is given.
 */
#include "data/GraduateChecks.h"

#include "util/TextFormat.h"

#include <QRegularExpression>

namespace blankomat {

QString CheckAttNumbers(const QVector<TPupil> &pupils, bool emptyNumsWarning,
                        bool numsIncreaseWarning)
{
    // prev starts at 0, so the first number must be above zero, and each later one must exceed the
    // one before: 5, 7, 7 warns at the second 7.
    qint64 prev = 0;
    for (const TPupil &pupil : pupils) {
        if (emptyNumsWarning && pupil.AttNumber.isEmpty())
            return QStringLiteral("Обратите внимание!\rЕсть незаполненные номера аттестатов!\r\r"
                                  "Для создания QR-кода необходимо наличие номера аттестата");
        if (numsIncreaseWarning) {
            bool ok = false;
            qint64 n = pupil.AttNumber.toLongLong(&ok, 10);
            // A number that does not parse counts as 0, so it always warns under the increase
            // check.
            if (!ok)
                n = 0;
            if (n <= prev || n == 0)
                return QStringLiteral("Обратите внимание!\rНомера аттестатов расположены НЕ по возрастанию!");
            prev = n;
        }
    }
    return QString();
}

int SnilsControlNumber(const QString &nineDigits)
{
    int sum = 0;
    for (qsizetype i = 0; i < 9 && i < nineDigits.size(); ++i)
        sum += nineDigits[i].digitValue() * int(9 - i);
    // Example: "112233445" sums 9+8+14+12+15+12+12+8+5 = 95, which is below 101, so the control
    // number is 95.
    const int r = sum % 101;
    return r == 100 ? 0 : r;
}

namespace {

const QRegularExpression &nonDigit()
{
    static const QRegularExpression re(QStringLiteral("[\\D]"));
    return re;
}

QString snilsWarning(const QString &pattern, const TPupil &pupil)
{
    return TextFormat::format(pattern, {pupil.FIO, pupil.SNILS});
}

} // namespace

QString SnilsDigits(const QString &snils)
{
    return QString(snils).remove(nonDigit());
}

SnilsVerdict JudgeSnils(const QString &snils)
{
    if (snils.isEmpty())
        return SnilsVerdict::Empty;
    const QString digits = SnilsDigits(snils);
    if (digits.size() != 11)
        return SnilsVerdict::Malformed;
    // Example: "123-456-789 01" gives 12345678901. The first nine digits sum to 165, and 165 mod
    // 101 is 64, not 1, so the verdict is WrongControl.
    return SnilsControlNumber(digits) == digits.mid(9, 2).toInt() ? SnilsVerdict::Valid
                                                                  : SnilsVerdict::WrongControl;
}

QStringList CheckSnils(QVector<TPupil> &pupils)
{
    QStringList warnings;
    for (TPupil &pupil : pupils) {
        const SnilsVerdict verdict = JudgeSnils(pupil.SNILS);
        if (verdict == SnilsVerdict::Empty)
            continue;
        if (verdict == SnilsVerdict::Malformed) {
            warnings.append(snilsWarning(
                QStringLiteral("Обратите внимание!\rУ выпускника %S,\rневерный СНИЛС: %S"), pupil));
            continue;
        }
        // Eleven digits always take the one printed form, whatever stood between the groups
        // (a tab or another blank would otherwise be kept, and printed).
        const QString digits = SnilsDigits(pupil.SNILS);
        // This also runs for WrongControl, so that warning quotes the rewritten form. A Malformed
        // SNILS is left as typed.
        pupil.SNILS = digits.left(3) + u'-' + digits.mid(3, 3) + u'-' + digits.mid(6, 3) + u' ' + digits.mid(9, 2);
        if (verdict == SnilsVerdict::WrongControl)
            warnings.append(snilsWarning(
                QStringLiteral("Обратите внимание!\rУ выпускника %S,\rпохоже, неверное значение СНИЛС: %S"),
                pupil));
    }
    return warnings;
}

} // namespace blankomat
