#pragma once

#include "Vell_AdminKinds.h"

#include <Vell_FormF.h>

class QLabel;
class QPushButton;
class QTabWidget;
class TOxalBitBtn;
class TOxalDateFromTo;
class TOxalKbmClientSP;
class TOxal_ClientKbm_DM;

// The administrator's two irreversible clean-ups: every action of one
// action-type branch dated in a period, or every ledger document of a
// period with its lines and case moves (and a reset of all the accounts'
// balances). Each asks twice, runs as one database procedure in one
// transaction with the user's own rights, leaves a row in the history of
// critical actions and says how many records went.
class TMassDelF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_MassDelete;
    static constexpr int EnTypePickerKind = 293;
    // The prefix of no type chosen.
    inline static const QString NoPrefix = QStringLiteral("@");
    enum TActionKind { ActionsKind = 0, EconomicKind = 1, DocumentsKind = 2 };

    explicit TMassDelF(TOxal_ClientKbm_DM &dm, QWidget *parent = nullptr);

    void FormClose(TOxalCloseAction &Action) override;
    void CallBack(TOxalFormF *W, int What, void *P) override;

    // The type picker, its answer, and the two deletions; each deletion says
    // whether it ran to the end.
    void LektBClick();
    void TypeChosen(int typeID);
    bool ClearBClick();
    bool DeLGBClick();
    // The table the chosen type's actions live in: every related file,
    // whatever its kind, is a row of T_RELFILES.
    QString ActionTable() const;

    QString Prefix = NoPrefix;
    int TypeID = 0;
    TActionKind Kind = ActionsKind;

    QTabWidget *Pages;
    TOxalBitBtn *TypeBtn;
    TOxalDateFromTo *ActionsRange;
    TOxalDateFromTo *LedgerRange;
    QPushButton *ClearB;
    QPushButton *DeLGB;
    TOxalKbmClientSP *DeleteSP;

private:
    QWidget *buildActionsPage();
    QWidget *buildLedgerPage();
    TOxalDateFromTo *periodRange(QWidget *parent, const QString &name, const QString &field);
    // Runs the procedure with its values, logged as a call; false after the
    // failure was shown.
    bool runProcedure(const QString &name, const QVariantList &values);
};

// Opens the window or brings the open one forward.
void Vell_ShowMassDelete();
