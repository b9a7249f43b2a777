#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class QPrinter;

namespace blankomat {

class Canvas;
class PrintError;
class MmDrawing;
class TDtkFont;
struct CalibrationSettings;

// What a print job needs of the window: its questions, the wait panel and the composition of
// the current page.
class PrintJobHost
{
public:
    virtual ~PrintJobHost() = default;

    // A Yes/No question with the warning icon; true for Yes.
    virtual bool askYesNo(const QString &question) = 0;
    virtual void showWaitPanel(bool visible, const QString &status) = 0;
    // The messages the current page's composition has for the user (a graduate without a
    // birth date, a name too long for the QR code), learnt by composing it without output.
    virtual QStringList pageWarnings() = 0;
    // The current page composed onto the printer canvas (the drawing is in printer mode).
    virtual void composePage(Canvas &printerCanvas) = 0;
};

// One page per job on the current printer: the printer is prepared for a user paper size of
// exactly the page in landscape, its resolution and margins are read, the drawing layer is
// switched to printer mode for the composition and back, and the job waits for the spooler
// while the window's events run.
//
// Owns the current printer; a print dialog may change it for this and later jobs. Failures
// raise PrintError after the window has been left usable: wait panel hidden, drawing back in
// preview mode.
class PrintJob
{
public:
    static const QString JobTitle;        // "Бланкомат"
    static const QString WaitStatus;      // "Вывод на печать..."
    static const QString BordersQuestion;
    static const QString NoSchoolQuestion;
    static const QString PrintAnywayQuestion;  // follows the composition's warnings
    static constexpr int BorderMarginMm = 10;
    static constexpr int SpoolerPollMs = 100;

    struct Request
    {
        QSize pageMm;              // PageWidthMm x PageHeightMm of the current page
        bool showBorders = false;  // the border test mode
        bool schoolNameEmpty = false;
        bool afterDialog = false;  // the user has just set the printer up in the print dialog
    };
    enum class Outcome { NotSent, Printed };

    // The drawing layer (with the corrections in force), the font of the other texts and the
    // calibration are the window's and must outlive the job object.
    PrintJob(MmDrawing &drawing, const TDtkFont &others, CalibrationSettings &calibration);
    ~PrintJob();

    // The current printer (created on the system's default printer at first use).
    QPrinter &printer();

    // The page of the request; NotSent when the user answered a question with No.
    Outcome Print(const Request &request, PrintJobHost &host);
    // The calibration test sheet on a page of pageMm; asks nothing. Once sent, the calibration
    // remembers the corrections the sheet was printed with.
    void PrintTestSheet(QSize pageMm, PrintJobHost &host);

    // The page width the last job printed, mm (0 before the first).
    int lastPageWidthMm() const { return m_lastPageWidthMm; }

private:
    void preparePrinter(QSize pageMm, bool reselect);
    template<typename Draw>
    void sendPage(Draw draw);
    void waitForSpooler();
    PrintError refused() const;

    MmDrawing &m_drawing;
    const TDtkFont &m_others;
    CalibrationSettings &m_calibration;
    std::unique_ptr<QPrinter> m_printer;
    int m_lastPageWidthMm = 0;
};

} // namespace blankomat
