#pragma once

#include "data/SharedData.h"

#include <QFrame>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace blankomat {

class RadioGroup;

// The floating panel with the data shared by all graduates (345 x 597 px). Its fields hold
// what is being typed; commit() takes them over into the committed copies, which are all that
// the pages and the QR code read, and revert() puts the fields back to them.
class SharedDataPanel : public QFrame
{
    Q_OBJECT

public:
    SharedDataPanel(const QStringList *monthNames, QWidget *parent);

    // Fills the region list from the built-in regions; nothing selected.
    void LoadRegions();

    // Takes the fields over into shared and, only when a region is selected, into the
    // region's code, name and view. The QR date always takes the committed issue date, so
    // the code and the printed date never differ.
    void commit(SharedData &shared, RegionChoice &region) const;
    // Puts every field back to the committed values (Cancel, or the panel closed by its
    // command): the region as committed, or none while no region was ever chosen.
    void revert(const SharedData &shared, const RegionChoice &region);

    // Selects the region whose code has the whole-number value of codeText; returns its name
    // (the entry's text without " (NNN)"), or empty with nothing selected.
    QString selectRegionByCode(const QString &codeText);

    QDate issueDate() const;
    void setIssueDate(const QDate &date);

    // Lines of a memo's text as they are printed: the user's line breaks, no wrapping.
    static QStringList memoLines(const QString &text);

    QDateEdit *dtpDate;
    QLineEdit *edGod;
    QPlainTextEdit *mmSchool;
    QPlainTextEdit *mmTown;
    QComboBox *cbRegions;
    RadioGroup *rgRegionView;
    QLineEdit *edDirector;
    QCheckBox *cbAddIOSlash;
    QPlainTextEdit *mmIOStatus;
    QPushButton *btnOK;
    QPushButton *btnCancel;

signals:
    void okClicked();
    void cancelClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void dtpDate_Change();
    QPlainTextEdit *addMemo(const QString &objectName, const QString &caption, const QString &hint);

    const QStringList *m_monthNames;
};

} // namespace blankomat
