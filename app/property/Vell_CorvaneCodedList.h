#pragma once

#include <QList>
#include <QString>

// One entry of a creditor's value list: the text shown and the code stored.
struct TCorvaneCodedItem
{
    QString text;
    int code = 0;

    bool operator==(const TCorvaneCodedItem &) const = default;
};

using TCorvaneCodedList = QList<TCorvaneCodedItem>;
