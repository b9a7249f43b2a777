#pragma once

#include "data/SheetBlock.h"
#include "data/ImportInteraction.h"
#include "data/Pupil.h"

#include <QString>

#include <functional>

namespace blankomat {

// What one run of the import came to. The importer never touches the caller's graduates:
// they are replaced only through applyTo(), which does so only when rows were read.
struct GradeSheetImportResult
{
    enum Outcome {
        StoppedBeforeReading,  // the stop button before the sheet was read: nothing else happens
        Failed,                // errorText says why; the caller's data stay as they were
        Imported,              // every graduate row was read
        StoppedDuringRows,     // the rows before the stop were read and are imported
    };

    Outcome outcome = Failed;
    QString errorText;
    GraduateList graduates;  // the rows read; only meaningful when rowsWereRead()
    bool auto12To5 = false;  // the 12-point option after the run (the question may have set it)

    bool rowsWereRead() const { return outcome == Imported || outcome == StoppedDuringRows; }
    bool hasGraduates() const { return rowsWereRead() && !graduates.Pupils.isEmpty(); }
    // The user answered Yes to the 12-point question during a run whose rows are imported.
    bool auto12To5TurnedOn(bool before) const { return rowsWereRead() && auto12To5 && !before; }

    // Replaces current with the graduates read, when there are any to take; true when it did.
    bool applyTo(GraduateList &current) const;
};

// Reads a grade sheet (the used range of its active sheet) into a new GraduateList: checks
// the template marker and version, takes the subject lists from the header row 2 and one
// record from each graduate row from row 3.
class GradeSheetImporter
{
public:
    // Reads the sheet's used range from A1. Failures are thrown as exceptions: ImportError
    // (its text is shown as it stands) or any std::exception (its what(), in UTF-8).
    using BlockReader = std::function<SheetBlock()>;

    static QString dataIsClearText();
    static QString damagedFileText();
    static QString wrongFormatText();
    static QString oldTemplateText();
    static QString twelvePointQuestion();
    static QString individualProjectHeader();
    static QString minimalVersion();
    // The sheet row of the first graduate; the others follow without gaps.
    static int firstGraduateRow();
    // Refusals of sheets beyond ReadLimits: they name the limit.
    static QString tooManyGraduatesText();
    static QString tooManySubjectsText();

    // auto12To5: the option's state when the import starts; while it is on, no question comes.
    GradeSheetImporter(ImportInteraction &interaction, bool auto12To5);

    // The workbook is open: lets pending messages run (a stop there ends the run before
    // reading), reads the block, then the header and the rows.
    GradeSheetImportResult run(const BlockReader &readBlock);
    GradeSheetImportResult run(const SheetBlock &block);

private:
    // One header section's names, each with the column under it.
    struct Section
    {
        QStringList names;
        QVector<int> columns;
    };
    // A column of the project section that holds something of project `index`.
    struct ProjectColumn
    {
        int column;
        int index;
        bool isMark;  // else the topic
    };
    struct Header
    {
        Section subjects;
        int projectCount = 0;
        QVector<ProjectColumn> projectColumns;
        Section dopSubjects;
    };

    void checkStarCount(const SheetBlock &block) const;
    void checkTemplate(const SheetBlock &block) const;
    static bool isCurrentVersion(const QString &version);
    static int lastGraduateRow(const SheetBlock &block);
    Header readHeader(const SheetBlock &block);
    // Each reads its section of row 2 from `first` up to the next "*" and returns that
    // column. Empty cells between names are skipped; a name's column is kept with it.
    static int readSection(const SheetBlock &block, int first, Section &section);
    static int readProjectSection(const SheetBlock &block, int first, Header &header);
    TPupil readPupil(const SheetBlock &block, const Header &header, int row);
    QStringList readMarks(const SheetBlock &block, int row, const QVector<int> &columns);
    void askAbout12PointMark(const QString &mark);
    QVector<TIndProject> readProjects(const SheetBlock &block, const Header &header, int row) const;

    ImportInteraction &m_interaction;
    bool m_auto12To5;
};

} // namespace blankomat
