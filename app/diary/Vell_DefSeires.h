#pragma once

#include "Vell_SeiresListF.h"

#include <Vell_FeatureKinds.h>

class QTabWidget;

// The list of every series definition, inactive ones too (kind 626, one per
// client): new series, and the card of the current one.
class TDefSeiresF : public TVell_SeiresListF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_DefSeires;
    // The definition kinds the list shows.
    static constexpr int ListedKinds = 1 | 2 | 4 | 8;

    explicit TDefSeiresF(QWidget *parent = nullptr);
    ~TDefSeiresF() override;

    void NewLExecute();
    void Init_Language() override;

    QTabWidget *Pages;
    QAction *NewL;
    QAction *OpenL;

protected:
    int KindMask() const override { return ListedKinds; }
    bool ActiveOnly() const override { return false; }
    void BuildColumns() override;
    bool FormKeyDown(QKeyEvent *event) override;
};

// Opens the list of series, or brings the open one forward.
void Vell_ShowDefSeires();
