/*
 * Makes the category column of a grid show, filter and hand out its values as text by tying its
 * events to the form's shared handlers.
 */
#include "Vell_CategoryColumn.h"

#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Vell_FormF.h>

#include <functional>

using namespace Qt::StringLiterals;

void Vell_SetUpCategoryColumn(TVell_FormF &form, TOxalGridDBTableView *view)
{
    TOxalGridColumn *category = view->columnByFieldName(u"LEV2CATEG"_s);
    // A list without this column is left as it is.
    if (!category)
        return;
    category->caption = u"Κατηγορία"_s;
    // The handlers keep a pointer to the form, so the form must outlive the column.
    category->onGetDisplayText = std::bind_front(&TVell_FormF::cxTreeKod2ndLevelEd_TableView_GetDisplayText, &form);
    category->onGetFilterDisplayText =
        std::bind_front(&TVell_FormF::cxTreeKod2ndLevelEd_TableView_GetFilterDisplayText, &form);
    category->onGetDataText = std::bind_front(&TVell_FormF::cxTreeKod2ndLevelEd_TableView_GetDataText, &form);
    category->headerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    category->footerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Sorts by the text the user sees, not by the stored value.
    category->sortByDisplayText = true;
}
