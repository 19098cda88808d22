#pragma once

#include "Oxal_cxFormF.h"

#include <functional>

class QAction;
class TOxalAction;
class TOxalActionList;
class TOxalDataSet;
class TOxalMenuItem;
class TOxalPopupMenu;

// The grid base of the product's list and record windows: the export menu
// of their export button, and check-marks on the rows of one view. A mark is
// the integer field TEMP_SEL of the view's dataset (1 checked, 0 not); the
// window's query selects it, and the window names the view and its key.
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

    // --- Check-marks -----------------------------------------------------------
    TOxalGridDBTableView *Temp_Selection_View = nullptr; // none: the marking actions do nothing
    QString Temp_Selection_PK;                           // one key field, or two joined by ";"
    TOxalGridColumn *Temp_Selection_Column = nullptr;    // the check-box column while it exists
    TOxalDataSet *TempSelT;   // the cases counted as checked, for the key "YP_ID;SY_ID"
    TOxalDataSet *TempUnSelT; // and as unchecked

    TOxalActionList *TempSelAL;
    TOxalAction *ReverseNotedL;
    TOxalAction *DisplaySelectBoxL;
    TOxalAction *DisplayCheckFunctionsL;
    TOxalAction *NoteSelectedL;
    TOxalAction *DeNoteSelectedL;
    TOxalAction *RemoveNotedL;
    TOxalAction *KeepOnlyNotedL;
    TOxalAction *GetNotedIDsL;
    TOxalAction *GetUnNotedIDSL;
    TOxalAction *NoteAllL;
    TOxalAction *UnNoteAllL;
    TOxalAction *MultiSelectL;
    TOxalPopupMenu *NoteRecsPopup;
    TOxalMenuItem *PMTS_N16;
    TOxalMenuItem *PMNotes_1;

    void Init_TempSelection();
    void TempSel_CreateColumn(TOxalGridDBTableView *AView);
    // mode 1 checks every row, 0 unchecks every row, -1 inverts each.
    void TempSel_Set_All_Checked(TOxalGridDBTableView *AView, int mode);
    void TempSel_Check_Selected(TOxalGridDBTableView *AView, const QString &IDFldName);
    void TempSel_UnCheck_Selected(TOxalGridDBTableView *AView, const QString &IDFldName);
    // Counts the checked and unchecked rows and, into the lists given, writes
    // their IDs as ID-list lines that join into one SQL list.
    void TempSel_Get_Checked_UnChecked(TOxalGridDBTableView *AView, const QString &IDFldName, int &NotedCnt,
                                       int &UnNotedCnt, QStringList *NotedIDList, QStringList *UnNotedIDList);
    // The checked rows' IDs of the key and of SecondFldName, in two lists of matching lines.
    void TempSel_Get_Checked(TOxalGridDBTableView *AView, const QString &IDFldName, const QString &SecondFldName,
                             int &NotedCnt, QStringList *NotedIDList, QStringList *UnNotedIDList);
    // Off before and on after every walk of the marks, so that a window may
    // stop refreshing its details meanwhile.
    virtual void TempSel_Enable_Details(bool Enabled);

    void ReverseNotedLExecute();
    void DisplaySelectBoxLExecute();
    void DisplayCheckFunctionsLExecute();
    void NoteSelectedLExecute();
    void DeNoteSelectedLExecute();
    void NoteAllLExecute();
    void UnNoteAllLExecute();
    void MultiSelectLExecute();

    // The grouped columns come back to the header, the first first.
    void Oxal_MakeView_Flat(TOxalGridTableView *AView);

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct CaptionText
    {
        QAction *object;
        QString greek;
        QString english;
    };
    // The captions, and the actions' hints, in the language (1 Greek,
    // 2 English); false, changing nothing, for any other language.
    static bool setCaptions(const QList<CaptionText> &texts, int language);
    void buildCheckMarkActions();
    void buildCheckMarkMenu();
    void yieldCheckMarkKeys();
    void Init_CheckMarkTexts(int language);
    void walkMarks(TOxalGridDBTableView *view, const std::function<void(TOxalDataSet &)> &work);
    void markSelected(TOxalGridDBTableView *view, const QString &IDFldName, int mark);
    bool checkMarksReady();

    void Init_GridFormTexts(int language);
    void buildExportMenu();
    TOxalMenuItem *addExportMenuItem(bool checked);
    TOxalMenuItem *addExportFileItem(int mode);
};
