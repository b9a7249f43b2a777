/*
 * A dock widget wrapping a five-column tree of class-check problems. showProblems keeps a copy of
 * the problems and adds one top-level item per problem in the same order. The item's top-level
 * index is therefore also its index in m_problems, which the currentItemChanged handler uses to
 * emit problemChosen.
 */
#include "app/ClassCheckPanel.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace blankomat {

namespace {
// The order must match the header labels set in the constructor. ColumnCount is the number of
// columns.
enum Column { RowColumn, GraduateColumn, FieldColumn, SeverityColumn, TextColumn, ColumnCount };
}

QString ClassCheckPanel::title()
{
    return QStringLiteral("Проверка данных");
}

ClassCheckPanel::ClassCheckPanel(QWidget *parent)
    : QDockWidget(title(), parent)
    , m_list(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("ClassCheckPanel"));
    m_list->setObjectName(QStringLiteral("lvClassProblems"));
    m_list->setColumnCount(ColumnCount);
    m_list->setHeaderLabels({QStringLiteral("Строка"), QStringLiteral("Выпускник"), QStringLiteral("Поле"),
                             QStringLiteral("Важность"), QStringLiteral("Что не так")});
    m_list->setRootIsDecorated(false);
    m_list->setAlternatingRowColors(true);
    m_list->setWordWrap(true);
    m_list->header()->setStretchLastSection(true);
    setWidget(m_list);
    // A click and the keyboard both land here: the chosen line is the current one.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        // This relies on items being added in m_problems order. A cleared selection gives a null
        // item, and index -1 emits nothing.
        const int index = item ? m_list->indexOfTopLevelItem(item) : -1;
        if (index >= 0 && index < m_problems.size())
            emit problemChosen(m_problems.at(index));
    });
}

void ClassCheckPanel::showProblems(const QVector<ClassProblem> &problems)
{
    m_problems = problems;
    // Blocks currentItemChanged while the list is rebuilt, so refilling does not emit
    // problemChosen, which would select a graduate and switch the preview page.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (const ClassProblem &problem : problems) {
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(RowColumn, problem.rowText());
        item->setText(GraduateColumn, problem.graduate);
        item->setText(FieldColumn, problem.field);
        item->setText(SeverityColumn, ClassProblem::severityText(problem.severity));
        item->setText(TextColumn, problem.text);
        item->setToolTip(TextColumn, problem.text);
        if (problem.severity == ClassProblem::Error)
            item->setForeground(SeverityColumn, QColor(0xB0, 0x00, 0x00));
    }
    // Every column but the text one is sized to its contents. The text column stretches to the
    // remaining width instead.
    for (int column = RowColumn; column < TextColumn; ++column)
        m_list->resizeColumnToContents(column);
}

} // namespace blankomat
