#pragma once

#include "Vell_PropertyKinds.h"

#include <Vell_OneRecF.h>

class QDragEnterEvent;
class QDropEvent;
class QMimeData;
class TOxalGrid;
class TOxalGridDBTableView;
class TVell_BuildingFields;

// The card of one real estate: the building or plot with its kind, areas and
// address, and the properties that belong to it. Storing carries its fields
// to every one of them in the same write-back, and a property dragged onto
// the card is attached to it the same way. A new card may start from a
// property, whose building it takes and which it attaches when stored.
class TVell_AReasF : public TVell_OneRecF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_AReas;
    static constexpr int LockTable = 65;
    static constexpr int RightsSelection = 63;
    static constexpr int KindPickerAnswer = 20015;

    explicit TVell_AReasF(QWidget *parent = nullptr);

    void SetSourceProperty(int propertyId) { m_sourceProperty = propertyId; }
    int SourceProperty() const { return m_sourceProperty; }

    void Open_Card() override;
    void Prepare_Read() override;
    void Open_Record() override;
    void Fill_Form() override;
    void LockFields(bool Lock) override;
    void DoStoreRecLExecute() override;
    int Fill_KBMRec() override;
    bool IsDeletionPermitted() override;
    int TryDeletion() override;
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void FormClose(TOxalCloseAction &Action) override;

    // Attaches the dragged property after the user's yes; true when the data
    // carried a property, whatever the user answered.
    bool DropProperty(const QMimeData &data);
    void OwnerCardLExecute();

    TVell_BuildingFields *Building;
    TOxalKbmClientQuery *PropsQ;
    TOxalKbmClientQuery *SourceQ;
    TOxalKbmClientQuery *StatementQ;
    TOxalGrid *PropsGrid;
    TOxalGridDBTableView *PropsView;
    QAction *OwnerCardL;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void fillFromSource();
    void setUpGrid();
    bool attachProperty(int propertyId);
    QString storedCaption(int id) const;
    QString layoutFile() const;

    int m_sourceProperty = 0;
    bool m_gridReady = false;
};

// Opens the card of the real estate or brings its open card forward; a
// negative ID opens a new one, filled from the source property when given.
void Vell_OpenRealEstateCard(int RealEstateID, int SourcePropertyID);
