#include "print/PrintJob.h"

#include "print/PrintError.h"
#include "print/PrinterCalibration.h"
#include "render/CalibrationSettings.h"
#include "print/PrinterUtils.h"
#include "print/TestMarks.h"
#include "render/DtkFont.h"
#include "render/MmDrawing.h"
#include "render/PainterCanvas.h"
#include "util/TextFormat.h"

#include <QEventLoop>
#include <QPainter>
#include <QPrinter>
#include <QTimer>

namespace blankomat {

const QString PrintJob::JobTitle = QStringLiteral("Бланкомат");
const QString PrintJob::WaitStatus = QStringLiteral("Вывод на печать...");
const QString PrintJob::BordersQuestion = QStringLiteral(
    "Внимание!\rПри печати будет выведена рамка в 1 см от края бумаги.\rВсё равно распечатать?");
const QString PrintJob::NoSchoolQuestion = QStringLiteral(
    "Отсутствует название образовательной организации!\r\rВсё равно распечатать?");
const QString PrintJob::PrintAnywayQuestion = QStringLiteral("Всё равно распечатать?");

namespace {

// A custom size that the driver rounds to its own grid (Qt: whole points) is still the page.
constexpr double PaperToleranceMm = 1.0;

// Whatever way the job ends, the window is usable again: the drawing back in preview mode and
// the wait panel hidden.
class JobGuard
{
public:
    JobGuard(MmDrawing &drawing, PrintJobHost &host)
        : m_drawing(drawing)
        , m_host(host)
    {
    }
    ~JobGuard()
    {
        m_drawing.OutputMode = TOutputMode::Preview;
        m_host.showWaitPanel(false, QString());
    }
    JobGuard(const JobGuard &) = delete;
    JobGuard &operator=(const JobGuard &) = delete;

private:
    MmDrawing &m_drawing;
    PrintJobHost &m_host;
};

} // namespace

PrintJob::PrintJob(MmDrawing &drawing, const TDtkFont &others, CalibrationSettings &calibration)
    : m_drawing(drawing)
    , m_others(others)
    , m_calibration(calibration)
{
}

PrintJob::~PrintJob() = default;

QPrinter &PrintJob::printer()
{
    if (!m_printer)
        m_printer = PrinterUtils::DefaultPrinter();
    return *m_printer;
}

PrintJob::Outcome PrintJob::Print(const Request &request, PrintJobHost &host)
{
    if (request.showBorders && !host.askYesNo(BordersQuestion))
        return Outcome::NotSent;
    if (request.schoolNameEmpty && !host.askYesNo(NoSchoolQuestion))
        return Outcome::NotSent;
    // What the composition would tell only after the blank is spoiled is asked before sending.
    const QStringList warnings = host.pageWarnings();
    if (!warnings.isEmpty()
        && !host.askYesNo(warnings.join(QStringLiteral("\r\r")) + QStringLiteral("\r\r") + PrintAnywayQuestion))
        return Outcome::NotSent;

    host.showWaitPanel(true, WaitStatus);
    const JobGuard guard(m_drawing, host);
    preparePrinter(request.pageMm, !request.afterDialog);
    sendPage([&](Canvas &canvas) {
        if (request.showBorders)
            TestMarks::DrawPrintBorders(m_drawing, canvas, request.pageMm, BorderMarginMm, true, m_others);
        m_drawing.OutputMode = TOutputMode::Printer;
        host.composePage(canvas);
    });
    m_lastPageWidthMm = request.pageMm.width();
    return Outcome::Printed;
}

void PrintJob::PrintTestSheet(QSize pageMm, PrintJobHost &host)
{
    host.showWaitPanel(true, WaitStatus);
    const JobGuard guard(m_drawing, host);
    preparePrinter(pageMm, false);
    sendPage([&](Canvas &canvas) { TestMarks::DrawTestSheet(m_drawing, canvas, m_calibration.Cross2Only, m_others); });
    PrinterCalibration::RememberTestPrint(m_calibration, m_drawing);
}

// Steps 4 and 5 of every job: paper, orientation, resolution, margins, title. A page width
// other than the last job's starts from the driver's defaults, unless the user has just set
// the printer up in the dialog.
void PrintJob::preparePrinter(QSize pageMm, bool reselect)
{
    QPrinter &device = printer();
    PrinterUtils::GetDevMode(device);
    if (reselect && m_lastPageWidthMm != 0 && m_lastPageWidthMm != pageMm.width())
        PrinterUtils::ReselectPrinter(m_printer, PrinterUtils::PrinterIndex(*m_printer));
    // The sheet lies with its long side across, as in the preview: its short side is the
    // paper's width.
    PrinterUtils::SetPrinterPaperSize(*m_printer, pageMm.height(), pageMm.width());
    PrinterUtils::SetPrinterOrientation(*m_printer, QPageLayout::Landscape);
    const QSizeF paper = m_printer->pageLayout().fullRect(QPageLayout::Millimeter).size();
    if (qAbs(paper.width() - pageMm.width()) > PaperToleranceMm
        || qAbs(paper.height() - pageMm.height()) > PaperToleranceMm)
        throw PrintError(TextFormat::format(
            QStringLiteral("Принтер \"%S\" не поддерживает бумагу размером %D x %D мм."),
            {m_printer->printerName(), pageMm.width(), pageMm.height()}));
    PrinterUtils::ReadPrinterResolution(*m_printer, m_drawing);
    m_drawing.PrinterMargins = PrinterUtils::ReadPrinterMargins(*m_printer);
    m_printer->setDocName(JobTitle);
}

// The document begun, drawn with "Times New Roman" on the canvas, ended; a composition that
// fails half-way sends nothing.
template<typename Draw>
void PrintJob::sendPage(Draw draw)
{
    QPainter painter;
    if (!painter.begin(m_printer.get()))
        throw refused();
    PainterCanvas canvas(&painter);
    QFont font = painter.font();
    font.setFamily(QStringLiteral("Times New Roman"));
    painter.setFont(font);
    try {
        draw(canvas);
    } catch (...) {
        m_printer->abort();
        painter.end();
        throw;
    }
    if (!painter.end() || m_printer->printerState() == QPrinter::Error
        || m_printer->printerState() == QPrinter::Aborted)
        throw refused();
    waitForSpooler();
}

void PrintJob::waitForSpooler()
{
    while (m_printer->printerState() == QPrinter::Active) {
        QEventLoop pause;
        QTimer::singleShot(SpoolerPollMs, &pause, &QEventLoop::quit);
        pause.exec();
    }
}

PrintError PrintJob::refused() const
{
    return PrintError(TextFormat::format(QStringLiteral("Принтер \"%S\" не принял задание на печать."),
                                         {m_printer->printerName()}));
}

} // namespace blankomat
