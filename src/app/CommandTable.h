#pragma once

#include <QAction>
#include <QActionGroup>
#include <QList>
#include <QObject>

namespace blankomat {

// Every named command of the main window, with caption, hint (rich text), shortcut and
// initial state. The same command sits on ribbon buttons, in menus and behind shortcuts;
// all of them show its state. Handlers are connected by the main window.
class CommandTable : public QObject
{
    Q_OBJECT

public:
    explicit CommandTable(QWidget *window);

    QAction *acSharedData;
    QAction *acOpenTemplate;
    QAction *acImportFromExcel;
    QAction *acExportToFRDO;
    QAction *acExportToRegBook;
    QAction *acShowTitul;
    QAction *acShowFront;
    QAction *acShowBack;
    QAction *acMarkNames;
    QAction *acBlankAppearance;
    QAction *acZoomToFit;
    QAction *acZoomTo100;
    QAction *acZoomIn;
    QAction *acZoomOut;
    QAction *acUndo;
    QAction *acOpenBlank;
    QAction *acSaveBlankSettings;
    QAction *acSaveBlankAs;
    QAction *acRestoreDefaultBlank;
    QAction *acPutBlankScan;
    QAction *acRemoveBlankScan;
    QAction *acImitationWithScan;
    QAction *acFonts;
    QAction *acPrint;
    QAction *acSelectPrinter;
    QAction *acShowBorders;
    QAction *acShowPartialPrintPanel;
    QAction *acProofPdf;
    QAction *acPrintFIO;
    QAction *acPrintSchoolName;
    QAction *acPrintDates;
    QAction *acPrintChief;
    QAction *acPrintIO;
    QAction *acPrintQR;
    QAction *acPrintDublicat;
    QAction *acPrintAttNumber;
    QAction *acPrintMoreInfo;
    QAction *acAdaptToPrinter;
    QAction *acHelp;
    QAction *acCheckUpdate;
    QAction *acShowAbout;

    QActionGroup *pageGroup;  // the three page commands, exactly one checked

    QList<QAction *> all() const { return m_all; }
    QList<QAction *> partialPrintOptions() const;

private:
    QAction *make(const char *name, const QString &caption, const QString &hint = QString());
    QAction *option(const char *name, const QString &caption, bool checked, const QString &hint = QString());

    QWidget *m_window;
    QList<QAction *> m_all;
};

} // namespace blankomat
