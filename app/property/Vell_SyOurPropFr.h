#pragma once

#include "Vell_SyTwoGridsFr.h"

#include <QPoint>

class QMimeData;

// The person's own properties (below) and the real estate they belong to
// (above): double clicks and the insert buttons open the cards, a property
// dragged onto a real estate is attached to it, and the linking action
// takes the creditor's record of a property from the creditor records list.
class TSyOurPropFr : public TVell_SyTwoGridsFr
{
    Q_OBJECT
public:
    static constexpr int CreditorRecordsKind = 417;

    explicit TSyOurPropFr(TVellCasesPersonF &host);

    // The two statements for a person; other person cards read them too.
    static void prepare_Read(TOxalKbmClientQuery &Properties, TOxalKbmClientQuery &RealEstate, int PersonID);

    void Init_Frame() override;
    void SyOurPropRefreshLExecute();
    void AddRealEstateLExecute();
    void DoAssignCVRPLExecute();
    void CallBack_Receiver();
    void Card_CallBack(TOxalFormF *Sender, int What) override;
    void OpenPropertyCard();
    void NewPropertyCard();
    void OpenRealEstateCard();
    // Attaches the dragged property to the real estate of the upper grid's
    // row at the point, after the user's yes; false when the drop was not on
    // a row or carried no property.
    bool DropOnRealEstate(const QMimeData &Data, const QPoint &ViewportPos);
    bool LinkPropertyToRealEstate(int PropertyID, int RealEstateID);

    QAction *AddRealEstateL;
    QAction *DoAssignCVRPL;
    int LinkPropertyID = 0;

protected:
    void Prepare_SQL() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int personID() const;
    int focusedProperty() const;
    bool writeBack(const QList<TOxalKbmClientQuery *> &Queries);
};
