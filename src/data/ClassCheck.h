#pragma once

#include "data/ClassProblem.h"
#include "data/Pupil.h"

#include <QDate>
#include <QVector>

namespace blankomat {

// One pass over the imported graduates that lists every problem found, graduate by graduate
// in list order, then the problems that concern the class as a whole (gaps in the blank
// numbers). Nothing in the list is changed.
class ClassCheck
{
public:
    // issueDate: the certificates' issue date, against which a graduate's age is judged.
    // auto12To5: marks are read on the 12-point scale.
    ClassCheck(const GraduateList &graduates, const QDate &issueDate, bool auto12To5);

    QVector<ClassProblem> run();

    // Graduate by graduate, as the list shows them, the problems of the class as a whole
    // (pupilIndex -1) first; within a graduate in the order found.
    static void sortByGraduate(QVector<ClassProblem> &problems);

    // True when any problem of the list is an error.
    static bool hasErrors(const QVector<ClassProblem> &problems);

private:
    void checkNumbers();
    void checkNumberOrder();
    void checkNumberGaps();
    void checkRegNumbers();
    void checkSnils();
    void checkName(int index);
    void checkBirthday(int index);
    void checkMarks(int index);

    void add(int index, const QString &field, const QString &text, ClassProblem::Severity severity,
             TPart page);

    const GraduateList &m_graduates;
    QDate m_issueDate;
    bool m_auto12To5;
    QVector<ClassProblem> m_problems;

    // What the blank-number checks found of each graduate's number, for the gap check.
    enum NumberState { NumberUnusable, NumberInOrder, NumberOutOfOrder };
    QVector<NumberState> m_numberState;
};

} // namespace blankomat
