/*
 * Passes events on to Qt inside a try block, so that an exception leaving a handler is reported
 * with the receiver's name and the event loop goes on.
 */
#include "Oxal_Application.h"

#include "Oxal_GuardedRun.h"

#include <exception>

namespace {

QString receiverName(const QObject *receiver)
{
    const QString name = receiver->objectName();
    const QString className = QString::fromLatin1(receiver->metaObject()->className());
    // Gives for example "QPushButton okButton", or "QPushButton" alone for an object without a
    // name.
    return name.isEmpty() ? className : className + QLatin1Char(' ') + name;
}

} // namespace

TOxalApplication::TOxalApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

QStringList &TOxalApplication::ProgramArguments()
{
    static QStringList arguments;
    return arguments;
}

bool TOxalApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        Oxal_ReportUnexpected(receiverName(receiver), QString::fromUtf8(error.what()));
    } catch (...) {
        Oxal_ReportUnexpected(receiverName(receiver), QStringLiteral("unknown exception"));
    }
    // After an exception the event counts as not handled.
    return false;
}
