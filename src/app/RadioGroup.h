#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

namespace blankomat {

// A titled group of radio buttons addressed by index, laid out in the given number of columns.
class RadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    RadioGroup(const QString &title, const QStringList &items, int columns, QWidget *parent = nullptr);

    int itemIndex() const;          // -1 when none is checked
    void setItemIndex(int index);   // -1 unchecks all

signals:
    void itemIndexChanged(int index);  // by the user or by setItemIndex

private:
    QButtonGroup m_buttons;
};

} // namespace blankomat
