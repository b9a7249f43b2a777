#pragma once

#include <QObject>
#include <QStringList>

class QFrame;
class QLineEdit;
class QPushButton;

namespace blankomat {

// The content of the mark-names panel: the caption, one edit per mark word from 5 down to 1,
// the credited alias, and the buttons OK and "Отмена". Built inside the window's panel frame,
// which keeps its size and position.
class MarkNamesEditor : public QObject
{
    Q_OBJECT

public:
    explicit MarkNamesEditor(QFrame *panel);

    // Fills the edits from entries "digit=word" and the credited alias.
    void showWords(const QStringList &markNames, const QString &creditedAlias);
    // The entries "1=" to "5=" with the words as typed, empty ones included.
    QStringList markNames() const;
    QString creditedAlias() const;

    QLineEdit *edMarkNames5;
    QLineEdit *edMarkNames4;
    QLineEdit *edMarkNames3;
    QLineEdit *edMarkNames2;
    QLineEdit *edMarkNames1;
    QLineEdit *edMarkNamesCredited;
    QPushButton *btnMarkNamesOK;
    QPushButton *btnCancelMarkNames;

signals:
    void okClicked();
    void cancelClicked();

private:
    QLineEdit *addRow(QFrame *panel, int row, const QString &label, const char *name);
};

} // namespace blankomat
