#pragma once

#include "Vell_LgAccountTreeF.h"

#include <Vell_FeatureKinds.h>
#include <Vell_LedgerRoutes.h>

#include <QPointer>

// The ledger-account picker (kind 175, one at a time) over the globals' copy
// of the chart, limited to the branches of its call record. A choice leaves
// the account's ID, tree code and description in Var_Arr slots 0, 1 and 2,
// calls the calling window back with kind 175 and closes the picker.
class TgetLgTypeF : public TLgAccountTreeF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_LGAccountsPicker;
    // Any node may be chosen; with any other reason only a leaf below the first level.
    static constexpr int AnyNodeReason = 2;

    explicit TgetLgTypeF(QWidget *parent = nullptr);

    void Fill_RamT() override;
    void WhenSelectNode() override;
    void EditLExecute() override;

    TGetLGAParams Params;
    QPointer<TOxalFormF> CallingForm;
};

// Fills the call record, in the argument order the callers know.
void Vell_Set_GetLGAParams(TGetLGAParams &params, const QStringList &branches, int reason, TOxalFormF *callingForm,
                           const QString &prompt, int oldValue);
// Opens the picker with the record; nothing when a picker is already open.
void Vell_GetLGAccount(const TGetLGAParams &params);
