/*
 * Holds one cluster name for the whole program, empty until someone assigns through the returned
 * reference.
 */
#include "Oxal_ClientApplInfo.h"

QString &Oxal_ClusterName()
{
    static QString name;
    return name;
}
