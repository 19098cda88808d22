#pragma once

#include "Vell_BaseSetSelect.h"
#include "Vell_RecordsKinds.h"

#include <Oxal_RecSetInfo.h>

// The modal picker of a saved record set of given kinds, with the list's
// tools; a double click, or Enter in the list, hands the set's header to the
// caller.
class TVell_SelectSetF : public TVell_BaseSetSelectF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_SelectRecSet;
    static constexpr int ResultOk = 1;
    static constexpr int ResultCancel = 2;

    explicit TVell_SelectSetF(QWidget *parent = nullptr);

    void SelectARow() override;
    void FormClose(TOxalCloseAction &Action) override;

    void ReadSettings();
    // Loads when "AutoLoad" is on and stands on the set asked for.
    void LoadFirstTime(int setID);
    QString LayoutFile() const;

protected:
    bool FormKeyDown(QKeyEvent *event) override;
};

// The picker made ready as Vell_PickRecSet shows it: settings read, rights
// taken, the list loaded when "AutoLoad" is on; not shown yet.
TVell_SelectSetF *Vell_CreateSetPicker(const QString &caption, const QString &kinds, const TRecSet_InfoType &info);
// Shows the picker of the sets of `kinds` (comma list; empty all) modally and
// fills `info` from the chosen row; false when the user cancels. A SetID of
// `info` is the row to stand on; a negative SpecialSetAttr lists only the sets
// of that attribute.
bool Vell_PickRecSet(const QString &caption, const QString &kinds, TRecSet_InfoType &info);
