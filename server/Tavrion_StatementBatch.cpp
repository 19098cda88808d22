/*
 * Reads one statement per line, written as !statement; with blank lines skipped; a single
 * malformed line makes the whole result empty.
 */
#include "Tavrion_StatementBatch.h"

QStringList Tavrion_StatementBatchLines(const QString &text)
{
    QStringList statements;
    const QStringList lines = text.split(u'\n');
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (trimmed.size() < 3 || !trimmed.startsWith(u'!') || !trimmed.endsWith(u';'))
            return {};
        // For "!a;" of size 3, mid(1, 1) leaves "a".
        const QString statement = trimmed.mid(1, trimmed.size() - 2).trimmed();
        if (statement.isEmpty())
            return {};
        statements.append(statement);
    }
    return statements;
}
