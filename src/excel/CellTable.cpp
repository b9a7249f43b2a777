#include "excel/CellTable.h"

#include "excel/SpreadsheetError.h"
#include "util/TextFormat.h"

namespace blankomat {

namespace {
const QString kEmpty;
}

CellTable::CellTable(int rows, int columns) : m_rows(qMax(0, rows)), m_columns(qMax(0, columns))
{
}

const QString &CellTable::text(int row, int column) const
{
    if (row < 1 || column < 1 || row > m_rows || column > m_columns)
        throw SpreadsheetError(SpreadsheetMessages::kIndexOutOfBounds);
    return textOrEmpty(row, column);
}

const QString &CellTable::textOrEmpty(int row, int column) const
{
    const auto it = m_cells.constFind(key(row, column));
    return it == m_cells.cend() ? kEmpty : it->text;
}

const CellTable::Entry *CellTable::entry(int row, int column) const
{
    const auto it = m_cells.constFind(key(row, column));
    return it == m_cells.cend() ? nullptr : &*it;
}

void CellTable::put(int row, int column, Entry entry)
{
    if (row < 1 || column < 1)
        throw SpreadsheetError(SpreadsheetMessages::kIndexOutOfBounds);
    m_rows = qMax(m_rows, row);
    m_columns = qMax(m_columns, column);
    if (entry.kind == Kind::Text && entry.text.isEmpty())
        m_cells.remove(key(row, column));
    else
        m_cells.insert(key(row, column), std::move(entry));
}

void CellTable::setText(int row, int column, const QString &text)
{
    put(row, column, Entry{text, Kind::Text, 0, {}, {}});
}

void CellTable::setNumber(int row, int column, double value)
{
    put(row, column, Entry{TextFormat::shortestNumber(value), Kind::Number, value, {}, {}});
}

void CellTable::setDate(int row, int column, const QDate &date)
{
    if (!date.isValid()) {
        setText(row, column, QString());
        return;
    }
    put(row, column, Entry{TextFormat::shortDate(date), Kind::Date, 0, date, {}});
}

void CellTable::setFormula(int row, int column, const QString &formulaA1)
{
    QString f = formulaA1;
    if (f.startsWith(u'='))
        f.remove(0, 1);
    put(row, column, Entry{QString(), Kind::Formula, 0, {}, f});
}

void CellTable::resize(int rows, int columns)
{
    m_rows = qMax(0, rows);
    m_columns = qMax(0, columns);
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        if (rowOf(it.key()) > m_rows || columnOf(it.key()) > m_columns)
            it = m_cells.erase(it);
        else
            ++it;
    }
}

bool CellTable::sameTexts(const CellTable &other) const
{
    if (m_rows != other.m_rows || m_columns != other.m_columns)
        return false;
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
        if (other.textOrEmpty(rowOf(it.key()), columnOf(it.key())) != it->text)
            return false;
    for (auto it = other.m_cells.cbegin(); it != other.m_cells.cend(); ++it)
        if (textOrEmpty(rowOf(it.key()), columnOf(it.key())) != it->text)
            return false;
    return true;
}

} // namespace blankomat
