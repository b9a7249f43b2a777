#include "app/MainStatusBar.h"

#include "app/CommandTable.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QToolButton>

namespace blankomat {

namespace {
struct PanelShape
{
    int width;
    Qt::Alignment alignment;
};
constexpr PanelShape PanelShapes[5] = {
    {170, Qt::AlignCenter},
    {340, Qt::AlignCenter},
    {440, Qt::AlignLeft | Qt::AlignVCenter},
    {120, Qt::AlignCenter},
    {400, Qt::AlignRight | Qt::AlignVCenter},
};
} // namespace

QToolButton *MainStatusBar::smallButton(QAction *command, const char *name, const QString &caption)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setDefaultAction(command);
    button->setText(caption);
    // A button takes its action's text again at every change of the action (checked, enabled).
    connect(command, &QAction::changed, button, [button, caption] { button->setText(caption); });
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    return button;
}

MainStatusBar::MainStatusBar(CommandTable *commands, QWidget *parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("sStatusBar"));
    setSizeGripEnabled(false);

    for (int i = 0; i < 5; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        // Each panel gets its width where the window has room for all five, and the panels
        // share the room in proportion only on a screen too narrow for them.
        label->setMinimumWidth(24);
        label->setMaximumWidth(PanelShapes[i].width);
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        label->setAlignment(PanelShapes[i].alignment);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        m_panels[i] = label;
    }
    // The zoom text always shows, so its panel never shrinks below it.
    m_panels[3]->setMinimumWidth(qMin(PanelShapes[3].width,
                                      fontMetrics().horizontalAdvance(QStringLiteral("Масштаб 200%")) + 12));

    // The small page buttons sit in the first panel, the zoom controls at the right end of
    // the last one, which takes the status bar's right end.
    btnTitulSmall = smallButton(commands->acShowTitul, "btnTitulSmall", QStringLiteral("Титул"));
    btnFrontSmall = smallButton(commands->acShowFront, "btnFrontSmall", QStringLiteral("Лицевая"));
    btnBackSmall = smallButton(commands->acShowBack, "btnBackSmall", QStringLiteral("Оборот"));
    auto *pageRow = panelRow(m_panels[0]);
    pageRow->addStretch();
    for (QWidget *button : {btnTitulSmall, btnFrontSmall, btnBackSmall})
        pageRow->addWidget(button);
    pageRow->addStretch();

    btnZoomTo100 = smallButton(commands->acZoomTo100, "btnZoomTo100", QStringLiteral("100%"));
    btnZoomToFit = smallButton(commands->acZoomToFit, "btnZoomToFit", QString());
    btnZoomToFit->setToolButtonStyle(Qt::ToolButtonIconOnly);
    auto *separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("ZoomSeparator"));
    separator->setFrameShape(QFrame::VLine);
    separator->setEnabled(false);
    btnZoomOut = smallButton(commands->acZoomOut, "btnZoomOut", QStringLiteral("−"));
    btnZoomIn = smallButton(commands->acZoomIn, "btnZoomIn", QStringLiteral("+"));
    ZoomTrackBar = new QSlider(Qt::Horizontal, this);
    ZoomTrackBar->setObjectName(QStringLiteral("ZoomTrackBar"));
    ZoomTrackBar->setRange(40, 200);
    ZoomTrackBar->setSingleStep(10);
    ZoomTrackBar->setPageStep(50);
    ZoomTrackBar->setValue(100);
    ZoomTrackBar->setFixedWidth(140);
    ZoomTrackBar->setToolTip(QStringLiteral("Масштаб"));
    auto *zoomRow = panelRow(m_panels[4]);
    zoomRow->addStretch();
    for (QWidget *control : {static_cast<QWidget *>(btnZoomTo100), static_cast<QWidget *>(btnZoomToFit),
                             static_cast<QWidget *>(separator), static_cast<QWidget *>(btnZoomOut),
                             static_cast<QWidget *>(ZoomTrackBar), static_cast<QWidget *>(btnZoomIn)})
        zoomRow->addWidget(control);

    for (int i = 0; i < 4; ++i)
        addWidget(m_panels[i], PanelShapes[i].width);
    addPermanentWidget(m_panels[4], PanelShapes[4].width);
}

QHBoxLayout *MainStatusBar::panelRow(QLabel *panel)
{
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(1, 0, 1, 0);
    row->setSpacing(0);
    return row;
}

void MainStatusBar::setPanelText(int index, const QString &text)
{
    m_panels[index]->setText(text);
}

} // namespace blankomat
