#pragma once

#include "Vell_KthmaRepListF.h"
#include "Vell_PropertyKinds.h"

// The picker of one of the office's attorneys for a declaration: the chosen
// ID goes back in slot 0 of the application's hand-back array with the
// receiver's CallBack of kind 876, and the picker closes.
class TKthmaSelplhrexF : public TKthmaRepListF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_KthmaSelPlhrex;

    explicit TKthmaSelplhrexF(QWidget *parent = nullptr);
    void EditCardLExecute() override;

protected:
    QString DataSql() const override;
    QStringList HiddenColumns() const override;
};

void Vell_SelectKthmaPlhrex(TOxalFormF *Receiver);
