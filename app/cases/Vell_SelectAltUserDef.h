#pragma once

#include <Vell_AltUDefSetDescr.h>
#include <Vell_FormF.h>

class QAction;
class QCheckBox;
class TOxalDataSet;
class TOxalGrid;
class TOxalGridDBTableView;

// The modal picker of an alternative set of labels for the user-defined case
// fields, over the globals form's cached sets: a double click takes the row's
// set with the two choices of the bottom panel, Esc takes nothing.
class TSelect_AltUserDefF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = 999999;
    static constexpr int ResultOk = 1;
    static constexpr int ResultCancel = 2;

    explicit TSelect_AltUserDefF(QWidget *parent = nullptr);

    void init_form();
    void View1DblClick();
    void DoExitLExecute();
    void FormClose(TOxalCloseAction &Action) override;
    QString LayoutFile() const;

    TAlt_UDef_SetDescr Int_AltInfo;
    TOxalDataSet *AltM;
    TOxalGrid *Gr1;
    TOxalGridDBTableView *View1;
    QCheckBox *RememberSetOn;
    QCheckBox *RegetDataOn;
    QAction *DoExitL;
};

// True, with the record overwritten, when the user picked a set; false, the
// record left alone, otherwise.
bool Vell_SelectAltUserDefSet(TAlt_UDef_SetDescr &info);
