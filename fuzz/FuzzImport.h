#pragma once

// The harnesses of the workbook formats: each input goes the way of a grade sheet the user
// imports.

#include "FuzzInput.h"

#include "app/GradeSheetFile.h"
#include "data/GradeSheetImporter.h"
#include "data/ImportError.h"
#include "data/ImportInteraction.h"

namespace blankomat::fuzzing {

// The window's side of the import without a window: no stop, and "no" to every question.
class HeadlessInteraction : public ImportInteraction
{
public:
    bool askWarningYesNo(const QString &) override { return false; }
    bool processEvents() override { return false; }
};

// The workbook read as the import reads it: opened, its used range read into a block, and the
// block taken apart into graduates. Returns whether the file gave a block.
inline bool importWorkbook(const char *data, qsizetype size)
{
    const QString path = scratchPath();
    writeScratch(path, data, size);
    SheetBlock block;
    try {
        block = ReadGradeSheetFile(path);
    } catch (const ImportError &) {
        return false;
    }
    HeadlessInteraction interaction;
    const GradeSheetImportResult result = GradeSheetImporter(interaction, false).run(block);
    // Touch what was read so that a bad text shows up here rather than later in the window.
    qsizetype total = result.errorText.size();
    for (const TPupil &pupil : result.graduates.Pupils)
        total += pupil.FIO.size();
    if (total < 0)
        std::abort();
    return true;
}

// An input that does not start with `magic` never reaches the reader behind it: -1 keeps it out
// of the corpus.
inline int importWorkbookStartingWith(QByteArrayView magic, const uint8_t *data, size_t size)
{
    const QByteArrayView input(data, qsizetype(size));
    if (!input.startsWith(magic))
        return -1;
    importWorkbook(input.data(), input.size());
    return 0;
}

} // namespace blankomat::fuzzing
