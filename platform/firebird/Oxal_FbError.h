#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// Every failure of the Firebird layer: a failed attach, a bad statement, a
// lost connection, a failed backup. Carries Firebird's own status text and
// its first gds code (0 when the failure was found by this layer itself, for
// example a parameter of an unsupported type).
class EOxalFbError : public std::exception
{
public:
    explicit EOxalFbError(const QString &message, long gdsCode = 0);

    const QString &message() const { return m_message; }
    long gdsCode() const { return m_gdsCode; }
    // The attachment is gone (network failure, server shut down): the caller
    // should drop it rather than retry on it.
    bool isConnectionLost() const;
    // The engine refused the attachment's user, password or role: trying
    // again with the same login cannot succeed.
    bool isLoginRefused() const;
    // A primary or unique key already holds the value being stored.
    bool isDuplicateKey() const;
    // Another transaction changed the same row first: the work may be tried
    // again once that one ended.
    bool isUpdateConflict() const;

    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    long m_gdsCode;
    QByteArray m_what;
};
