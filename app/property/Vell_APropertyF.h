#pragma once

#include "Vell_PropertyKinds.h"

#include <Vell_OneRecF.h>

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class TOxalBitBtn;
class TOxalDataSet;
class TOxalDateEdit;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalNumEdit;
class TVell_BuildingFields;
struct TVell_FormScript;

// The card of one property: an owner's right in a real estate with its
// land-registry data, its encumbrances in a grid and the creditor's coded
// information. A new property brings a new real estate with it; storing
// carries the property's building to its real estate in the same
// write-back. The form script of the card's kind edits the creditor's
// classification of the property and the creditor's items of an encumbrance.
class TVell_APropertyF : public TVell_OneRecF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_AProperty;
    static constexpr int LockTable = 63;
    static constexpr int RightsSelection = 63;
    static constexpr int EncumbranceSelection = 64;
    static constexpr int LandRegPickerAnswer = 635;
    static constexpr int OwnTypePickerAnswer = 20014;
    static constexpr int KindPickerAnswer = 20015;
    static constexpr int EncumbranceKindAnswer = 20016;
    static constexpr int RegistrantKindAnswer = 20017;
    static constexpr int OwnTypeList = 14;
    static constexpr int EncumbranceKindList = 16;
    static constexpr int RegistrantKindList = 17;

    explicit TVell_APropertyF(QWidget *parent = nullptr);
    ~TVell_APropertyF() override;

    void SetOwner(int ownerId) { m_owner = ownerId; }
    int Owner() const { return m_owner; }
    const QString &OwnerName() const { return m_ownerName; }
    int RealEstate() const { return m_realEstate; }

    void Open_Card() override;
    void Prepare_Read() override;
    void Open_Record() override;
    void Fill_Form() override;
    void LockFields(bool Lock) override;
    bool EnterEditMode() override;
    void DoStoreRecLExecute() override;
    int Fill_KBMRec() override;
    int TryDeletion() override;
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void FormClose(TOxalCloseAction &Action) override;

    // The sent-date question and its choices 1 to 4 (0: cancelled).
    void ClearSentLExecute();
    void ClearSentDates(int Choice);
    // The form script for the property, or for the focused encumbrance.
    void CodedInfoLExecute();
    void EncumbranceScriptExecute();
    // The script of the card's kind from the cache, compiled once; false
    // without a stored script or after showing why it did not compile.
    bool PrepareFormScript();
    // What the form script calls to apply its objects' texts.
    void Apply_AProp_Changes();
    void Apply_ABaros_Changes();
    int FS_EAP_CallMethod(const QString &MethodName);
    void OwnerCardLExecute();
    void ReasCardLExecute();
    QString StatusText() const;
    QString RealEstateNote() const;

    TVell_BuildingFields *Building;
    TOxalNumEdit *KathetoyE;
    TOxalDateEdit *DateE;
    TOxalBitBtn *LandRegB;
    QLineEdit *LandRegStrE;
    QLineEdit *KthmaNoE;
    TOxalNumEdit *OwnPcE;
    TOxalNumEdit *LandPcE;
    TOxalBitBtn *OwnTypeB;
    QLineEdit *ExtCode1E;
    QLabel *ExtActionL;
    QLineEdit *ExtActionE;
    QPlainTextEdit *DescrM;
    QPlainTextEdit *FullDescrM;
    QLineEdit *StatusE;
    QLineEdit *TransferredE;
    QLabel *CreditorPropIdL;
    QLabel *CreditorPropCodeL;
    QTabWidget *UpperPages;
    QTabWidget *LowerPages;
    QPlainTextEdit *NotesM;
    QPlainTextEdit *Notes2M;
    QLabel *InfoL;
    QLabel *SentL;
    QLabel *StatusL;
    TOxalGrid *BarhGrid;
    TOxalGridDBTableView *BarhView;
    QAction *OwnerCardL;
    QAction *ReasCardL;
    QAction *CodedInfoL;
    QAction *ClearSentL;
    TOxalKbmClientQuery *BarhQ;
    TOxalKbmClientQuery *OwnerQ;
    TOxalKbmClientQuery *ReasQ;
    TOxalKbmClientQuery *StatementQ;
    bool CanQueryBarh = false;
    bool CanInsertBarh = false;
    bool CanUpdateBarh = false;
    bool CanDeleteBarh = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildBuildingPage();
    QWidget *buildOwnershipPage();
    QWidget *buildLowerPages();
    void connectFields();
    void connectActions();
    void setUpGrid();
    void setUpCategoryColumn(const QString &field, int list);
    void pickEncumbranceCategory(const QString &field, int list);
    void setEncumbranceCategory(const QString &field, int categoryId);
    bool beforeEncumbrancePost(TOxalDataSet &rows);
    bool navigatorButton(int button);
    bool postPendingEncumbrance();
    bool encumbrancesEditable() const;
    void fillOwnership();
    void writeOwnership();
    bool assignEncumbranceIDs(int propertyId);
    void appendNewRealEstate(int realEstateId);
    void updateCaptions();
    void showSentLabel();
    bool runFormScript(bool forProperty);
    bool compileFormScript();
    void setFormScriptVariables(bool forProperty);
    QString storedCaption() const;
    QString layoutFile() const;

    int m_owner = 0;
    QString m_ownerName;
    int m_realEstate = 0;
    int m_newRealEstate = 0;
    bool m_locked = true;
    bool m_gridReady = false;
    std::shared_ptr<TVell_FormScript> m_formScript;
};

// Opens the card of the owner's property or brings its open card forward; a
// negative ID opens a new property of the owner. The third value is not used.
void Vell_OpenPropertyCard(int OwnerID, int PropertyID, int Unused);
