#pragma once

#include "app/StoredSettings.h"

namespace blankomat {

class TMainF;

// Copies the window's state into the stored settings and back. The shared data are the
// committed copies (what the last OK took over, as the pages print them), never text still
// being typed on the panel.
namespace WindowSettings {

StoredSettings collect(const TMainF &w);

// Applies the values in the store's order: shared data, fonts, options, mark words, Z
// variant, layout file and calibration, then the panel's memos and the region. The layout
// itself is left to InitLayout.
void apply(TMainF &w, const StoredSettings &settings);

} // namespace WindowSettings
} // namespace blankomat
