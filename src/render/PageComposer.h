#pragma once

#include "data/Part.h"

#include <QStringList>

namespace blankomat {

class CompositionFrame;
class QrOutput;
struct PageContent;

// The one composition routine per page, chosen by the page: the title page, the appendix
// front or the appendix back, on the frame's target canvas (preview image or printer page).
// Clearing the preview image before a composition is the caller's (printer pages start blank).
class PageComposer
{
public:
    // The frame and the QR element (may be null) must outlive the composer.
    explicit PageComposer(CompositionFrame &frame, QrOutput *qr = nullptr);

    // Composes the page; returns the messages the user must be told about it (the appendix
    // front's warnings), for the window to show after the page has been drawn.
    QStringList DrawPage(TPart page, const PageContent &content);

private:
    CompositionFrame &m_frame;
    QrOutput *m_qr;
};

} // namespace blankomat
