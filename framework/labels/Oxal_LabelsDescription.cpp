/*
 * Builds a short marked-up summary of a label layout in Greek: file, page, margins, columns, rows
 * and font. Small helpers wrap each value in tags and place it at a fixed horizontal offset, and
 * Get_Description strings the pieces together, one line break after each row.
 */
#include "Oxal_LabelsLib.h"

#include <Oxal_FormatFloat.h>
#include <Oxal_HTMLEscape.h>

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

QString heading(const QString &text)
{
    return u"<b><font color=\"#0000A0\">%1:</font></b>  "_s.arg(text);
}

// The offset is filled in before the text is appended, so a percent sign in a file or font name is
// not taken for a placeholder.
QString at(int x, const QString &text)
{
    return u"<IND x=\"%1\">"_s.arg(x) + text;
}

QString bold(const QString &text)
{
    return u"<b>"_s + text + u"</b>"_s;
}

QString length(const QString &mask, double value)
{
    return bold(Oxal_FormatFloat(mask, value, TOxalNumberSeparators())) + u" εκ"_s;
}

QString pageLength(double value)
{
    return length(u"#0.00"_s, value);
}

// This mask asks for two whole digits, where the page mask asks for at least one.
QString marginLength(double value)
{
    return length(u"00.00"_s, value);
}

QString countWithGap(const QString &title, int count, double gap)
{
    return heading(title) + at(50, bold(QString::number(count))) + at(75, u"με Ενδιάμεσο Κενό: "_s)
           + at(180, marginLength(gap)) + u"<br>"_s;
}

} // namespace

QString TOxalLabels_Info::Get_Description(bool WithFileName) const
{
    QString text;
    // File and font names are escaped because they land inside markup; the fixed captions are not.
    if (WithFileName)
        text += heading(u"Αρχείο"_s) + at(70, u"<b><u>"_s + OxalHTMLEscape(QFileInfo(Current_INIFName).fileName())
                                                   + u"</u></b>"_s)
                + u"<br>"_s;
    text += heading(u"Σελίδα"_s) + at(70, u"Πλάτος: "_s) + at(130, pageLength(LData.PageW)) + at(190, u"Ύψος:"_s)
            + at(230, pageLength(LData.PageH)) + u"<br>"_s;
    text += heading(u"Περιθώρια"_s) + at(70, u"Πάνω: "_s) + at(130, marginLength(LData.TopMarg))
            + at(190, u"Κάτω: "_s) + at(230, marginLength(LData.BottomMarg)) + u"<br>"_s
            + at(70, u"Αριστερά: "_s) + at(130, marginLength(LData.LeftMarg)) + at(190, u"Δεξιά: "_s)
            + at(230, marginLength(LData.RightMarg)) + u"<br>"_s;
    text += countWithGap(u"Στήλες"_s, LData.Cols, LData.SpaceCol);
    text += countWithGap(u"Σειρές"_s, LData.Rows, LData.SpaceRow);
    text += heading(u"Γραμματοσειρά"_s) + at(100, bold(OxalHTMLEscape(LData.FontName))) + u" μέγεθος: "_s
            + bold(QString::number(LData.FontSize)) + u" pt"_s + u"<br>"_s;
    return text;
}
