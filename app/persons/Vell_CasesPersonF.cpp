/*
 * Extends the person card with a tab listing the person's cases and with pages that other
 * subsystems register. Tabs and actions are built once in the constructor; Get_Ypoth fills the
 * list on request by settling the department restriction, composing the SQL from it and reopening
 * VQ, and the case actions take their IDs from the current row of that query. A registered page is
 * read on its first showing, and its m_initialised flag then decides whether refresh, store and
 * close reach it. Columns, aliases and texts that depend on the person's role come from
 * m_listKind, fixed for the life of the card.
 */
#include "Vell_CasesPersonF.h"
#include "Vell_Fields.h"
#include "Vell_PersonCardPages.h"
#include "Vell_PickerButtons.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_CheckedComboBox.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_SqlCursor.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_CaseRestrict.h>
#include <Vell_DeptAccess.h>
#include <Vell_Routes.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

const QString CasesLayoutName = u"CASESVIEW_V2"_s;

const QString CasesDeptHint = u"Κατά την επιλογή των εμφανιζόμενων υποθέσεων\r\nελήφθη επιπλέον υπόψη και το τμήμα που "
                              "ανήκετε τόσο εσείς\r\nόσο και κάθε υπόθεση."_s;

} // namespace

TVellCasesPersonF::TVellCasesPersonF(bool natural, int personKind, const TVellCaseListKind &listKind)
    : TVellPersonF(natural, personKind)
    , m_listKind(listKind)
{
    Arxeio = VQ;
    YpothPage = buildCasesPage();
    PG->addTab(YpothPage, u"Υποθέσεις"_s);
    buildCaseActions();
    DoPrintL->setVisible(true);
    DoDeleteL->setVisible(true);
    buildCardPages(personKind);
    // Connected only now because adding a tab can emit currentChanged, and PGDrawTab calls
    // setVisible on OneYpL, OneYpEnL and GotoOtherL, pointers that hold nothing usable before
    // buildCaseActions has run.
    connect(PG, &QTabWidget::currentChanged, this, [this] { PGDrawTab(); });
    connect(PG, &QTabWidget::currentChanged, this, &TVellCasesPersonF::cardPageShown);
    PGDrawTab();
}

void TVellCasesPersonF::buildCardPages(int personKind)
{
    for (const TVell_PersonCardPageProvider &provider : Vell_PersonCardPageProviders()) {
        if (!provider.PersonKinds.contains(personKind) || !provider.Create)
            continue;
        TVell_PersonCardPage *page = provider.Create(*this);
        if (!page)
            continue;
        // With a positive selection the user's rights overwrite the page's CanInsert and
        // CanUpdate; otherwise the page keeps the values it was created with.
        if (provider.RightsSelection > 0) {
            bool query = false;
            bool remove = false;
            Perm_GetRights(provider.RightsSelection, query, page->CanInsert, page->CanUpdate, remove);
        }
        PG->addTab(page, provider.Caption);
        CardPages.append(page);
        if (provider.Properties && !PropertiesPage)
            PropertiesPage = page;
        // Must be appended once for each page appended to CardPages, because CallBack pairs the
        // two lists by index.
        m_pageCallBackKinds.append(provider.CallBackKinds);
    }
}

// A page reads on its first showing only: a card opened for its basic data
// asks the server nothing for pages the user never looks at.
void TVellCasesPersonF::cardPageShown(int index)
{
    auto *page = qobject_cast<TVell_PersonCardPage *>(PG->widget(index));
    if (!page || page->m_initialised || !CardPages.contains(page))
        return;
    // Set before Init_Frame runs, so a tab change raised while the page fills cannot start the
    // reading a second time.
    page->m_initialised = true;
    // The earlier value is put back rather than true, so a caller that had already switched
    // Trap_changes off finds it still off.
    const bool trap = Trap_changes;
    Trap_changes = false;
    page->Init_Frame();
    page->Lock_Frame(!IsInEdit);
    Trap_changes = trap;
}

void TVellCasesPersonF::Read_Data()
{
    TVellPersonF::Read_Data();
    const bool trap = Trap_changes;
    Trap_changes = false;
    for (TVell_PersonCardPage *page : std::as_const(CardPages))
        if (page->m_initialised)
            page->Refresh_Frame();
    Trap_changes = trap;
}

void TVellCasesPersonF::LockFields(bool Lock)
{
    TVellPersonF::LockFields(Lock);
    for (TVell_PersonCardPage *page : std::as_const(CardPages))
        page->Lock_Frame(Lock);
}

void TVellCasesPersonF::CallBack(TOxalFormF *W, int What, void *P)
{
    // The first page in tab order that lists What takes the message alone. With kinds {5} and {5,
    // 8}, a 5 goes to page 0 and an 8 to page 1, while a 9 falls through to the base card.
    for (qsizetype i = 0; i < CardPages.size(); ++i)
        if (m_pageCallBackKinds.at(i).contains(What)) {
            CardPages.at(i)->Card_CallBack(W, What);
            return;
        }
    TVellPersonF::CallBack(W, What, P);
}

void TVellCasesPersonF::DoStoreRecLExecute()
{
    for (TVell_PersonCardPage *page : std::as_const(CardPages))
        if (page->m_initialised)
            page->Before_Store();
    TVellPersonF::DoStoreRecLExecute();
}

QList<TOxalKbmClientQuery *> TVellCasesPersonF::CardWriteTables() const
{
    QList<TOxalKbmClientQuery *> tables = UpdTables;
    for (TVell_PersonCardPage *page : CardPages)
        if (page->m_initialised)
            tables.append(page->WriteBack_Queries());
    return tables;
}

TVellCasesPersonF::~TVellCasesPersonF() = default;

QWidget *TVellCasesPersonF::buildCasesPage()
{
    auto *page = new QWidget;
    page->setObjectName(u"YpothPage"_s);
    auto *column = new QVBoxLayout(page);
    auto *filter = new QHBoxLayout;
    Shape1 = new QFrame;
    Shape1->setObjectName(u"Shape1"_s);
    Shape1->setFixedSize(12, 12);
    Shape1->setStyleSheet(u"background-color: maroon;"_s);
    Shape1->setToolTip(CasesDeptHint);
    Shape1->hide();
    Statlekt = new TOxalCheckedComboBox;
    Statlekt->setObjectName(u"Statlekt"_s);
    Statlekt->setToolTip(u"Υποθέσεις ποιάς κατάστασης \r\nθα εμφανισθούν στην Λίστα Υποθέσεων"_s);
    Statlekt->SetCapSelectAll(u"&Επιλογή Όλων"_s);
    Statlekt->SetCapDeSelectAll(u"&ΑποΕπιλογή Όλων"_s);
    Statlekt->SetCapSelectBetw(u"Επιλογή Ενδιάμεσων"_s);
    // Make_SQL pastes the checked IDs into yp_status in (...) as text, so they have to come out as
    // bare numbers.
    Statlekt->SetQuoteStyle(qsInt);
    Statlekt->All_Descr = u"** Ανεξάρτητα Κατάστασης **"_s;
    Statlekt->None_Descr = u"** Καμμία **"_s;
    filter->addWidget(Shape1);
    filter->addWidget(new QLabel(u"Κατ/ση Υποθ:"_s));
    filter->addWidget(Statlekt, 1);
    column->addLayout(filter);
    CaseGr = new TOxalGrid;
    CaseGr->setObjectName(u"CaseGr"_s);
    CaseView = new TOxalGridDBTableView;
    CaseView->setObjectName(u"CaseView"_s);
    CaseGr->addView(CaseView);
    CaseView->setDataSet(VQ);
    column->addWidget(CaseGr, 1);
    connect(CaseView->table(), &QAbstractItemView::doubleClicked, this, [this] { OneYpLExecute(); });
    return page;
}

void TVellCasesPersonF::buildCaseActions()
{
    // The form's own addAction is what makes the shortcut work across the card:
    // Qt::WidgetWithChildrenShortcut answers only while the focus is in a widget that holds the
    // action or in one of its children.
    const auto action = [this](const QString &name, const QString &caption, const QKeySequence &key) {
        auto *made = new TOxalAction(caption, this);
        made->setObjectName(name);
        made->setShortcut(key);
        made->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(made);
        RecActionList->Add(made);
        RecToolBar->addAction(made);
        return made;
    };
    DetL = action(u"DetL"_s, u"Εμφάνιση Υποθέσεων"_s, QKeySequence(Qt::Key_F8));
    // No key sequence is set although the caption names Enter: FormKeyDown catches that key, and
    // only while the case table has the focus.
    OneYpL = action(u"OneYpL"_s, u"Εμφάνιση Κάρτας Υπόθεσης [Enter]"_s, QKeySequence());
    OneYpEnL = action(u"OneYpEnL"_s, u"Ενέργειες Επιλ/νης Υπόθεσης"_s, QKeySequence(Qt::CTRL | Qt::Key_Return));
    GotoOtherL = action(u"GotoOtherL"_s, QString(), QKeySequence());
    connect(DetL, &QAction::triggered, this, [this] { DetLExecute(); });
    connect(OneYpL, &QAction::triggered, this, [this] { OneYpLExecute(); });
    connect(OneYpEnL, &QAction::triggered, this, [this] { OneYpEnLExecute(); });
    connect(GotoOtherL, &QAction::triggered, this, [this] { GotoOtherLExecute(); });
    connect(DoPrintL, &QAction::triggered, this, [this] { DoPrintLExecute(); });
}

void TVellCasesPersonF::Set_ExtraPages()
{
    // Slots count from 0, so Alt+5 is index 4. With both optional pages visible, slots 4, 5 and 6
    // hold them and then the cases; with only COLL_PAGE visible, it takes slot 4, the cases slot
    // 5, and slot 6 stays null. Clearing 5 and 6 first removes leftovers of an earlier run.
    constexpr std::size_t alt5 = 4;
    std::size_t slot = alt5;
    Visible_pages[alt5 + 1] = nullptr;
    Visible_pages[alt5 + 2] = nullptr;
    for (QWidget *page : {INTERNMEMO_PAGE, COLL_PAGE})
        if (PG->isTabVisible(PG->indexOf(page)))
            Visible_pages[slot++] = page;
    Visible_pages[slot] = YpothPage;
}

void TVellCasesPersonF::Fill_StatusList()
{
    TVell_TextIdList statuses;
    Vell_FillCaseStatusList(statuses);
    QStringList captions;
    QList<int> ids;
    for (const auto &[caption, id] : std::as_const(statuses)) {
        captions.append(caption);
        ids.append(id);
    }
    Statlekt->SetItems(captions, ids);
    Statlekt->SetCheckedAll();
}

// The person's ID is bound; the status list holds the IDs of the filter's
// own items, numbers only.
QString TVellCasesPersonF::Make_SQL()
{
    const TVellCaseListKind &kind = m_listKind;
    const int limit = CaseLimit();
    QString sql = limit > 0 ? u"select First %1 distinct "_s.arg(limit) : u"select distinct "_s;
    // The arg call works on the literal alone, so CrossColumns goes in untouched. With OtherAlias
    // X and OtherColumn C the text reads X.SY_LNAME||' '||X.SY_FNAME X_NAME, X.SY_ISFP X_ISFP and
    // later plain C, the field name GotoOtherLExecute looks up.
    sql += kind.CrossColumns + u",YP_ID, YP_ARC1, YP_ARC2,%1.SY_LNAME||' '||%1.SY_FNAME %1_NAME,%1.SY_ISFP %1_ISFP,\r\n"
                               " YP_THEMA, YP_BEGDATE,YP_ENDDATE,YP_CUSTST, YP_USER,YP_DIKAST, YP_STATUS,\r\n"
                               "%2, YP_ADIK,YP_CATEG, YP_PLACE, EXTRACT(YEAR from YP_BEGDATE) YP_BEGYEAR,\r\n"
                               "EDIK.SY_LNAME||' '||EDIK.SY_FNAME EDIK_NAME,EDIK.SY_ISFP EDIK_ISFP,\r\n"
                               "YP_USER_INS,YP_USER_UPD,YP_WHEN_INS,YP_WHEN_UPD\r\n"_s.arg(kind.OtherAlias, kind.OtherColumn);
    sql += u",YP_WHEN_LUPD "_s;
    const QString caseColumns = Vell_MakeFieldsSQL(u"T_YPOTHES"_s, QString(), nullptr, {}, {});
    if (!caseColumns.isEmpty())
        sql += u","_s + caseColumns;
    const QString otherColumns = Vell_MakeFieldsSQL(u"T_SYNALL"_s, kind.OtherUserRole, nullptr, {}, {});
    if (!otherColumns.isEmpty())
        sql += u","_s + otherColumns;
    sql += u",EXTRACT(YEAR FROM YP_ENDDATE) YP_ENDYEAR"_s;
    sql += u"\nfrom T_YPOTHES join T_CROSSYP %1 on %1.CRY_YP=YP_ID"_s.arg(kind.CrossAlias);
    sql += u"\nleft join T_SYNALL EDIK on EDIK.SY_ID=YP_EDIK"_s;
    sql += u"\nleft join T_SYNALL %1 on %1.SY_ID=%2 "_s.arg(kind.OtherAlias, kind.OtherColumn);
    QString restriction;
    // Get_Ypoth sets this flag just before; a direct call of Make_SQL uses the value of the last
    // read. These are inner joins: a case without a matching T_VARCATEG row drops out, and one
    // with several links of kind 512 would repeat if distinct did not fold the equal rows.
    if (Criterio_Dept) {
        sql += u"\njoin T_VARCATEG VT_RESTRICT_CASEDEPT on VT_RESTRICT_CASEDEPT.VC_ID=T_YPOTHES.YP_PLACE"_s;
        if (Vell_ApplInfo && Vell_ApplInfo->Vell_DeptAccessSettings.CasesByCaseUser != 0)
            sql += u"\njoin T_CROSSYP VT_CROSS_CASEDEPTUSER_RESTRICT on T_YPOTHES.YP_ID=VT_CROSS_CASEDEPTUSER_RESTRICT.CRY_YP "
                   "and VT_CROSS_CASEDEPTUSER_RESTRICT.CRY_KIND=512"_s;
        Vell_MakeCaseRestrictWhere(restriction);
    }
    // This is the one value bound in Get_Ypoth, so the restriction text must not bring a ? of its
    // own.
    sql += u"\nwhere\n%1.cry_person=? and %1.cry_kind=%2"_s.arg(kind.CrossAlias).arg(kind.CrossKind);
    if (!restriction.isEmpty())
        sql += u"\nand "_s + restriction;
    const QString statuses = Statlekt->GetChecked_IDStr_Plus();
    if (!statuses.isEmpty())
        sql += u"\nand yp_status in (%1) order by yp_id"_s.arg(statuses);
    return sql;
}

void TVellCasesPersonF::DetLExecute()
{
    // The tab comes first because Get_Ypoth moves the focus to the table only when the cases page
    // is the current one.
    PG->setCurrentWidget(YpothPage);
    Get_Ypoth();
}

void TVellCasesPersonF::Get_Ypoth()
{
    Criterio_Dept = Vell_IsDeptRestricted_Cases();
    Shape1->setVisible(Criterio_Dept);
    const QString sql = Make_SQL();
    if (m_listKind.AddToSqlHistory && Appl_Info && Appl_Info->SQLDInfo)
        Appl_Info->SQLDInfo->Add_SQL(sql);
    {
        // Only the lifetime of this object matters: the braces end it as soon as the query is
        // open, before the warning dialog can appear.
        const TOxalSqlCursor cursor;
        VQ->close();
        VQ->setSQL(sql);
        VQ->setParams({rec_id.toInt()});
        VQ->OxalOpen();
    }
    // Runs once, after the first open, because the columns are made from the fields of the open
    // query and a stored layout needs existing columns. The flag also tells FormClose whether
    // there is a layout to save.
    if (CasegridUpNowIsClosed) {
        CasegridUpNowIsClosed = false;
        Create_cxView_Fields_v2(CaseView, &NoWantedFld, {}, true);
        ReStore_TableViewLayout(CaseView, TheGridIniName, CasesLayoutName);
        Add2CxGrids({CaseGr}, false);
    }
    if (PG->currentWidget() == YpothPage) {
        const bool trap = Trap_changes;
        Trap_changes = false;
        CaseView->table()->setFocus();
        Trap_changes = trap;
    }
    const int limit = CaseLimit();
    // A full list may be a cut one, and the count alone cannot tell. With a limit of 500, 499 rows
    // pass silently, while exactly 500 raise the warning even if the person has no more cases.
    if (limit != 0 && VQ->recordCount() == limit)
        OxalMessageDlg(u"Επεστράφησαν ακριβώς τόσες εγγραφές όσες και το μέγιστο όριο (%1)!\r"_s.arg(limit)
                           + m_listKind.LimitAdvice,
                       mkWarning, {OxalCap_Ok}, 1);
}

int TVellCasesPersonF::currentCaseInt(const QString &field) const
{
    if (!VQ->isActive() || VQ->isEmpty())
        return 0;
    const TOxalField *value = VQ->findField(field);
    return value ? value->asInteger() : 0;
}

void TVellCasesPersonF::OneYpLExecute()
{
    if (const int caseID = currentCaseInt(u"YP_ID"_s); caseID > 0)
        Vell_Routes().Cases.Vell_ShowCaseCard.Run(OneYpL->text(), caseID);
}

void TVellCasesPersonF::OneYpEnLExecute()
{
    if (const int caseID = currentCaseInt(u"YP_ID"_s); caseID > 0)
        Vell_Routes().Cases.Vell_ShowCaseActions.Run(OneYpEnL->text(), caseID, false);
}

// The main person of the other side is opened as a natural person, as the
// list has no way of knowing better.
void TVellCasesPersonF::GotoOtherLExecute()
{
    const int personID = currentCaseInt(m_listKind.OtherColumn);
    // From a customer's card the other side is opened as an opponent, from another kind as a
    // customer.
    if (personID > 0)
        Vell_Routes().Persons.Vell_OpenPersonCardByKind.Run(GotoOtherL->text(), personID, m_listKind.CrossKind == KindCustomer ? int(KindOpponent) : int(KindCustomer), true);
}

void TVellCasesPersonF::DoPrintLExecute()
{
    Vell_Routes().Documents.Vell_ShowPrExAPerson.Run(DoPrintL->text(), rec_id.toInt());
}

// Every party of the cases relates to one of his kind, buttons 15.
void TVellCasesPersonF::ISysxBClick()
{
    constexpr int relatedPickerFlags = 15;
    // RelatedPicker is a member pointer supplied by the list kind; it starts as nullptr and must
    // be set before a click gets here. The caption is passed twice: as the text Run takes first,
    // and as the first argument of the route itself.
    const QString &caption = m_listKind.RelatedCaption;
    (Vell_Routes().Persons.*m_listKind.RelatedPicker).Run(caption, caption, relatedPickerFlags, this);
}

void TVellCasesPersonF::PGDrawTab()
{
    const bool cases = PG->currentWidget() == YpothPage;
    for (TOxalAction *action : {OneYpL, OneYpEnL, GotoOtherL})
        action->setVisible(cases);
}

bool TVellCasesPersonF::FormKeyDown(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Ctrl+Return has to fall through here, since it belongs to OneYpEnL.
    if (enter && event->modifiers() == Qt::NoModifier && CaseView->table()->hasFocus()) {
        OneYpLExecute();
        return true;
    }
    return TVellPersonF::FormKeyDown(event);
}

bool TVellCasesPersonF::IsDeletionPermitted()
{
    const int links = PersonCrossCount(rec_id.toInt());
    if (links < 1)
        return true;
    OxalMessageDlg(m_listKind.DeletionRefusal.arg(links), mkWarning, {u"Ά&κυρο"_s}, 1);
    return false;
}

// An open picker of the kind would show the deleted person: it closes.
int TVellCasesPersonF::TryDeletion()
{
    DelQ->close();
    DelQ->setSQL(u"delete from t_SynAll where Sy_id=?"_s);
    DelQ->setParams({rec_id.toInt()});
    DelQ->ExecSQL();
    TOxalArrayOfForm pickers;
    Get_OpenWindowsByKind(PickerWindowKind(Personkind), pickers);
    for (TOxalFormF *picker : std::as_const(pickers))
        picker->CloseWindow();
    return 1;
}

void TVellCasesPersonF::FormClose(TOxalCloseAction &Action)
{
    try {
        // Before the first read the view has no columns made from the query, so there is no layout
        // of the user's to save yet.
        if (!CasegridUpNowIsClosed)
            Store_TableViewLayout(CaseView, TheGridIniName, CasesLayoutName);
        for (TVell_PersonCardPage *page : std::as_const(CardPages))
            if (page->m_initialised)
                page->Close_Frame();
    } catch (const std::exception &error) {
        // An error while saving the layout or closing a page ends in a message, and the base
        // FormClose still runs.
        OxalMessageDlg(QString::fromUtf8(error.what()), mkWarning, {OxalCap_Ok}, 1);
    }
    TVellPersonF::FormClose(Action);
}
