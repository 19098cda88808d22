/*
 * Recognises a message whose first line is "exception N" and cuts it down to the text from the
 * third line up to the first line starting with "At "; with too few lines or no text left, the
 * whole message comes back.
 */
#include "Oxal_ServerErrorText.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

QString Oxal_ServerErrorForUser(const QString &message)
{
    const QStringList lines = message.split(u'\n');
    static const QRegularExpression raised(u"^exception \\d+$"_s);
    if (lines.size() < 3 || !raised.match(lines.at(0).trimmed()).hasMatch())
        return message;
    QStringList text;
    // Line 1 is the exception's name; its text runs until the place it was
    // raised in.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        // One leading "-" is dropped before the test for "At ", so "-At trigger" ends the text as
        // well.
        const QString line = lines.at(i).startsWith(u'-') ? lines.at(i).mid(1) : lines.at(i);
        if (line.startsWith(u"At "_s))
            break;
        text.append(line);
    }
    const QString joined = text.join(u'\n').trimmed();
    return joined.isEmpty() ? message : joined;
}
