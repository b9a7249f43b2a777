#pragma once

#include <QStatusBar>

class QLabel;
class QSlider;
class QToolButton;

namespace blankomat {

class CommandTable;

// The status bar: the small page buttons at the left, five text panels (panel 3 shows the
// zoom) and the zoom controls at the right end.
class MainStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    MainStatusBar(CommandTable *commands, QWidget *parent);

    QLabel *panel(int index) const { return m_panels[index]; }
    void setPanelText(int index, const QString &text);

    QToolButton *btnTitulSmall;
    QToolButton *btnFrontSmall;
    QToolButton *btnBackSmall;
    QToolButton *btnZoomTo100;
    QToolButton *btnZoomToFit;
    QToolButton *btnZoomOut;
    QSlider *ZoomTrackBar;
    QToolButton *btnZoomIn;

private:
    QToolButton *smallButton(QAction *command, const char *name, const QString &caption);

    QLabel *m_panels[5];
};

} // namespace blankomat
