#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace blankomat {

// One individual project of a graduate.
struct TIndProject
{
    QString Topic;
    QString Mark;

    bool operator==(const TIndProject &) const = default;
};

// One graduate, as one row of the grade sheet.
struct TPupil
{
    QString FIO;        // surname, given name and patronymic; also the graduate's line in the list
    QString RegNum;     // registration number in the school's registration book
    QString AttNumber;  // number of the certificate blank
    QDate Birthday;     // invalid (null) when the sheet held no valid date
    QString SNILS;
    QStringList Marks;  // Marks[i] belongs to SubjectNames[i]: the cell's text, possibly empty
    int SubjCount = 0;  // non-empty entries of Marks
    QVector<TIndProject> IndProjects;
    QStringList DopMarks;  // DopMarks[i] belongs to DopSubjectNames[i]

    bool operator==(const TPupil &) const = default;
};

// The graduates with the subject lists that give Marks and DopMarks their meaning.
// Replaced as a whole by each successful import.
struct GraduateList
{
    QVector<TPupil> Pupils;
    QStringList SubjectNames;
    QStringList DopSubjectNames;

    bool operator==(const GraduateList &) const = default;
};

} // namespace blankomat
