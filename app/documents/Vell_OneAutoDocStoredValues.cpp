// The stored values of an earlier-generation document: one line a parameter
// row, its person number, key and value between the separators.

#include "Vell_OneAutoDocRules.h"

using namespace Qt::StringLiterals;

void TOneAutoDocRules::Fill_TableA_ByStoredValues(const QString &stored)
{
    for (const QString &line : stored.split(u"\r\n"_s)) {
        const QStringList parts = line.trimmed().split(Vell_AutoDocFieldSeparator);
        if (parts.size() < 3)
            continue;
        for (TVell_AutoDocRow &row : Table_A) {
            if (row[ColPerson] == parts[0] && row[ColKey] == parts[1]) {
                row[ColValue] = QString(parts[2]).replace(Vell_AutoDocLineBreakMarker, u"\n"_s);
                break;
            }
        }
    }
}

QString TOneAutoDocRules::StoredValues() const
{
    QStringList lines;
    for (const TVell_AutoDocRow &row : Table_A) {
        QString value = row[ColValue];
        value.replace(u"\r\n"_s, Vell_AutoDocLineBreakMarker).replace(u'\n', Vell_AutoDocLineBreakMarker);
        lines << row[ColPerson] + Vell_AutoDocFieldSeparator + row[ColKey] + Vell_AutoDocFieldSeparator + value;
    }
    return lines.join(u"\r\n"_s);
}
