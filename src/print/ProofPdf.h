#pragma once

#include "data/Part.h"
#include "render/MmDrawing.h"
#include "render/PlacedScan.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QPainter;

namespace blankomat {

class PageLayout;
class PainterCanvas;
class QrOutput;
struct PageContent;
struct PageFonts;
struct TPupil;

// The proof of a whole class: one PDF with the chosen pages of every graduate in list order,
// each page at its sheet's true size in landscape (title 220 x 155 mm, appendix 290 x 205 mm),
// composed in printer mode by the page compositions a print job runs, so the partial-print
// options of the content and the calibration corrections of the drawing apply as on paper.
// The blank may be laid under every page: the page's scan where the layout has one, the grey
// imitation otherwise.
//
// The file appears only whole: it is written beside the target under a temporary name and
// renamed at the end, so a stop or a failure leaves no file (and an older file untouched).
class ProofPdf
{
public:
    // The device resolution the pages are composed at, dots per inch.
    static constexpr int Dpi = 600;

    struct Request
    {
        QString fileName;
        QList<TPart> pages;      // of every graduate, in this order
        bool withBlank = false;  // the blank under each page
        // The scans under the pages (lightened as in the preview), drawn in place of the grey
        // imitation when withBlank; never drawn without it.
        QMap<TPart, PlacedScan> scans;
    };

    // Pages written so far and in all; returning false stops the proof.
    using Progress = std::function<bool(int written, int total)>;
    enum class Outcome { Written, Stopped };

    // drawing: the corrections and the screen's resolution (copied; its mode is not touched).
    // fonts, layout and the QR output (may be null) must outlive the writer.
    ProofPdf(const MmDrawing &drawing, const PageFonts &fonts, PageLayout &layout, QrOutput *qr);

    // content holds everything but the graduate (its pupil is ignored). Throws PrintError with
    // the user's message when there is nothing to write or the file cannot be written.
    Outcome write(const Request &request, const PageContent &content, const QVector<TPupil> &pupils,
                  const Progress &progress = {});

    // What the compositions of the last write had to tell the user, one entry per page that
    // had something, prefixed with the graduate's name.
    const QStringList &warnings() const { return m_warnings; }

    static QString nothingToWriteText();

private:
    void composePage(QPainter &painter, TPart page, const PageContent &content, const Request &request);
    void drawBlank(QPainter &painter, PainterCanvas &canvas, TPart page, const Request &request);

    MmDrawing m_printer;    // printer mode at Dpi, no unprintable margin
    MmDrawing m_imitation;  // preview mode scaled so that a preview pixel is a device dot
    const PageFonts &m_fonts;
    PageLayout &m_layout;
    QrOutput *m_qr;
    QStringList m_warnings;
};

} // namespace blankomat
