#pragma once

#include <QFrame>
#include <QStringList>

class QLabel;
class QToolButton;

namespace blankomat {

// The right-hand panel (231 px): the changing help text, the fixed note about the grey blank
// and a small help button.
class HelpPanel : public QFrame
{
    Q_OBJECT

public:
    explicit HelpPanel(QWidget *parent);

    // Replaces the help text by the paragraphs, each followed by two line breaks.
    void ShowHelpText(const QStringList &texts);

    // The help text as the paragraphs were given, each followed by "\r\r".
    QString helpText() const { return m_text; }

    QLabel *lblHelp1;
    QLabel *lblHelp2;
    QToolButton *btnHelp;

signals:
    void helpRequested();

private:
    QString m_text;
};

} // namespace blankomat
