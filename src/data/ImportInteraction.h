#pragma once

#include <QString>

namespace blankomat {

// What the grade-sheet import needs from the window while it reads. Everything runs on the
// GUI thread: processEvents() is where the window repaints and the wait panel's stop button
// is noticed.
class ImportInteraction
{
public:
    virtual ~ImportInteraction() = default;

    // A question with the warning icon and the buttons Yes and No; true for Yes.
    virtual bool askWarningYesNo(const QString &question) = 0;

    // Lets pending window messages run; returns StopRequested as it stands afterwards.
    virtual bool processEvents() = 0;
};

} // namespace blankomat
