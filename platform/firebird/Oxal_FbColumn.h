#pragma once

#include <QString>

struct TOxalImageField;

// One column of a statement's result, as the database describes it.
struct TOxalFbColumn
{
    QString name;      // the column's own name, empty for an expression
    QString alias;     // the name the query gives it
    QString relation;  // the table or view it comes from, empty for an expression
    QString type;      // a field type text of TOxalImageField ("integer", "numeric", "memo", ...)
    int size = 0;      // characters for "char" and "varchar", otherwise 0
    int scale = 0;     // decimals of "numeric"
    bool nullable = true;

    // Firebird's own description, for the value conversions.
    unsigned sqlType = 0;
    int subType = 0;
    unsigned length = 0;  // bytes in the message
    unsigned charSet = 0;
    int sqlScale = 0;     // Firebird's scale: minus the decimals
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

// The image field of a column: named by its alias, with `table` and
// `origin` ("TABLE.COLUMN") when it comes straight from a table.
TOxalImageField Oxal_FbImageField(const TOxalFbColumn &column);
