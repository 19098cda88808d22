/*
 * Lists the documents of one case and opens the composer that fits each of them. SetCase is the
 * centre: Init_Form and the answer of the case picker both go through it, and it reads the case,
 * then its documents, then renews the header and the caption. The case's fields are kept in
 * members, which the header and the question before a new document use. CaseID at zero or below
 * means that no case is chosen, and loading and adding then do nothing. Composers ask for a reload
 * through a window message.
 */
#include "Vell_OneCaseAutoDocsF.h"

#include "Vell_AllAutoDocTypesF.h"
#include "Vell_AutoDocDefinition.h"
#include "Vell_FocusAfterShow.h"
#include "Vell_WindowAction.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WaitCursor.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_Fields.h>
#include <Vell_GetACaseF.h>
#include <Vell_Lookups.h>
#include <Vell_Routes.h>
#include <Oxal_WrappingToolBar.h>

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Begins with a comma because it follows one of the two column lists below. The left joins keep a
// case that has no client or no opponent; an inner join would lose its row.
const QString caseNames = u", CUST.SY_LNAME||' '||CUST.SY_FNAME CUST_NAME, ANTI.SY_LNAME||' '||ANTI.SY_FNAME ANTI_NAME "
                          "from T_YPOTHES left join T_SYNALL CUST on CUST.SY_ID = YP_CUST "
                          "left join T_SYNALL ANTI on ANTI.SY_ID = YP_ANTI where YP_ID = ?"_s;
// Reads no YP_INTERNMEMO, so Get_CaseInfo must look that field up as one that may be absent.
const QString usualCaseColumns = u"select YP_ID, YP_THEMA, YP_ARC1, YP_ARC2, YP_CUST, YP_ANTI, YP_CATEG, YP_DIKAST, "
                                 "YP_USRNUM1, YP_USER"_s;
// The installation whose script picks a type reads more of the case.
const QString scriptCaseColumns =
    u"select YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_CATEG, YP_BEGDATE, YP_ENDDATE, YP_ADIK, YP_EDIK, YP_STATUS, "
    "YP_ARC1, YP_ARC2, YP_CUSTST, YP_USER_INS, YP_USER_UPD, YP_WHEN_INS, YP_PARAT, YP_MAINYP, YP_PLACE, "
    "YP_INTERNMEMO, YP_DIKAST, YP_USER"_s;
// ADT_WHEN_INS, ADOC_YPOTH and ADOC_TYPE are not there for display alone: EditCardLExecute reads
// them to choose the composer and to call it.
const QString documentsSql =
    u"select ADOC_ID, ADOC_TYPE, ADT_NAME, ADT_EN_CATEG, ADOC_YPOTH, YP_ARC1, YP_ARC2, YP_THEMA, YP_CATEG, "
    "ADOC_WHEN_LASTISSUE, ADOC_WHEN_INS, ADOC_WHEN_UPD, ADOC_USER_INS, ADOC_USER_UPD, ADT_WHEN_INS "
    "from T_AUTODOCS join T_AUTODOC_TYPES on ADT_ID = ADOC_TYPE join T_YPOTHES on YP_ID = ADOC_YPOTH "
    "where YP_ID = ? order by ADOC_ID"_s;
// The nine markers are filled by position in Make_YpHTM, so a change of their order here must be
// made there too.
const QString caseHeader =
    u"ID Υπόθεσης:  <B>%1 </B>  <FONT color=\"#575757\">(Κωδ.Φακ: A:  <B>%2</B>  Κωδ.Φακ.Β:  <B>%3</B>)<br>"
    "<IND x=\"50\">Θέμα:  <B>%4</FONT></B><FONT color=\"#006231\"><br>Πελάτης(Βασικός):   <IND x=\"120\">%5  "
    "<IND x=\"170\"><B>%6</B></FONT><FONT color=\"#800000\"><br>Αντίδικος (Βασικός): <IND x=\"120\">%7 "
    "<IND x=\"170\"><B>%8</B></FONT>    <FONT color=\"#0000A0\">Χειριστής (Βασικός): <IND x=\"170\"><B>%9</B></FONT>"_s;
const QString noCaseHeader = u"<B><FONT color=\"#800000\"><FONT size=\"11\">Δεν έχει Επιλεγεί Υπόθεση: Κάντε κλικ ΕΔΩ "
                             "για να επιλέξετε...(F6)</FONT></FONT></B>"_s;
const QString newDocumentQuestion =
    u"Προετοιμασία Αυτόματης Δημιουργίας && Συσχέτισης<br>Δικογράφου τύπου: <b> %1</b> για την Υπόθεση με ID: "
    "<b>%2</b><br>(Κωδικοί Φακ. Α και Β: <b>%3</b> και <b>%4</b><br>Αντίδικος: <b>%5</b><br>Θέλετε να προχωρήσετε;"_s;

// The header asks for a case when clicked.
class TCaseHeaderLabel : public TOxalHTMLabel
{
public:
    // The callback is called without a test for an empty function, so a callable one has to be
    // given.
    TCaseHeaderLabel(QWidget *parent, std::function<void()> clicked)
        : TOxalHTMLabel(parent), m_clicked(std::move(clicked))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // The base class handles the press first, and other buttons than the left one get no
        // further than that.
        TOxalHTMLabel::mousePressEvent(event);
        if (event->button() == Qt::LeftButton)
            m_clicked();
    }

private:
    std::function<void()> m_clicked;
};

} // namespace

TOneCaseAutoDocsF::TOneCaseAutoDocsF(QWidget *parent)
    : TVell_FormF(parent), YpQ(new TOxalKbmClientQuery(this)), VQ(new TOxalKbmClientQuery(this))
{
    YpQ->setObjectName(u"YpQ"_s);
    VQ->setObjectName(u"VQ"_s);
    // MasterL does not exist yet at this point. The lambda reads it at the moment of the click,
    // when buildActions has long created it.
    HeaderL = new TCaseHeaderLabel(this, [this] { Oxal_GuardedRun(MasterL->text(), [this] { MasterLExecute(); }); });
    HeaderL->setObjectName(u"HeaderL"_s);
    HeaderL->SetAutoSizing(true);
    HeaderL->setMinimumHeight(64);
    // The toolbar and the grid are created by these two calls and must be there before the layout
    // takes them in.
    buildActions();
    buildGrid();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar);
    layout->addWidget(HeaderL);
    layout->addWidget(Gr, 1);
    SetClientSize(980, 520);
}

void TOneCaseAutoDocsF::buildActions()
{
    DoReloadL = Vell_AddWindowAction(this, "DoReloadL", u"Ανανέωση απο τη Βάση"_s, QKeySequence(Qt::Key_F5));
    AddNewL = Vell_AddWindowAction(this, "AddNewL", u"Δημιουργία Νέου Τύπου Δικογράφου"_s,
                                   QKeySequence(Qt::CTRL | Qt::Key_Insert));
    EditCardL = Vell_AddWindowAction(this, "EditCardL", u"Εμφάνιση/Μεταβολή Τύπου Δικογράφου"_s);
    AutoNewAutoDocL =
        Vell_AddWindowAction(this, "AutoNewAutoDocL", u"Δημιουργία Νέου Δικογράφου με αυτόματη επιλογή τύπου"_s);
    AutoNewAutoDocL->setToolTip(u"Δημιουργία Νέου Δικογράφου<br>με αυτόματη επιλογή τύπου"_s);
    MasterL = Vell_AddWindowAction(this, "MasterL", u"Επιλογή Υπόθεσης"_s, QKeySequence(Qt::Key_F6));
    ExpandL = Vell_AddWindowAction(this, "ExpandL", u"Ανάπτυξη Όλων [Ctrl+]"_s, QKeySequence(Qt::CTRL | Qt::Key_Plus));
    CollapseL = Vell_AddWindowAction(this, "CollapseL", u"Σύμπτυξη Όλων (Ctrl -)"_s,
                                     QKeySequence(Qt::CTRL | Qt::Key_Minus));
    DoExportL = Vell_AddWindowAction(this, "DoExportL", u"Εξαγωγή"_s);
    ExitL = Vell_AddWindowAction(this, "ExitL", u"Έξοδος"_s, QKeySequence(Qt::Key_Escape));
    // MultiSelectL is not created here, unlike the actions above, so it is added to the window
    // separately before it goes on the toolbar.
    addAction(MultiSelectL);
    ToolBar = new TOxalWrappingToolBar(this);
    ToolBar->addActions({DoReloadL, AddNewL, EditCardL, AutoNewAutoDocL, MasterL, ExpandL, CollapseL, MultiSelectL,
                         DoExportL, ExitL});
    Vell_ConnectGuarded(DoReloadL, this, &TOneCaseAutoDocsF::DoReloadLExecute);
    Vell_ConnectGuarded(AddNewL, this, &TOneCaseAutoDocsF::AddNewLExecute);
    Vell_ConnectGuarded(EditCardL, this, &TOneCaseAutoDocsF::EditCardLExecute);
    Vell_ConnectGuarded(AutoNewAutoDocL, this, &TOneCaseAutoDocsF::AutoNewAutoDocLExecute);
    Vell_ConnectGuarded(MasterL, this, &TOneCaseAutoDocsF::MasterLExecute);
    connect(ExpandL, &QAction::triggered, this, [this] { View1->fullExpand(); });
    connect(CollapseL, &QAction::triggered, this, [this] { View1->fullCollapse(); });
    connect(DoExportL, &QAction::triggered, this, [this] { DoExportViewLExecute(); });
    connect(ExitL, &QAction::triggered, this, [this] { CloseWindow(); });
}

void TOneCaseAutoDocsF::buildGrid()
{
    Gr = new TOxalGrid(this);
    Gr->setObjectName(u"Gr"_s);
    View1 = new TOxalGridDBTableView;
    View1->setObjectName(LayoutViewName);
    Gr->addView(View1);
    Init_CxGrids({Gr}, false);
    View1->setDataSet(VQ);
    View1->setEditing(false);
    // The view gets its key now but no columns: those are made from the fields of the set once
    // Get_AutoDocs has opened it for the first time.
    View1->dataController().setKeyFieldNames(u"ADOC_ID"_s);
    ToExportGrid = Gr;
    Temp_Selection_View = View1;
    Temp_Selection_PK = u"ADOC_ID"_s;
    connect(View1->table(), &QAbstractItemView::doubleClicked, this,
            [this] { Oxal_GuardedRun(EditCardL->text(), [this] { EditCardLExecute(); }); });
}

QString TOneCaseAutoDocsF::layoutFile() const
{
    // Without Appl_Info the bare file name remains. Restoring and storing the layout both take the
    // path from here, so they cannot drift apart.
    return (Appl_Info ? Appl_Info->FilesInfo->Private_Path : QString()) + LayoutFileName;
}

void TOneCaseAutoDocsF::Init_Form(int ACaseID)
{
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({YpQ, VQ});
    // Set once for the life of the window; Get_AutoDocs changes nothing but the parameter. The
    // queries are assigned to the data module before SetCase opens them.
    VQ->setSQL(documentsSql);
    AcceptMessages = true;
    SetCase(ACaseID);
}

QString TOneCaseAutoDocsF::caseSql() const
{
    // Without application information the usual columns are read, the same as for the other
    // installations.
    if (!Vell_ApplInfo || !Vell_ApplInfo->SpecialCust.IsDasmire)
        return usualCaseColumns + caseNames;
    const QString userColumns = Vell_MakeFieldsSQL(u"T_YPOTHES"_s, QString(), nullptr, {}, {});
    // The comma comes with the user-defined columns, since the list may be empty and caseNames
    // starts with a comma of its own.
    return scriptCaseColumns + (userColumns.isEmpty() ? QString() : u", "_s + userColumns) + caseNames;
}

void TOneCaseAutoDocsF::SetCase(int ACaseID)
{
    CaseID = ACaseID;
    // Without a case both reads are skipped and the earlier field values may remain in the
    // members; the header and the caption therefore test CaseID before they use them.
    if (CaseID > 0) {
        Get_CaseInfo();
        Get_AutoDocs();
    }
    HeaderL->SetHTMLText({Make_YpHTM()});
    Set_CaseCaption();
}

void TOneCaseAutoDocsF::Get_CaseInfo()
{
    YpQ->close();
    // The statement is built again for each case, as it depends on the installation and on the
    // user-defined columns.
    YpQ->setSQL(caseSql());
    YpQ->setParams({CaseID});
    YpQ->OxalOpen();
    const auto text = [this](const QString &name) { return YpQ->fieldByName(name).asString(); };
    const auto number = [this](const QString &name) { return YpQ->fieldByName(name).asInteger(); };
    CustName = text(u"CUST_NAME"_s);
    CustID = number(u"YP_CUST"_s);
    AntiName = text(u"ANTI_NAME"_s);
    AntiID = number(u"YP_ANTI"_s);
    Arc1 = text(u"YP_ARC1"_s);
    Arc2 = text(u"YP_ARC2"_s);
    Thema = text(u"YP_THEMA"_s);
    YpuserID = number(u"YP_USER"_s);
    // The row holds bare IDs for the handler, the court entry and the category; their texts are
    // looked up here once and kept for as long as the case is shown.
    YpUserDescr = Get_UserName(YpuserID);
    DikastDescr = Get_MPL_Descr(number(u"YP_DIKAST"_s));
    YpCateID = number(u"YP_CATEG"_s);
    YpCategDescr = Get_VC_FullDescr(YpCateID);
    // The memo follows the case, so that a script never reads another case's.
    const TOxalField *memo = YpQ->findField(u"YP_INTERNMEMO"_s);
    // With the usual column list the field is missing and the memo becomes empty.
    CaseMemo = memo ? memo->asString() : QString();
}

void TOneCaseAutoDocsF::Get_AutoDocs()
{
    TOxalWaitCursor hourglass;
    // The view must be released on every path. A failed read passes through the catch block, which
    // ends the update before the error travels on; otherwise the grid would stay frozen.
    View1->beginUpdate();
    try {
        VQ->close();
        VQ->setParams({CaseID});
        VQ->OxalOpen();
    } catch (...) {
        View1->endUpdate();
        throw;
    }
    // Done after the first successful opening, because the columns come from the set's fields, and
    // the saved layout can be restored only onto columns that exist. Later cases keep the columns
    // and the user's arrangement of them.
    if (JustCreated) {
        Create_cxView_Fields(View1, nullptr, {}, false);
        Init_cxViewColumns(View1);
        ReStore_TableViewLayout(View1, layoutFile(), LayoutViewName);
        JustCreated = false;
    }
    View1->endUpdate();
}

QString TOneCaseAutoDocsF::Make_YpHTM() const
{
    if (CaseID <= 0)
        return noCaseHeader;
    // All nine texts go into one call, so a "%1" that happens to stand in the subject or in a name
    // is left as it is. Chained calls would replace it.
    return caseHeader.arg(QString::number(CaseID), Arc1, Arc2, Thema, QString::number(CustID), CustName,
                          QString::number(AntiID), AntiName, YpUserDescr);
}

void TOneCaseAutoDocsF::Set_CaseCaption()
{
    const bool chosen = CaseID > 0;
    SetBasCaption(u"Σύνταξη Δικογράφων Υπόθεσης: [%1] (%2 %3)"_s.arg(
        chosen ? QString::number(CaseID) : u"Μη Ορισθείσα"_s, chosen ? Arc1 : QString(), chosen ? Arc2 : QString()));
}

bool TOneCaseAutoDocsF::HasRows() const
{
    // The activity test comes first, since the set is closed until a case has been chosen.
    return VQ->isActive() && !VQ->isEmpty();
}

void TOneCaseAutoDocsF::DoReloadLExecute()
{
    if (CaseID <= 0)
        return;
    // The current document is remembered by its ID, because its position may shift when others
    // were added or deleted. Zero means that there was no row to return to.
    const int current = HasRows() ? VQ->fieldByName(u"ADOC_ID"_s).asInteger() : 0;
    Get_AutoDocs();
    if (current > 0)
        VQ->locate(u"ADOC_ID"_s, current);
}

void TOneCaseAutoDocsF::AddNewLExecute()
{
    if (CaseID <= 0)
        return;
    // Taken before the picker opens, so that the type list appears where the user clicked.
    const QPoint at = QCursor::pos();
    QString typeName;
    bool currentGeneration = false;
    const int typeId = Vell_SelectAutoDocType(at.x(), at.y(), typeName, currentGeneration);
    // No type chosen and a refused question both end here, before any composer is opened.
    if (typeId <= 0 || !confirmNewDocument(typeName))
        return;
    // The ID -1 asks the composer for a new document of this case and type.
    openComposer(AddNewL, currentGeneration, -1, CaseID, typeId);
}

bool TOneCaseAutoDocsF::confirmNewDocument(const QString &typeName) const
{
    const QString question = newDocumentQuestion.arg(typeName, QString::number(CaseID), Arc1, Arc2, AntiName);
    // Any answer other than ConfirmYes, a closed box included, counts as a refusal.
    return OxalMessageDlg(question, mkQuestion, {u"Ά&κυρο"_s, u"^&Ναί"_s}, 1) == ConfirmYes;
}

void TOneCaseAutoDocsF::openComposer(const QAction *from, bool currentGeneration, int ADocID, int ACaseID,
                                     int TypeID) const
{
    const TVell_DocumentsRoutes &routes = Vell_Routes().Documents;
    // Both routes take the same arguments, so the generation of the type is all that decides
    // between them.
    const auto &route = currentGeneration ? routes.Vell_ShowAutoDocV4 : routes.Vell_ShowAutoDoc;
    route.Run(from->text(), ADocID, ACaseID, TypeID);
}

void TOneCaseAutoDocsF::EditCardLExecute()
{
    if (!HasRows())
        return;
    // The generation follows from when the type was inserted, not the document: a document written
    // today from an old type still opens in the earlier composer.
    const TDateTime typeInserted = Oxal_FromQDateTime(VQ->fieldByName(u"ADT_WHEN_INS"_s).asDateTime());
    const int documentId = VQ->fieldByName(u"ADOC_ID"_s).asInteger();
    // The current composer gets the case and type from the row, which lets it fetch the right sets
    // at once. The earlier one gets -1 for both and has just the document's ID to go by.
    if (Vell_IsAutoDocV4(typeInserted, Vell_AutoDocV4StartDate()))
        openComposer(EditCardL, true, documentId, VQ->fieldByName(u"ADOC_YPOTH"_s).asInteger(),
                     VQ->fieldByName(u"ADOC_TYPE"_s).asInteger());
    else
        openComposer(EditCardL, false, documentId, -1, -1);
}

void TOneCaseAutoDocsF::MasterLExecute()
{
    // The choice does not come back from this call; it arrives in CallBack, under CasePickerKind.
    Vell_SelectACase(this, CasePickerSuffix);
}

void TOneCaseAutoDocsF::CallBack(TOxalFormF *W, int What, void *P)
{
    auto *picker = qobject_cast<TGetACaseF *>(W);
    // An answer from another window, or of another kind, belongs to the base class and must not
    // change the case.
    if (!picker || What != CasePickerKind) {
        TVell_FormF::CallBack(W, What, P);
        return;
    }
    // The window answers to its case's key from now on: the composers ask
    // the window of the case they store to reload.
    OxalFormKeyVariant = picker->Yp_ID;
    SetRecID_InWindArray(picker->Yp_ID);
    SetCase(picker->Yp_ID);
}

void TOneCaseAutoDocsF::DoAcceptMsg(int wParam, int lParam, bool &handled)
{
    // The base class sees every message first. Reload is the one message handled here, and it is
    // marked as handled before the reading starts.
    TVell_FormF::DoAcceptMsg(wParam, lParam, handled);
    if (wParam != ReloadMessage)
        return;
    handled = true;
    Oxal_GuardedRun(bas_caption, [this] { DoReloadLExecute(); });
}

bool TOneCaseAutoDocsF::FormKeyDown(QKeyEvent *event)
{
    // Enter on the keypad carries KeypadModifier, so that flag is masked out before the test for
    // no modifiers. Combinations such as Ctrl+Enter go to the base class, and so does Enter while
    // the focus is outside the table.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && View1->table()->hasFocus()) {
        Oxal_GuardedRun(EditCardL->text(), [this] { EditCardLExecute(); });
        return true;
    }
    return TVell_FormF::FormKeyDown(event);
}

void TOneCaseAutoDocsF::FormClose(TOxalCloseAction &Action)
{
    // JustCreated still set means that no documents were ever loaded and the view has no columns;
    // storing then would replace the user's saved layout with an empty one.
    if (!JustCreated)
        Oxal_GuardedRun(bas_caption, [this] { Store_TableViewLayout(View1, layoutFile(), LayoutViewName); });
    TVell_FormF::FormClose(Action);
}

TOneCaseAutoDocsF *Vell_ShowCaseAutoDocs(int CaseID)
{
    // A negative ID becomes zero, so requests without a case share one window key: -1 and 0 lead
    // to the same window.
    const int key = qMax(CaseID, 0);
    TOxalFormF *open = nullptr;
    // A window already open for this key is returned as it stands, without a new Init_Form and so
    // without reading again.
    if (ShowOpenWindow(TOneCaseAutoDocsF::WindowKind, key, open))
        return qobject_cast<TOneCaseAutoDocsF *>(open);
    auto *window = TOxalFormF::CreateMDI<TOneCaseAutoDocsF>(TOneCaseAutoDocsF::WindowKind, key, true, false);
    if (!window)
        return nullptr;
    window->show();
    // The case is loaded once the window is shown, and the focus goes to the table after that, so
    // that Enter can open the current document.
    window->Init_Form(key);
    Vell_FocusAfterShow(window->View1->table());
    return window;
}
