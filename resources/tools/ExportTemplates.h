#pragma once

#include <QByteArray>
#include <QStringList>

namespace blankomat {

// The two workbook templates the exports fill when the user starts a new workbook:
//   "frdo-template.xltx": the federal register's columns A–T in row 1, graduates from row 2;
//   "regbook-template.xltx": a title row, row 2 with the graduate columns A–D and two
//   subject columns E and F (the export inserts more before F), graduates from row 3.
// Numbers and SNILS columns are text, dates date cells; the header rows stay in view, and the
// prepared rows below carry the formats.
namespace ExportTemplates {

constexpr int kPreparedRows = 300;

// Row 1 of the FRDO sheet, from column A. The register's own template may name its columns
// differently: these are short, neutral names of what each column holds.
QStringList frdoHeaders();
// Row 2 of the registration book, columns A–D.
QStringList regBookHeaders();

QByteArray buildFrdo();
QByteArray buildRegBook();

} // namespace ExportTemplates
} // namespace blankomat
