#pragma once

#include <QString>

namespace blankomat {

// The two process-wide folders, both ending with '/'.
//   ExeDir:     the folder with "default.blm" and the workbook templates: the executable's
//               own folder in the build tree, <prefix>/share/blankomat/ when installed.
//   AppDataDir: the user's settings folder plus "Blankomat/"; BLANKOMAT_APPDATA overrides it.
// BLANKOMAT_EXE_DIR overrides ExeDir (tests and portable use).
// Set once at process start, before the main window exists.
class AppPaths
{
public:
    // Finds both folders for a program whose executable lies in applicationDir and creates
    // AppDataDir (with its parents) when missing; a failure to create it is left for the
    // first write to report.
    static void init(const QString &applicationDir);

    static QString ExeDir();
    static QString AppDataDir();

    // Tests point the folders elsewhere.
    static void setExeDir(const QString &dir);
    static void setAppDataDir(const QString &dir);

    static QString withSlash(const QString &dir);
};

} // namespace blankomat
