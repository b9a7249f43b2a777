#pragma once

#include <QString>

#include <stdexcept>

namespace blankomat {

// A failure of reading a grade sheet, carrying the text the user is shown.
class ImportError : public std::runtime_error
{
public:
    explicit ImportError(const QString &text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    {
    }

    const QString &text() const { return m_text; }

private:
    QString m_text;
};

} // namespace blankomat
