/*
 * Builds the shared data, region choice, fonts and page content straight from StoredSettings,
 * without any panel or window. pageContent() combines sharedData() with putSharedData(), which
 * splits the memo texts with the same SharedDataPanel::memoLines() the window uses. The date texts
 * come from the default month names.
 */
#include "app/StoredPageContent.h"

#include "app/SharedDataPanel.h"
#include "data/MonthNames.h"
#include "data/Pupil.h"
#include "data/RegionList.h"

namespace blankomat::StoredPageContent {

SharedData sharedData(const StoredSettings &settings)
{
    SharedData shared;
    shared.SchoolName = settings.SchoolName;
    shared.IssueDate = settings.IssueDate;
    shared.IssueDateText = IssueDateText(settings.IssueDate, defaultMonthNames());
    // An empty stored year is replaced by the year of the issue date, written with four digits.
    shared.God = settings.God.isEmpty() ? settings.IssueDate.toString(QStringLiteral("yyyy")) : settings.God;
    shared.sTown = settings.sTown;
    shared.Director = settings.Director;
    shared.AddIOSlash = settings.AddIOSlash;
    shared.sIOStatus = settings.sIOStatus;
    return shared;
}

RegionChoice region(const StoredSettings &settings)
{
    RegionChoice region;
    region.RegionCode = settings.RegionCode;
    // Any stored view other than rvRegionName reads as rvRegionCode.
    region.RegionView = settings.RegionView == rvRegionName ? rvRegionName : rvRegionCode;
    region.FsDate = FsDateText(settings.IssueDate);
    bool ok = false;
    // A code that is not a number sets ok to false, so no entry matches and the name stays empty
    // while the code keeps its stored text.
    const int code = settings.RegionCode.trimmed().toInt(&ok);
    for (const Region &entry : RegionList::builtIn()) {
        if (ok && entry.code == code) {
            region.RegionName = entry.name;
            break;
        }
    }
    return region;
}

void applyFont(TDtkFont &font, const StoredFont &stored)
{
    font.Name = stored.Name;
    font.Size = stored.Size;
    // Underline and strike-out are always cleared, since the store keeps neither.
    font.Bold = font.Italic = font.Underline = font.StrikeOut = false;
    font.Bold = stored.Bold;
    font.Italic = stored.Italic;
}

void applyFonts(PageFonts &fonts, const StoredSettings &settings)
{
    applyFont(fonts.titulFIO, settings.FontTitulFIO);
    applyFont(fonts.prilFIO, settings.FontPrilFIO);
    applyFont(fonts.dopData, settings.FontDopData);
}

void putSharedData(PageContent &content, const SharedData &shared)
{
    // Each memo becomes the lines it prints: a final line break adds no line.
    content.schoolLines = SharedDataPanel::memoLines(shared.SchoolName);
    content.townLines = SharedDataPanel::memoLines(shared.sTown);
    content.ioStatusLines = SharedDataPanel::memoLines(shared.sIOStatus);
    content.sIOStatus = shared.sIOStatus;
    content.director = shared.Director;
    content.addIOSlash = shared.AddIOSlash;
    content.God = shared.God;
    content.IssueDateText = shared.IssueDateText;
}

PageContent pageContent(const StoredSettings &settings, const GraduateList &graduates, bool auto12To5)
{
    const SharedData shared = sharedData(settings);
    PageContent content;
    content.SubjectNames = graduates.SubjectNames;
    content.DopSubjectNames = graduates.DopSubjectNames;
    putSharedData(content, shared);
    // The window's radio group shows no choice for another value, which composes as 0.
    content.DopDataFirst = settings.DopDataFirst == 1 ? 1 : 0;
    content.ZView = settings.ZView;
    content.markWords.MarkNames = settings.MarkNames;
    content.markWords.sCreditedAlias = settings.sCreditedAlias;
    content.auto12To5 = auto12To5;
    return content;
}

} // namespace blankomat::StoredPageContent
