#pragma once

#include "Vell_RecordsKinds.h"

#include <Vell_OneRecF.h>

#include <QString>

class QLineEdit;
class TOxalBitBtn;
class TOxalHTMLabel;
class TOxalNumEdit;

// The card of one saved record set: its description, category, owner,
// department and amount limit, with its kind and member counts as text.
// The amount limit lives as the tag "ΑΡ1" among the set's tagged values.
class TVell_OneRecSetF : public TVell_OneRecF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_OneRecSet;
    static constexpr int RecSetTableID = 37;
    static constexpr int RecSetRights = 100003;
    static constexpr int DepartmentsList = 7;
    static constexpr int SetCategoriesList = 11;

    explicit TVell_OneRecSetF(QWidget *parent = nullptr);
    ~TVell_OneRecSetF() override;

    // The card of an existing set; an open card of the set comes forward.
    static TVell_OneRecSetF *Create_SetCard(int setID);

    void Open_Card() override;
    bool IsDeletionPermitted() override;
    void LockFields(bool Lock) override;
    void Prepare_Read() override;
    void Fill_Form() override;
    int Fill_KBMRec() override;
    int TryDeletion() override;
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void DoStoreRecLExecute() override;
    void DoEnterEditLExecute();
    void OwnerBClick();
    void DeptBClick();
    void categBClick();

    QString RecSet_KindStr;
    QString Crit;

    QWidget *Editpanel;
    QLineEdit *DescrEd;
    TOxalBitBtn *CategB;
    TOxalBitBtn *OwnerB;
    TOxalBitBtn *DeptB;
    TOxalNumEdit *Num1Ed;
    TOxalHTMLabel *HTM1;

private:
    void pickCategory(TOxalBitBtn *button, int list, const QString &caption);
};
