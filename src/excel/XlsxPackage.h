#pragma once

#include "excel/CellTable.h"
#include "excel/XlsxStyles.h"
#include "excel/ZipArchive.h"

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <memory>
#include <vector>

namespace blankomat {

class XlsxSheet;

// An Office Open XML workbook package (.xlsx, .xlsm, .xltx) opened for reading and editing
// its active sheet. Parts are read lazily from the archive; on saving, the parts we edited
// are written anew and every other entry is copied as it was.
class XlsxPackage
{
public:
    // Throws SpreadsheetError when the package is damaged, hostile or has no readable sheet.
    XlsxPackage(const QByteArray &bytes, const QString &displayName);
    ~XlsxPackage();

    bool isTemplate() const { return m_template; }
    bool hasMacros() const { return m_macros; }
    QString activeSheetName() const { return m_sheetName; }
    XlsxSheet &activeSheet() { return *m_sheet; }

    // Inserts a column on the active sheet, also moving the workbook's names that point there.
    void insertColumn(int column);
    void insertColumns(int column, int count);

    // The package as bytes of an ordinary workbook: a template becomes a workbook; with
    // keepMacros false a macro-enabled book loses its macros and becomes a plain .xlsx.
    QByteArray save(bool keepMacros);

private:
    struct Relationship
    {
        QString id, type, target;
    };
    QByteArray readPart(const QString &path) const;
    void parsePart(pugi::xml_document &doc, const QString &path) const;
    std::vector<Relationship> relationships(const QString &partPath) const;
    static QString resolve(const QString &basePart, const QString &target);
    void loadSharedStrings(const QString &path);

    QString m_displayName;
    std::unique_ptr<ZipArchive> m_zip;
    QString m_workbookPath;
    QString m_sheetPath;
    QString m_sheetName;
    QString m_stylesPath;
    QString m_calcChainPath;
    bool m_template = false;
    bool m_macros = false;
    bool m_epoch1904 = false;
    pugi::xml_document m_contentTypes;
    pugi::xml_document m_workbook;
    QByteArray m_sheetBytes;  // the sheet's XML, parsed in place: lives as long as m_sheetDoc
    pugi::xml_document m_sheetDoc;
    pugi::xml_document m_stylesDoc;
    XlsxStyles m_styles;
    std::vector<QString> m_sharedStrings;
    std::unique_ptr<XlsxSheet> m_sheet;
    bool m_workbookModified = false;
};

} // namespace blankomat
