/*
 * Builds the page-choice dialog as one column: three page boxes, a separator, the blank box, then
 * OK and Cancel. pages reads the boxes in a fixed order. Each page box's toggle re-runs updateOk,
 * which enables OK only while a page is chosen.
 */
#include "app/ProofPagesDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

namespace blankomat {

ProofPagesDialog::ProofPagesDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ProofPagesDialog"));
    setWindowTitle(QStringLiteral("Бланкомат"));
    cbTitul = new QCheckBox(QStringLiteral("Титул"), this);
    cbFront = new QCheckBox(QStringLiteral("Приложение (Лицевая сторона)"), this);
    cbBack = new QCheckBox(QStringLiteral("Приложение (Оборотная сторона)"), this);
    cbWithBlank = new QCheckBox(QStringLiteral("с изображением бланка"), this);
    cbTitul->setObjectName(QStringLiteral("cbTitul"));
    cbFront->setObjectName(QStringLiteral("cbFront"));
    cbBack->setObjectName(QStringLiteral("cbBack"));
    cbWithBlank->setObjectName(QStringLiteral("cbWithBlank"));
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto *column = new QVBoxLayout(this);
    // All three start checked, so OK starts enabled without an updateOk call; only these boxes
    // affect OK.
    for (QCheckBox *page : {cbTitul, cbFront, cbBack}) {
        page->setChecked(true);
        column->addWidget(page);
        connect(page, &QCheckBox::toggled, this, &ProofPagesDialog::updateOk);
    }
    column->addWidget(line);
    column->addWidget(cbWithBlank);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QList<TPart> ProofPagesDialog::pages() const
{
    QList<TPart> chosen;
    // The order is fixed by these checks, not by the order of clicks.
    if (cbTitul->isChecked())
        chosen << pTitul;
    if (cbFront->isChecked())
        chosen << pFront;
    if (cbBack->isChecked())
        chosen << pBack;
    return chosen;
}

bool ProofPagesDialog::withBlank() const
{
    return cbWithBlank->isChecked();
}

void ProofPagesDialog::updateOk()
{
    // Unchecking all three disables OK, so an accepted dialog always yields at least one page.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!pages().isEmpty());
}

} // namespace blankomat
