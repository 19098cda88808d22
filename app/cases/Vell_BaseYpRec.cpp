/*
 * Reads, checks and prepares one case with its persons, rates and collection rows for a record
 * window. The constructor makes the queries and person views, Init_Form loads the rights and links
 * the queries, and Prepare_Read writes the case ID into the statements that ReadQueries hands on.
 * Edited persons live in CryQ, which four views show by kind. Correct_CrossYp_FromNegative swaps
 * provisional IDs for real ones, and WriteQueries names the queries to be stored.
 */
#include "Vell_BaseYpRec.h"
#include "Vell_CommonScript.h"

#include "Vell_CaseAccess.h"

#include <OxalGlobals.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_WindLib.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Alert.h>
#include <Oxal_LangLib.h>
#include <Oxal_SqlDateCondition.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int BaseYpEconomicRight = 100003;
constexpr int BaseYpEconomicLevel = 10;

TOxalDataSet *baseYpView(QObject *parent, const char *name, int kind)
{
    auto *view = new TOxalDataSet(parent);
    view->setObjectName(QString::fromLatin1(name));
    // The kind travels with the view as a property, from which AttachPersonViews builds the
    // filter; 0 means no filter.
    view->setProperty("personKind", kind);
    return view;
}

TOxalKbmClientQuery *baseYpQuery(QObject *parent, const char *name)
{
    auto *query = new TOxalKbmClientQuery(parent);
    query->setObjectName(QString::fromLatin1(name));
    return query;
}

} // namespace

// Appends the column list in pieces that together form one select, so each optional piece brings
// its own leading comma. With both options the end reads YP_WHEN_UPD, then ,YP_DEBITWAY, then a
// comma and UserDefColumns, which must therefore have no comma at either end.
void Vell_Add_YpothesFields(QStringList &Fields, bool EconomicPerCase, const QString &UserDefColumns)
{
    Fields << u"YP_ID,YP_CUST,YP_ANTI,YP_THEMA,YP_CATEG,YP_BEGDATE,YP_ENDDATE,YP_ADIK,YP_EDIK,YP_STATUS,YP_ARC1,YP_ARC2,"
              "YP_CUSTST,YP_USER_INS,YP_USER_UPD,YP_WHEN_INS,YP_PARAT, YP_MAINYP,YP_PLACE,YP_INTERNMEMO,YP_DIKAST,YP_USER,"_s
           << u"YP_COLL_NEXTCALL, YP_COLL_NOTCALL_UPTO,"_s << u"YP_WHEN_LUPD,YP_WHEN_UPD"_s;
    if (EconomicPerCase)
        Fields << u",YP_DEBITWAY"_s;
    if (!UserDefColumns.isEmpty())
        Fields << u","_s + UserDefColumns;
}

bool Vell_EconomicPerCase()
{
    // The level must be exactly 10; a higher one does not count either.
    return Perm_QueryLevel(BaseYpEconomicRight) == BaseYpEconomicLevel;
}

TBaseYpRecF::TBaseYpRecF(QWidget *parent)
    : TVell_OneRecF(parent)
    , CryQ(baseYpQuery(this, "CryQ"))
    , CryVQ(baseYpQuery(this, "CryVQ"))
    , EkkrQ(baseYpQuery(this, "EkkrQ"))
    , RestSyQ(baseYpQuery(this, "RestSyQ"))
    , RateQ(baseYpQuery(this, "RateQ"))
    , CrossCollQ(baseYpQuery(this, "CrossCollQ"))
    , HelpQ(baseYpQuery(this, "HelpQ"))
    , CheckSameArc1Q(baseYpQuery(this, "CheckSameArc1Q"))
    , CloneRQ(baseYpQuery(this, "CloneRQ"))
    , CloneCryQ(baseYpQuery(this, "CloneCryQ"))
    , CustV(baseYpView(this, "CustV", KindCustomer))
    , AntiV(baseYpView(this, "AntiV", KindOpponent))
    , UserV(baseYpView(this, "UserV", KindHandler))
    , AllV(baseYpView(this, "AllV", 0))
{
    // The queries named in WriteQueries and the two clones get a table and a key. The joined ones,
    // such as EkkrQ and RestSyQ, get neither and are not stored.
    RQ->setTableName(u"T_YPOTHES"_s);
    RQ->setKeyFields(u"YP_ID"_s);
    CryQ->setTableName(u"T_CROSSYP"_s);
    CryQ->setKeyFields(u"CRY_ID"_s);
    RateQ->setTableName(u"T_CASERATES"_s);
    RateQ->setKeyFields(u"CAR_ID"_s);
    CrossCollQ->setTableName(u"T_CROSSCASE_COLL"_s);
    CrossCollQ->setKeyFields(u"CCC_ID"_s);
    CloneRQ->setTableName(u"T_YPOTHES"_s);
    CloneRQ->setKeyFields(u"YP_ID"_s);
    CloneCryQ->setTableName(u"T_CROSSYP"_s);
    CloneCryQ->setKeyFields(u"CRY_ID"_s);
}

TBaseYpRecF::~TBaseYpRecF()
{
    // The views let go of CryQ here, while it still exists; Qt deletes the child objects after
    // this body has run.
    DetachPersonViews();
}

void TBaseYpRecF::Init_Form()
{
    PhysTable_prefix = u"YP_"_s;
    table_id = CaseTable;
    IniSection = u"A_CASE_FORM"_s;
    DetExist = true;
    DoubleConfirm_for_Delete = true;
    Confirm_DelRec = u"Είστε σίγουροι για την ΟΡΙΣΤΙΚΗ διαγραφή της Κάρτας ΥΠΟΘΕΣΗΣ<br>καί ΟΛΩΝ των τυχόν ενεργειών "
                     "της;<br>Άν Όχι, επιλέγξτε το «Άκυρο»!"_s;
    EconomicPerCase = Vell_EconomicPerCase();
    Perm_GetRights(CaseTable, CanQuery, CanInsert, CanUpdate, CanDelete);
    Perm_GetRights(RatesTable, CanQueryRates, CanInsertRates, CanUpdateRates, CanDeleteRates);
    Perm_GetRights(CollTable, CanQueryColl, CanInsertColl, CanUpdateColl, CanDeleteColl);
    if (TOxal_ClientKbm_DM *dm = DataModule()) {
        dm->Assign_Queries_WOrigin({RQ, CryQ, CryVQ, EkkrQ, RestSyQ, RateQ, CrossCollQ, CloneRQ, CloneCryQ});
        // These two are lookups that run on their own through OxalOpen and take no part in
        // ReadQueries.
        dm->Assign_Queries({HelpQ, CheckSameArc1Q});
    }
    FormScript = std::make_unique<TVell_CommonScript>(WindowKind, *this);
}

void TBaseYpRecF::FRT_EventHandler(QObject *Sender)
{
    // An event that arrives before Init_Form has made the script is dropped.
    if (FormScript)
        FormScript->Notify(Sender);
}

// The case ID goes into the statements as a plain integer: they travel in one
// multi-query, which carries its values literally.
void TBaseYpRecF::Prepare_Read()
{
    // An ID that is not a number becomes 0, so the statements stay valid and ask for case 0.
    const int id = rec_id.toInt();
    QStringList columns;
    Vell_Add_YpothesFields(columns, EconomicPerCase, UserDefColumns());
    RQ->setSQL(QStringList{u"select "_s} + columns + QStringList{u"from T_ypothes where  yp_id=%1"_s.arg(id)});
    CryVQ->setSQL(u"select VPR_CrossYP_FULL_BY_ypoth.* from VPR_CrossYP_FULL_BY_ypoth(%1)"_s.arg(id));
    // Drawn IDs are at least 1, so CRY_ID=-1 matches no stored row: the read brings an empty set
    // with the right columns, including the extra RECSTAT and PersonName that AppendPerson fills.
    // The stored persons are read by CryVQ.
    CryQ->setSQL(u"select T_CROSSYP.*,0 SERIAL_ID,2 RECSTAT,0 SYKIND, cast('' as varchar(140)) PersonName, 0 THRCNT "
                 "from T_CROSSYP where CRY_YP=%1 and CRY_ID=-1"_s.arg(id));
    // Takes actions from today on, plus older ones whose type has a status and whose own status is
    // '-'. If today is 10 May, an action of 3 May appears only under that second condition.
    EkkrQ->setSQL({u"select EN_ID,EN_DATE,EN_TIME,ET_LEKT,EN_MEMO,En_STATUS from T_ENERG"_s,
                   u"join T_ENTYPES on ET_ID=EN_CATEG"_s,
                   u"where (EN_YPOTH=%1) and (ET_KODID<'9') and "_s.arg(id),
                   u"((EN_DATE >=%1) or ((ET_HASSTATUS='+') and (EN_STATUS='-'))) "_s.arg(
                       Oxal_SQLDateLiteral(diFirebird, Oxal_Today())),
                   u"order by En_Date,EN_TIME"_s});
    // The left joins keep the case's row when a lawyer or the customer is missing. That name is
    // then null, since joining text with null gives null.
    RestSyQ->setSQL({u"select ADIK.SY_LNAME||' '||ADIK.SY_FNAME ADIK_NAME,"_s,
                     u"CUST.SY_LNAME||' '||CUST.SY_FNAME CUST_NAME, "_s,
                     u"EDIK.SY_LNAME||' '||EDIK.SY_FNAME EDIK_NAME "_s,
                     u" from T_ypothes left join T_SYNALL ADIK on ADIK.SY_ID=YP_ADIK"_s,
                     u" left join T_SYNALL EDIK on YP_EDIK=EDIK.SY_ID"_s,
                     u" left join T_SYNALL CUST on YP_CUST=CUST.SY_ID"_s,
                     u"where yp_id=%1"_s.arg(id)});
    RateQ->setSQL(u"select * from T_CASERATES where CAR_CASE=%1 order by CAR_DATE"_s.arg(id));
    CrossCollQ->setSQL(u"select * from T_CROSSCASE_COLL where CCC_CASE=%1 order by CCC_BEGDATE"_s.arg(id));
}

QList<TOxalKbmClientQuery *> TBaseYpRecF::ReadQueries() const
{
    // ReadTables comes after the fixed queries, so the queries in it are read together with the
    // case.
    return QList<TOxalKbmClientQuery *>{RQ, CryQ, CryVQ, EkkrQ, RestSyQ, RateQ, CrossCollQ} + ReadTables;
}

QList<TOxalKbmClientQuery *> TBaseYpRecF::WriteQueries() const
{
    return {RQ, CryQ, RateQ, CrossCollQ};
}

void TBaseYpRecF::DetachPersonViews()
{
    // The test lets this run repeatedly; the destructor may follow an earlier detach.
    for (TOxalDataSet *view : {CustV, AntiV, UserV, AllV})
        if (view->isAttached())
            view->detach();
}

void TBaseYpRecF::AttachPersonViews()
{
    for (TOxalDataSet *view : {CustV, AntiV, UserV, AllV}) {
        view->attachTo(*CryQ);
        const int kind = view->property("personKind").toInt();
        if (kind != 0) {
            // The kind is captured by value because the filter is still used after this loop pass
            // has ended. AllV has kind 0, gets no filter and so shows persons of every kind.
            view->setFilter([kind](const TOxalDataSet &rows) { return rows.fieldByName(u"CRY_KIND"_s).asInteger() == kind; });
            view->setFiltered(true);
        }
        view->open();
        view->first();
    }
}

// The code is compared as it will be stored: trimmed, in search form, and
// handed to the server as a parameter.
int TBaseYpRecF::ExistYpSameArc1(const QString &Arc1, QString &CustText, QString &ThemaText)
{
    // The result is 0 for a blank or unused code, otherwise the other case's ID. CustText and
    // ThemaText are written only when a case is found.
    const QString code = Arc1.trimmed();
    if (code.isEmpty())
        return 0;
    // The office's "none" person (ID 0) is left out of the join, so that a
    // case without a main customer is not reported.
    QString sql = u"select yp_id, yp_thema, yp_cust, sy_lname,sy_fname  from T_Ypothes join T_Synall on yp_cust=sy_id "
                  "and sy_id <> 0 where yp_uarc1=?"_s;
    // An existing case would otherwise find its own stored code and report itself.
    if (open_mode == ModeExisting)
        sql += u" and yp_id <> %1"_s.arg(rec_id.toInt());
    CheckSameArc1Q->setSQL(sql);
    CheckSameArc1Q->setParams({Uni_UpperCase(code)});
    CheckSameArc1Q->OxalOpen();
    if (CheckSameArc1Q->isEmpty())
        return 0;
    CheckSameArc1Q->first();
    CustText = u"Πελάτης (βασικός): %1 %2 [ με A/A: %3 ]"_s.arg(CheckSameArc1Q->fieldByName(u"SY_LNAME"_s).asString(),
                                                               CheckSameArc1Q->fieldByName(u"SY_FNAME"_s).asString())
                   .arg(CheckSameArc1Q->fieldByName(u"YP_CUST"_s).asInteger());
    ThemaText = u"Θέμα: %1"_s.arg(CheckSameArc1Q->fieldByName(u"YP_THEMA"_s).asString());
    return CheckSameArc1Q->fieldByName(u"YP_ID"_s).asInteger();
}

// The rows keep their IDs once drawn, so that a store the database refused
// and the user repeats draws none again.
bool TBaseYpRecF::Correct_CrossYp_FromNegative(int CaseID)
{
    // New rows are counted first so that one call reserves all their IDs. With CRY_IDs 12, -3 and
    // -4 the count is 2; if the draw returns 501, the new rows get 501 and 502 and row 12 keeps
    // its ID.
    int newRows = 0;
    for (CryQ->first(); !CryQ->eof(); CryQ->next()) {
        if (CryQ->fieldByName(u"CRY_YP"_s).asInteger() < 0) {
            CryQ->edit();
            CryQ->fieldByName(u"CRY_YP"_s).setInteger(CaseID);
            CryQ->post();
        }
        if (CryQ->fieldByName(u"CRY_ID"_s).asInteger() <= 0)
            ++newRows;
    }
    int nextID = 0;
    if (newRows > 0) {
        // A missing data module gives -1 and fails like a refused draw. The case IDs set above
        // stay in the rows, while the row IDs are still provisional, so a repeat draws them anew.
        nextID = DataModule() ? DataModule()->Get_NewRec_ID(u"GEN_CRY_ID"_s, newRows) : -1;
        if (nextID < 1)
            return false;
    }
    for (CryQ->first(); !CryQ->eof(); CryQ->next()) {
        CryQ->edit();
        if (CryQ->fieldByName(u"CRY_ID"_s).asInteger() <= 0)
            CryQ->fieldByName(u"CRY_ID"_s).setInteger(nextID++);
        // Rows that already had an ID are marked as well, so no RowNew mark from AppendPerson is
        // left.
        CryQ->fieldByName(u"RECSTAT"_s).setInteger(RowRead);
        CryQ->post();
    }
    return true;
}

void TBaseYpRecF::Persons_Changed()
{
    Field_Edited(CryQ);
    Update_Caption();
}

void TBaseYpRecF::AppendPerson(int Kind, int Person, const QString &Name, bool Main)
{
    CryQ->append();
    // The provisional negative ID tells new rows apart until Correct_CrossYp_FromNegative, which
    // takes any CRY_ID up to 0 as new, draws the real one.
    CryQ->fieldByName(u"CRY_ID"_s).setInteger(Get_NextNegRecID_ByForm());
    CryQ->fieldByName(u"CRY_YP"_s).setInteger(rec_id.toInt());
    CryQ->fieldByName(u"CRY_PERSON"_s).setInteger(Person);
    CryQ->fieldByName(u"CRY_KIND"_s).setInteger(Kind);
    // The '+' is the value that the main-person statements for related sets test for.
    CryQ->fieldByName(u"CRY_MAIN"_s).setString(Main ? u"+"_s : u"-"_s);
    CryQ->fieldByName(u"RECSTAT"_s).setInteger(RowNew);
    CryQ->fieldByName(u"PersonName"_s).setString(Name);
    CryQ->post();
}

bool TBaseYpRecF::IsCase_Accessible(int DeptID) const
{
    // Every ID stands between commas, as in ,7,12, so a search for ,7, cannot hit 17. Without
    // handlers the text is a single comma.
    QString handlers = u","_s;
    // AllV must be attached by now, and the loop leaves its current row at the end.
    for (AllV->first(); !AllV->eof(); AllV->next())
        if (AllV->fieldByName(u"CRY_KIND"_s).asInteger() == KindHandler)
            handlers += QString::number(AllV->fieldByName(u"CRY_PERSON"_s).asInteger()) + u',';
    // When no case row was read, 0 stands in for both the user and the status.
    const bool found = !RQ->isEmpty();
    return Vell_IsCaseAccessible(DeptID, found ? RQ->fieldByName(u"YP_USER"_s).asInteger() : 0, handlers,
                                 found ? RQ->fieldByName(u"YP_STATUS"_s).asInteger() : 0);
}

bool TBaseYpRecF::IsDeletionPermitted()
{
    HelpQ->setSQL(u"select count(KDE_ID) from T_KTHMA_DECL where KDE_CASE=?"_s);
    HelpQ->setParams({rec_id.toInt()});
    HelpQ->OxalOpen();
    // A count returns one row even when nothing matches, so the field can be read without testing
    // for an empty result.
    const int declarations = HelpQ->field(0)->asInteger();
    if (declarations > 0) {
        OxalMessageDlg(u"Δεν επιτρέπεται η διαγραφή της υπόθεσης,<br>υπάρχουν %1 σχετιζόμενες Δηλώσεις Κτηματολογίου!"_s.arg(
                           declarations),
                       mkWarning, {OxalCap_Cancel}, 1);
        return false;
    }
    // The window is looked up by kind and case ID, so open action windows of other cases do not
    // block the deletion.
    if (Find_WindowForm(ActionsWindowKind, rec_id.toInt())) {
        OxalMessageDlg(u"Κλείστε το παράθυρο ενεργειών της συγκεκριμένης υπόθεσης\rκαι ξαναδοκιμάστε!"_s, mkWarning,
                       {OxalCap_Cancel}, 1);
        return false;
    }
    return true;
}
