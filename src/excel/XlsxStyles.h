#pragma once

#include "excel/CellText.h"

#include <QHash>
#include <QString>

#include <pugixml.hpp>

#include <vector>

namespace blankomat {

// The cell formats of a workbook's styles part: which of them show dates, and new formats
// derived from existing ones for the edits we make (date format, thin borders, centring).
// Derived formats are appended to cellXfs; every existing format stays as it was.
class XlsxStyles
{
public:
    // An empty document stands for a workbook without a styles part: every cell is plain.
    void load(pugi::xml_document *doc);

    CellText::NumberKind kindOf(int xfIndex) const;

    int withDateFormat(int xfIndex);
    int withThinBorders(int xfIndex);
    int withCentredAlignment(int xfIndex);

    bool isModified() const { return m_modified; }

private:
    enum class Change { DateFormat, ThinBorders, Centred };
    int derived(int xfIndex, Change change);
    int thinBorderId();
    pugi::xml_node ensureList(const char *name, const char *before[]);

    pugi::xml_document *m_doc = nullptr;
    pugi::xml_node m_cellXfs;
    std::vector<CellText::NumberKind> m_kinds;
    QHash<quint64, int> m_derived;
    int m_thinBorderId = -1;
    bool m_modified = false;
};

} // namespace blankomat
