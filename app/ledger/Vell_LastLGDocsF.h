#pragma once

#include "Vell_LedgerKinds.h"

#include <Vell_BaseLastGridF.h>

class QCheckBox;
class QPushButton;
class QSpinBox;

// The ledger documents the user opened or changed last, newest first; a row
// opens its document again. The settings page sets how many entries the
// server keeps and whether it keeps them.
class TVell_LastLGDocsF : public TVellBaseLastGridF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_LastLGDocs;
    static constexpr int LedgerDocsTable = 26;
    static constexpr int MinEntries = 100;
    static constexpr int MaxEntries = 2000;

    explicit TVell_LastLGDocsF(QWidget *parent = nullptr);

    void Init_Form() override;
    void Make_SQL() override;
    void AfterOpen_Customize() override;
    void Write_Settings() override {}

    void GotoDocLExecute();
    void SaveSettLExecute();

    QSpinBox *MaxEd;
    QCheckBox *LogOn;
    QPushButton *SaveB;
    QAction *GotoDocL;
};

// Opens the list unless it is open.
void Vell_ShowLastLGDocs();
