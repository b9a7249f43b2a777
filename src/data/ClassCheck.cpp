/*
 * Checks an imported graduate list before printing and gathers ClassProblem entries. Each entry
 * names the graduate, the sheet row, the field, a message, an error or warning level and the page
 * that shows the field. run clears the list and checks each graduate's name, birthday and marks.
 * It then runs the checks that compare graduates: blank numbers, gaps between them, registration
 * numbers and SNILS. Finally it stable-sorts the problems by graduate. checkNumbers fills
 * m_numberState, checkNumberOrder refines it and checkNumberGaps reads it, so these three must run
 * in that order. The graduate list is held by reference and must outlive the check.
 */
#include "data/ClassCheck.h"

#include "data/GradeSheetImporter.h"
#include "data/GraduateChecks.h"
#include "data/MarkText.h"
#include "util/TextFormat.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace blankomat {

namespace {

const QString fieldNumber = QStringLiteral("Номер аттестата");
const QString fieldRegNum = QStringLiteral("Регистрационный номер");
const QString fieldSnils = QStringLiteral("СНИЛС");
const QString fieldName = QStringLiteral("ФИО");
const QString fieldBirthday = QStringLiteral("Дата рождения");

// Used to pad numbers back to full width in messages. Ages outside youngestAge..oldestAge on the
// issue date draw a warning.
constexpr int numberDigits = 14;
constexpr int youngestAge = 15;
constexpr int oldestAge = 25;

// Patronymic particles of Turkic names, written in lower case by rule.
bool isLowerCaseParticle(const QString &word)
{
    static const QStringList particles = {QStringLiteral("оглы"), QStringLiteral("кызы"), QStringLiteral("угли"),
                                          QStringLiteral("улы"), QStringLiteral("уулу"), QStringLiteral("кизи")};
    return particles.contains(word);
}

// The Latin letters of a word that also holds Cyrillic ones; empty when the word is of one script.
QString latinLettersAmongCyrillic(const QString &word)
{
    // For "Иванoв" typed with a Latin o the result is "o". For an all-Latin word the result is
    // empty, because cyrillic stays false. Hyphens and other non-letters are skipped.
    QString latin;
    bool cyrillic = false;
    for (const QChar c : word) {
        if (!c.isLetter())
            continue;
        if (c.script() == QChar::Script_Latin)
            latin += c;
        else if (c.script() == QChar::Script_Cyrillic)
            cyrillic = true;
    }
    return cyrillic ? latin : QString();
}

bool isBlankNumber(const QString &number)
{
    // \A and \z anchor the whole string, so a trailing newline or a 15th digit fails the match.
    static const QRegularExpression shape(QStringLiteral("\\A\\d{14}\\z"));
    return shape.match(number).hasMatch();
}

QString blankNumberText(qint64 number)
{
    // Pads with leading zeros to 14 digits, so 42 becomes 00000000000042.
    return QStringLiteral("%1").arg(number, numberDigits, 10, QLatin1Char('0'));
}

int ageAt(const QDate &birthday, const QDate &day)
{
    // Counts full years: if the birthday has not yet come in the year of day, one year is taken
    // off. For example, born on the 10th of May and judged on the 1st of May 17 years later gives
    // 16. A 29th of February birthday judged on the 28th of February of a common year also counts
    // as not yet come.
    int age = day.year() - birthday.year();
    if (day.month() < birthday.month() || (day.month() == birthday.month() && day.day() < birthday.day()))
        --age;
    return age;
}

bool isUnsatisfactoryText(const QString &mark)
{
    // Lower-cased with the Russian locale so that capitalised spellings match. The credited stem
    // sits inside both failed forms, so checkMarks must test this before isCreditedText.
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    const QString lower = russian.toLower(mark);
    return lower.contains(QStringLiteral("не зач")) || lower.contains(QStringLiteral("незач"));
}

bool isCreditedText(const QString &mark)
{
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    // Any mark containing the stem counts as credited, abbreviations included. The result only
    // means credited after isUnsatisfactoryText has ruled out the failed forms.
    return russian.toLower(mark).contains(QStringLiteral("зач"));
}

} // namespace

// An invalid issue date falls back to today, so the age check always has a day to measure against.
ClassCheck::ClassCheck(const GraduateList &graduates, const QDate &issueDate, bool auto12To5)
    : m_graduates(graduates)
    , m_issueDate(issueDate.isValid() ? issueDate : QDate::currentDate())
    , m_auto12To5(auto12To5)
{
}

bool ClassCheck::hasErrors(const QVector<ClassProblem> &problems)
{
    return std::any_of(problems.cbegin(), problems.cend(),
                       [](const ClassProblem &p) { return p.severity == ClassProblem::Error; });
}

QVector<ClassProblem> ClassCheck::run()
{
    // Cleared first, so the same object can run again and return a fresh list.
    m_problems.clear();
    for (int i = 0; i < m_graduates.Pupils.size(); ++i) {
        checkName(i);
        checkBirthday(i);
        checkMarks(i);
    }
    checkNumbers();
    checkNumberGaps();
    checkRegNumbers();
    checkSnils();
    // The sort is stable, so each graduate's problems keep the order in which they were found: the
    // per-graduate checks first, then number, gap, registration and SNILS problems.
    sortByGraduate(m_problems);
    return m_problems;
}

void ClassCheck::sortByGraduate(QVector<ClassProblem> &problems)
{
    std::stable_sort(problems.begin(), problems.end(),
                     [](const ClassProblem &a, const ClassProblem &b) { return a.pupilIndex < b.pupilIndex; });
}

void ClassCheck::add(int index, const QString &field, const QString &text, ClassProblem::Severity severity,
                     TPart page)
{
    ClassProblem problem;
    problem.pupilIndex = index;
    // The sheet row is derived from the list position: index 0 gives row 3 and index 4 gives row
    // 7.
    problem.row = GradeSheetImporter::firstGraduateRow() + index;
    // simplified collapses inner and outer whitespace, so the name reads cleanly in the list even
    // when the name check flags extra spaces.
    problem.graduate = m_graduates.Pupils.at(index).FIO.simplified();
    problem.field = field;
    problem.text = text;
    problem.severity = severity;
    problem.page = page;
    m_problems.append(problem);
}

void ClassCheck::checkNumbers()
{
    // Every graduate starts as unusable. The loop promotes a graduate to in order only when the
    // number passes the emptiness, duplicate and shape tests.
    m_numberState.fill(NumberUnusable, m_graduates.Pupils.size());
    QHash<QString, int> firstHolder;
    for (int i = 0; i < m_graduates.Pupils.size(); ++i) {
        // Trimmed before comparing, so " 123" and "123" count as the same number.
        const QString number = m_graduates.Pupils.at(i).AttNumber.trimmed();
        if (number.isEmpty()) {
            add(i, fieldNumber, QStringLiteral("Номер бланка аттестата не указан — впишите его в ведомость"),
                ClassProblem::Error, pTitul);
            continue;
        }
        // The first holder keeps the number and each later holder is reported, naming the first. A
        // later holder stays unusable, so only the first copy takes part in the order and gap
        // checks.
        if (firstHolder.contains(number)) {
            const int other = firstHolder.value(number);
            add(i, fieldNumber,
                TextFormat::format(QStringLiteral("Номер %S уже указан у выпускника %S (строка %D) — исправьте один из них"),
                                   {number, m_graduates.Pupils.at(other).FIO.simplified(),
                                    GradeSheetImporter::firstGraduateRow() + other}),
                ClassProblem::Error, pTitul);
            continue;
        }
        // Inserted before the shape test, so a malformed number typed twice is reported once as
        // malformed and once as a duplicate.
        firstHolder.insert(number, i);
        if (!isBlankNumber(number)) {
            add(i, fieldNumber,
                TextFormat::format(QStringLiteral("Номер «%S» должен состоять из 14 цифр — сверьте его с бланком"),
                                   {number}),
                ClassProblem::Error, pTitul);
            continue;
        }
        m_numberState[i] = NumberInOrder;
    }
    checkNumberOrder();
}

// The numbers that keep the longest increasing run through the list are in order; each of
// the others is one number typed wrong or one blank out of place, and is named once.
void ClassCheck::checkNumberOrder()
{
    // Only numbers that passed checkNumbers take part. Their list positions go into usable in list
    // order.
    QVector<int> usable;
    for (int i = 0; i < m_numberState.size(); ++i)
        if (m_numberState.at(i) == NumberInOrder)
            usable.append(i);
    // A valid number has 14 digits, at most 99999999999999, which fits in qint64.
    const auto value = [this](int index) { return m_graduates.Pupils.at(index).AttNumber.trimmed().toLongLong(); };

    // runLength[k]: the longest increasing run ending at usable[k]; before[k] its previous member.
    QVector<int> runLength(usable.size(), 1);
    QVector<int> before(usable.size(), -1);
    // Compares every pair of usable numbers, so the work grows with the square of their count.
    for (int k = 0; k < usable.size(); ++k)
        for (int j = 0; j < k; ++j) {
            const qint64 vj = value(usable.at(j));
            // Runs are strictly increasing; a step to an equal or lower number is never taken.
            if (vj >= value(usable.at(k)))
                continue;
            // Of equally long runs the one ending closest below keeps the others' numbers near.
            if (runLength.at(j) + 1 > runLength.at(k)
                || (runLength.at(j) + 1 == runLength.at(k) && vj > value(usable.at(before.at(k))))) {
                runLength[k] = runLength.at(j) + 1;
                before[k] = j;
            }
        }
    // Of equally long runs the one ending lowest is the tighter one.
    int last = -1;
    for (int k = 0; k < usable.size(); ++k)
        if (last < 0 || runLength.at(k) > runLength.at(last)
            || (runLength.at(k) == runLength.at(last) && value(usable.at(k)) < value(usable.at(last))))
            last = k;
    QVector<bool> inRun(usable.size(), false);
    // The first member's before is -1, which ends the walk. With no usable numbers, last stays -1
    // and nothing is marked.
    for (int k = last; k >= 0; k = before.at(k))
        inRun[k] = true;

    for (int k = 0; k < usable.size(); ++k) {
        if (inRun.at(k))
            continue;
        const int index = usable.at(k);
        // The new state lets checkNumberGaps treat this graduate as the likely cause of a nearby
        // gap, while the number still counts as a holder there.
        m_numberState[index] = NumberOutOfOrder;
        add(index, fieldNumber,
            TextFormat::format(QStringLiteral("Номер %S выбивается из возрастающего порядка номеров — проверьте, "
                                              "не опечатка ли это, и порядок бланков"),
                               {blankNumberText(value(index))}),
            ClassProblem::Warning, pTitul);
    }
}

// A gap among the blank numbers is a blank spoiled or set aside: it must be written off.
// A graduate next to or between the two holders whose number is missing, unreadable, taken
// or out of order most likely explains the gap, and that graduate's own problem says so.
void ClassCheck::checkNumberGaps()
{
    std::map<qint64, int> holders;  // number → its graduate, ascending
    for (int i = 0; i < m_numberState.size(); ++i)
        if (m_numberState.at(i) != NumberUnusable)
            holders.emplace(m_graduates.Pupils.at(i).AttNumber.trimmed().toLongLong(), i);
    // Looks at every list position between the two holders, both ends included, in either
    // direction. It finds any graduate whose number is not in order: missing, duplicate, malformed
    // or out of order.
    const auto explained = [this](int first, int last) {
        for (int i = qMin(first, last); i <= qMax(first, last); ++i)
            if (m_numberState.at(i) != NumberInOrder)
                return true;
        return false;
    };
    // previous starts at -1, so the first holder never opens a gap.
    qint64 previous = -1;
    int previousHolder = -1;
    for (const auto &[number, index] : holders) {
        // Holders 100 and 104 give missing = 3 and the range 101–103, written at full width.
        // Holders 100 and 102 give just 101. The gap is reported on the graduate holding the
        // higher number.
        if (previous >= 0 && number > previous + 1 && !explained(previousHolder, index)) {
            const qint64 missing = number - previous - 1;
            const QString range = missing == 1 ? blankNumberText(previous + 1)
                                               : blankNumberText(previous + 1) + u'–' + blankNumberText(number - 1);
            add(index, fieldNumber,
                TextFormat::format(QStringLiteral("Пропуск в номерах: нет %S (бланков: %D) — если бланк испорчен, "
                                                  "его нужно списать"),
                                   {range, missing}),
                ClassProblem::Warning, pTitul);
        }
        previous = number;
        previousHolder = index;
    }
}

void ClassCheck::checkRegNumbers()
{
    QHash<QString, int> firstHolder;
    for (int i = 0; i < m_graduates.Pupils.size(); ++i) {
        // Only presence and uniqueness of the trimmed text are checked here; the shape of a
        // registration number is not.
        const QString number = m_graduates.Pupils.at(i).RegNum.trimmed();
        if (number.isEmpty()) {
            add(i, fieldRegNum, QStringLiteral("Регистрационный номер не указан — впишите его в ведомость"),
                ClassProblem::Error, pFront);
            continue;
        }
        if (firstHolder.contains(number)) {
            const int other = firstHolder.value(number);
            add(i, fieldRegNum,
                TextFormat::format(
                    QStringLiteral("Регистрационный номер %S уже указан у выпускника %S (строка %D) — исправьте один из них"),
                    {number, m_graduates.Pupils.at(other).FIO.simplified(), GradeSheetImporter::firstGraduateRow() + other}),
                ClassProblem::Error, pFront);
            continue;
        }
        firstHolder.insert(number, i);
    }
}

void ClassCheck::checkSnils()
{
    QHash<QString, int> firstHolder;
    for (int i = 0; i < m_graduates.Pupils.size(); ++i) {
        const QString &snils = m_graduates.Pupils.at(i).SNILS;
        // An empty SNILS passes and skips the duplicate test. A malformed one is reported and also
        // skips it. One with a wrong control number is reported and still compared for duplicates.
        switch (JudgeSnils(snils)) {
        case SnilsVerdict::Empty:
            continue;
        case SnilsVerdict::Malformed:
            add(i, fieldSnils,
                TextFormat::format(QStringLiteral("СНИЛС «%S» неверного вида — нужно 11 цифр, например 123-456-789 01"),
                                   {snils}),
                ClassProblem::Error, pTitul);
            continue;
        case SnilsVerdict::WrongControl:
            add(i, fieldSnils,
                TextFormat::format(QStringLiteral("Контрольное число СНИЛС %S не сходится — сверьте цифры с документом"),
                                   {snils}),
                ClassProblem::Error, pTitul);
            break;
        case SnilsVerdict::Valid:
            break;
        }
        // Duplicates are compared by SnilsDigits(snils), not by the text as typed.
        const QString digits = SnilsDigits(snils);
        if (firstHolder.contains(digits)) {
            const int other = firstHolder.value(digits);
            add(i, fieldSnils,
                TextFormat::format(QStringLiteral("Такой же СНИЛС у выпускника %S (строка %D) — исправьте один из них"),
                                   {m_graduates.Pupils.at(other).FIO.simplified(),
                                    GradeSheetImporter::firstGraduateRow() + other}),
                ClassProblem::Error, pTitul);
            continue;
        }
        firstHolder.insert(digits, i);
    }
}

void ClassCheck::checkName(int index)
{
    const QString &fio = m_graduates.Pupils.at(index).FIO;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Splitting on runs of whitespace and dropping empty parts means stray blanks never produce
    // empty words; the spacing test below catches those blanks.
    const QStringList words = fio.split(blanks, Qt::SkipEmptyParts);
    // An empty or all-blank name gives zero words and also gets this error.
    if (words.size() < 2)
        add(index, fieldName, QStringLiteral("В ФИО меньше двух слов — укажите фамилию и имя (и отчество)"),
            ClassProblem::Error, pTitul);

    for (const QString &word : words) {
        const QString latin = latinLettersAmongCyrillic(word);
        if (!latin.isEmpty())
            add(index, fieldName,
                TextFormat::format(QStringLiteral("В слове «%S» среди русских букв есть латинские (%S) — наберите "
                                                  "слово заново русскими буквами"),
                                   {word, latin}),
                ClassProblem::Error, pTitul);
    }

    static const QRegularExpression doubled(QStringLiteral("\\s{2,}"));
    // Catches leading or trailing whitespace, and two or more whitespace characters in a row
    // inside the name. A single tab between words passes.
    if (fio != fio.trimmed() || doubled.match(fio.trimmed()).hasMatch())
        add(index, fieldName,
            QStringLiteral("Лишние пробелы в ФИО — оставьте по одному пробелу между словами"),
            ClassProblem::Warning, pTitul);

    QStringList lowerWords;
    for (const QString &word : words)
        if (word.front().isLower() && !isLowerCaseParticle(word))
            lowerWords.append(word);
    if (!lowerWords.isEmpty())
        add(index, fieldName,
            TextFormat::format(QStringLiteral("Слово с маленькой буквы: %S — начните его с заглавной"),
                               {lowerWords.join(QStringLiteral(", "))}),
            ClassProblem::Error, pTitul);
}

void ClassCheck::checkBirthday(int index)
{
    const QDate &birthday = m_graduates.Pupils.at(index).Birthday;
    if (!birthday.isValid()) {
        add(index, fieldBirthday,
            QStringLiteral("Дата рождения не указана или не распознана — введите её как дату (ДД.ММ.ГГГГ)"),
            ClassProblem::Error, pTitul);
        return;
    }
    // A cell holding 0 formatted as a date reads as the first day of the spreadsheet calendar.
    if (birthday.year() <= 1900) {
        add(index, fieldBirthday,
            TextFormat::format(QStringLiteral("Нулевая дата рождения (%S) — введите настоящую дату"),
                               {birthday.toString(QStringLiteral("dd.MM.yyyy"))}),
            ClassProblem::Error, pTitul);
        return;
    }
    const int age = ageAt(birthday, m_issueDate);
    // Only a warning: ages 14 and 26 are flagged, while 15 and 25 pass.
    if (age < youngestAge || age > oldestAge)
        add(index, fieldBirthday,
            TextFormat::format(QStringLiteral("На дату выдачи выпускнику %D полных лет (дата рождения %S) — проверьте "
                                              "год рождения"),
                               {age, birthday.toString(QStringLiteral("dd.MM.yyyy"))}),
            ClassProblem::Warning, pTitul);
}

void ClassCheck::checkMarks(int index)
{
    const TPupil &pupil = m_graduates.Pupils.at(index);
    // The top of the scale follows the 12-point option; with the option off, a 7 is out of scale.
    const int highest = m_auto12To5 ? 12 : 5;
    for (int s = 0; s < m_graduates.SubjectNames.size(); ++s) {
        const QString subject = m_graduates.SubjectNames.at(s).simplified();
        // value(s) gives an empty string when the graduate has fewer marks than subjects, so a
        // short row reports missing marks instead of reading out of range.
        const QString mark = pupil.Marks.value(s).trimmed();
        const QString field = QStringLiteral("Отметка: ") + subject;
        if (mark.isEmpty()) {
            add(index, field, QStringLiteral("Нет отметки — поставьте отметку или «зачтено»"), ClassProblem::Error,
                pBack);
            continue;
        }
        if (isUnsatisfactoryText(mark)) {
            add(index, field,
                TextFormat::format(QStringLiteral("Отметка «%S»: с незачётом аттестат не выдаётся — проверьте "
                                                  "отметку"),
                                   {mark}),
                ClassProblem::Error, pBack);
            continue;
        }
        if (isCreditedText(mark))
            continue;
        // Any value outside 1 to the top of the scale is reported, whatever text produced it.
        const int value = MarkValue(mark);
        if (value < 1 || value > highest) {
            add(index, field,
                TextFormat::format(QStringLiteral("Отметка «%S» вне шкалы (1–%D) — исправьте её"), {mark, highest}),
                ClassProblem::Error, pBack);
            continue;
        }
        // On the 12-point scale the mark is converted to five points before the fail test. With
        // the option off, a 2 is reported here and a 3 passes.
        const int fivePoint = m_auto12To5 ? Conv12To5(value).toInt() : value;
        if (fivePoint <= 2)
            add(index, field,
                TextFormat::format(QStringLiteral("Неудовлетворительная отметка %S: с ней аттестат не выдаётся — "
                                                  "проверьте отметку"),
                                   {mark}),
                ClassProblem::Error, pBack);
    }
}

} // namespace blankomat
