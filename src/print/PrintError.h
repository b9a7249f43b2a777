#pragma once

#include <QString>

#include <stdexcept>

namespace blankomat {

// A print job or a printer utility that cannot go on: carries the text the user is shown.
class PrintError : public std::runtime_error
{
public:
    explicit PrintError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace blankomat
