#pragma once

#include <QStringList>

namespace blankomat {

// The program's runs without a window: the class check of a grade sheet, the proof PDF of its
// class, its two exports, the version and the help. The user's settings store gives the shared
// data, as in the window.
class CommandLine
{
public:
    enum ExitStatus {
        Clean = 0,
        WarningsOnly = 1,
        Errors = 2,
        UnreadableSheet = 3,
        BadArguments = 4,
        CannotWrite = 5,
    };

    // True when the arguments (argv[0] included) name an option: the run needs no display,
    // and the platform has to be chosen before the application object exists.
    static bool isHeadless(int argc, char **argv);

    // Runs the command the arguments name and returns the process's exit status. Results
    // go to standard output, complaints as one line to standard error.
    static int run(const QStringList &arguments);
};

} // namespace blankomat
