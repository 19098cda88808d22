#pragma once

#include "Vell_BaseLastGridF.h"

class QCheckBox;
class QPushButton;
class QSpinBox;

// The cases whose card (window kind 902) or whose actions (903) the user
// opened or changed last; a row opens the card or the actions again, or the
// card of the case's main customer or opponent.
class TLastCasesF : public TVellBaseLastGridF
{
    Q_OBJECT
public:
    static constexpr int CardsKind = 902;
    static constexpr int ActionsKind = 903;

    TLastCasesF(int windowKind, QWidget *parent = nullptr);

    void Init_Form() override;
    void Make_SQL() override;
    void AfterOpen_Customize() override;
    void Write_Settings() override {}

    void GotocaseLExecute();
    void GotoEnergLExecute();
    void GotoCustLExecute();
    void GotoAntiLExecute();
    void SaveSettLExecute();

    int ListKind() const { return m_kind; }

    TOxalGrid *Gr1;
    TOxalGridDBTableView *View1;
    QSpinBox *MaxEd;
    QCheckBox *LogOn;
    QPushButton *SaveB;
    QAction *GotocaseL;
    QAction *GotoEnergL;
    QAction *GotoCustL;
    QAction *GotoAntiL;

private:
    void buildSettingsPage();
    int currentValue(const QString &fieldName) const;
    void openPersonOf(const QString &fieldName);
    int m_kind;
};

void Vell_ShowLastCases();
void Vell_ShowLastCaseActions();
