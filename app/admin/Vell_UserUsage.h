#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class TOxalDataSet;

// Where a user is named as author or content: one count per table the
// database has, in a fixed order, each under its table's name. The
// statement selects them from RDB$DATABASE with the user's ID bound once per
// `?` (Parameters of them).
struct TVell_UserUsageStatement
{
    QString Sql;
    int Parameters = 0;
};
TVell_UserUsageStatement Vell_UserUsageStatement(const QSet<QString> &existingTables);

// The tables the usage statement may count.
QStringList Vell_UserUsageTables();

// The lines of the counts above 0 of the statement's one row, in its order;
// empty when nothing names the user.
QString Vell_UserUsageLines(const TOxalDataSet &counts);
