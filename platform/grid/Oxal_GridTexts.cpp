#include "Oxal_GridTexts.h"

#include <array>

namespace {

using TextTable = std::array<QString, std::size_t(TOxalGridText::Count)>;

TextTable englishTexts()
{
    return TextTable{
        QStringLiteral("Delete record?"),
        QStringLiteral("Confirm"),
        QStringLiteral("<No data to display>"),
        QStringLiteral("AND"),
        QStringLiteral("OR"),
        QStringLiteral("NOT AND"),
        QStringLiteral("NOT OR"),
        QStringLiteral("equals"),
        QStringLiteral("does not equal"),
        QStringLiteral("is less than"),
        QStringLiteral("is less than or equal to"),
        QStringLiteral("is greater than"),
        QStringLiteral("is greater than or equal to"),
        QStringLiteral("like"),
        QStringLiteral("not like"),
        QStringLiteral("between"),
        QStringLiteral("not between"),
        QStringLiteral("in"),
        QStringLiteral("not in"),
        QStringLiteral("(All)"),
        QStringLiteral("(Custom...)"),
        QStringLiteral("(Blanks)"),
        QStringLiteral("(NonBlanks)"),
        QStringLiteral("First record"),
        QStringLiteral("Prior record"),
        QStringLiteral("Prior page"),
        QStringLiteral("Next record"),
        QStringLiteral("Next page"),
        QStringLiteral("Last record"),
        QStringLiteral("Insert record"),
        QStringLiteral("Append record"),
        QStringLiteral("Delete record"),
        QStringLiteral("Edit record"),
        QStringLiteral("Post edit"),
        QStringLiteral("Cancel edit"),
        QStringLiteral("Refresh data"),
        QStringLiteral("Save Bookmark"),
        QStringLiteral("Goto Bookmark"),
        QStringLiteral("Filter data"),
        QStringLiteral("Delete record?"),
        QStringLiteral("[RecordIndex] of [RecordCount]"),
        // Grouping, the column chooser and saved filters.
        QStringLiteral("Drag a column header here to group by that column"),
        QStringLiteral("Customization"),
        QStringLiteral("Columns"),
        QStringLiteral("Bands"),
        QStringLiteral("Click here to show/hide/move columns"),
        QStringLiteral("Click here to show/hide/move bands"),
        QStringLiteral("Not a filter file"),
        QStringLiteral("The filter file is damaged"),
        QStringLiteral("The filter names a column the view does not have"),
    };
}

TextTable &texts()
{
    static TextTable table = englishTexts();
    return table;
}

} // namespace

QString Oxal_GridText(TOxalGridText id)
{
    return texts()[std::size_t(id)];
}

void Oxal_SetGridText(TOxalGridText id, const QString &text)
{
    if (id != TOxalGridText::Count)
        texts()[std::size_t(id)] = text;
}
