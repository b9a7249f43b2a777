/*
 * Builds the right-hand help panel. A help button at the top right re-emits its click as
 * helpRequested, a label holds the changing help text, and a grey note sits below it. ShowHelpText
 * keeps the paragraphs with carriage-return separators and shows them with line breaks.
 */
#include "app/HelpPanel.h"

#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace blankomat {

HelpPanel::HelpPanel(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelRight"));
    setFixedWidth(231);
    setFrameShape(QFrame::StyledPanel);

    btnHelp = new QToolButton(this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    btnHelp->setAutoRaise(true);
    btnHelp->setToolTip(QStringLiteral("<b>Справка в Интернете...</b>"));
    connect(btnHelp, &QToolButton::clicked, this, &HelpPanel::helpRequested);

    lblHelp1 = new QLabel(QStringLiteral("Здесь будут подсказки и помощь"), this);
    lblHelp1->setObjectName(QStringLiteral("lblHelp1"));
    lblHelp1->setWordWrap(true);
    lblHelp1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text, so a help paragraph is never read as rich text.
    lblHelp1->setTextFormat(Qt::PlainText);

    lblHelp2 = new QLabel(QStringLiteral(
        "Изображённые серым цветом надписи и линии имитируют бланк и показываются только для удобства. "
        "На принтер они, естественно, выводиться не будут. Вы можете скрыть или отобразить их."), this);
    lblHelp2->setObjectName(QStringLiteral("lblHelp2"));
    lblHelp2->setWordWrap(true);
    lblHelp2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette grey = lblHelp2->palette();
    grey.setColor(QPalette::WindowText, Qt::darkGray);
    lblHelp2->setPalette(grey);

    auto *top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(btnHelp);
    auto *column = new QVBoxLayout(this);
    column->addLayout(top);
    // Stretch factor 1 gives the help text all the spare height, which keeps the grey note at the
    // bottom.
    column->addWidget(lblHelp1, 1);
    column->addWidget(lblHelp2);
}

void HelpPanel::ShowHelpText(const QStringList &texts)
{
    m_text.clear();
    for (const QString &paragraph : texts)
        m_text += paragraph + QStringLiteral("\r\r");
    // Only the shown copy turns "\r" into "\n" and trims the trailing breaks, so helpText() still
    // returns the separators. Example: {"A", "B"} is stored as "A\r\rB\r\r" and shown as "A\n\nB".
    QString shown = m_text;
    shown.replace(u'\r', u'\n');
    lblHelp1->setText(shown.trimmed());
}

} // namespace blankomat
