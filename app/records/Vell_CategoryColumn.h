#pragma once

class TOxalGridDBTableView;
class TVell_FormF;

// The column LEV2CATEG of an action or case list, captioned "Κατηγορία" and
// shown, filtered and sorted as the text of its type's second-level group.
void Vell_SetUpCategoryColumn(TVell_FormF &form, TOxalGridDBTableView *view);
