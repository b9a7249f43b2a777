#pragma once

#include <QDialog>

class QLabel;

namespace blankomat {

// The about window "О программе": product name, full version, what the program does, a link
// to the product's web site and one that starts a mail to its support, and "OK".
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *parent = nullptr);

    QLabel *lblVersion;
    QLabel *lblSite;
    QLabel *lblMail;

private:
    QLabel *linkLabel(const char *name, const QUrl &url, const QString &text);
};

} // namespace blankomat
