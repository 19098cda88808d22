#pragma once

#include "Oxal_GridSummary.h"

#include <QString>
#include <QStringList>

#include <optional>

class TOxalGridColumn;
class TOxalGridTableView;

// What a Footers list asks for a field: the entry that is the field's name
// (code 1) or its name, a bar and a number (that code; 0 when the number is
// no whole number); none without such an entry. Entries compare as they stand.
std::optional<int> Oxal_cxFooterCode(const QStringList &Footers, const QString &FldName);

// The formats of a column's summary under the view, under each group and in
// the group row.
struct TOxalcxSummaryFormats
{
    QString footer;
    QString groupFooter;
    QString group;
};

// The column's summary at all three places, in place of any it had there.
void Oxal_cxSetColumnSummary(TOxalGridColumn &column, TOxalGridSummaryKind kind, const TOxalcxSummaryFormats &formats);
// The text hook of every footer and group summary of the view whose format
// begins with Prefix.
void Oxal_cxBindSummaryTexts(TOxalGridTableView &view, const QString &Prefix, const TOxalGridSummaryItem::TextHook &hook);
