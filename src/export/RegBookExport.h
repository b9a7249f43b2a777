#pragma once

#include "data/Pupil.h"
#include "export/WorkbookExport.h"

#include <QStringList>

namespace blankomat {

// The workbook from which the school keeps its book of issued documents: row 2 holds the
// subject names from column E, one row per graduate from row 3 (registration number, full
// name, birthday, certificate number, then the marks as stored). A new workbook from the
// template, laid out for two subjects in E and F, is widened by inserting columns before F.
class RegBookExport : public WorkbookExport
{
public:
    enum Column { colRegNum = 1, colName = 2, colBirthday = 3, colNumber = 4, colFirstMark = 5 };
    static constexpr int kHeaderRows = 2;
    static constexpr int kTemplateSubjects = 2;

    // The export reads these and never changes them.
    RegBookExport(const QVector<TPupil> &pupils, const QStringList &subjectNames);

    static QString templateFileName();  // "regbook-template.xltx"
    static QString questionText();
    static QString openFailed();
    static QString success();

protected:
    bool fill(Workbook &book, bool fromTemplate, ExportProgress &progress, ExportResult &result) override;

private:
    void fillRow(Workbook &book, int row, const TPupil &pupil) const;
    int lastColumn() const { return colFirstMark + int(m_subjects.size()) - 1; }

    QVector<TPupil> m_pupils;  // shared copies: the caller may pass temporaries
    QStringList m_subjects;
};

} // namespace blankomat
