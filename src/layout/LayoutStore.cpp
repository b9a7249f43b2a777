#include "layout/LayoutStore.h"

#include "layout/CenterSlider.h"
#include "layout/CenteredImgLine.h"
#include "layout/ImgLine.h"
#include "layout/ImgQR.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutFile.h"
#include "layout/LayoutUndo.h"
#include "layout/XLnkImgLine.h"
#include "layout/YLnkImgLine.h"
#include "util/AppPaths.h"
#include "util/ElementNames.h"

#include <QFileInfo>

namespace blankomat {

namespace {

const QString OnlyY = QStringLiteral("OnlyY");
const QString OnlyX = QStringLiteral("OnlyX");
const QString KeyX = QStringLiteral("X");
const QString KeyY = QStringLiteral("Y");
const QString Sliders = QStringLiteral("Sliders");
const QString ImgQRSection = QStringLiteral("ImgQR");

// Which coordinate of a line the file stores.
enum class Stored { OnlyY, OnlyX, Both };

Stored storedCoordinates(const TImgLine *line)
{
    if (qobject_cast<const TCenteredImgLine *>(line) || qobject_cast<const TXLnkImgLine *>(line))
        return Stored::OnlyY;
    if (qobject_cast<const TYLnkImgLine *>(line))
        return Stored::OnlyX;
    return Stored::Both;
}

constexpr TPart PageOrder[] = {pTitul, pFront, pBack};

} // namespace

QString LayoutStore::FileDialogFilter()
{
    return QStringLiteral("Файлы макета бланка (*.blm);;Все файлы (*)");
}

QString LayoutStore::DefaultLayoutPath()
{
    return AppPaths::ExeDir() + QStringLiteral("default.blm");
}

LayoutStore::LayoutStore(LayoutCatalogue *catalogue, TImgQR *qr, LayoutUndo *undo, QObject *parent)
    : QObject(parent)
    , FCatalogue(catalogue)
    , FQR(qr)
    , FUndo(undo)
{
}

void LayoutStore::InitLayout()
{
    FCatalogue->CreateLayoutElements();
    if (!FLastFileName.isEmpty() && QFileInfo(FLastFileName).isFile())
        LoadLayout(FLastFileName, false);
    else
        LoadLayout(DefaultLayoutPath(), true);
}

void LayoutStore::ApplyPositions(const LayoutFile &file)
{
    for (TPart page : PageOrder) {
        const QList<TImgLine *> &lines = FCatalogue->PageLines(page);
        for (TImgLine *line : lines) {
            const QString name = line->objectName();
            switch (storedCoordinates(line)) {
            case Stored::OnlyY:
                line->SetY(file.ReadFloat(OnlyY, name, LayoutCatalogue::FallbackY));
                break;
            case Stored::OnlyX:
                line->SetX(file.ReadInteger(OnlyX, name, LayoutCatalogue::FallbackX));
                break;
            case Stored::Both:
                line->SetX(file.ReadInteger(name, KeyX, LayoutCatalogue::FallbackX));
                line->SetY(file.ReadFloat(name, KeyY, LayoutCatalogue::FallbackY));
                FCatalogue->PropagateLinks(line, lines);
                break;
            }
        }
    }
    FCatalogue->LeftCenterTitul = file.ReadInteger(Sliders, ElementNames::LeftCenterTitul,
                                                   LayoutCatalogue::FallbackLeftCenterTitul);
    FCatalogue->RightCenterTitul = file.ReadInteger(Sliders, ElementNames::RightCenterTitul,
                                                    LayoutCatalogue::FallbackRightCenterTitul);
    FCatalogue->LeftCenterPril = file.ReadInteger(Sliders, ElementNames::LeftCenterPril,
                                                  LayoutCatalogue::FallbackLeftCenterPril);
    FCatalogue->RightCenterPril = file.ReadInteger(Sliders, ElementNames::RightCenterPril,
                                                   LayoutCatalogue::FallbackRightCenterPril);
    if (FQR) {
        FQR->SetX(file.ReadInteger(ImgQRSection, KeyX, FallbackQRX));
        FQR->SetY(file.ReadFloat(ImgQRSection, KeyY, FallbackQRY));
    }
}

void LayoutStore::WritePositions(LayoutFile &file) const
{
    for (TPart page : PageOrder) {
        for (const TImgLine *line : FCatalogue->PageLines(page)) {
            const QString name = line->objectName();
            switch (storedCoordinates(line)) {
            case Stored::OnlyY:
                file.WriteFloat(OnlyY, name, line->Y());
                break;
            case Stored::OnlyX:
                file.WriteInteger(OnlyX, name, line->X());
                break;
            case Stored::Both:
                file.WriteInteger(name, KeyX, line->X());
                file.WriteFloat(name, KeyY, line->Y());
                break;
            }
        }
    }
    file.WriteInteger(Sliders, ElementNames::RightCenterTitul, FCatalogue->RightCenterTitul);
    file.WriteInteger(Sliders, ElementNames::LeftCenterTitul, FCatalogue->LeftCenterTitul);
    file.WriteInteger(Sliders, ElementNames::RightCenterPril, FCatalogue->RightCenterPril);
    file.WriteInteger(Sliders, ElementNames::LeftCenterPril, FCatalogue->LeftCenterPril);
    file.WriteInteger(ImgQRSection, KeyX, FQR ? FQR->X() : FallbackQRX);
    file.WriteFloat(ImgQRSection, KeyY, FQR ? FQR->Y() : FallbackQRY);
}

void LayoutStore::LoadLayout(const QString &FileName, bool IsDefault)
{
    ApplyPositions(LayoutFile::read(FileName));
    FLastFileName = IsDefault ? QString() : FileName;
    if (FUndo)
        FUndo->SetModified(false);
    emit layoutLoaded();
}

void LayoutStore::SaveLayout(const QString &FileName)
{
    LayoutFile file = LayoutFile::readForWriting(FileName);
    WritePositions(file);
    file.save(FileName);
    if (FUndo)
        FUndo->SetModified(false);
    emit layoutSaved();
}

void LayoutStore::SaveLayoutAs(const QString &FileName)
{
    FLastFileName = FileName;
    SaveLayout(FileName);
}

} // namespace blankomat
