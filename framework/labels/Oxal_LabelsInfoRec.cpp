/*
 * Translates barcode kinds and identifier positions between the text of a settings file and the
 * values the layout keeps. One table, built on first use, serves both barcode lookups, and an
 * array indexed by the enum serves both position lookups. Reading names ignores case and outer
 * spaces and falls back to a default for unknown text.
 */
#include "Oxal_LabelsInfoRec.h"

using namespace Qt::StringLiterals;

namespace {

constexpr unsigned char Code128A = 5;

// Indexed by LabelID_Position, so the order must follow its values 0, 1, 2.
const QString PositionNames[] = {u"LEFT"_s, u"RIGHT"_s, u"BOTTOM"_s};

} // namespace

const QList<TOxalLabelBarcodeKind> &Oxal_LabelBarcodeKinds()
{
    static const QList<TOxalLabelBarcodeKind> kinds = {
        {u"bcCode128A"_s, 5, u"Code128A"_s},
        {u"bcCode128B"_s, 6, u"Code128B"_s},
        {u"bcCode128C"_s, 7, u"Code128C"_s},
        {u"bcCodeEAN128A"_s, 20, u"EAN128A"_s},
        {u"bcCodeEAN128B"_s, 21, u"EAN128B"_s},
        {u"bcCode39Extended"_s, 4, u"Code39 Extended"_s},
    };
    return kinds;
}

unsigned char Oxal_LabelBarcodeKindOfName(const QString &name)
{
    const QString upper = name.trimmed().toUpper();
    for (const TOxalLabelBarcodeKind &kind : Oxal_LabelBarcodeKinds()) {
        if (kind.fileName.toUpper() == upper)
            return kind.number;
    }
    return Code128A;
}

QString Oxal_LabelBarcodeKindName(unsigned char number)
{
    for (const TOxalLabelBarcodeKind &kind : Oxal_LabelBarcodeKinds()) {
        if (kind.number == number)
            return kind.fileName;
    }
    // The first row doubles as the fallback, so 99 gives "bcCode128A"; reordering the table would
    // change that.
    return Oxal_LabelBarcodeKinds().constFirst().fileName;
}

LabelID_Position Oxal_LabelIDPositionOfName(const QString &name)
{
    const QString upper = name.trimmed().toUpper();
    for (int position = aiLabLeft; position <= ailabBottom; ++position) {
        if (PositionNames[position] == upper)
            return LabelID_Position(position);
    }
    return aiLabRight;
}

QString Oxal_LabelIDPositionName(LabelID_Position position)
{
    return PositionNames[position];
}
