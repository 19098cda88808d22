#pragma once

// What Python's vobject reads from an iCalendar file: a reader of our
// appointments and tasks that is not our own. One "name=value" a line, an
// alarm as its "TRIGGER=" value; empty when it failed.

#include <QProcess>
#include <QString>

inline QString Tavrion_ReadCalendarFile(const QString &fileName, const QString &component)
{
    const QString script = QStringLiteral(R"(import sys, vobject
cal = vobject.readOne(open(sys.argv[1], encoding="utf-8").read())
item = getattr(cal, sys.argv[2])
for child in item.getChildren():
    if child.name == "VALARM":
        print("TRIGGER=" + str(child.trigger.value))
    else:
        print(child.name + "=" + str(child.value))
)");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, fileName, component});
    python.waitForFinished(60000);
    return QString::fromUtf8(python.readAllStandardOutput());
}
