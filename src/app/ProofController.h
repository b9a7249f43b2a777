#pragma once

#include "data/Part.h"

#include <QList>
#include <QObject>

namespace blankomat {

class TMainF;

// The window's proof PDF ("Пробный PDF всего класса..."): the page choice, the save dialog,
// the proof written by print/ProofPdf under the wait panel with its progress and stop button,
// then the file opened with the desktop's PDF viewer.
class ProofController : public QObject
{
    Q_OBJECT

public:
    static const QString SaveDialogCaption;  // "Сохранить пробный PDF"

    explicit ProofController(TMainF &window);

    void acProofPdfExecute();
    // The proof of every graduate in list order into the file; true when it was written
    // (a stop or a failure leaves no file, a failure is shown).
    bool WriteProof(const QString &fileName, const QList<TPart> &pages, bool withBlank);

private:
    QString chooseTarget();

    TMainF &w;
    bool m_running = false;
};

} // namespace blankomat
