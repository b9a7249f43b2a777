#pragma once

#include <QStatusBar>

class QHBoxLayout;
class QLabel;
class QSlider;
class QToolButton;

namespace blankomat {

class CommandTable;

// The status bar: five panels of 170, 340, 440, 120 and 400 px (narrower only where the
// window has no room for them). Panel 0 holds the small page buttons, panels 1 to 3 show
// texts (panel 3 the zoom), panel 4 holds the zoom controls at the status bar's right end.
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
    static QHBoxLayout *panelRow(QLabel *panel);

    QLabel *m_panels[5];
};

} // namespace blankomat
