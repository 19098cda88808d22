#pragma once

class TOxalGrid;
class TOxalGridTableView;
struct TOxalGridStyleSheet;

// The look every grid window gives its views: light-blue grid lines, white
// row separators of width 0, whole rows selected, and the style sheet.
void Set_TableViewLook(TOxalGridTableView *View, const TOxalGridStyleSheet *StyleSheet);
void Set_BandedViewLook(TOxalGridTableView *View, const TOxalGridStyleSheet *StyleSheet);
void Set_GridOffice11Look(TOxalGrid *Grid);
