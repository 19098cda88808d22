#pragma once

#include "Oxal_FormF.h"

#include <QList>
#include <QPair>

#include <array>
#include <functional>

class QLabel;
class TOxalBitBtn;
class TOxalHTMLabel;

// An item list of the input dialog's lists: captions with their integer IDs.
using TOxalInputItems = QList<QPair<QString, int>>;
using TOxalFunctionPointerBool = std::function<bool(void *argument)>;
// Called when the first list of the dialog with ID "APPLY_THREAD" changes:
// the input controls of rows 1 and 2 and the caller's window.
using TOxalApplyThreadHook = std::function<void(QWidget *row1, QWidget *row2, TOxalFormF *callback)>;
// The same for "AMEND_THREAD", with the input controls of rows 1 to 4.
using TOxalAmendThreadHook =
    std::function<void(QWidget *row1, QWidget *row2, QWidget *row3, QWidget *row4, TOxalFormF *callback)>;

// Callers set a hook just before the dialog; the dialog clears both when it closes.
extern TOxalApplyThreadHook OxalInputDlg_ApplyThreadHook;
extern TOxalAmendThreadHook OxalInputDlg_AmendThreadHook;

// One modal dialog that asks for a few values at once. The fields are given
// one a line as Kind|Caption|Value|P1|P2 (kinds CHECKBOX, COMBO, COMBO2, LSTR,
// STR, INT, FLOAT, DATE); a caption beginning with "!" is required, one of a
// list beginning with "@" shows the list disabled. OK leaves the value of row
// r in Inp_Arr[r] (and Strict_Inp_Arr[r]) of the application information.
class TSimpleInputForm : public TOxalFormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = 10000;
    static constexpr int MaxRows = 10;
    static constexpr int ResultOk = 1;
    static constexpr int ResultCancel = 2;

    struct TInputRow
    {
        QLabel *label = nullptr;
        QWidget *input = nullptr;
        bool required = false;
    };

    explicit TSimpleInputForm(QWidget *parent = nullptr);

    // "<ID>Title" gives the dialog an ID and shows only the title.
    void SetDialogCaption(const QString &caption);
    void DecodeControls();
    void Init_Display();
    // Left and top, -1 centring on that axis; then kept on the screen. The
    // window takes the place when it is shown, its frame known.
    void PlaceAt(int X, int Y);
    void OkBClick();

    QString FormID;
    // Rows 1 to 10; element 0 is unused.
    std::array<TInputRow, MaxRows + 1> co;
    QString ask_Pedia;
    int num_pedia = 0;
    int Combo1IDX = 0;
    int Combo2Idx = 0;
    int NHeight = 0;
    QList<TOxalInputItems> TheLists;
    void *ThePointer = nullptr;
    TOxalFunctionPointerBool TheFunction;
    TOxalFormF *CallbackWindow = nullptr;
    TOxalHTMLabel *PromptLabel;
    TOxalBitBtn *OkB = nullptr;
    TOxalBitBtn *UndoB = nullptr;

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    int addRow(int row, const QStringList &parts);
    QWidget *addCheckBox(const QStringList &parts, int y);
    QWidget *addList(int row, const QString &kind, QString &caption, const QString &value, int y);
    QWidget *addEdit(const QStringList &parts, int y, bool wide);
    QWidget *addNumber(const QStringList &parts, int y, int decimals);
    QWidget *addDate(const QString &value, int y);
    void addLabel(int row, const QString &caption, int y, bool wide);
    void firstListChanged();
    // False when the row is required and empty (the user has been told).
    bool takeRow(int row);
    void closeWith(int result);
    void takePlace();

    QPoint m_askedPlace{-1, -1};
};

bool OxalInputDlg(int X, int Y, const QString &Caption, const QString &Prompt, const QString &Fields);
bool OxalInputDlgExt(int X, int Y, const QString &Caption, const QString &Prompt, const QString &Fields,
                     const QList<TOxalInputItems> &Lists, TOxalFunctionPointerBool ValidateFunc, void *ValidateArg,
                     TOxalFormF *CallbackWindow);
