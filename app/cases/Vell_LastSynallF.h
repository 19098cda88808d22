#pragma once

#include "Vell_BaseLastGridF.h"

class QCheckBox;
class QPushButton;
class QSpinBox;
class QTabBar;

// The persons the user opened or changed last, by kind on eight tabs, each
// row in its kind's colour; a row opens the person's card.
class TLastSynallF : public TVellBaseLastGridF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = 901;

    explicit TLastSynallF(QWidget *parent = nullptr);

    void Init_Form() override;
    void Make_SQL() override;
    void AfterOpen_Customize() override;
    void Write_Settings() override;

    void DisplaySynallLExecute();
    void SaveSettLExecute();
    // The condition of the tab on the record types of the entries.
    static QString TabCondition(int tab);

    QTabBar *TB;
    TOxalGrid *Gr1;
    TOxalGridDBTableView *View1;
    QSpinBox *CustMaxEd;
    QSpinBox *AntiMaxEd;
    QSpinBox *EdikMaxEd;
    QSpinBox *AdikMaxEd;
    QSpinBox *DepMaxed;
    QSpinBox *SymbMaxEd;
    QSpinBox *EpafMaxEd;
    QCheckBox *LogOn;
    QPushButton *SaveB;
    QAction *DisplaySynallL;
    TOxalGridColumn *Kind_Col = nullptr;

private:
    void buildSettingsPage();
    void tabChanged();
    bool View1CustomDrawCell(const TOxalGridColumn &Sender, TOxalGridCellDraw &ACell);
};

void Vell_ShowLastPersons();
