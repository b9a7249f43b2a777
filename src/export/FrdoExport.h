#pragma once

#include "data/Pupil.h"
#include "export/WorkbookExport.h"

#include <QDate>
#include <QStringList>

namespace blankomat {

// The workbook for the federal register of education documents (FRDO): one row per graduate
// from row 2, appended below the rows whose surname column (N) is filled.
//
// Column map (1-based): B kind ("Оригинал"/"Дубликат"), C–E "Нет" for an original, G "Нет",
// H certificate number, I issue date, J registration number, L graduation year (text),
// M =L−K, N–P the name's parts, Q birthday, R SNILS, S "643" with a SNILS. Numbers stay texts,
// dates are date cells; columns A, F, K and from T on are never written.
class FrdoExport : public WorkbookExport
{
public:
    enum Column {
        colKind = 2, colLost = 3, colExchanged = 4, colDestroyed = 5, colFlag = 7, colNumber = 8,
        colIssueDate = 9, colRegNum = 10, colAdmissionYear = 11, colYear = 12, colStudyYears = 13,
        colSurname = 14, colGivenName = 15, colPatronymic = 16, colBirthday = 17, colSnils = 18,
        colCitizenship = 19
    };
    static constexpr int kHeaderRows = 1;

    // The export reads these and never changes them.
    FrdoExport(const QVector<TPupil> &pupils, bool duplicate, const QDate &issueDate, const QString &god);

    static QString templateFileName();  // "frdo-template.xltx"
    static QString questionText();
    static QString openFailed();
    static QString success();
    // The name's pieces between single spaces, at most three: two spaces in a row give an
    // empty piece; underscores stay.
    static QStringList nameParts(const QString &fio);
    // The duration formula of column M in `row`, A1 style without "=".
    static QString studyYearsFormula(int row);

protected:
    bool fill(Workbook &book, bool fromTemplate, ExportProgress &progress, ExportResult &result) override;

private:
    void fillRow(Workbook &book, int row, const TPupil &pupil) const;

    QVector<TPupil> m_pupils;  // a shared copy: the caller may pass a temporary
    bool m_duplicate;
    QDate m_issueDate;
    QString m_god;
};

} // namespace blankomat
