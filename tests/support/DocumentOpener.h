#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Stands for the desktop's program: QDesktopServices::setUrlHandler("file", &opener, "open")
// records the documents the program asks to open. A slot name it lacks ("refuse") makes
// opening fail, as a desktop without a program for the type does.
class DocumentOpener : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};
