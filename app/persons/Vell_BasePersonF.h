#pragma once

#include "Vell_OneRecF.h"
#include "Vell_UsrFieldObject.h"

#include <QList>
#include <QString>

class QPushButton;
class QScrollArea;
class TOxalDataSet;


// The record card of one person of T_SYNALL, below the concrete person
// cards: the per-kind set-up (the kind's word, record type, user-field group
// and table, read and write lists, settings section), the user-defined
// fields of the kind (built, read, written and locked here), the checks that
// a tax number or a serial number is not another person's, whether the
// logged-in user may open the person, the adding of a contact, the count of
// the person's case links and the switch between natural and legal person.
class TVellbasePersonF : public TVell_OneRecF
{
    Q_OBJECT
public:
    enum TPersonKind {
        KindCustomer = 1,
        KindOpponent = 2,
        KindOpponentLawyer = 8,
        KindExternalLawyer = 16,
        KindNotary = 32,
        KindBailiff = 64,
        KindContact = 1024,
    };
    // Offsets of a user-field ID within its group's thousand.
    static constexpr int UsrDateRowExtraOdd = 25;
    static constexpr int UsrDateRowExtraEven = 4;

    explicit TVellbasePersonF(QWidget *parent = nullptr);
    ~TVellbasePersonF() override;

    // The kind's set-up; runs once, before Create_Usr_Fields.
    virtual void Init_Form(int PersonKind);
    // The controls of the kind's user-defined fields in the holders.
    virtual void Create_Usr_Fields();
    int Read_UserDeFF();
    // False, with "<br>" + caption of each, when a required field is empty.
    bool FillRec_UserDeff(QString &Message);
    void LockFields_UserDef(bool Lock);
    // The category chosen for the user field whose picker was opened last.
    void Show_UsrCategory(int CategoryID, const QString &Text);

    // The ID (and name) of another person of this kind with that tax number
    // or serial number; 0 when none, or for an empty number or serial 0.
    int Exist_Same_Afm(const QString &Afm, QString &Name);
    int Exist_Same_SerialID(int SerialID, QString &Name);
    // Whether the logged-in user may open the person read into RQ.
    bool IsPersonAccessible();
    void Add_AContact(int ContactID);
    int PersonCrossCount(int PersonID);
    // Stores the person as natural or legal; the rows changed, 0 after a
    // message when the server refused.
    int Write_Idiot(bool Natural);
    void DoSaveLovedExecute();

    void FormClose(TOxalCloseAction &Action) override;

    // The window kind of the pickers and lists of the kind, told when a
    // person of it is edited or stored.
    static int PickerWindowKind(int PersonKind);
    // True, after telling the user, when he may not add persons of the
    // kind: a new card is refused before anything is typed into it.
    static bool NewPersonRefused(int PersonKind);

    TOxalKbmClientQuery *ContactsQ;
    TOxalKbmClientQuery *AccessQ;
    TOxalKbmClientQuery *VQ;
    TOxalKbmClientQuery *DelQ;

    bool Was_an_New_person = false;
    bool Callback_Used = false;
    TOxalDataSet *UsrDefMem = nullptr;
    bool idiot = true;
    int In_SysxID = 0;
    int In_XoraID = 0;
    int In_DoyID = 0;
    int In_NomikID = 0;
    int In_EpagID = 0;
    int In_LgAcc = 0;
    int Max_UserLogCnt = 0;
    int LogTableID = 0;
    int base = 0;
    QString PersonKindDescr;
    int Personkind = 0;
    QString Personkind_str;
    bool UseSpecialAA = false;
    QList<TUserDefFieldObject> ObArray;
    QScrollArea *UserDefPage_Holder = nullptr;
    QWidget *FloatBox_holder = nullptr;
    QWidget *BitBtnBox_Holder = nullptr;
    QWidget *StrDateBox_Holder = nullptr;
    QWidget *LogicBox_Holder = nullptr;
    QPushButton *LastClicked_UsrCat = nullptr;
    QList<TOxalKbmClientQuery *> MultiReadTables;
    QList<TOxalKbmClientQuery *> UpdTables;

private:
    struct TUsrPanelCursor;
    bool usrFieldSkipped(const TOxalDataSet &row) const;
    bool createUsrControl(TUserDefFieldObject &field, int index, TUsrPanelCursor &cursor);
    void layoutUsrPanels(const TUsrPanelCursor &cursor);
    void Usr_CatClick(QPushButton *Button);
    void UsrField_Edited(QObject *Sender);
    bool contactsAccessible();
    int sameValueOwner(const QString &sql, const QVariant &value, QString &Name);
};
