#pragma once

#include "data/ImportInteraction.h"

namespace blankomat {

class TMainF;

// The grade-sheet import's link to the window: its question as a real message box, and the
// pending window messages run between its steps, so the wait panel's stop button works.
class WindowImportInteraction : public ImportInteraction
{
public:
    explicit WindowImportInteraction(TMainF &window);

    bool askWarningYesNo(const QString &question) override;
    bool processEvents() override;

private:
    TMainF &w;
};

} // namespace blankomat
