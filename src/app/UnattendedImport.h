#pragma once

#include "data/ImportInteraction.h"

namespace blankomat {

// An import nobody watches (the command line): the 12-point question is answered No (such
// marks are then reported by the class check) and there is no stop button.
class UnattendedImport : public ImportInteraction
{
public:
    bool askWarningYesNo(const QString &) override { return false; }
    bool processEvents() override { return false; }
};

} // namespace blankomat
