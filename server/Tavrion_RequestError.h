#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// The start of the error of a request that met the database away (a
// Firebird server restarting, its host unreachable): nothing of it stands
// unless it committed before the loss, and the next request attaches again.
inline const QString TavrionDatabaseOutOfReach =
    QStringLiteral("the database is out of reach, the request may be sent again");

// The start of the error of a request whose attachment the engine refused
// (a wrong ISC_PASSWORD, a client user that is not the engine's): sending it
// again changes nothing until the office's administrator mends the setting.
inline const QString TavrionDatabaseRefusesLogin =
    QStringLiteral("the database refuses the server's login; sending the request again will not help");

// A large reply, or a publication with many large copies, while the
// server's budget of unsent bytes is spent.
inline constexpr char TavrionBusySending[] = "the server is busy sending; try again";
// A publication past what one client may publish in a second.
inline constexpr char TavrionTooManyPublications[] = "too many messages in one second; try again";

// A request that the server refuses: its text becomes the reply's error.
class ETavrionRequestError : public std::exception
{
public:
    explicit ETavrionRequestError(const QString &message) : m_message(message), m_what(message.toUtf8()) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};
