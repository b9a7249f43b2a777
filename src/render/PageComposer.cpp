/*
 * Picks one page composer per call by the page kind and runs it on the shared frame. Only the
 * front composer's warnings are passed back; the other pages return an empty list.
 */
#include "render/PageComposer.h"

#include "render/BackComposer.h"
#include "render/FrontComposer.h"
#include "render/TitulComposer.h"

namespace blankomat {

PageComposer::PageComposer(CompositionFrame &frame, QrOutput *qr)
    : m_frame(frame)
    , m_qr(qr)
{
}

QStringList PageComposer::DrawPage(TPart page, const PageContent &content)
{
    switch (page) {
    case pTitul:
        TitulComposer(m_frame, content, m_qr).DrawTitulPage();
        return {};
    case pFront: {
        FrontComposer front(m_frame, content);
        front.DrawFrontPage();
        return front.warnings();
    }
    case pBack:
        BackComposer(m_frame, content).DrawBackPage();
        return {};
    }
    return {};
}

} // namespace blankomat
