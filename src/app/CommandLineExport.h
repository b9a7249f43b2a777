#pragma once

#include "app/StoredSettings.h"
#include "data/Pupil.h"

#include <QString>

namespace blankomat {

// An export of the command line: the grade sheet's graduates into a new workbook from the
// template beside the program, or appended to a begun book, as the window's export commands
// fill them; the workbook is then written to the output file, whole or not at all. The shared
// data (issue date, year) come from the settings store.
class CommandLineExport
{
public:
    enum Kind { Frdo, RegBook };

    // The graduates and settings must outlive the export.
    CommandLineExport(Kind kind, const GraduateList &graduates, const StoredSettings &settings);

    // appendTo: the begun book, empty for a new one from the template. False with the reason in
    // error (a message box's text) when nothing was written; true with what was written in report.
    bool write(const QString &output, const QString &appendTo, QString &error, QString &report) const;

private:
    Kind m_kind;
    const GraduateList &m_graduates;
    const StoredSettings &m_settings;
};

} // namespace blankomat
