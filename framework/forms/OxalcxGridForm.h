#pragma once

#include "Oxal_cxFormF.h"

class TOxalAction;
class TOxalMenuItem;
class TOxalPopupMenu;

// The grid base of the product's list and record windows: the export menu
// of their export button.
class TOxalcxGridFormF : public TOxalcxFormF
{
    Q_OBJECT
public:
    explicit TOxalcxGridFormF(QWidget *parent = nullptr);

    void Init_Language() override;

    // The clicked export item's Tag is the mode; the menu's checks give the options.
    void Export_File_Click(TOxalMenuItem *Sender);
    void DoExportViewLExecute();

    TOxalGrid *ToExportGrid = nullptr; // what the export menu exports; the window sets it

    TOxalPopupMenu *ExpPopup;
    TOxalMenuItem *AllDataOn;
    TOxalMenuItem *OnlySelDataOn;
    TOxalMenuItem *AlsoGroupedOn;
    TOxalMenuItem *MLine1;
    TOxalMenuItem *AutoNameOn;
    TOxalMenuItem *MLine2;
    TOxalMenuItem *Excel1;
    TOxalMenuItem *XLSXExcel20071;
    TOxalMenuItem *HTML1;
    TOxalMenuItem *XML1;
    TOxalMenuItem *N15;
    TOxalAction *DoExportViewL;

private:
    void Init_GridFormTexts(int language);
    void buildExportMenu();
    TOxalMenuItem *addExportMenuItem(bool checked);
    TOxalMenuItem *addExportFileItem(int mode);
};
