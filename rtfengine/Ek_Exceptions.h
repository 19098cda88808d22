#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <exception>

// Every failure of the engine is an exception carrying an English message;
// the run keeps the message as its error text and passes the exception on.
class EkException : public std::exception {
public:
    explicit EkException(const QString &message) : m_message(message), m_utf8(message.toUtf8()) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

#define EK_DECLARE_EXCEPTION(Name) \
    class Name : public EkException { \
    public: \
        using EkException::EkException; \
    };

EK_DECLARE_EXCEPTION(EBadRtfFormat)
EK_DECLARE_EXCEPTION(EIOError)
EK_DECLARE_EXCEPTION(EIllegalScanUse)
EK_DECLARE_EXCEPTION(EIllegalFunctionUse)
EK_DECLARE_EXCEPTION(EIllegalIFUse)

#undef EK_DECLARE_EXCEPTION
