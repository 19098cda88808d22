#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// A request of the data layer that the server or the transport could not
// carry out (a refused statement, a lost connection, a reply that lacks what
// the client reads). Raised out of the query, multi-query, resolve and
// record-set operations; callers that must go on catch it.
class EOxalServerError : public std::exception
{
public:
    explicit EOxalServerError(const QString &message) : m_message(message), m_what(message.toUtf8()) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};
