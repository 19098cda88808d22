#pragma once

#include "Vell_OneEnClassData.h"
#include "Vell_OneEnSubRec.h"

#include <QList>
#include <QPointer>

#include <memory>

class TOxalDataSet;
class TOxalFormF;
class TYpEnF;
struct TVell_NewTaskEventCase;
class TOxalKbmClientQuery;
class TOxal_ClientKbm_DM;

// The handler a new action takes by the workstation's rule: the logged-in
// user (-102), the case's handler (-101), else the one given.
int Vell_NewEnergHandler(int given, int caseHandler);

// A number or date field of the user's on the action's table.
struct TOneEnUserDefField
{
    QString Descr;
    QString fld;
    int typos = 0; // 200 number, 400 date
    int id = 0;
    bool restricted = false;
    bool permit_show = true;
    bool permit_edit = true;
    bool permit_req = false;
};

// One action in memory: a row of T_ENERG (1024), T_ECONOM (2048) or
// T_RELFILES (4096) with what is shown with it, its values as loaded (the
// undo copy) and, on the direct road, its own reads and writes through the
// data module: one multi-query to load, one resolve to store.
// Shared where scripts reach it, so that a script's reference keeps it.
class TOneEnClass : public std::enable_shared_from_this<TOneEnClass>
{
public:
    explicit TOneEnClass(TOxal_ClientKbm_DM &dm);
    virtual ~TOneEnClass();
    TOneEnClass(const TOneEnClass &) = delete;
    TOneEnClass &operator=(const TOneEnClass &) = delete;

    void InitNewEmpty();
    // False, after the message, when the user may not insert actions of the
    // type; the record is then unchanged.
    bool Init_OneEnClass_ByEnCateg(int EnCateg);
    // The type's tree code and the table it decides.
    void SetTreeCode(const QString &treeCode);
    void CreateUpd_UserDefObjArr();

    // False, after a message, when the action is not in the table.
    bool LoadDirectly_FromDb(int SubTableID, int EnID);
    // False when the store was refused (an action that reached invoicing) or
    // the server refused the write; nothing is written then.
    bool SaveDirectly2Db(int WindKindOpenedBy = 0);
    bool TryDeleteDirectly_fromDb();
    void Remove_ExternalSent_Indication();
    void Remove_CollSent_Indication();
    void Remove_CollSentMGR_Indication();

    void RevertToOriginal();
    // The values as they are now become the ones an undo goes back to.
    void makeUndoCopies();
    void Get_Disp_Info();

    // The exchange with the window the action belongs to
    // (Vell_OneEnClassWindow.cpp). The record remembers the window; the
    // case's actions window (301) fills it from the current row of ADataSet
    // or prepares a new action of its case, the diary's new task or event
    // window (189) a new action of the case chosen there. Each road ends with
    // the undo copies made.
    void FillClass_FromBaseForm(TOxalFormF *AFormF, TOxalDataSet *ADataSet);
    void AddNew_FromBaseForm(TOxalFormF *AFormF, TOxalDataSet *ADataSet);
    void Fill_EnClass_From_OneCaseEnerg_Form(TOxalFormF *AFormF, TOxalDataSet *ADataSet);
    // After InitNewEmpty and the type; ADataSet may be none.
    void AddNew_EnClass_From_OneCaseEnerg_Form(TOxalFormF *AFormF, TOxalDataSet *ADataSet);
    // After the diary's InitNewEmpty, type, handler, date, time and duration.
    void AddNew_EnClass_From_NewTaskEvent_Form(TOxalFormF *AFormF);
    // Writes the action and its stamp moves into the case's actions window:
    // 1, or -1 after the message when the action's row is not there.
    int Send_EnClass_2_OneCaseEnerg_Form(TOxalFormF *AFormF);
    // The information box; nothing for an action not stored yet.
    void Show_En_RecInfo();
    // The dialog that copies the action, as loaded, into other cases.
    void Ask_For_Copy_2Other_Cases();
    // The text of the information box, empty for an action not stored yet.
    QString En_RecInfoText();

    // The creditor sub-record: cleared with the record, worked out once per
    // action when a card asks for it.
    void SubRec_Init();
    void SubRec_CheckNeeded();
    bool SubRec_UpdAboutPravik();
    bool SubRec_UpdAboutOtherDepCompany();
    bool SubRec_UpdAboutMarrowby();
    int SubRec_GetCust_and_SubEnTypes();

    TOxal_ClientKbm_DM &DataModule() const { return m_dm; }

    // The edit lock a card takes on the action before it changes it. Its kind
    // follows the road the action is stored by: the card's own when it writes
    // straight to the database, the actions window's otherwise, so that the
    // window and the card see each other's locks. The kind taken, or -1 when
    // someone else holds the action.
    int LockForEdit(const QString &descr);
    // Gives back the lock of that kind on the action as it now stands.
    void ReleaseEditLock(int kind);

    bool NewInsertedRec = false;
    bool SkipExternalLG_DbUpd = false;
    bool SkipEnshmaDbUpd = false;
    TOneEnClassData EData;
    TOneEnClassData OrgEData;
    TOneEnClassDisp EDisp;
    TOneEnClassDisp OrgEDisp;
    TEnSubRecInfo Subrec;
    TEnSubRecInfo OrgSubRec;
    QPointer<TOxalFormF> BaseForm;
    int BaseForm_IntWindKind = 0;
    // The diary's window kind: its actions are stored straight to the
    // database and the diary then shows them as stored.
    static constexpr int DiaryWindowKind = 187;
    bool OpenedFromDiary() const { return BaseForm_IntWindKind == DiaryWindowKind; }
    // The card that shows the action, set by the card.
    QPointer<TOxalFormF> DispForm;
    bool UserCanBeChanged = false;
    bool DirectDbUpd = false;
    QList<TOneEnUserDefField> UserDefObjArr;
    int UserDefObjArr_Count() const { return int(UserDefObjArr.size()); }
    // Stamp moves with ENSHMOVECALC_STATUS (1 new, 2 stored, 4 deleted, 8
    // changed), and the case's threads and opponents.
    TOxalDataSet &EnshmaMT() const { return *m_enshmaMT; }
    TOxalDataSet &ThreadMT() const { return *m_threadMT; }
    TOxalDataSet &AntiMT() const { return *m_antiMT; }

private:
    bool subRecUpdAbout(int creditor, bool &isCreditor, int &actionCode, int &resultKind);
    bool stampsTracked() const;
    void takeRow(const TOxalDataSet &row, bool withSubject = true);
    void takeCase(const TOxalDataSet &caseRow);
    void takeStamps(const TOxalDataSet &row, const TOxalDataSet &stamps);
    void takeCaseWindow(const TYpEnF &window);
    void takeDiaryCase(const TVell_NewTaskEventCase &diary);
    void takeWindowStamps(TOxalDataSet &caseStamps);
    void takeThreadsAndOpponents(const TOxalDataSet *threads, const TOxalDataSet *opponents);
    void prepareNew();
    void lookUpMissingType();
    void writeWindowRow(TOxalDataSet &row, int state) const;
    void mergeStamps(TOxalDataSet &caseStamps) const;
    QString invoiceInfo();
    void writeRow(TOxalDataSet &row) const;
    void writeStamps(TOxalDataSet &stamps) const;
    void writeInvoicingState();
    bool reachedInvoicing();
    void runOnTheRow(const QString &statement);
    std::unique_ptr<TOxalKbmClientQuery> newQuery(const QString &table = {}, const QString &keys = {});

    TOxal_ClientKbm_DM &m_dm;
    std::unique_ptr<TOxalKbmClientQuery> m_dbUpdQ;
    std::unique_ptr<TOxalKbmClientQuery> m_dbEnshmaQ;
    std::unique_ptr<TOxalKbmClientQuery> m_extAEIQ;
    std::unique_ptr<TOxalDataSet> m_enshmaMT;
    std::unique_ptr<TOxalDataSet> m_threadMT;
    std::unique_ptr<TOxalDataSet> m_antiMT;
};
