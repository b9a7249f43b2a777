#pragma once

#include "data/Part.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QDialogButtonBox;

namespace blankomat {

// The choice before a proof PDF: which of the three pages each graduate gets, and whether the
// grey blank is drawn under them. All three pages are offered checked, the blank unchecked;
// OK is enabled while at least one page is checked.
class ProofPagesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ProofPagesDialog(QWidget *parent);

    // The checked pages in the order title, front, back.
    QList<TPart> pages() const;
    bool withBlank() const;

    QCheckBox *cbTitul;
    QCheckBox *cbFront;
    QCheckBox *cbBack;
    QCheckBox *cbWithBlank;
    QDialogButtonBox *buttons;

private:
    void updateOk();
};

} // namespace blankomat
