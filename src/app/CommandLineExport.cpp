/*
 * Writes one export for the command line with no window. write checks both paths first, so a bad
 * path costs no export work. It then builds a FrdoExport or RegBookExport over the graduates and
 * runs it with a progress object that shows nothing and never stops. Finally it saves the
 * resulting workbook to the output path and reports the range of rows it filled.
 */
#include "app/CommandLineExport.h"

#include "app/StoredPageContent.h"
#include "excel/SpreadsheetError.h"
#include "export/ExportProgress.h"
#include "export/FrdoExport.h"
#include "export/RegBookExport.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace blankomat {

namespace {

// Nobody watches and nobody can stop the export.
class UnattendedProgress : public ExportProgress
{
public:
    // With no window, status lines are dropped. Because stopRequested is always false, an export
    // run through this class can never end as Stopped.
    void showStatus(const QString &) override {}
    bool stopRequested() override { return false; }
};

} // namespace

// Only references are kept, so write reads the graduates and settings as they are when it is
// called, not when the export was built.
CommandLineExport::CommandLineExport(Kind kind, const GraduateList &graduates, const StoredSettings &settings)
    : m_kind(kind)
    , m_graduates(graduates)
    , m_settings(settings)
{
}

bool CommandLineExport::write(const QString &output, const QString &appendTo, QString &error, QString &report) const
{
    // An empty appendTo selects the template. A non-empty one must name an existing regular file,
    // and a directory is refused here.
    if (!appendTo.isEmpty() && !QFileInfo(appendTo).isFile()) {
        error = QStringLiteral("файл не найден: %1").arg(appendTo);
        return false;
    }
    const QFileInfo target(output);
    // The output is refused when it is a directory or when its parent folder is missing. An
    // existing file at that path is not refused.
    if (target.isDir() || !target.absoluteDir().exists()) {
        error = QStringLiteral("нельзя записать файл: %1").arg(output);
        return false;
    }

    std::unique_ptr<WorkbookExport> exporter;
    if (m_kind == Frdo) {
        // The year as the window prints it: the stored one, else the issue date's.
        const QString god = StoredPageContent::sharedData(m_settings).God;
        // The command line always passes false where the window passes the state of its cbDublicat
        // check box.
        exporter = std::make_unique<FrdoExport>(m_graduates.Pupils, false, m_settings.IssueDate, god);
    } else {
        exporter = std::make_unique<RegBookExport>(m_graduates.Pupils, m_graduates.SubjectNames);
    }
    UnattendedProgress progress;
    ExportResult result = exporter->run(appendTo, progress);
    // Every outcome other than Done counts as a failure and hands back the exporter's own message.
    if (result.outcome != ExportResult::Done) {
        error = result.message;
        return false;
    }
    try {
        result.workbook->saveAs(output);
    } catch (const SpreadsheetError &e) {
        error = e.message();
        return false;
    }
    // For example, firstRow 5 and lastRow 12 give 8 graduates, reported as rows 5–12. When lastRow
    // is firstRow − 1, the count is 0 and the short form is used.
    const int written = result.lastRow - result.firstRow + 1;
    report = written > 0 ? QStringLiteral("%1: выпускников %2, строки %3–%4")
                               .arg(output)
                               .arg(written)
                               .arg(result.firstRow)
                               .arg(result.lastRow)
                         : QStringLiteral("%1: выпускников 0").arg(output);
    return true;
}

} // namespace blankomat
