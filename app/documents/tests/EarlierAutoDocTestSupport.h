#pragma once

// What the tests of earlier-generation documents share: a definition line
// as the type's card writes it.

#include <Vell_AutoDocDefinition.h>
#include <Vell_OneAutoDocRules.h>

#include <QStringList>

// The fields, missing ones empty, each followed by the separator.
inline QString earlierDefinitionLine(const QStringList &fields)
{
    QStringList all = fields;
    while (all.size() < TOneAutoDocRules::RowColumns)
        all.append(QString());
    return all.join(Vell_AutoDocFieldSeparator) + Vell_AutoDocFieldSeparator;
}
