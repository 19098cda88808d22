#pragma once

#include "DirectDbFixture.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>

#include <QString>
#include <QVariant>

// The table T of the updatable-query tests: an integer key, a text and a
// memo, with three stored rows.
namespace QueryUpdTestTable {

inline QString createStatement()
{
    return QStringLiteral("create table T (ID integer not null primary key, NAME varchar(40), "
                          "DATA blob sub_type text)");
}

inline void fillRows(const TDirectDbFixture &db)
{
    db.run(QStringLiteral("delete from T"));
    db.run(QStringLiteral("insert into T (ID, NAME, DATA) values (1, 'Alpha', 'a')"));
    db.run(QStringLiteral("insert into T (ID, NAME, DATA) values (2, 'Beta', 'b')"));
    db.run(QStringLiteral("insert into T (ID, NAME) values (3, 'Gamma')"));
}

inline TOxalField &field(TOxalDataSet &table, const char *name)
{
    return table.fieldByName(QString::fromLatin1(name));
}

// A new row of that key and name (a null name leaves NAME null), posted.
inline bool appendRow(TOxalDataSet &table, int id, const QString &name)
{
    table.append();
    field(table, "ID").setInteger(id);
    if (!name.isNull())
        field(table, "NAME").setString(name);
    return table.post();
}

// The row of that key with one field changed, posted.
inline bool editRow(TOxalDataSet &table, int id, const char *name, const QVariant &value)
{
    return table.locate(QStringLiteral("ID"), id) && table.edit() && field(table, name).setValue(value) && table.post();
}

} // namespace QueryUpdTestTable
