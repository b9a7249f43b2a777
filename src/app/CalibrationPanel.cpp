/*
 * Builds the floating "Подстройка к принтеру" frame and lets it be dragged by its title bar. The
 * constructor assembles a highlighted title bar with its own close button, the test-print button,
 * the instruction, four measurement fields, the mark-2-only check box, two correction labels and
 * three buttons. It wires every button's click to one of the panel's own signals, with both close
 * buttons going to closeClicked, so the owner reacts without touching the widgets.
 * showMeasurements and showCorrections copy values into the widgets, and readMeasurements copies
 * the fields back into a CalibrationSettings. The panel starts hidden, and an event filter on the
 * title bar and its caption moves the whole frame while the left button is held.
 */
#include "app/CalibrationPanel.h"

#include "print/PrinterCalibration.h"
#include "render/CalibrationSettings.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace blankomat {

namespace {
// Upper bound of each measurement field. With one decimal the fields accept 0.0 to 999.9 mm.
constexpr double LongestMeasurementMm = 999.9;
// Minimum width in pixels. It is set before adjustSize, so the panel's width never shrinks below
// it.
constexpr int PanelWidth = 345;
} // namespace

// The title bar must be created before the connections below, because btnTitleClose only exists
// after createTitleBar has run.
CalibrationPanel::CalibrationPanel(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("AdaptToPrinterPanel"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 8);
    column->addWidget(createTitleBar());

    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 6, 10, 0);
    btnTestPrint = new QPushButton(QStringLiteral("Распечатать\nтестовую разметку"), this);
    btnTestPrint->setObjectName(QStringLiteral("btnTestPrint"));
    btnTestPrint->setMinimumHeight(44);
    body->addWidget(btnTestPrint);

    sLabel3 = new QLabel(QStringLiteral("На распечатанной тестовой разметке\nизмерьте в миллиметрах расстояния\n"
                                        "от левого и от верхнего краёв бумаги\nдо центров меток"),
                         this);
    sLabel3->setObjectName(QStringLiteral("sLabel3"));
    body->addWidget(sLabel3);
    body->addWidget(createMeasurements());

    cbCross2Only = new QCheckBox(QStringLiteral("Использовать только метку 2 !"), this);
    cbCross2Only->setObjectName(QStringLiteral("cbCross2Only"));
    // This default is overwritten by showMeasurements at the end of the constructor, which takes
    // Cross2Only from a default CalibrationSettings.
    cbCross2Only->setChecked(true);
    body->addWidget(cbCross2Only);

    lblXcorr = new QLabel(this);
    lblXcorr->setObjectName(QStringLiteral("lblXcorr"));
    lblYcorr = new QLabel(this);
    lblYcorr->setObjectName(QStringLiteral("lblYcorr"));
    body->addWidget(lblXcorr);
    body->addWidget(lblYcorr);

    auto *buttons = new QHBoxLayout;
    btnCalcCorrection = new QPushButton(QStringLiteral("Рассчитать\nкоррекцию"), this);
    btnCalcCorrection->setObjectName(QStringLiteral("btnCalcCorrection"));
    btnZeroCorrection = new QPushButton(QStringLiteral("Сбросить коррекцию"), this);
    btnZeroCorrection->setObjectName(QStringLiteral("btnZeroCorrection"));
    buttons->addWidget(btnCalcCorrection);
    buttons->addWidget(btnZeroCorrection);
    body->addLayout(buttons);
    btnCloseAdaptToPrinterPanel = new QPushButton(QStringLiteral("Закрыть"), this);
    btnCloseAdaptToPrinterPanel->setObjectName(QStringLiteral("btnCloseAdaptToPrinterPanel"));
    body->addWidget(btnCloseAdaptToPrinterPanel, 0, Qt::AlignRight);
    column->addLayout(body);

    connect(btnTestPrint, &QPushButton::clicked, this, &CalibrationPanel::testPrintClicked);
    connect(btnCalcCorrection, &QPushButton::clicked, this, &CalibrationPanel::calcCorrectionClicked);
    connect(btnZeroCorrection, &QPushButton::clicked, this, &CalibrationPanel::zeroCorrectionClicked);
    connect(btnCloseAdaptToPrinterPanel, &QPushButton::clicked, this, &CalibrationPanel::closeClicked);
    // Both the title-bar "X" and the "Закрыть" button emit the same closeClicked, so the owner
    // handles closing in one place.
    connect(btnTitleClose, &QToolButton::clicked, this, &CalibrationPanel::closeClicked);

    // Until the owner passes the real calibration, the fields show a default-constructed
    // CalibrationSettings and the labels show the zero-correction texts.
    showMeasurements(CalibrationSettings());
    showCorrections(0, 0);
    setMinimumWidth(PanelWidth);
    // adjustSize fits the frame to its contents at no less than PanelWidth. hide keeps it
    // invisible until the owner shows it.
    adjustSize();
    hide();
}

QWidget *CalibrationPanel::createTitleBar()
{
    titleBar = new QWidget(this);
    titleBar->setObjectName(QStringLiteral("AdaptToPrinterTitle"));
    titleBar->setAutoFillBackground(true);
    titleBar->setBackgroundRole(QPalette::Highlight);
    titleBar->setForegroundRole(QPalette::HighlightedText);
    // The move cursor marks the bar as the drag handle. The close button resets it to an arrow,
    // and it is not filtered, so its clicks reach it normally.
    titleBar->setCursor(Qt::SizeAllCursor);
    auto *row = new QHBoxLayout(titleBar);
    row->setContentsMargins(8, 3, 3, 3);
    auto *caption = new QLabel(QStringLiteral("Подстройка к принтеру"), titleBar);
    caption->setForegroundRole(QPalette::HighlightedText);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    row->addWidget(caption, 1);
    btnTitleClose = new QToolButton(titleBar);
    btnTitleClose->setObjectName(QStringLiteral("btnTitleClose"));
    btnTitleClose->setText(QStringLiteral("X"));
    btnTitleClose->setAutoRaise(true);
    btnTitleClose->setCursor(Qt::ArrowCursor);
    row->addWidget(btnTitleClose);
    // Both the bar and its caption are filtered, so a press on either one starts the drag.
    titleBar->installEventFilter(this);
    caption->installEventFilter(this);
    return titleBar;
}

// Makes one measurement spin box. It uses the default QLocale, so the decimal separator follows
// the user's settings, and it has one decimal, a 0.1 step and no unit suffix.
QDoubleSpinBox *CalibrationPanel::measurementField(const char *name)
{
    auto *field = new QDoubleSpinBox(this);
    field->setObjectName(QString::fromLatin1(name));
    field->setLocale(QLocale());
    field->setDecimals(1);
    field->setSingleStep(0.1);
    field->setRange(0, LongestMeasurementMm);
    field->setSuffix(QString());
    return field;
}

QWidget *CalibrationPanel::createMeasurements()
{
    auto *group = new QGroupBox(QStringLiteral("Измерено"), this);
    auto *form = new QFormLayout(group);
    edXFact1 = measurementField("edXFact1");
    edYFact1 = measurementField("edYFact1");
    edXFact2 = measurementField("edXFact2");
    edYFact2 = measurementField("edYFact2");
    form->addRow(QStringLiteral("Слева (метка 1)"), edXFact1);
    form->addRow(QStringLiteral("Сверху (метка 1)"), edYFact1);
    form->addRow(QStringLiteral("Слева (метка 2)"), edXFact2);
    form->addRow(QStringLiteral("Сверху (метка 2)"), edYFact2);
    return group;
}

void CalibrationPanel::showMeasurements(const CalibrationSettings &calibration)
{
    // QDoubleSpinBox clamps to the 0 to 999.9 range and rounds to one decimal. A stored 1234.56
    // therefore shows as 999.9, and readMeasurements would then return 999.9.
    edXFact1->setValue(calibration.XFact1);
    edYFact1->setValue(calibration.YFact1);
    edXFact2->setValue(calibration.XFact2);
    edYFact2->setValue(calibration.YFact2);
    cbCross2Only->setChecked(calibration.Cross2Only);
}

void CalibrationPanel::showCorrections(float xcorr, float ycorr)
{
    // The label texts come from PrinterCalibration, so their wording and number format are defined
    // there.
    lblXcorr->setText(PrinterCalibration::XcorrText(xcorr));
    lblYcorr->setText(PrinterCalibration::YcorrText(ycorr));
}

void CalibrationPanel::readMeasurements(CalibrationSettings &calibration) const
{
    calibration.XFact1 = edXFact1->value();
    calibration.YFact1 = edYFact1->value();
    calibration.XFact2 = edXFact2->value();
    calibration.YFact2 = edYFact2->value();
    calibration.Cross2Only = cbCross2Only->isChecked();
}

// The panel moves with the mouse while the title bar is held.
bool CalibrationPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The offset kept on press is the difference between the cursor's global position and the
    // panel's pos(). Each move places the panel at cursor minus offset, so the grabbed point stays
    // under the cursor. For example, a panel at (100, 50) pressed at (700, 300) gives offset (600,
    // 250), and a move to (710, 320) moves the panel to (110, 70).
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_dragging = true;
            m_dragOffset = mouse->globalPosition().toPoint() - pos();
            // The press is consumed, so neither the bar nor the caption handles it further.
            return true;
        }
        // Other buttons are not consumed and fall through to QFrame's handling.
        break;
    }
    case QEvent::MouseMove:
        if (m_dragging) {
            const QPoint to = static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - m_dragOffset;
            move(to);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_dragging) {
            // A release of any button ends the drag, not only the left one.
            m_dragging = false;
            return true;
        }
        break;
    default:
        break;
    }
    // Events that did not take part in a drag go to the default handling.
    return QFrame::eventFilter(watched, event);
}

} // namespace blankomat
