#pragma once

#include <QString>

class TOxalDataSet;
class TOxalHTMLabel;

// The mini-HTML summary of a case for the windows that pick one: ID, both
// file codes, main customer and opponent, start date, the first numeric
// user field with its label, and the case's category. The row holds the
// case picker's columns (YP_ID, YP_ARC1, YP_ARC2, CUST_NAME, ANTI_NAME,
// YP_BEGDATE, YP_USRNUM1, YP_CATEG). The texts are escaped for the label.
QString Vell_CaseInfoHTMLText(const TOxalDataSet &caseRow);
void Vell_Fill_CaseInfoHTML(const TOxalDataSet &caseRow, TOxalHTMLabel &label);
