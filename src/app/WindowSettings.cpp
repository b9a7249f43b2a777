/*
 * Moves settings between a StoredSettings record and the window. collect reads the shared data,
 * the QR element's region, the fonts, the check boxes and menu items, the preview's Z variant, the
 * mark words, the last file and the calibration. apply writes them back onto the window and its
 * shared-data panel. apply ends by committing the panel into the shared data and the region, so
 * every panel field and the region are set before that last step.
 */
#include "app/WindowSettings.h"

#include "app/MainMenus.h"
#include "app/MainWindow.h"
#include "app/PreviewController.h"
#include "app/RadioGroup.h"
#include "app/Ribbon.h"
#include "app/SharedDataPanel.h"
#include "app/StoredPageContent.h"
#include "data/MonthNames.h"
#include "layout/ImgQR.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace blankomat::WindowSettings {

namespace {
// Only the name, size, bold and italic of a font are stored; no other attribute of the font is
// kept.
StoredFont storedFont(const TDtkFont &font)
{
    StoredFont stored;
    stored.Name = font.Name;
    stored.Size = font.Size;
    stored.Bold = font.Bold;
    stored.Italic = font.Italic;
    return stored;
}

// Writes the school, issue date, God, sTown, region code and view, director, AddIOSlash and
// sIOStatus into the shared data, the panel and the QR element.
void applySharedData(TMainF &w, const StoredSettings &s)
{
    SharedDataPanel &panel = *w.sharedDataPanel;
    w.Shared.SchoolName = s.SchoolName;
    panel.mmSchool->setPlainText(w.Shared.SchoolName);
    // Setting the date brings the year and the date text along; the stored year then wins.
    panel.setIssueDate(s.IssueDate);
    w.Shared.God = s.God;
    w.ImgQR->SetsDate(FsDateText(s.IssueDate));
    w.Shared.sTown = s.sTown;
    w.ImgQR->SetRegionCode(s.RegionCode);
    // Any stored value other than rvRegionName falls back to the code view, including a value
    // outside the enum.
    w.ImgQR->SetRegionView(s.RegionView == rvRegionName ? rvRegionName : rvRegionCode);
    panel.edDirector->setText(s.Director);
    panel.cbAddIOSlash->setChecked(s.AddIOSlash);
    w.Shared.sIOStatus = s.sIOStatus;
}

void applyRegion(TMainF &w, const StoredSettings &s)
{
    SharedDataPanel &panel = *w.sharedDataPanel;
    // The stored code stays the QR element's code even when no entry of the list has it.
    w.ImgQR->SetRegionName(panel.selectRegionByCode(s.RegionCode));
    panel.rgRegionView->setItemIndex(s.RegionView);
}
} // namespace

StoredSettings collect(const TMainF &w)
{
    StoredSettings s;
    s.SchoolName = w.Shared.SchoolName;
    s.IssueDate = w.Shared.IssueDate;
    s.God = w.Shared.God;
    s.sTown = w.Shared.sTown;
    s.RegionCode = w.ImgQR->RegionCode();
    s.RegionView = w.ImgQR->RegionView();
    s.Director = w.Shared.Director;
    s.AddIOSlash = w.Shared.AddIOSlash;
    s.sIOStatus = w.Shared.sIOStatus;

    s.FontTitulFIO = storedFont(w.Fonts.titulFIO);
    s.FontPrilFIO = storedFont(w.Fonts.prilFIO);
    s.FontDopData = storedFont(w.Fonts.dopData);

    // The options are read from the widgets themselves, so what is saved is what the user sees
    // checked.
    s.AutoCheckUpdate = w.sPageControl1->cbAutoCheckUpdate->isChecked();
    s.AutoNext = w.sPageControl1->cbAutoNext->isChecked();
    s.EmptyNumsWarning = w.menus->mEmptyNumsWarning->isChecked();
    s.NumsIncreaseWarning = w.menus->mNumsIncreaseWarning->isChecked();
    s.DopDataFirst = w.sPageControl1->rgDopDataFirst->itemIndex();
    s.ZView = w.preview->ZView();

    s.MarkNames = w.MarkNames;
    s.sCreditedAlias = w.sCreditedAlias;

    s.LastFileName = w.LastFileName;
    s.Xcorr = w.Drawing.Xcorr;
    s.Ycorr = w.Drawing.Ycorr;
    s.Calibration = w.Calibration;
    return s;
}

void apply(TMainF &w, const StoredSettings &s)
{
    applySharedData(w, s);

    StoredPageContent::applyFonts(w.Fonts, s);

    SharedDataPanel &panel = *w.sharedDataPanel;
    // An empty stored God falls back to the year of the panel's issue date, formatted as four
    // digits. In both cases the shared value is then read back from the field, so it matches the
    // text the panel shows exactly.
    if (!w.Shared.God.isEmpty())
        panel.edGod->setText(w.Shared.God);
    else
        panel.edGod->setText(panel.issueDate().toString(QStringLiteral("yyyy")));
    w.Shared.God = panel.edGod->text();

    w.sPageControl1->cbAutoCheckUpdate->setChecked(s.AutoCheckUpdate);
    w.sPageControl1->cbAutoNext->setChecked(s.AutoNext);
    w.menus->mEmptyNumsWarning->setChecked(s.EmptyNumsWarning);
    w.menus->mNumsIncreaseWarning->setChecked(s.NumsIncreaseWarning);
    w.sPageControl1->rgDopDataFirst->setItemIndex(s.DopDataFirst);

    w.MarkNames = s.MarkNames;
    w.sCreditedAlias = s.sCreditedAlias;

    // Checks the menu item of the Z variant, or none for a value no item stands for.
    w.preview->SetZView(s.ZView);

    w.LastFileName = s.LastFileName;
    w.Drawing.Xcorr = s.Xcorr;
    w.Drawing.Ycorr = s.Ycorr;
    w.Calibration = s.Calibration;

    // These memos are filled from the shared data, which applySharedData has already set from the
    // store.
    panel.mmTown->setPlainText(w.Shared.sTown);
    panel.mmIOStatus->setPlainText(w.Shared.sIOStatus);
    applyRegion(w, s);

    // The panel shows the stored values now; they are the committed ones that the pages print
    // and that Cancel returns to.
    RegionChoice region = w.ImgQR->Region();
    panel.commit(w.Shared, region);
    w.ImgQR->SetRegion(region);
}

} // namespace blankomat::WindowSettings
