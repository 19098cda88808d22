#pragma once

#include "Vell_DocumentsKinds.h"

#include <Vell_FormF.h>

class TOxalAction;
class TOxalDataSet;
class TOxalGrid;
class TOxalGridDBTableView;

// The picker of a stamp type over a copy of the globals form's stamp types.
// A choice puts the type's ENSHTY_ID, ENSHTY_VALUE and ENSHTY_CATEG into
// Var_Arr 0 to 2 and calls the calling window back with the picker's kind;
// the caller closes it.
class TSelEnshTypeF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_SelEnshType;

    explicit TSelEnshTypeF(QWidget *parent = nullptr);

    void Init_Form_Once(const QString &Caption);
    void DoSelectLExecute();
    void DoExpandAllLExecute();
    void DoCollapseAllLExecute();
    void DoFlatLExecute();
    void DoExitLExecute();
    void FormClose(TOxalCloseAction &Action) override;
    QString LayoutFile() const;

    TOxalDataSet *VT;
    TOxalGrid *Gr1;
    TOxalGridDBTableView *View1;
    TOxalAction *DoSelectL;
    TOxalAction *DoExpandAllL;
    TOxalAction *DoCollapseAllL;
    TOxalAction *DoFlatL;
    TOxalAction *DoExitL;
};

// From a stamp purchase card: the picker as a window of its own beside it.
void Vell_ShowSelEnshType(const QString &Caption, TOxalFormF *Caller);
// From the stamps window: the picker modally; its result once closed.
int Vell_ShowSelEnshTypeModal(const QString &Caption, TOxalFormF *Caller);
