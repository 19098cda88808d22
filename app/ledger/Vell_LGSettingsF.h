#pragma once

#include "Vell_LedgerKinds.h"

#include <Vell_DbIniSettingsF.h>

#include <QPointer>

class QListWidget;
class TOxalBitBtn;
class TOxalNumEdit;
class TOxal_ClientKbm_DM;
class TVellGlobF;

// The office-wide ledger settings (the database settings section LG_MAIN):
// the account of the VAT to be remitted and its percentage, the customers'
// root account, the cases' economic action types that become customer
// charges, and the action types a customer's payment writes against charged
// expenses and fees. A store takes effect in this client at once and in the
// others when they hear of the changed section; the window stays open.
class TLGSettingsF : public TVell_DbIniSettingsF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_LGSettings;
    // The VAT account and percentage need this function right.
    static constexpr int VatSettingsRight = 100005;

    TLGSettingsF(TOxal_ClientKbm_DM &dm, TVellGlobF &globals, QWidget *parent = nullptr);

    void Apply_Info_2_Form() override;
    void Update_ApplInfo_From_Form() override;
    // The list's action types in list order, as stored.
    QString EnTypesText() const;

    void PickAccount(TOxalBitBtn *button, const QString &prompt);
    void PickEnType(QObject *asking, const QString &prompt);
    void RemoveEnType();
    void RemoveAllEnTypes();

    void CallBack(TOxalFormF *W, int What, void *P) override;

    TOxalBitBtn *VatAccountBtn;
    TOxalNumEdit *VatPcEd;
    TOxalBitBtn *CustRootBtn;
    QListWidget *EnTypesLB;
    TOxalBitBtn *AddEnTypeBtn;
    TOxalBitBtn *RemoveEnTypeBtn;
    TOxalBitBtn *RemoveAllEnTypesBtn;
    TOxalBitBtn *ExodaPayBtn;
    TOxalBitBtn *AmoibesPayBtn;

protected:
    void Store_Section(const TVell_ApplInfo &info, TOxalDataSet &editing) override;

private:
    void buildWidgets();
    void connectControls();
    void addEnType(int ID, const QString &text);
    void accountChosen();
    void enTypeChosen(TOxalFormF *picker);

    // The control whose picker is open, and the action type chosen last.
    QPointer<QObject> m_asking;
    int m_lastEnType = 0;
};

// Brings the open settings window forward, or opens one on the given session.
TLGSettingsF *Vell_OpenLGSettings(TOxal_ClientKbm_DM &dm, TVellGlobF &globals);
// The main window's action, on the program's session.
void Vell_ShowLGSettings();
