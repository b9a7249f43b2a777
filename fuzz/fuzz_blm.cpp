// Layout files (".blm") loaded into the real layout elements on a preview panel, as "Открыть
// макет" does, under the offscreen platform.

#include "FuzzInput.h"

#include "layout/ImgQR.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutFile.h"
#include "layout/LayoutStore.h"
#include "layout/LayoutUndo.h"
#include "layout/QRPad.h"
#include "render/MmDrawing.h"

#include <QApplication>
#include <QWidget>

#include <memory>

namespace {

struct Layout
{
    Layout()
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

    blankomat::MmDrawing drawing{96};
    QWidget panel;
    std::unique_ptr<blankomat::LayoutCatalogue> catalogue;
    blankomat::QRPad *pad = nullptr;
    blankomat::TImgQR *qr = nullptr;
    std::unique_ptr<blankomat::LayoutUndo> undo;
    std::unique_ptr<blankomat::LayoutStore> store;
};

Layout *layout = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);  // lives as long as the process
    blankomat::fuzzing::initialize();
    layout = new Layout;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = blankomat::fuzzing::scratchPath(QStringLiteral("layout.blm"));
    blankomat::fuzzing::writeScratch(path, reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        layout->store->LoadLayout(path, false);
    } catch (const blankomat::LayoutFileError &) {
    }
    // What the window does next with the loaded layout: the keys it could not read, the file
    // as it would be saved.
    blankomat::LayoutFile out;
    layout->store->WritePositions(out);
    if (blankomat::LayoutStore::UnreadKeysText(layout->store->UnreadKeys()).size() < 0)
        std::abort();
    return 0;
}
