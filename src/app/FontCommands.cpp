#include "app/FontCommands.h"

#include "app/MessageBox.h"
#include "render/FontChoice.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>

namespace blankomat {

namespace {
const QString RegulationFace = QStringLiteral("Times New Roman");

// The family the desktop draws for "Times New Roman" (Liberation Serif where the real face
// is missing): the dialog can only offer that one.
QString regulationFaceOnThisSystem()
{
    return QFontInfo(QFont(RegulationFace)).family();
}

// A choice of the stand-in family is a choice of the regulation's face: it prints the same
// metrics, and keeping the name lets the layout travel to a system that has the real face.
TDtkFont chosenFont(const QFontDialog &dialog)
{
    TDtkFont font;
    font.assignFrom(dialog.currentFont());
    if (font.Name == regulationFaceOnThisSystem())
        font.Name = RegulationFace;
    return font;
}

// The sizes the regulation allows: 11 pt, the name up to 20 pt, subject names down to 9 pt.
constexpr int SmallestRegulationSize = 9;
constexpr int LargestRegulationSize = 20;

QStringList regulationSizes()
{
    QStringList sizes;
    for (int size = SmallestRegulationSize; size <= LargestRegulationSize; ++size)
        sizes << QString::number(size);
    return sizes;
}

// The dialog's own size list: the list view whose entries are all whole numbers.
QListView *sizeListOf(const QFontDialog &dialog)
{
    for (QListView *list : dialog.findChildren<QListView *>()) {
        auto *model = qobject_cast<QStringListModel *>(list->model());
        if (!model || model->rowCount() == 0)
            continue;
        bool numbers = true;
        for (const QString &entry : model->stringList())
            numbers = numbers && !entry.isEmpty() && entry.toInt(&numbers) > 0;
        if (numbers)
            return list;
    }
    return nullptr;
}

// Offers the regulation's sizes in the list; the current size stays selected when it is one
// of them (a size typed into the field is still taken, and asked about).
void offerRegulationSizes(QListView *sizeList, const QFontDialog &dialog)
{
    auto *model = qobject_cast<QStringListModel *>(sizeList->model());
    const QStringList sizes = regulationSizes();
    if (!model || model->stringList() == sizes)
        return;
    model->setStringList(sizes);
    const int row = sizes.indexOf(QString::number(dialog.currentFont().pointSize()));
    if (row >= 0)
        sizeList->setCurrentIndex(model->index(row));
}

// The dialog fills its size list again for every family and style: the regulation's sizes
// replace each new filling once the dialog has finished it.
void limitSizeList(QFontDialog &dialog)
{
    QListView *sizeList = sizeListOf(dialog);
    if (!sizeList)
        return;  // another dialog layout: its own list stays
    offerRegulationSizes(sizeList, dialog);
    QObject::connect(sizeList->model(), &QAbstractItemModel::modelReset, &dialog,
                     [sizeList, &dialog] { offerRegulationSizes(sizeList, dialog); }, Qt::QueuedConnection);
}

QString dialogTitle()
{
    const QString standIn = regulationFaceOnThisSystem();
    if (standIn == RegulationFace)
        return QStringLiteral("Шрифт");
    return QStringLiteral("Шрифт (вместо отсутствующего %1 используется %2)").arg(RegulationFace, standIn);
}
} // namespace

FontCommands::FontCommands(PageFonts *fonts, QWidget *window, std::function<void()> redraw)
    : QObject(window)
    , m_fonts(fonts)
    , m_window(window)
    , m_redraw(std::move(redraw))
{
}

void FontCommands::EditFont(int kind)
{
    const TDtkFont *font = FontChoice::fontOfKind(*m_fonts, kind);
    if (!font)
        return;

    QFont initial = font->toQFont();
    initial.setFamily(QFontInfo(initial).family());  // the dialog lists only installed families
    QFontDialog dialog(initial, m_window);
    dialog.setObjectName(QStringLiteral("FontDlg"));
    dialog.setWindowTitle(dialogTitle());
    dialog.setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::ScalableFonts);
    dialog.setProperty("kind", kind);
    limitSizeList(dialog);
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
        QPushButton *apply = buttons->addButton(QDialogButtonBox::Apply);
        apply->setObjectName(QStringLiteral("FontDlgApply"));
        connect(apply, &QPushButton::clicked, this, [this, &dialog] {
            ApplyFontChoice(dialog.property("kind").toInt(), chosenFont(dialog));
        });
    }
    m_dialog = &dialog;
    const bool accepted = dialog.exec() == QDialog::Accepted;
    m_dialog = nullptr;
    if (accepted)
        ApplyFontChoice(kind, chosenFont(dialog));
}

void FontCommands::ApplyFontChoice(int kind, const TDtkFont &chosen)
{
    if (kind == FontChoice::KindRestoreAll) {
        if (MessageBox::askYesNo(m_window, FontChoice::RestoreQuestion)) {
            m_fonts->titulFIO.SetDefaults();
            m_fonts->prilFIO.SetDefaults();
            m_fonts->dopData.SetDefaults();
        }
        m_redraw();
        return;
    }
    TDtkFont *target = FontChoice::fontOfKind(*m_fonts, kind);
    if (!target)
        return;
    for (const QString &warning : FontChoice::warningsFor(kind, chosen)) {
        if (!MessageBox::askYesNo(m_window, warning, QMessageBox::Warning))
            return;
    }
    target->assign(chosen);
    m_redraw();
}

} // namespace blankomat
