#pragma once

#include <QMessageBox>
#include <QString>

namespace blankomat {

// Every message box of the program: titled "Бланкомат", with the icon of its kind.
// Texts may use "\r" as a line break, as the program's messages are written.
namespace MessageBox {

extern const QString Title;

void error(QWidget *parent, const QString &text);
void warning(QWidget *parent, const QString &text);
void information(QWidget *parent, const QString &text);
// Question icon, Yes and No; true for Yes.
bool askYesNo(QWidget *parent, const QString &text, QMessageBox::Icon icon = QMessageBox::Question);
// Question icon, Yes, No and Cancel; closing the box counts as Cancel.
QMessageBox::StandardButton askYesNoCancel(QWidget *parent, const QString &text);

} // namespace MessageBox
} // namespace blankomat
