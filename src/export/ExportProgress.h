#pragma once

#include <QString>

namespace blankomat {

// What an export needs from the window while it runs on the GUI thread: a status line and the
// stop button, which is noticed only where pending window messages run.
class ExportProgress
{
public:
    virtual ~ExportProgress() = default;

    virtual void showStatus(const QString &status) = 0;
    // Lets pending window messages run; true when the user has asked to stop.
    virtual bool stopRequested() = 0;
};

} // namespace blankomat
