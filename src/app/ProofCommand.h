#pragma once

#include "data/Part.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace blankomat {

// `--proof`: the proof PDF of a grade sheet's class without a window. The shared data, the
// fonts, the corrections and the layout come from the user's settings store as the window
// takes them (or the layout from a file given), the graduates from the sheet.
class ProofCommand
{
public:
    struct Arguments
    {
        QString sheet;
        QString output;
        QString pages;  // "title,front,back" or a part of it; empty for all three
        QString layoutFile;
        bool withBlank = false;
    };
    struct Result
    {
        int status = 0;     // a CommandLine::ExitStatus
        QString complaint;  // the one line for standard error; empty when the proof was written
        QStringList notes;  // what the pages' compositions had to say, one per page, for standard output
    };

    // The pages named, in the order title, front, back; false for an unknown name (put into
    // unknown) or none at all.
    static bool parsePages(const QString &text, QList<TPart> &pages, QString &unknown);

    static Result run(const Arguments &arguments);
};

} // namespace blankomat
