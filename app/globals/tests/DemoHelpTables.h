#pragma once

// The demo office's help-table rows (schema/demo/050_*.sql and onward),
// applied to a fixture's database, with the two roles they refer to.

#include <TavrionTestServer.h>

#include <QDir>
#include <QFile>

inline void applyDemoHelpTables(TTavrionTestServer &server)
{
    server.execute(QStringLiteral("insert into T_ROLES (ROLE_ID, ROLE_NAME) values (11, 'Δικηγόροι')"));
    server.execute(QStringLiteral("insert into T_ROLES (ROLE_ID, ROLE_NAME) values (12, 'Γραμματεία')"));
    const QDir demo(QDir(qEnvironmentVariable("TAVRION_SOURCE_DIR")).filePath(QStringLiteral("schema/demo")));
    for (const QString &name : demo.entryList({QStringLiteral("0[5-9]?_*.sql")}, QDir::Files, QDir::Name)) {
        QFile file(demo.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(file.fileName()));
        // One statement per ";" at a line's end; the demo rows hold no other.
        for (const QString &statement : QString::fromUtf8(file.readAll()).split(QStringLiteral(";\n"))) {
            QStringList lines;
            for (const QString &line : statement.split(u'\n'))
                if (!line.trimmed().startsWith(QStringLiteral("--")))
                    lines.append(line);
            const QString sql = lines.join(u'\n').trimmed();
            if (!sql.isEmpty())
                server.execute(sql);
        }
    }
}
