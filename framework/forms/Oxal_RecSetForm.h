#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QFont;
class QLabel;
class QPlainTextEdit;
class QWidget;
class TOxalBitBtn;
class TOxalHTMLabel;

// Shows a value on one of the dialog's row buttons.
using TOxal_RecSetForm_SetBtnValue_Proc = std::function<void(TOxalBitBtn *ABtnBtn, int AValue)>;
// Lets the user choose a new value for a row; false when nothing was chosen.
using TOxal_RecSetForm_GetBtnValue_Func = std::function<bool(TOxalBitBtn *ABtnBtn, int &NewValue)>;

// What the record-set naming dialog shows and gives back. The dialog knows
// nothing of sets or pickers: the two procedures show and choose the values
// of its button rows.
struct TOxal_RecSetFormInfo
{
    bool FUseDept = false;
    bool FUseCateg = false;
    bool FUseOwner = false;
    int FSetID = 0; // a set being changed: OK then answers 3 instead of 2
    QString WinCaption;
    QString AMess; // mini-HTML; "|" and carriage returns break lines
    QString MemoText;
    int PosX = 0; // 0: centred
    int PosY = 0;
    int LeftSpace = 10;
    int MinW = 250;
    int MinH = 100;
    int MinMemoH = 50;
    int DeptID = 0;
    int CategID = 0;
    int LangID = 0;
    int OwnerID = 0;
    TOxal_RecSetForm_SetBtnValue_Proc AssignBtnValProc;
    TOxal_RecSetForm_GetBtnValue_Func SelectbtnClickFunc;
};

// The record the program's callers share; each prepares it before showing.
extern TOxal_RecSetFormInfo Oxal_TheRecSetFormInfo;

// Sizes and rows as at the program's start, then the reset below.
void Oxal_RecSetFormInfo_Defaults(TOxal_RecSetFormInfo &info);
// Before each use: no message, no department or category, the caption the
// application's title. Description, set, position, owner and the row flags
// stay as they were.
void Oxal_RecSetFormInfo_Reset(TOxal_RecSetFormInfo &info);

// The modal dialog that asks for a set's description and, on rows of their
// own, its department, category and owner.
class TOxal_RecSetForm : public QDialog
{
    Q_OBJECT
public:
    static constexpr int ResultCancel = 1;
    static constexpr int ResultNewSet = 2;
    static constexpr int ResultChangedSet = 3;
    static constexpr int ButtonPanelHeight = 35;
    static constexpr int RowHeight = 24;

    TOxal_RecSetForm(TOxal_RecSetFormInfo &info, QWidget *parent = nullptr);

    void Init_Form();
    void Create_Objects();
    void Process_Message();
    void process_Dimensions();
    void process_Possition();
    void OnButtonClick(QWidget *Sender);
    void OnDeptCategBtnClick(TOxalBitBtn *Sender);
    // Shows the record's values on the row buttons: department and category
    // when `withDeptCateg`, the owner when `withOwner`.
    void ShowRowValues(bool withDeptCateg, bool withOwner);

    void reject() override;

    TOxal_RecSetFormInfo &BaseInfo;
    QWidget *BtnPanel = nullptr;
    QWidget *DeptPanel = nullptr;
    QWidget *CategPanel = nullptr;
    QWidget *OwnerPanel = nullptr;
    TOxalBitBtn *OKBtn = nullptr;
    TOxalBitBtn *CancelBtn = nullptr;
    TOxalBitBtn *DeptBtn = nullptr;
    TOxalBitBtn *CategBtn = nullptr;
    TOxalBitBtn *OwnerBtn = nullptr;
    QPlainTextEdit *FMemo = nullptr;
    TOxalHTMLabel *MessLabel = nullptr;
    QLabel *Deptlab = nullptr;
    QLabel *Categlab = nullptr;
    QLabel *OwnerLab = nullptr;
    int fmsg_lines = 1;
    int fmsg_width = 0;
    int FHH = 0;
    int Wanted_Mem_Height = 0;
    QString MessageHtml; // AMess with its line breaks as "<br>"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *createRow(const QString &caption, const QString &buttonName, QLabel *&label, TOxalBitBtn *&button);
    void layOutRow(QWidget *row, TOxalBitBtn *button, int &bottom);
    void keepMemoLength();
    QList<QWidget *> rowsShown() const;
};

// Names a new set (nullptr: the shared record); true when confirmed, the
// description then in MemoText and the chosen department and category in
// DeptID and CategID.
bool Oxal_AskNewRecSetInfo(TOxal_RecSetFormInfo *info);
// Changes an existing set's description, department, category and owner.
bool Oxal_AskChangeRecSetInfo(TOxal_RecSetFormInfo *info);
// Both entry routines' dialog: the modal result (1 cancelled, 2 or 3 confirmed).
int Oxal_ShowRecSetForm(TOxal_RecSetFormInfo &info, bool forChange);
