/*
 * Every public function goes through the private show(), which builds one modal box with the
 * shared title, the given icon, buttons and escape button, and returns the button pressed. Before
 * the text is shown, its line breaks are turned into "\n" and it is set as plain text. After the
 * box closes, the parent's window is activated again.
 */
#include "app/MessageBox.h"

namespace blankomat::MessageBox {

const QString Title = QStringLiteral("Бланкомат");

namespace {
// "\r\n" is replaced before the lone '\r', or each pair would become two breaks and leave a blank
// line; "a\r\nb\rc" becomes "a\nb\nc".
QString displayed(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QMessageBox::StandardButton show(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                                 QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton escape)
{
    QMessageBox box(icon, Title, displayed(text), buttons, parent);
    // Plain text, so a '<' or '&' in a message is shown as typed and not read as markup.
    box.setTextFormat(Qt::PlainText);
    // Esc or closing the box returns this button: No for askYesNo, which then gives false, and
    // Cancel for askYesNoCancel.
    box.setEscapeButton(escape);
    const int result = box.exec();
    // Without a window manager nothing hands the focus back, and the window's shortcuts
    // would stay dead until the user clicks it.
    if (parent && parent->isVisible())
        parent->window()->activateWindow();
    return static_cast<QMessageBox::StandardButton>(result);
}
} // namespace

void error(QWidget *parent, const QString &text)
{
    show(parent, QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

void warning(QWidget *parent, const QString &text)
{
    show(parent, QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok);
}

void information(QWidget *parent, const QString &text)
{
    show(parent, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool askYesNo(QWidget *parent, const QString &text, QMessageBox::Icon icon)
{
    return show(parent, icon, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

QMessageBox::StandardButton askYesNoCancel(QWidget *parent, const QString &text)
{
    return show(parent, QMessageBox::Question, text,
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
}

} // namespace blankomat::MessageBox
