#pragma once

#include "render/DtkFont.h"

#include <QString>
#include <QStringList>

namespace blankomat {

// The regulation's checks on a font that the user chose for one of the editable fonts.
// Kind 2 is the title-page name, 3 the appendix name, 4 the additional information,
// -1 restores all three defaults.
namespace FontChoice {

constexpr int KindRestoreAll = -1;
constexpr int KindTitulFIO = 2;
constexpr int KindPrilFIO = 3;
constexpr int KindDopData = 4;

extern const QString RestoreQuestion;
extern const QString FaceWarning;
extern const QString TitulSizeWarning;
extern const QString PrilSizeWarning;
extern const QString DopSizeWarning;

bool isEditableKind(int kind);

// The warnings to confirm, in the order they are asked, before a chosen font of the given
// kind is applied (restore-all asks its own question instead).
QStringList warningsFor(int kind, const TDtkFont &chosen);

// The font of the given kind in the set, or null for a kind that is not editable.
TDtkFont *fontOfKind(PageFonts &fonts, int kind);

} // namespace FontChoice
} // namespace blankomat
