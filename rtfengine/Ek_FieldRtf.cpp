/*
 * Moves RTF between a column and bytes: blobs pass unchanged, while text columns are encoded in
 * code page 1253 on reading and filled from Latin-1 on writing.
 */
#include "Ek_FieldRtf.h"

#include "Ek_CodePage.h"

#include <Oxal_Field.h>

#include <QtCore/QString>

QByteArray Ek_FieldRtf(const TOxalField &field)
{
    if (field.type() == TOxalFieldType::Blob)
        return field.asBytes();
    return EkCodePage(1253).encode(field.asString());
}

void Ek_SetFieldRtf(TOxalField &field, const QByteArray &rtf)
{
    if (field.type() == TOxalFieldType::Blob)
        field.setBytes(rtf);
    else
        field.setString(QString::fromLatin1(rtf));
}
