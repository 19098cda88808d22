#pragma once

#include <QString>

#include <exception>

// What went wrong in a script and where: the text shown to the user is the
// message followed by the position "line:column" (both counted from 1).
struct TOxalScriptError
{
    QString message;
    int line = 0;
    int column = 0;
    // The class of the exception that ended the run ("Exception" where none
    // was raised), so that a host passing the failure on keeps it catchable
    // as what it was.
    QString className = QStringLiteral("Exception");

    bool isEmpty() const { return message.isEmpty(); }
    QString position() const { return QStringLiteral("%1:%2").arg(line).arg(column); }
    QString text() const { return QStringLiteral("%1 at %2").arg(message, position()); }
};

// A run-time failure raised by the engine, the runtime library or a host
// handler. Scripts catch it as an exception object of `className`; the engine
// adds the position of the statement that failed.
class TOxalScriptRuntimeError : public std::exception
{
public:
    explicit TOxalScriptRuntimeError(QString message, QString className = QStringLiteral("Exception"))
        : m_message(std::move(message)), m_className(std::move(className)) {}
    const QString &message() const { return m_message; }
    const QString &className() const { return m_className; }
    const char *what() const noexcept override { return "script runtime error"; }

    // A text that is no number or date the routine could read.
    static TOxalScriptRuntimeError convertError(QString message)
    {
        return TOxalScriptRuntimeError(std::move(message), QStringLiteral("EConvertError"));
    }

private:
    QString m_message;
    QString m_className;
};
