#pragma once

#include "app/StoredSettings.h"
#include "render/DtkFont.h"
#include "render/PageContent.h"

namespace blankomat {

struct GraduateList;

// What the pages print, taken from the settings store without a window: the shared data as
// the window commits them after loading the store, the region of the QR code, the fonts and
// the options of the appendix. The window's own controls (the duplicate flag, the partial-print
// options) are at their start values.
namespace StoredPageContent {

// The year falls back to the issue date's year, as the window proposes it.
SharedData sharedData(const StoredSettings &settings);
// The stored code, with the name the region list gives it (empty for an unknown code).
RegionChoice region(const StoredSettings &settings);

// The style is cleared first: only bold and italic come from the store.
void applyFont(TDtkFont &font, const StoredFont &stored);
void applyFonts(PageFonts &fonts, const StoredSettings &settings);

// The shared data's part of the page content: the memo fields split into their printed lines.
void putSharedData(PageContent &content, const SharedData &shared);

// The page content of the class without a graduate selected.
PageContent pageContent(const StoredSettings &settings, const GraduateList &graduates, bool auto12To5);

} // namespace StoredPageContent
} // namespace blankomat
