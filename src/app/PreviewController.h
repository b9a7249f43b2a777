#pragma once

#include <QObject>

class QKeyEvent;

namespace blankomat {

class TMainF;

// The preview: page composition on the preview image, the grey blank, page switching and zoom.
class PreviewController : public QObject
{
    Q_OBJECT

public:
    explicit PreviewController(TMainF &window);

    // The single redraw entry: composes the current page for the selected graduate.
    void DrawCurrentPage();
    // The activation steps: fit both sheet sizes into the view and show the title page.
    void FitPagesAndShowTitul();
    // Lays the preview out again for the current page and zoom: sheet size, blank imitation,
    // the page's sliders and elements.
    void RebuildPreview();
    // Keys seen by the window before its controls (zoom keys); true when consumed.
    bool keyPressed(QKeyEvent *event);

private:
    TMainF &w;
};

} // namespace blankomat
