#pragma once

#include <QString>

#include <stdexcept>

// A template that cannot be read or a run that cannot go on: the message is
// the one the user sees.
class TOxalReportError : public std::runtime_error
{
public:
    explicit TOxalReportError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};
