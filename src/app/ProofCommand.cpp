/*
 * Makes a proof PDF from the command line. run checks the arguments in a fixed order: pages,
 * output, sheet, layout file, output folder. The first failure returns an exit status with one
 * complaint and writes nothing. After that it loads the stored settings, imports the sheet without
 * questions and loads the layout the way the window would. It then writes the PDF through
 * ProofPdf. The notes of a written proof are the scan failures followed by the proof's warnings.
 */
#include "app/ProofCommand.h"

#include "app/CommandLine.h"
#include "app/GradeSheetFile.h"
#include "app/OffscreenLayout.h"
#include "app/SettingsStore.h"
#include "app/StoredPageContent.h"
#include "app/UnattendedImport.h"
#include "data/GradeSheetImporter.h"
#include "layout/LayoutFile.h"
#include "print/PrintError.h"
#include "print/ProofPdf.h"
#include "util/AppPaths.h"

#include <QDir>
#include <QFileInfo>

namespace blankomat {

namespace {

// Indexed by page value from pTitul to pBack, so its order must follow those values.
const QLatin1StringView PageNames[] = {QLatin1StringView("title"), QLatin1StringView("front"),
                                       QLatin1StringView("back")};

ProofCommand::Result failed(int status, const QString &complaint)
{
    return {status, complaint};
}

// The folder must take a new file; an existing file there is replaced only at the end.
bool outputWritable(const QString &output)
{
    const QFileInfo target(output);
    // A path that names a folder is rejected; otherwise the containing folder must exist and be
    // writable.
    if (target.isDir())
        return false;
    const QFileInfo folder(target.absolutePath());
    return folder.isDir() && folder.isWritable();
}

} // namespace

bool ProofCommand::parsePages(const QString &text, QList<TPart> &pages, QString &unknown)
{
    // Empty text selects all three pages; any other text starts with none.
    bool chosen[3] = {text.isEmpty(), text.isEmpty(), text.isEmpty()};
    // Empty pieces are skipped and names trimmed: " back, title" gives title then back, and
    // "title,title" gives title once.
    for (const QString &name : text.split(u',', Qt::SkipEmptyParts)) {
        const QString page = name.trimmed();
        bool known = false;
        for (int p = pTitul; p <= pBack; ++p) {
            if (page == PageNames[p]) {
                chosen[p] = known = true;
            }
        }
        if (!known) {
            // Stops at the first unknown name; pages is left untouched on every failure.
            unknown = page;
            return false;
        }
    }
    pages.clear();
    for (int p = pTitul; p <= pBack; ++p) {
        if (chosen[p])
            pages << TPart(p);
    }
    // False with unknown empty when text like "," names nothing.
    return !pages.isEmpty();
}

ProofCommand::Result ProofCommand::run(const Arguments &arguments)
{
    QList<TPart> pages;
    QString unknown;
    if (!parsePages(arguments.pages, pages, unknown)) {
        // Empty unknown means no page was named; otherwise the complaint names the bad one.
        return failed(CommandLine::BadArguments,
                      unknown.isEmpty()
                          ? QStringLiteral("в --pages не названа ни одна страница: допустимы title, front, back")
                          : QStringLiteral("неизвестная страница \"%1\" в --pages: допустимы title, front, back").arg(unknown));
    }
    if (arguments.output.isEmpty())
        return failed(CommandLine::BadArguments, QStringLiteral("не задан файл результата: --output ФАЙЛ.pdf"));
    if (!QFileInfo(arguments.sheet).isFile())
        return failed(CommandLine::UnreadableSheet, QStringLiteral("файл не найден: %1").arg(arguments.sheet));
    if (!arguments.layoutFile.isEmpty() && !QFileInfo(arguments.layoutFile).isFile())
        return failed(CommandLine::BadArguments, QStringLiteral("файл макета не найден: %1").arg(arguments.layoutFile));
    if (!outputWritable(arguments.output))
        return failed(CommandLine::CannotWrite,
                      QStringLiteral("нельзя записать файл: %1").arg(QDir::toNativeSeparators(arguments.output)));

    // Settings are read only after every argument check has passed.
    const StoredSettings settings = SettingsStore(AppPaths::AppDataDir()).load();
    UnattendedImport interaction;
    GradeSheetImporter importer(interaction, false);
    const QString sheet = arguments.sheet;
    const GradeSheetImportResult imported = importer.run([&sheet] { return ReadGradeSheetFile(sheet); });
    // An unreadable sheet reports the importer's own error text; a readable sheet with no
    // graduates gets its own complaint.
    if (!imported.rowsWereRead())
        return failed(CommandLine::UnreadableSheet, imported.errorText);
    if (imported.graduates.Pupils.isEmpty())
        return failed(CommandLine::UnreadableSheet, QStringLiteral("в ведомости нет выпускников: %1").arg(sheet));

    OffscreenLayout layout;
    try {
        // Without a layout file the last layout from the settings is used; a given file is opened
        // by its absolute path.
        if (arguments.layoutFile.isEmpty())
            layout.loadLast(settings.LastFileName);
        else
            layout.loadFile(QFileInfo(arguments.layoutFile).absoluteFilePath());
    } catch (const LayoutFileError &error) {
        return failed(CommandLine::BadArguments, error.text());
    }
    layout.setRegion(StoredPageContent::region(settings));

    PageFonts fonts;
    StoredPageContent::applyFonts(fonts, settings);
    MmDrawing drawing;
    // The printer corrections come from the settings, as in the window.
    drawing.Xcorr = settings.Xcorr;
    drawing.Ycorr = settings.Ycorr;
    ProofPdf proof(drawing, fonts, layout.pageLayout(), &layout.qr());
    QStringList scanFailures;
    const PageContent content = StoredPageContent::pageContent(settings, imported.graduates, imported.auto12To5);
    try {
        ProofPdf::Request request{arguments.output, pages, arguments.withBlank, {}};
        // Scans are placed only for the blank underlay; scans that fail are collected as notes and
        // do not stop the proof.
        if (arguments.withBlank)
            request.scans = layout.placedScans(scanFailures);
        proof.write(request, content, imported.graduates.Pupils);
    } catch (const PrintError &error) {
        return failed(CommandLine::CannotWrite, error.message());
    }
    // A default Result has status 0 and no complaint, which marks success.
    Result written;
    written.notes = scanFailures + proof.warnings();
    return written;
}

} // namespace blankomat
