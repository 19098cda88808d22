#include "Vell_CollFindSameF.h"

#include "Vell_CollGrids.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_WindLib.h>
#include <Vell_Lookups.h>
#include <Vell_PersonCards.h>
#include <Vell_ToolActions.h>
#include <Oxal_WrappingToolBar.h>

#include <QLabel>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString FindSameSection = u"COLL_FINDSAME"_s;
const QString FindSameGridFile = u"COLL_FINDSAME.ini"_s;
const QString Cancel = u"Ά&κυρο"_s;
// The first temporary key of a batch's link rows; the database gives the real ones.
constexpr int FirstTemporaryKey = -100;
// The person kind whose main participation a case names as its opponent.
constexpr int OpponentKind = 2;

QString flag(bool on)
{
    return on ? u"+"_s : u"-"_s;
}

} // namespace

TCollFindSameF::TCollFindSameF(QWidget *parent)
    : TVell_FormF(parent)
    , RQ1(new TOxalKbmClientQuery(this))
    , GQ1(new TOxalKbmClientQuery(this))
    , CasesQ(new TOxalKbmClientQuery(this))
    , SameT(new TOxalDataSet(this))
    , Grid1(new TOxalGrid(this))
    , HeaderLab(new QLabel(this))
{
    RQ1->setObjectName(u"RQ1"_s);
    GQ1->setObjectName(u"GQ1"_s);
    Grid1->setObjectName(u"Grid1"_s);
    HeaderLab->setObjectName(u"HeaderLab"_s);
    HeaderLab->setTextFormat(Qt::RichText);
    SameT->addFields({{u"SY_ID"_s, TOxalFieldType::Integer},
                      {u"SY_NAME"_s, TOxalFieldType::String, 120},
                      {u"Cases_CNT"_s, TOxalFieldType::Integer},
                      {u"SY_RNAME"_s, TOxalFieldType::String, 80},
                      {u"SameAFM"_s, TOxalFieldType::String, 1},
                      {u"SameTayt"_s, TOxalFieldType::String, 1},
                      {u"SY_AFM"_s, TOxalFieldType::String, 20},
                      {u"SY_TAYT"_s, TOxalFieldType::String, 20},
                      {u"AlReadyLinkedToName"_s, TOxalFieldType::String, 140},
                      {u"AlReadyLinkedTo"_s, TOxalFieldType::Integer},
                      {u"SY_GivenID"_s, TOxalFieldType::Integer}});
    SameT->open();
    View1 = Vell_ReadOnlyView(Grid1, u"View1"_s, SameT);
    auto *tools = new TOxalWrappingToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    buildActions(tools);
    connect(View1->table(), &QAbstractItemView::activated, this, [this] { DisplayPersonL->trigger(); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(tools);
    layout->addWidget(HeaderLab);
    layout->addWidget(Grid1, 1);
    SetClientSize(1000, 520);
}

void TCollFindSameF::buildActions(QToolBar *tools)
{
    DoFindL = Vell_AddToolAction(this, tools, u"DoFindL"_s, u"Εύρεση 2πλών Εγγραφών"_s, [this] { DoFindLExecute(); });
    DoReloadL = Vell_AddToolAction(this, tools, u"DoReloadL"_s, u"Ανανέωση"_s, [this] { DoFindLExecute(); });
    DoReloadL->setShortcut(QKeySequence(Qt::Key_F5));
    DisplayPersonL = Vell_AddToolAction(this, tools, u"DisplayPersonL"_s, u"Εμφάνιση Ατόμου"_s, [this] {
        if (!SameT->isEmpty())
            Vell_OpenPersonCard(SameT->fieldByName(u"SY_ID"_s).asInteger());
    });
    DisplayLinkedL = Vell_AddToolAction(this, tools, u"DisplayLinkedL"_s,
                                        u"Εμφάνιση Ατόμου\nμε το οποίο είναι συνδεδεμένο"_s, [this] {
        if (const int linked = SameT->isEmpty() ? 0 : SameT->fieldByName(u"AlReadyLinkedTo"_s).asInteger(); linked > 0)
            Vell_OpenPersonCard(linked);
    });
    LinkL = Vell_AddToolAction(this, tools, u"LinkL"_s, u"Σύνδεση (μη Συνδεδεμένων)\nμε το επιλεγμένο Άτομο"_s,
                               [this] { LinkLExecute(); });
    DoExitL = Vell_AddToolAction(this, tools, u"DoExitL"_s, u"Έξοδος"_s, [this] { CloseWindow(); });
    DoExitL->setShortcut(QKeySequence(Qt::Key_Escape));
}

bool TCollFindSameF::IsValidTaxNumber(const QString &taxNumber)
{
    const QString text = taxNumber.trimmed();
    return !text.isEmpty() && text != u"000000000"_s;
}

bool TCollFindSameF::IsValidIdentity(const QString &identity)
{
    const QString text = identity.trimmed();
    return !text.isEmpty() && text != u"NONE"_s;
}

void TCollFindSameF::SetPerson(const TVell_SamePerson &person)
{
    Person = person;
    Valid_AFM = IsValidTaxNumber(person.TaxNumber);
    Valid_ADT = IsValidIdentity(person.IdentityNumber);
}

void TCollFindSameF::Init_TheForm()
{
    HeaderLab->setText(u" Είδος: <b>%1</b>   ΑΦΜ: <b>%2</b>  Ταυτότητα: <b>%3</b>"_s.arg(
        OxalHTMLEscape(Vell_Get_SynallKindDescr(Person.Kind, 10)), OxalHTMLEscape(Person.TaxNumber),
        OxalHTMLEscape(Person.IdentityNumber)));
    SetBasCaption(u"Έύρεση Τυχόν 2πλών εγγραφών γιά [ %1 ] %2 %3"_s.arg(Person.ID).arg(Person.Surname,
                                                                                      Person.FirstName));
    Update_Caption();
    IniSection = FindSameSection;
    TheGridIniName = (Appl_Info ? Appl_Info->FilesInfo->Private_Path : QString()) + FindSameGridFile;
    ReadPosSize_FromIni();
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({RQ1, GQ1, CasesQ});
    if (!m_gridMade) {
        Init_CxGrids({Grid1}, false);
        Create_cxView_Fields(View1, nullptr, {u"SY_ID"_s}, true);
        SetHidden_cxView_Fields(View1, {u"AlReadyLinkedTo"_s, u"SY_GivenID"_s}, true);
        SetCaption_byFieldName(View1,
                               {u"SY_ID"_s, u"SY_NAME"_s, u"Cases_CNT"_s, u"SY_RNAME"_s, u"SameAFM"_s, u"SameTayt"_s,
                                u"SY_AFM"_s, u"SY_TAYT"_s, u"AlReadyLinkedToName"_s},
                               {u"ID"_s, u"Ονοματεπώνυμο / Επωνυμία"_s, u"# Υποθ."_s, u"Πατρώνυμο/Μητρώνυμο"_s,
                                u"Βάσει ΑΦΜ"_s, u"Βάσει ΑΔΤ"_s, u"ΑΦΜ"_s, u"ΑΔΤ"_s, u"Ήδη Συσχετισμένο με..."_s});
        for (int i = 0; i < View1->columnCount(); ++i)
            View1->column(i)->onCustomDrawCell = [this](const TOxalGridColumn &, TOxalGridCellDraw &cell) {
                if (currentRowIsGiven(cell.row))
                    cell.background = cell.selected ? QColor(Qt::red) : QColor(0xFA, 0xA3, 0xAF);
                return false;
            };
        SetViewArray({View1});
        SetViewNameArray({u"VIEW1"_s});
        m_gridMade = true;
    }
    Custom_ReStore_Views();
    LinkL->setEnabled(Perm_Allowed(LinkRight));
}

bool TCollFindSameF::currentRowIsGiven(int row) const
{
    const int idColumn = View1->indexOfColumn(View1->columnByFieldName(u"SY_ID"_s));
    return idColumn >= 0 && View1->value(row, idColumn).toInt() == Person.ID;
}

QString TCollFindSameF::make_sql()
{
    QStringList sql{u"select AAA.SY_ID, AAA.SY_LNAME, AAA.SY_FNAME, AAA.SY_PNAME, AAA.SY_MNAME,"_s,
                    u"(select COUNT(CRY_YP) from T_CROSSYP where CRY_PERSON=AAA.sy_id and CRY_KIND=%1) Cases_CNT,"_s.arg(
                        Person.Kind),
                    u"AAA.SY_AFM, AAA.SY_TAYT,"_s,
                    u"CS_SYNALL,CS_SYNALL_TO,BBB.SY_LNAME LINK_LNAME,BBB.SY_FNAME LINK_FNAME"_s,
                    u"from T_SYNALL AAA"_s,
                    u"left join T_COLL_SAME on CS_SYNALL=AAA.SY_ID"_s,
                    u"left join T_SYNALL BBB on BBB.SY_ID=CS_SYNALL_TO"_s,
                    u"where AAA.SY_KIND = %1"_s.arg(Person.Kind)};
    QStringList tests;
    QVariantList params;
    if (Valid_AFM) {
        tests << u"AAA.SY_AFM = ?"_s;
        params << Person.TaxNumber.trimmed();
    }
    if (Valid_ADT) {
        tests << u"AAA.SY_TAYT = ?"_s;
        params << Person.IdentityNumber.trimmed();
    }
    if (!tests.isEmpty())
        sql << u"and ("_s << tests.join(u"\nor "_s) << u" )"_s;
    RQ1->setParams(params);
    return sql.join(u'\n');
}

void TCollFindSameF::Get_Same()
{
    View1->beginUpdate();
    SameT->disableControls();
    RQ1->close();
    RQ1->setSQL(make_sql());
    try {
        RQ1->OxalOpen();
        fillSameT();
    } catch (const EOxalServerError &error) {
        OxalMessageDlgNoEsc(error.message(), mkStop, {Cancel});
    }
    RQ1->close();
    SameT->enableControls();
    View1->endUpdate();
    SameT->locate(u"SY_ID"_s, Person.ID);
}

void TCollFindSameF::fillSameT()
{
    SameT->emptyTable();
    UnLinked_Cnt = 0;
    const QString givenTax = Uni_UpperCase(Person.TaxNumber.trimmed());
    const QString givenIdentity = Uni_UpperCase(Person.IdentityNumber.trimmed());
    const auto text = [this](const char *field) { return RQ1->fieldByName(QString::fromLatin1(field)).asString(); };
    for (RQ1->first(); !RQ1->eof(); RQ1->next()) {
        const int linkedTo = RQ1->fieldByName(u"CS_SYNALL_TO"_s).asInteger();
        SameT->append();
        SameT->fieldByName(u"SY_ID"_s).setInteger(RQ1->fieldByName(u"SY_ID"_s).asInteger());
        SameT->fieldByName(u"SY_GivenID"_s).setInteger(Person.ID);
        SameT->fieldByName(u"SY_NAME"_s).setString(text("SY_LNAME") + u' ' + text("SY_FNAME"));
        SameT->fieldByName(u"SY_RNAME"_s).setString(text("SY_PNAME") + u'/' + text("SY_MNAME"));
        SameT->fieldByName(u"SY_AFM"_s).setString(text("SY_AFM"));
        SameT->fieldByName(u"SY_TAYT"_s).setString(text("SY_TAYT"));
        SameT->fieldByName(u"SameAFM"_s).setString(flag(Uni_UpperCase(text("SY_AFM").trimmed()) == givenTax));
        SameT->fieldByName(u"SameTayt"_s).setString(flag(Uni_UpperCase(text("SY_TAYT").trimmed()) == givenIdentity));
        SameT->fieldByName(u"AlReadyLinkedTo"_s).setInteger(linkedTo);
        SameT->fieldByName(u"AlReadyLinkedToName"_s)
            .setString(linkedTo > 0 ? u"[%1] "_s.arg(linkedTo) + text("LINK_LNAME") + u' ' + text("LINK_FNAME")
                                      : u" -- "_s);
        SameT->fieldByName(u"Cases_CNT"_s).setInteger(RQ1->fieldByName(u"Cases_CNT"_s).asInteger());
        SameT->post();
        if (linkedTo <= 0)
            ++UnLinked_Cnt;
    }
}

void TCollFindSameF::DoFindLExecute()
{
    Get_Same();
}

void TCollFindSameF::addLinkLines(int duplicate, int main, int temporaryKey)
{
    const int user = User_Info ? User_Info->User_id : 0;
    SH << u"!Insert into T_COLL_SAME (CS_ID,CS_SYNALL,CS_SYNALL_TO,CS_USER_INS,CS_USER_UPD) values (%1,%2,%3,%4,%5);"_s
              .arg(temporaryKey)
              .arg(duplicate)
              .arg(main)
              .arg(user)
              .arg(user);
    CasesQ->close();
    CasesQ->setSQL(u"select CRY_YP from T_CROSSYP where CRY_PERSON=%1 and CRY_KIND=%2 and CRY_MAIN='+'"_s.arg(duplicate)
                       .arg(OpponentKind));
    CasesQ->OxalOpen();
    for (CasesQ->first(); !CasesQ->eof(); CasesQ->next())
        SH << u"!update T_YPOTHES set YP_ANTI=%1 where YP_ID=%2;"_s.arg(main).arg(
            CasesQ->fieldByName(u"CRY_YP"_s).asInteger());
    CasesQ->close();
    SH << u"!update T_CROSSYP set CRY_PERSON = %1 where CRY_PERSON=%2 and CRY_KIND=%3;"_s.arg(main).arg(duplicate).arg(
        Person.Kind);
    SH << u"!update T_SYNALL set SY_SYSXID = %1 where SY_ID=%2 and SY_KIND=%3;"_s.arg(main).arg(duplicate).arg(
        Person.Kind);
}

void TCollFindSameF::LinkLExecute()
{
    if (SameT->isEmpty() || !LinkL->isEnabled())
        return;
    if (UnLinked_Cnt < 2) {
        OxalMessageDlg(u"Δεν υπάρχει 2η ασύνδετη εγγραφή!"_s, mkInformation, {Oxal_MsgOKCaption()}, 1);
        return;
    }
    if (SameT->fieldByName(u"AlReadyLinkedTo"_s).asInteger() > 0) {
        OxalMessageDlg(u"Δεν μπορείτε να παραπέμψετε μία Εγγραφή σε Εγγραφή που παραπέμπει ΗΔΗ σε άλλη!"_s, mkStop,
                       {Cancel}, 1);
        return;
    }
    const int main = SameT->fieldByName(u"SY_ID"_s).asInteger();
    const int idColumn = View1->indexOfColumn(View1->columnByFieldName(u"SY_ID"_s));
    SH.clear();
    try {
        int temporaryKey = FirstTemporaryKey;
        for (int row = 0; row < View1->rowCount(); ++row) {
            const int duplicate = View1->value(row, idColumn).toInt();
            const QVariant linked = SameT->lookup(u"SY_ID"_s, {duplicate}, u"AlReadyLinkedTo"_s);
            if (duplicate != main && linked.toInt() <= 0)
                addLinkLines(duplicate, main, temporaryKey--);
        }
        GQ1->setSQL(SH);
        GQ1->setParams({});
        GQ1->ExecSQL();
    } catch (const EOxalServerError &error) {
        OxalMessageDlgNoEsc(error.message(), mkStop, {Cancel});
        return;
    }
    SameT->locate(u"SY_ID"_s, main);
    Get_Same();
}

void TCollFindSameF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    Custom_Store_Views();
    TVell_FormF::FormClose(Action);
}

void Vell_ShowCollFindSames(int PersonID, int PersonKind, const QString &TaxNumber, const QString &FirstName,
                            const QString &Surname, const QString &IdentityNumber)
{
    if (!Oxal_ApplDataModule())
        return;
    TOxalFormF *open = nullptr;
    auto *window = ShowOpenWindow(TCollFindSameF::WindowKind, 0, open) ? qobject_cast<TCollFindSameF *>(open) : nullptr;
    if (!window)
        window = TOxalFormF::CreateMDI<TCollFindSameF>(TCollFindSameF::WindowKind, 0, true, true);
    if (!window)
        return;
    window->SetPerson({PersonID, PersonKind, TaxNumber, FirstName, Surname, IdentityNumber});
    window->Init_TheForm();
    window->show();
    window->DoFindLExecute();
    QTimer::singleShot(0, window->View1->table(), [window] { window->View1->table()->setFocus(); });
}
