#pragma once

#include <Vell_FormF.h>

#include <QVariant>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalHTMLRadioButton;
class TOxalKbmClientQuery;

// The picker of one case for another window (a ledger document, a time
// entry, a diary task): by a customer or an opponent of the case, its ID or
// one of its two file codes. The pick goes to the calling window, found
// again by its kind and key, through its CallBack with kind 285; the caller
// reads Yp_ID from the picker during the call.
class TGetACaseF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = 285;
    enum TKey { KeyCustomer, KeyOpponent, KeyID, KeyFileCodeA, KeyFileCodeB };

    explicit TGetACaseF(QWidget *parent = nullptr);
    ~TGetACaseF() override;

    void CallBack(TOxalFormF *W, int What, void *P) override;
    void FormClose(TOxalCloseAction &Action) override;

    void ReadSettings();
    void ChooseKey(TKey Key);
    TKey CurrentKey() const;
    // The person picker of a customer or opponent key; nothing for the others.
    void AntiNameBClick();
    // Reads the cases of the key; false when nothing was read. A customer or
    // opponent key takes the name typed in the key edit, else the person
    // chosen with the person button.
    bool Make_CaseList();
    void DoSelect();

    int Cust_Id = 0;
    int Anti_id = 0;
    int Yp_ID = 0;
    int Yp_Count = 0;
    int ComingType = 0;
    QVariant ComingRecID;
    bool JustCreated = true;

    TOxalHTMLRadioButton *CustOn;
    TOxalHTMLRadioButton *AntiOn;
    TOxalHTMLRadioButton *IDOn;
    TOxalHTMLRadioButton *Arc1On;
    TOxalHTMLRadioButton *Arc2On;
    QLineEdit *ED1;
    QToolButton *ED1Button;
    QPushButton *AntiNameB;
    TOxalKbmClientQuery *CaseQ;
    TOxalGrid *Gr1;
    TOxalGridDBTableView *View1;
    QLabel *UserLabel;
    QLabel *CustLabel;
    QLabel *AntiLabel;
    QLabel *CourtLabel;
    QLabel *CategLabel;
    QLabel *CustStLabel;
    QPushButton *OkB;

protected:
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void buildWidgets();
    QWidget *buildKeys();
    QWidget *buildDetails();
    void connectWidgets();
    QList<TOxalHTMLRadioButton *> keyButtons() const;
    void showDetails();
    void setUpColumns();
};

// Opens the picker for the calling window, or brings the open one forward,
// which keeps its earlier calling window.
void Vell_SelectACase(TOxalFormF *Caller, const QString &Caption);
