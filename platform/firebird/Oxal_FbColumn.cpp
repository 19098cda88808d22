#include "Oxal_FbColumn.h"

#include "Oxal_TableImage.h"

TOxalImageField Oxal_FbImageField(const TOxalFbColumn &column)
{
    TOxalImageField field;
    field.name = column.alias;
    field.type = column.type;
    field.size = column.size;
    field.scale = column.scale;
    field.required = !column.nullable;
    field.table = column.relation;
    if (!column.relation.isEmpty() && !column.name.isEmpty())
        field.origin = column.relation + u'.' + column.name;
    return field;
}
