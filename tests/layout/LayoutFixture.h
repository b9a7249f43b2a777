#pragma once

#include "layout/CenterSlider.h"
#include "layout/CenteredImgLine.h"
#include "layout/ImgLine.h"
#include "layout/ImgQR.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutStore.h"
#include "layout/LayoutUndo.h"
#include "layout/QRPad.h"
#include "layout/XLnkImgLine.h"
#include "layout/YLnkImgLine.h"
#include "render/MmDrawing.h"

#include <QLocale>
#include <QWidget>

#include <memory>

// The real layout elements on a bare preview panel at 100 % on a 96 dpi screen (3.7795 px per
// mm), with the QR element, the undo stack and the layout store as the window wires them.
struct LayoutFixture
{
    LayoutFixture()
    {
        drawing.Zoom = 1.0f;
        drawing.UpdateScreenScale();
        panel.resize(1200, 800);
        catalogue = std::make_unique<blankomat::LayoutCatalogue>(&panel, &drawing);
        catalogue->CreateLayoutElements();
        pad = new blankomat::QRPad(&panel);
        qr = new blankomat::TImgQR(&panel, pad, &drawing);
        undo = std::make_unique<blankomat::LayoutUndo>(catalogue.get(), qr);
        store = std::make_unique<blankomat::LayoutStore>(catalogue.get(), qr, undo.get());
    }

    template<class T = blankomat::TImgLine>
    T *line(const char *name) const
    {
        return qobject_cast<T *>(catalogue->ElementByName(QString::fromLatin1(name)));
    }
    blankomat::TCenterSlider *slider(const char *name) const
    {
        return qobject_cast<blankomat::TCenterSlider *>(catalogue->ElementByName(QString::fromLatin1(name)));
    }

    // What the window's page switch does for the elements: sliders from their centres (the
    // centred lines follow) and the page's lines shown.
    void showPage(blankomat::TPart page)
    {
        catalogue->ShowSliders(page);
        catalogue->ShowPageLines(page, true);
        if (page == blankomat::pTitul)
            qr->ShowWithPad();
        else
            qr->HideWithPad();
    }

    // A zoom change as ApplyZoom and RebuildPreview make it.
    void zoomTo(float zoom, blankomat::TPart page)
    {
        drawing.Zoom = zoom;
        drawing.UpdateScreenScale();
        catalogue->ReScaleLines();
        qr->ReScale();
        catalogue->ShowSliders(page);
    }

    blankomat::MmDrawing drawing{96};
    QWidget panel;
    std::unique_ptr<blankomat::LayoutCatalogue> catalogue;
    blankomat::QRPad *pad = nullptr;
    blankomat::TImgQR *qr = nullptr;
    std::unique_ptr<blankomat::LayoutUndo> undo;
    std::unique_ptr<blankomat::LayoutStore> store;
};

// Sets the default locale for one test and puts the previous one back.
class LocaleScope
{
public:
    explicit LocaleScope(const QLocale &locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};
