#pragma once

#include "data/ClassProblem.h"

#include <QDockWidget>
#include <QVector>

class QTreeWidget;

namespace blankomat {

// The dockable list of the class check's problems, one line each: row, graduate, field,
// severity and what to mend. Choosing a line reports its problem.
class ClassCheckPanel : public QDockWidget
{
    Q_OBJECT

public:
    static QString title();

    explicit ClassCheckPanel(QWidget *parent);

    void showProblems(const QVector<ClassProblem> &problems);
    const QVector<ClassProblem> &problems() const { return m_problems; }
    QTreeWidget *list() const { return m_list; }

signals:
    void problemChosen(const ClassProblem &problem);

private:
    QTreeWidget *m_list;
    QVector<ClassProblem> m_problems;
};

} // namespace blankomat
