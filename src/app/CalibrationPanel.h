#pragma once

#include <QFrame>
#include <QPoint>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace blankomat {

struct CalibrationSettings;

// The floating panel "Подстройка к принтеру": the test-print button, the instruction, the four
// measured distances (one decimal, step 0.1, the user's decimal separator), the mark-2-only
// check box, the two correction labels and the buttons. It can be dragged by its title bar.
// It shows and reads the window's calibration; the print controller acts on its buttons.
class CalibrationPanel : public QFrame
{
    Q_OBJECT

public:
    explicit CalibrationPanel(QWidget *parent);

    // Fields and check box from the calibration.
    void showMeasurements(const CalibrationSettings &calibration);
    // The corrections in force into the two labels.
    void showCorrections(float xcorr, float ycorr);
    // The measurements and the check box into the calibration.
    void readMeasurements(CalibrationSettings &calibration) const;

    QPushButton *btnTestPrint;
    QLabel *sLabel3;
    QDoubleSpinBox *edXFact1;
    QDoubleSpinBox *edYFact1;
    QDoubleSpinBox *edXFact2;
    QDoubleSpinBox *edYFact2;
    QCheckBox *cbCross2Only;
    QLabel *lblXcorr;
    QLabel *lblYcorr;
    QPushButton *btnCalcCorrection;
    QPushButton *btnZeroCorrection;
    QPushButton *btnCloseAdaptToPrinterPanel;
    QWidget *titleBar;
    QToolButton *btnTitleClose;

signals:
    void testPrintClicked();
    void calcCorrectionClicked();
    void zeroCorrectionClicked();
    void closeClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *createTitleBar();
    QWidget *createMeasurements();
    QDoubleSpinBox *measurementField(const char *name);

    QPoint m_dragOffset;
    bool m_dragging = false;
};

} // namespace blankomat
