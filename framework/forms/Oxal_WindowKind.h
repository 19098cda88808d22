#pragma once

#include <QList>
#include <QString>

// A window kind: the number under which the open-window registry finds a
// window and the messages between windows address it. Each library names its
// kinds in its kinds header, as constants and in one list for the check that
// no two kinds share a number.
struct TOxalWindowKind
{
    const char *name;
    int number;
};

// The names of kinds that share a number with an earlier kind of the list,
// each as "name = other name (number)"; empty when every number is unique.
QStringList Oxal_SharedKindNumbers(const QList<TOxalWindowKind> &kinds);
