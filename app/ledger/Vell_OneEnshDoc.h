#pragma once

#include "Vell_LedgerKinds.h"

#include <Vell_OneRecF.h>

class QLineEdit;
class QToolBar;
class TOxalBitBtn;
class TOxalDataSet;
class TOxalDateEdit;
class TOxalGrid;
class TOxalGridDBTableView;

// The card of one fee-stamp purchase: its date, number, description and the
// handler it concerns (none: the whole office), and its lines, each a number
// of pieces of one stamp type priced at the type's value. The purchase and
// its lines are checked together and stored in one write-back, every line
// coming into the stock; deleting the purchase takes its lines out again.
class TOneEnshDocF : public TVell_OneRecF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_OneEnshmaDoc;
    static constexpr int UserPickerAnswer = 111;
    static constexpr int TypePickerAnswer = 923;
    // The rights, the record locks and the change notices of the purchases.
    static constexpr int PurchasesTable = 60;

    explicit TOneEnshDocF(QWidget *parent = nullptr);

    void Open_Card() override;
    void Prepare_Read() override;
    void Open_Record() override;
    void Fill_Form() override;
    void LockFields(bool Lock) override;
    void DoStoreRecLExecute() override;
    int Fill_KBMRec() override;
    int TryDeletion() override;
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void FormClose(TOxalCloseAction &Action) override;

    void NewLineLExecute();
    void DelLineLExecute();
    void UserBClick();
    // The card's checks before a store, in order; false after the first
    // refusal was shown.
    bool CheckPurchase();
    QString LayoutFile() const;

    TOxalKbmClientQuery *LinesQ;
    TOxalDateEdit *DateE;
    QLineEdit *NumE;
    QLineEdit *DescrE;
    TOxalBitBtn *UserB;
    QToolBar *LineTools;
    QAction *NewLineL;
    QAction *DelLineL;
    TOxalGrid *LinesGrid;
    TOxalGridDBTableView *LinesView;

private:
    QWidget *buildHeader();
    QWidget *buildLines();
    void connectChanges();
    void setUpLinesGrid();
    void updateLineActions();
    bool linesEditable() const;
    bool beforeLinePost(TOxalDataSet &lines);
    void appendLine(int type, double value, int category);
    // The total of the lines in cents, each line's handler made the card's.
    qint64 totalCents();
    bool assignLineIDs(int documentID);
    QString storedCaption() const;
    static QString lockDescription(int id);

    bool m_gridReady = false;
    bool m_locked = true;
};

// Opens the card of the purchase, or brings its open card forward; a
// negative ID opens a new purchase under a key of its own.
void Vell_ShowOneEnshmaDoc(int DocumentID);
