/*
 * Provides two list windows of declarations on top of TKthmaRepListF: one shows the result of a
 * search, the other the declarations of one case. The base class gets its SQL and columns from the
 * overrides, so the query or the case must be set before Prepare or Get_Data runs. Commands take
 * an id from the focused row and open other windows with it. The search list exists once, while
 * the case list is registered under its case id and can be moved to another case through a picker
 * that answers in CallBack.
 */
#include "Vell_KthmaDeclLists.h"

#include "Vell_KthmaOneDeclF.h"
#include "Vell_KthmaQuery.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_ServerError.h>
#include <Oxal_SqlCursor.h>
#include <Oxal_WindLib.h>
#include <Vell_GetACaseF.h>
#include <Vell_Routes.h>

#include <QAction>
#include <QEvent>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Besides being shown, KDE_ID and YP_ID feed the commands of the search list, so the search query
// has to keep returning them.
constexpr TKthmaRepListF::TListColumn KthmaFoundColumns[] = {
    {u"KDE_ID", u"ID", u""},
    {u"VC_PERIG", u"Κατ/μα", u""},
    {u"ANTI_NAME", u"Αντίδικος", u""},
    {u"YP_ID", u"ID Υπόθεσης", u""},
    {u"YP_ARC1", u"Κωδ.Α", u""},
    {u"YP_ARC2", u"Κωδ.Β", u""},
    {u"KDE_B_62", u"Οδός", u""},
    {u"KDE_B_63", u"Αριθμ.", u""},
    {u"KDE_B_64", u"Ταχ.Κωδ.", u""},
    {u"KDE_B_65", u"Περιοχή", u""},
    {u"KDE_RECEIVE_DATE", u"Ημ.Παραλαβής", u"DateEd"},
    {u"KDE_EKKR_PISTOP", u"Πιστοπ/κά", u"LogicalEd"},
    {u"KDE_EKKR_PERIL", u"Περίληψη", u"LogicalEd"},
    {u"KDE_ISREADY", u"Έτοιμη", u"LogicalEd"},
    {u"KDE_IS_FINAL_ISSUED", u"Οριστικ/νη", u"LogicalEd"},
    {u"KDE_ISSUE_DATE", u"Ημερ.Οριστικ/σης", u"DateEd"},
    {u"KDE_DHMOS", u"Δήμος", u""},
    {u"KDE_NOMOS", u"Νομός", u""},
    {u"KDE_A_31", u"Επών.Πληρεξ.", u""},
    {u"KDE_A_32", u"Όνομα Πληρεξ.", u""},
    {u"KDE_USER_INS", u"Χειρ.Εισαγωγής", u"UserNameEd"},
    {u"KDE_USER_UPD", u"Χειρ.Τελ.Τροπ.", u"UserNameEd"},
    {u"KDE_WHEN_INS", u"Εισαγωγή", u"WhenEd"},
    {u"KDE_WHEN_UPD", u"Τελ.Τροπ/ση", u"WhenEd"},
    {u"KDE_ENTYPO_DATE", u"Εκτ.Εντ.Πληρωμής", u"DateEd"},
    {u"KDE_ENTYPO_VALUE", u"Ποσό Τέλους", u"PosoEd"},
    {u"KDE_OTA_CODE", u"Κωδ.ΟΤΑ", u""},
    {u"SY_TAYT", u"ΑΔΤ", u""},
    {u"SY_IDENT_ISSUE", u"Έκδοση ΑΔΤ", u""},
    {u"KDE2_C_150_1", u"Είδος Τίτλου (1)", u""},
    {u"KDE2_C_151_1", u"Αριθμός Τίτλου (1)", u""},
    {u"KDE2_C_152_1", u"Ημερ.Τίτλου (1)", u"DateEd"},
    {u"KDE2_C_153_1", u"Εκδίδουσα Αρχή (1)", u""},
    {u"KDE2_C_150_2", u"Είδος Τίτλου (2)", u""},
    {u"KDE2_C_151_2", u"Αριθμός Τίτλου (2)", u""},
    {u"KDE2_C_152_2", u"Ημερ.Τίτλου (2)", u"DateEd"},
    {u"KDE2_C_153_2", u"Εκδίδουσα Αρχή (2)", u""},
    {u"KDE2_C_150_3", u"Είδος Τίτλου (3)", u""},
    {u"KDE2_C_151_3", u"Αριθμός Τίτλου (3)", u""},
    {u"KDE2_C_152_3", u"Ημερ.Τίτλου (3)", u"DateEd"},
    {u"KDE2_C_153_3", u"Εκδίδουσα Αρχή (3)", u""},
};

constexpr TKthmaRepListF::TListColumn KthmaCaseColumns[] = {
    {u"KDE_ID", u"ID", u""},
    {u"KDE_B_62", u"Οδός", u""},
    {u"KDE_B_63", u"Αριθμ.", u""},
    {u"KDE_B_64", u"ΤΚ", u""},
    {u"KDE_B_65", u"Περιοχή/Τοπωνύμιο", u""},
    {u"KDE_RECEIVE_DATE", u"Ημ.Παραλαβής", u"DateEd"},
    {u"KDE_EKKR_PISTOP", u"Πιστοπ/κά", u"LogicalEd"},
    {u"KDE_EKKR_PERIL", u"Περίληψη", u"LogicalEd"},
    {u"KDE_ISREADY", u"Έτοιμη", u"LogicalEd"},
    {u"KDE_IS_FINAL_ISSUED", u"Οριστικ/νη", u"LogicalEd"},
    {u"KDE_ISSUE_DATE", u"Ημερ.Οριστικ/σης", u"DateEd"},
    {u"KDE_DHMOS", u"Δήμος", u""},
    {u"KDE_NOMOS", u"Νομός", u""},
    {u"KDE_ENTYPO_DATE", u"Ημερ.Εντύπου Τέλους", u"DateEd"},
    {u"KDE_ENTYPO_VALUE", u"Ποσό Παγίου Τέλους", u"PosoEd"},
    {u"KDE_USER_INS", u"Χειρ.Εισαγωγής", u"UserNameEd"},
    {u"KDE_USER_UPD", u"Χειρ.Τελ.Τροπ.", u"UserNameEd"},
    {u"KDE_WHEN_INS", u"Εισαγωγή", u"WhenEd"},
    {u"KDE_WHEN_UPD", u"Τελ.Τροπ/ση", u"WhenEd"},
};

// These columns stay part of the case list and are only switched off in ColumnsReady.
const QStringList KthmaCaseHiddenAtFirst{u"KDE_USER_INS"_s, u"KDE_USER_UPD"_s, u"KDE_WHEN_INS"_s, u"KDE_WHEN_UPD"_s};

// Gives 0 when the query is not open or has no rows, and checks this before touching a field.
// Callers act only on values above 0, so a command on an empty list does nothing.
int kthmaFocused(const TKthmaRepListF &list, const QString &field)
{
    return list.VQ->isActive() && !list.VQ->isEmpty() ? list.VQ->fieldByName(field).asInteger() : 0;
}

} // namespace

TKthmaAllDeclF::TKthmaAllDeclF(QWidget *parent) : TKthmaRepListF(u"KthmaCatalogGrid.dat"_s, parent)
{
    EditCardL->setText(u"Άνοιγμα Δήλωσης"_s);
    CaseCardL = AddTool(u"CaseCardL"_s, u"Κάρτα Υπόθεσης"_s, QKeySequence(Qt::ALT | Qt::Key_Return),
                        [this] { CaseCardLExecute(); });
    OpponentL = AddTool(u"OpponentL"_s, u"=> Κάρτα Αντιδίκου"_s, {}, [this] { OpponentLExecute(); });
    CaseActionsL = AddTool(u"CaseActionsL"_s, u"Κινήσεις Υπόθεσης"_s, QKeySequence(Qt::CTRL | Qt::Key_Return),
                           [this] { CaseActionsLExecute(); });
    // The search window is opened by a free function, so this command needs neither the focused
    // row nor this window.
    NewSearchL = AddTool(u"NewSearchL"_s, u"Νέα Αναζήτηση"_s, {}, [] { Vell_ShowKthmaSelDecl(); });
}

QString TKthmaAllDeclF::DataSql() const
{
    // The SQL follows whatever query was taken last, so a new search needs TakeQuery first and
    // then a read.
    return m_query.listSql();
}

QStringList TKthmaAllDeclF::HiddenColumns() const
{
    // The opponent's id has to be in the query for OpponentLExecute but is not meant to be shown;
    // the visible column is ANTI_NAME.
    return {u"YP_ANTI"_s};
}

std::span<const TKthmaRepListF::TListColumn> TKthmaAllDeclF::Columns() const
{
    return KthmaFoundColumns;
}

int TKthmaAllDeclF::focused(const QString &field) const
{
    return kthmaFocused(*this, field);
}

void TKthmaAllDeclF::EditCardLExecute()
{
    // The id is declared inside the condition, so it exists only where it has been tested as
    // positive.
    if (const int id = focused(u"KDE_ID"_s); id > 0)
        Vell_ShowKthmaDecl(id);
}

// Uses YP_ID, the case, and not KDE_ID, the declaration; rows of the same case open the same card.
void TKthmaAllDeclF::CaseCardLExecute()
{
    if (const int caseId = focused(u"YP_ID"_s); caseId > 0)
        Vell_Routes().Cases.Vell_ShowCaseCard.Run(CaseCardL->text(), caseId);
}

void TKthmaAllDeclF::OpponentLExecute()
{
    // A row whose opponent id is not positive opens nothing.
    if (const int opponent = focused(u"YP_ANTI"_s); opponent > 0)
        Vell_Routes().Persons.Vell_OpenPersonCard.Run(OpponentL->text(), opponent);
}

void TKthmaAllDeclF::CaseActionsLExecute()
{
    if (const int caseId = focused(u"YP_ID"_s); caseId > 0)
        Vell_Routes().Cases.Vell_ShowCaseActions.Run(CaseActionsL->text(), caseId, false);
}

TKthmaACaseDeclsF::TKthmaACaseDeclsF(QWidget *parent) : TKthmaRepListF(u"OneCase_KthmaDecls_Grid"_s, parent)
{
    Header = new TOxalHTMLabel(this);
    Header->setObjectName(u"Header"_s);
    // Mouse events of the label come to eventFilter below, which makes the header work as a button
    // for choosing a case.
    Header->installEventFilter(this);
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, Header);
    EditCardL->setText(u"Άνοιγμα Δήλωσης"_s);
    NewDeclL = AddTool(u"NewDeclL"_s, u"Νέα Δήλωση"_s, QKeySequence(Qt::CTRL | Qt::Key_Insert),
                       [this] { NewDeclLExecute(); });
    SelectCaseL = AddTool(u"SelectCaseL"_s, u"Επιλογή Υπόθεσης"_s, QKeySequence(Qt::Key_F6),
                          [this] { SelectCaseLExecute(); });
    // Both case commands use the stored case and not a field of the row, yet they also require the
    // list to have a row. With a case chosen but no declarations in it they do nothing.
    CaseCardL = AddTool(u"CaseCardL"_s, u"=> Υπόθεση"_s, {}, [this] {
        if (m_caseId > 0 && !VQ->isEmpty())
            Vell_Routes().Cases.Vell_ShowCaseCard.Run(CaseCardL->text(), m_caseId);
    });
    CaseActionsL = AddTool(u"CaseActionsL"_s, u"=> Κινήσεις Υπόθεσης"_s, {}, [this] {
        if (m_caseId > 0 && !VQ->isEmpty())
            Vell_Routes().Cases.Vell_ShowCaseActions.Run(CaseActionsL->text(), m_caseId, false);
    });
    ChooseColumnsL = AddTool(u"ChooseColumnsL"_s, u"Προσαρμογή"_s, {}, [this] { View1->showCustomization(); });
    bool query = false;
    bool update = false;
    bool remove = false;
    // Fills four rights, of which only the insert right is kept, in the member CanInsert; the
    // three locals just satisfy the call. It must come before the line that enables the
    // new-declaration command.
    Perm_GetRights(TKthmaOneDeclF::RightsTable, query, CanInsert, update, remove);
    NewDeclL->setEnabled(CanInsert);
}

// Sets the case, the header and the caption but does not read the list, so callers follow it with
// Get_Data or Prepare. An id of 0 or less shows a prompt to choose a case and leaves the file
// codes blank.
void TKthmaACaseDeclsF::SetCase(int caseId)
{
    m_caseId = caseId;
    QString caseText = u"Μη Ορισθείσα"_s;
    QString fileA;
    QString fileB;
    if (caseId <= 0) {
        Header->SetHTMLText({u"<B><FONT color=\"#800000\"><FONT size=\"11\">Δεν έχει Επιλεγεί Υπόθεση: Κάντε κλικ ΕΔΩ "
                             "για να επιλέξετε...(F6)</FONT></FONT></B>"_s});
    } else {
        const TOxalSqlCursor cursor;
        // The left joins keep the case row even when its customer or opponent has no person
        // record.
        const auto rows = Vell_KthmaOpen(u"select YP_ID,YP_Thema,YP_ARC1,YP_ARC2,YP_CUST,YP_ANTI,YP_CATEG,YP_DIKAST,YP_USRNUM1,YP_USER "
                    ",CUST.SY_LNAME||' '||CUST.SY_FNAME CUST_NAME ,ANTI.SY_LNAME||' '||ANTI.SY_FNAME ANTI_NAME "
                    "from T_YPOTHES left join T_SYNALL CUST on CUST.SY_ID=YP_CUST "
                    "left join T_SYNALL ANTI on ANTI.SY_ID=YP_ANTI where YP_ID=%1"_s.arg(caseId));
        const TOxalKbmClientQuery &read = *rows;
        // These two helpers give an empty text or 0 when the case was not found, so the header is
        // still built. The text is escaped because it is placed inside markup, where a "<" in a
        // name would be read as a tag.
        const auto text = [&read](const char16_t *column) {
            return read.isEmpty() ? QString() : read.fieldByName(QString::fromUtf16(column)).asString().toHtmlEscaped();
        };
        const auto number = [&read](const char16_t *column) {
            return read.isEmpty() ? 0 : read.fieldByName(QString::fromUtf16(column)).asInteger();
        };
        caseText = QString::number(caseId);
        // The codes are read again without escaping because they go into the plain window caption,
        // where "&amp;" would show literally.
        fileA = read.isEmpty() ? QString() : read.fieldByName(u"YP_ARC1"_s).asString();
        fileB = read.isEmpty() ? QString() : read.fieldByName(u"YP_ARC2"_s).asString();
        // Each arg call fills the lowest markers left, so the order of the calls matters: the id
        // takes %1, the next three texts %2 to %4, the customer %5 and %6, the opponent %7 and %8,
        // and the user name %9.
        Header->SetHTMLText(
            {u"ID Υπόθεσης:  <B>%1 </B>  <FONT color=\"#575757\">(Κωδ.Φακ: A:  <B>%2</B>  Κωδ.Φακ.Β:  <B>%3</B>)<br>"
             "<IND x=\"50\">Θέμα:  <B>%4</FONT></B><FONT color=\"#006231\"><br>Πελάτης(Βασικός):   <IND x=\"120\">%5  "
             "<IND x=\"170\"><B>%6</B></FONT><FONT color=\"#800000\"><br>Αντίδικος (Βασικός): <IND x=\"120\">%7 "
             "<IND x=\"170\"><B>%8</B></FONT>    <FONT color=\"#0000A0\">Χειριστής (Βασικός): <IND x=\"170\"><B>%9"
             "</B></FONT>"_s.arg(caseId)
                 .arg(text(u"YP_ARC1"), text(u"YP_ARC2"), text(u"YP_THEMA"))
                 .arg(number(u"YP_CUST"))
                 .arg(text(u"CUST_NAME"))
                 .arg(number(u"YP_ANTI"))
                 .arg(text(u"ANTI_NAME"), Get_UserName(number(u"YP_USER")).toHtmlEscaped())});
    }
    SetBasCaption(u"Σύνταξη Δηλώσεων Κτηματολογίου Υπόθεσης: [%1] (%2 %3)"_s.arg(caseText, fileA, fileB));
}

QString TKthmaACaseDeclsF::DataSql() const
{
    // The inner join lists only declarations that also have their row in T_KTHMA_DECL2; one
    // without it does not appear here.
    return u"select KDE_ID,KDE_RECEIVE_DATE,KDE_EKKR_PISTOP,KDE_EKKR_PERIL,KDE_ISREADY, KDE_IS_FINAL_ISSUED, "
           "KDE_B_62,KDE_B_63,KDE_B_64,KDE_B_65,KDE_ISSUE_DATE,KDE_ENTYPO_DATE,KDE_ENTYPO_VALUE,"
           "KDE_USER_INS,KDE_USER_UPD,KDE_WHEN_INS,KDE_WHEN_UPD "
           "from T_KTHMA_DECL join T_KTHMA_DECL2 on KDE_ID=KDE2_ID where KDE_CASE=%1"_s.arg(m_caseId);
}

QStringList TKthmaACaseDeclsF::HiddenColumns() const
{
    // Nothing is declared hidden here; the columns that start out invisible are dealt with in
    // ColumnsReady.
    return {};
}

std::span<const TKthmaRepListF::TListColumn> TKthmaACaseDeclsF::Columns() const
{
    return KthmaCaseColumns;
}

// Changes the flags directly and then tells the view once, after the loop. A field without a
// column in the view is skipped.
void TKthmaACaseDeclsF::ColumnsReady()
{
    for (const QString &field : KthmaCaseHiddenAtFirst)
        if (TOxalGridColumn *column = View1->columnByFieldName(field))
            column->visible = false;
    View1->columnsChanged();
}

void TKthmaACaseDeclsF::EditCardLExecute()
{
    if (const int id = kthmaFocused(*this, u"KDE_ID"_s); id > 0)
        Vell_ShowKthmaDecl(id);
}

void TKthmaACaseDeclsF::NewDeclLExecute()
{
    // The right is tested again although the command is disabled without it, so a direct call
    // obeys the same rule.
    if (m_caseId > 0 && CanInsert)
        Vell_NewKthmaDecl(m_caseId);
}

void TKthmaACaseDeclsF::SelectCaseLExecute()
{
    // The choice does not come back from this call; it arrives later in CallBack.
    Vell_SelectACase(this, u"Δηλώσεων Κτηματολογίου"_s);
}

// Switches this window to the case chosen in the picker. The base class sees every callback first;
// anything but a picker's answer with a positive case id ends here.
void TKthmaACaseDeclsF::CallBack(TOxalFormF *W, int What, void *P)
{
    TKthmaRepListF::CallBack(W, What, P);
    auto *picker = qobject_cast<TGetACaseF *>(W);
    if (What != CasePickerAnswer || !picker || picker->Yp_ID <= 0)
        return;
    // Another case's open window comes forward instead.
    if (TOxalFormF *open = Find_WindowForm(WindowKind, picker->Yp_ID); open && open != this) {
        open->BringToFront();
        return;
    }
    // The window is registered under its case id, so it is moved to the new id to be found by
    // later searches. SetCase then has to precede Get_Data, because DataSql reads m_caseId.
    // Picking the case already shown passes the test above and simply reads it again.
    SetRecID_InWindArray(picker->Yp_ID);
    SetCase(picker->Yp_ID);
    Get_Data();
}

bool TKthmaACaseDeclsF::eventFilter(QObject *watched, QEvent *event)
{
    // Acts on the release of any mouse button over the header and returns true, so the label does
    // not get that event; all else goes to the base class.
    if (watched == Header && event->type() == QEvent::MouseButtonRelease) {
        SelectCaseLExecute();
        return true;
    }
    return TKthmaRepListF::eventFilter(watched, event);
}

// Search is used without a null test, so the caller must pass a search window. An open list takes
// the new query and is read again, which replaces the earlier result.
void Vell_ShowKthmaAllDecl(TKthmaSelDeclF *Search)
{
    auto *list = qobject_cast<TKthmaAllDeclF *>(Find_WindowForm(TKthmaAllDeclF::WindowKind, 0));
    if (list) {
        list->TakeQuery(Search->Query());
        list->Get_Data();
        list->BringToFront();
        return;
    }
    list = TOxalFormF::CreateMDI<TKthmaAllDeclF>(TKthmaAllDeclF::WindowKind, 0, false, false);
    if (!list)
        return;
    // The query is taken before Prepare, as DataSql would otherwise build its SQL from a query not
    // yet filled.
    list->TakeQuery(Search->Query());
    list->Prepare(u"Δηλώσεις Κτηματολογίου"_s, u"KTHMA_DECL_CATALOG"_s);
    list->show();
    list->BringToFront();
}

// One window per case: if the case already has one, ShowOpenWindow deals with it and the list is
// not read again here.
void Vell_ShowCaseKthmaDecls(int CaseID)
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TKthmaACaseDeclsF::WindowKind, CaseID, open))
        return;
    auto *list = TOxalFormF::CreateMDI<TKthmaACaseDeclsF>(TKthmaACaseDeclsF::WindowKind, CaseID, true, false);
    if (!list)
        return;
    // SetCase comes first because it sets both the caption handed to Prepare and the case id used
    // in the SQL.
    list->SetCase(CaseID);
    list->Prepare(list->BasCaption(), u"ONE_CASE_KTHMADECL"_s);
    list->show();
    list->BringToFront();
}
