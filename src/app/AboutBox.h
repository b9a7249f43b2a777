#pragma once

#include <QDialog>

namespace blankomat {

// The about window: product name and version.
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *parent = nullptr);
};

} // namespace blankomat
