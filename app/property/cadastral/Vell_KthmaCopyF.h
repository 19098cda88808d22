#pragma once

#include "Vell_KthmaRepListF.h"
#include "Vell_PropertyKinds.h"

#include <QPointer>

class QLabel;
class QListWidget;
class QPushButton;
class TKthmaOneDeclF;

// Copies chosen boxes from another declaration of the same case into the
// declaration card being edited: the user ticks the items once (they are
// kept), picks the declaration in the list and copies; the card is marked
// changed and the user stores it.
class TKthmaCopyF : public TKthmaRepListF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_KthmaDeclCopy;

    explicit TKthmaCopyF(QWidget *parent = nullptr);

    void Init_Form();
    // The numbers of the items, ticked as listed; blanks ignored, anything
    // that is no item's number skipped.
    void Load_Sets(const QString &fields);
    QString Save_Sets() const;
    // The destination and its case; the list is read again.
    void Get_Prototype(int caseId, int declId, TKthmaOneDeclF *card);
    void Read_OtherDecl();
    void CopyBClick();
    void EditCardLExecute() override { CopyBClick(); }
    void FormClose(TOxalCloseAction &Action) override;

    QListWidget *ItemsL;
    QLabel *HeaderL;
    QPushButton *CopyB;

protected:
    QString DataSql() const override;
    QStringList HiddenColumns() const override;
    std::span<const TListColumn> Columns() const override;

private:
    void copyItem(int number, const TOxalKbmClientQuery &row, const TOxalKbmClientQuery &row2);

    QPointer<TKthmaOneDeclF> m_card;
    int m_caseId = 0;
    int m_declId = 0;
};

void Vell_ShowKthmaCopy(int CaseID, int DeclID, TOxalFormF *Caller);
