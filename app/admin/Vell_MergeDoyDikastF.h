#pragma once

#include "Vell_AdminKinds.h"

#include <Vell_FormF.h>

class QCheckBox;
class QComboBox;
class QPushButton;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;
class TOxal_ClientKbm_DM;
class TVellMergeList;

// Merges duplicate courts, tax offices or land registries into the entry
// selected in the merge list, with every reference to them, in one
// transaction.
class TMergeDoyDikastF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_MergeDoyDikast;
    // The kinds by their rights selection: courts, tax offices, land registries.
    static constexpr int Courts = 24;
    static constexpr int TaxOffices = 25;
    static constexpr int LandRegistries = 59;

    explicit TMergeDoyDikastF(TOxal_ClientKbm_DM &dm, QWidget *parent = nullptr);

    void Init_Form();
    void FormClose(TOxalCloseAction &Action) override;

    // The kind chosen, by its selection (24, 25 or 59).
    int PlaceKind() const;
    void SetPlaceKind(int kind);
    bool Read_MPL();
    void AddCurrentPlace();
    // True when the merge ran to the end.
    bool Do_Merge_MPL();
    QString Get_SourceNames() const;
    // One call per merged place, as one statement batch.
    QStringList PlacesBatch() const;

    QComboBox *KindCB;
    QCheckBox *DetailCB;
    QPushButton *ReadB;
    QPushButton *RemoveB;
    QPushButton *MergeB;
    TOxalKbmClientQuery *MplQ;
    TOxalGrid *MplGrid;
    TOxalGridDBTableView *MplView;
    TVellMergeList *MergeList;

private:
    void resetResult();

    TOxal_ClientKbm_DM &m_dm;
};

// Opens the window or brings the open one forward.
void Vell_ShowMergeDoyDikast();
