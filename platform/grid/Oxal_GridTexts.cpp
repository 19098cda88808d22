/*
 * Keeps one table of display strings for the whole process, indexed by the number of a
 * TOxalGridText id. The table is filled with English wording the first time either public function
 * reaches it. After that Oxal_SetGridText overwrites single entries, and Oxal_GridText returns
 * whatever stands there at the time of the call. Nothing is signalled when an entry changes, so
 * text already fetched keeps its old wording until its holder asks again.
 */
#include "Oxal_GridTexts.h"

#include <array>

namespace {

using TextTable = std::array<QString, std::size_t(TOxalGridText::Count)>;

// The list is positional: a string's place is its only link to an id. Counting from 0,
// FilterEquals is 7 and reads "equals", and NavigatorFirst is 23 and reads "First record". Putting
// in or dropping a string shifts those behind it to other ids. The same words may stand twice, as
// "Delete record?" does at 0 and 39, because each id can be reworded alone.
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
        QStringLiteral("Click here to show/hide/move columns"),
        QStringLiteral("Click here to show/hide/move bands"),
        QStringLiteral("Drag a column header here to group by that column"),
        QStringLiteral("Click here to define a filter"),
        QStringLiteral("Customization"),
        QStringLiteral("Apply Filter"),
        QStringLiteral("Customize..."),
        QStringLiteral("Filter"),
        QStringLiteral("Add &Condition"),
        QStringLiteral("Add &Group"),
        QStringLiteral("&Remove Row"),
        QStringLiteral("Clear &All"),
        QStringLiteral("press the button to add a new condition"),
        QStringLiteral("Custom Filter"),
        QStringLiteral("Invalid value"),
        QStringLiteral("Use"),
        QStringLiteral("to represent any single character"),
        QStringLiteral("to represent any series of characters"),
        QStringLiteral("AND"),
        QStringLiteral("OR"),
        QStringLiteral("Filter builder"),
        QStringLiteral("Open an existing filter"),
        QStringLiteral("Save the active filter to file"),
        QStringLiteral("&Save As..."),
        QStringLiteral("&Open..."),
        QStringLiteral("&Apply"),
        QStringLiteral("OK"),
        QStringLiteral("Cancel"),
        QStringLiteral("Show rows where:"),
        QStringLiteral("First Resource"),
        QStringLiteral("Previous Page"),
        QStringLiteral("Previous Resource"),
        QStringLiteral("Next Resource"),
        QStringLiteral("Next Page"),
        QStringLiteral("Last Resource"),
        QStringLiteral("Show More Resources"),
        QStringLiteral("Show Fewer Resources"),
        QStringLiteral("Next appointment"),
        QStringLiteral("Previous appointment"),
        QStringLiteral("&OK"),
        QStringLiteral("Cancel"),
        QStringLiteral("&Close"),
        QStringLiteral("OK"),
        QStringLiteral("Today"),
        QStringLiteral("Columns"),
        QStringLiteral("Bands"),
        QStringLiteral("Not a filter file"),
        QStringLiteral("The filter file is damaged"),
        QStringLiteral("The filter names a column the view does not have"),
    };
}

TextTable &texts()
{
    // Being local to the function, the table is built on the first call, so static objects
    // elsewhere can use it during their own construction whatever the order of initialisation. The
    // reference returned lets the setter change the entry itself and not a copy.
    static TextTable table = englishTexts();
    return table;
}

} // namespace

// Returns a QString by value, which a later Oxal_SetGridText does not alter. The id must be below
// Count, as the array's index operator does not check it.
QString Oxal_GridText(TOxalGridText id)
{
    return texts()[std::size_t(id)];
}

void Oxal_SetGridText(TOxalGridText id, const QString &text)
{
    // Count is the table's size, one past its last index, so a write there is ignored. An empty
    // text is stored like any other and does not bring the English wording back.
    if (id != TOxalGridText::Count)
        texts()[std::size_t(id)] = text;
}
