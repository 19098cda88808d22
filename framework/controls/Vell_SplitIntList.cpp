#include "Vell_SplitIntList.h"

#include "Oxal_CoreLib1.h"

void Vell_SplitIntList(QString text, const QString &delimiter, TOxalIntegerArray &values)
{
    qsizetype position = 0;
    while (!text.isEmpty() && position < values.size()) {
        const qsizetype at = delimiter.isEmpty() ? -1 : text.indexOf(delimiter);
        if (at < 0) {
            values[position] = Oxal_StrToInt(text);
            return;
        }
        const QString piece = text.left(at);
        if (!piece.isEmpty())
            values[position++] = Oxal_StrToInt(piece);
        text.remove(0, at + delimiter.size());
    }
}
