#pragma once

#include <QMenu>

namespace blankomat {

// A menu with a vertical band along its left side carrying a caption (the main menu's
// product name).
class BandMenu : public QMenu
{
    Q_OBJECT

public:
    BandMenu(const QString &bandCaption, QWidget *parent = nullptr);

    QString bandCaption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int BandWidth = 24;
    QString m_caption;
};

} // namespace blankomat
