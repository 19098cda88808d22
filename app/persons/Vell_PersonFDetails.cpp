/*
 * Holds the detail rows of a person, namely phones, addresses, identity and property, and shows
 * them in grids. DetQ keeps all the SCO_ rows; four tables attach to it, and each shows one range
 * of SCO_TYPE. Posting through a grid runs hooks that fill defaults and report the change with
 * Field_Edited. New rows carry negative IDs until Write_Details draws real ones. buildDetailTables
 * must run before buildCollPage, because the grids are bound to its tables, and AttachMemTables
 * then connects those to DetQ.
 */
#include "Vell_PersonF.h"

#include <OxalGlobals.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridNavigator.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageHook.h>
#include <Vell_Routes.h>

#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <QList>

using namespace Qt::StringLiterals;

namespace {

// The kind is handed to watchDetailTable and kept by its hooks; it selects the defaults, the
// rights and the range of automatic rows.
enum TDetailKind { DetailTel, DetailAddr, DetailIdent, DetailProp };

// Put into SCO_INT2 of a phone that has no value yet, and also into the address rows made by
// autoAddressRow.
constexpr int DetailNewPhoneValue = 5;
// This and the next two constants select the permission sets that Use_DetailTables loads.
constexpr int DetailSelAddresses = 36;
constexpr int DetailSelPhones = 50;
constexpr int DetailSelProperties = 51;
// Lowest phone type shown while Display_Auto is off: a row of type 5 is then hidden. For addresses
// the limit is 23, so type 22 is hidden.
constexpr int DetailShownTelFirst = 6;
constexpr int DetailShownAddrFirst = 23;
// Only cards of these two kinds get address rows mirrored from the basic fields, see
// Fill_Auto_Coll_Tables.
constexpr int DetailCardKindOpponent = 402;
constexpr int DetailCardKindCollection = 415;

const QString DetailPhonesEditableTitle
    = u"  Τηλ.Επικοινωνίας <b>Επεξεργάσιμα</b> ( 2πλό κλικ για Εμφάνιση ή όχι και των βασικών)"_s;
const QString DetailPhonesForCallsTitle = u"  Διακριτά Τηλ.Επικοινωνίας <b>Για χρήση σε Telephone Call</b>"_s;
const QString DetailAddressesTitle = u"  <b>Δ/νσεις Επικοινωνίας</b> ( 2πλό κλικ για Εμφάνιση ή όχι και των βασικών)"_s;
const QString DetailMapHint = u"Εμφάνιση της Διεύθυνσης στο GoogleMap"_s;

// Holds bare pointers, so the names must be string literals, which live as long as the program;
// detailColumns turns them into QString.
struct TDetailColumn
{
    const char16_t *field;
    const char16_t *caption;
    bool shown;
};

// Any prefix other than CTE_ gets the SCO_ set. The CTE_ set has no insertion date, because View4
// already shows CTE_WHEN_INS as an ordinary column.
QList<TDetailColumn> detailAuditColumns(const QString &prefix)
{
    if (prefix == u"CTE_"_s)
        return {{u"CTE_USER_INS", u"Χρήστης Εισαγωγής", false},
                {u"CTE_USER_UPD", u"Χρήστης Μεταβολής", false},
                {u"CTE_WHEN_UPD", u"Ημερ.Μεταβολής", false}};
    return {{u"SCO_USER_INS", u"Χρήστης Εισαγωγής", false},
            {u"SCO_WHEN_INS", u"Ημερ.Εισαγωγής", false},
            {u"SCO_USER_UPD", u"Χρήστης Μεταβολής", false},
            {u"SCO_WHEN_UPD", u"Ημερ.Μεταβολής", false}};
}

void detailColumns(TOxalGridDBTableView *view, const QList<TDetailColumn> &columns)
{
    for (const TDetailColumn &wanted : columns) {
        // The view's name goes in front of the field to tell apart the same field in several
        // grids: View1SCO_STR1 and View2SCO_STR1.
        TOxalGridColumn *column = view->createColumn(view->objectName() + QString::fromUtf16(wanted.field));
        column->fieldName = QString::fromUtf16(wanted.field);
        column->caption = QString::fromUtf16(wanted.caption);
        column->visible = wanted.shown;
    }
}

QString detailPropertyKind(int type)
{
    switch (type) {
    case 101: return u"Οχήματα"_s;
    case 201: return u"Κτίρια"_s;
    case 301: return u"Οικόπεδα"_s;
    case 401: return u"Αγροτεμάχια"_s;
    case 999: return u"Άλλα"_s;
    // A type not listed is shown as its number, so 102 appears as 102 and stays recognisable.
    default: return QString::number(type);
    }
}

// Gives 0 when the column is missing, so callers can't tell that from a stored 0.
int detailInt(const TOxalDataSet &rows, const QString &field)
{
    const TOxalField *value = rows.findField(field);
    return value ? value->asInteger() : 0;
}

// An empty ID or type is a null one or 0: no row has either.
bool detailEmpty(const TOxalField &field)
{
    return field.isNull() || field.asInteger() == 0;
}

// The view is returned through the reference, which sets the form's own pointer. The grid has no
// parent until a page layout takes it.
TOxalGrid *detailGrid(const QString &name, TOxalGridDBTableView *&view, const QString &viewName)
{
    auto *grid = new TOxalGrid;
    grid->setObjectName(name);
    view = new TOxalGridDBTableView;
    view->setObjectName(viewName);
    grid->addView(view);
    return grid;
}

// The navigator of a detail grid: moving always, and the row buttons where
// the user edits rows; the lock and the rights then decide what they do.
void detailNavigator(TOxalGridDBTableView *view, bool rows)
{
    using N = TOxalGridNavigator;
    TOxalGridNavigator *navigator = view->navigator();
    navigator->setVisible(true);
    navigator->setInfoPanelVisible(true);
    // Everything is hidden first, so the visible set depends only on the lists below and not on
    // the navigator's defaults.
    for (int button = 0; button < N::ButtonCount; ++button)
        navigator->setButtonVisible(button, false);
    for (int button : {N::First, N::Prior, N::Next, N::Last})
        navigator->setButtonVisible(button, true);
    if (rows)
        for (int button : {N::Append, N::Delete, N::Post, N::Cancel})
            navigator->setButtonVisible(button, true);
}

QLabel *detailTitle(const QString &name, const QString &text)
{
    auto *title = new QLabel(text);
    title->setObjectName(name);
    // The titles hold <b> tags, and Show_EditablePhones swaps the text later; a fixed format
    // treats each text alike.
    title->setTextFormat(Qt::RichText);
    return title;
}

} // namespace

void TVellPersonF::buildDetailTables()
{
    // With an empty table name the query gets neither table nor key. That is the case for the two
    // DetPlus queries, which Use_DetailTables lists for reading but not for updating.
    const auto query = [this](const QString &name, const QString &table, const QString &key) {
        auto *made = new TOxalKbmClientQuery(this);
        made->setObjectName(name);
        if (!table.isEmpty()) {
            made->setTableName(table);
            made->setKeyFields(key);
        }
        return made;
    };
    DetQ = query(u"DetQ"_s, u"T_SYNALL_COLL"_s, u"SCO_ID"_s);
    ColltelQ = query(u"ColltelQ"_s, u"T_COLL_TELS"_s, u"CTE_ID"_s);
    DetPlus1Q = query(u"DetPlus1Q"_s, QString(), QString());
    DetPlus2Q = query(u"DetPlus2Q"_s, QString(), QString());
    const auto table = [this](const QString &name) {
        auto *made = new TOxalDataSet(this);
        made->setObjectName(name);
        return made;
    };
    ScoTelT = table(u"ScoTelT"_s);
    ScoAddrT = table(u"ScoAddrT"_s);
    ScoIdentT = table(u"ScoIdentT"_s);
    ScoPropT = table(u"ScoPropT"_s);
    // ColltelQ is bound to its grid directly, without an attached table, so its change report is
    // hooked here instead of in watchDetailTable. Posts outside edit mode are not reported.
    ColltelQ->afterPost = [this](TOxalDataSet &rows) {
        if (IsInEdit)
            Field_Edited(&rows);
    };
}

QWidget *TVellPersonF::buildCollPage()
{
    // The grids must exist before the column below can take them.
    buildDetailGrids();
    auto *page = new QWidget;
    page->setObjectName(u"COLL_PAGE"_s);
    auto *column = new QVBoxLayout(page);
    TelPanelTitle = detailTitle(u"TelPanelTitle"_s, DetailPhonesForCallsTitle);
    AddrPanelTitle = detailTitle(u"AddrPanelTitle"_s, DetailAddressesTitle);
    HideOnCB = new QCheckBox(u"Κλήση με Απόκρυψη"_s);
    HideOnCB->setObjectName(u"HideOnCB"_s);
    column->addWidget(TelPanelTitle);
    column->addWidget(Gr1, 1);
    column->addWidget(Gr4, 1);
    column->addWidget(HideOnCB);
    column->addWidget(AddrPanelTitle);
    column->addWidget(Gr2, 1);
    column->addWidget(Gr3, 1);
    // Gr1 and Gr4 share the phone area and only one is shown. The page starts with Gr4, which
    // matches the title set above; Show_EditablePhones switches both together.
    Gr1->hide();
    Gr3->hide();
    return page;
}

// The identity and property grids live on the internal-notes and contacts
// pages; their places are given there.
void TVellPersonF::buildDetailGrids()
{
    Gr1 = detailGrid(u"Gr1"_s, View1, u"View1"_s);
    Gr2 = detailGrid(u"Gr2"_s, View2, u"View2"_s);
    Gr3 = detailGrid(u"Gr3"_s, View3, u"View3"_s);
    Gr4 = detailGrid(u"Gr4"_s, View4, u"View4"_s);
    Gr5 = detailGrid(u"Gr5"_s, View5, u"View5"_s);
    Gr6 = detailGrid(u"Gr6"_s, View6, u"View6"_s);
    Gr7 = detailGrid(u"Gr7"_s, View7, u"View7"_s);
    // Columns appear in the order listed; a false in the last place creates the column hidden.
    detailColumns(View1, {{u"SCO_TYPESTR", u"Είδος", true},
                          {u"SCO_STR1", u"Τηλέφωνο", true},
                          {u"SCO_YEAR", u"Έτος", true},
                          {u"SCO_INT2", u"Αξία", true},
                          {u"SCO_STR2", u"Σχόλια", true},
                          {u"SCO_INT1", u"ΟΚ", false}});
    detailColumns(View2, {{u"SCO_TYPESTR", u"Είδος", true},
                          {u"SCO_STR1", u"Διεύθυνση", true},
                          {u"SCO_SSTR1", u"ΤΚ", true},
                          {u"SCO_MSTR1", u"Πόλη", true},
                          {u"SCO_YEAR", u"Έτος", true},
                          {u"SCO_STR2", u"Σχόλια", true},
                          {u"HAS_GMAP", u"M", true}});
    detailColumns(View3, {{u"SY_ID", u"ID", true},
                          {u"SY_NAME", u"Ονοματεπώνυμα -Επωνυμίες που παραπέμπουν σε αυτή την Εγγραφή", true}});
    detailColumns(View4, {{u"CTE_TEL", u"Τηλέφωνο", true},
                          {u"CTE_TYPESTR", u"Είδος", true},
                          {u"CTE_VALUE", u"Αυτόματη Αξία", true},
                          {u"CTE_HAND_VALUE", u"Αξία", true},
                          {u"CTE_DESCR", u"Περιγραφή", true},
                          {u"CTE_NOTES", u"Παρατηρήσεις", true},
                          {u"CTE_CALLS", u"Κλήσεις", true},
                          {u"CTE_REPLIES", u"Απαντήσεις", true},
                          {u"CTE_WHEN_LASTCALL", u"Τελ.Κλήση", true},
                          {u"CTE_WHEN_LASTREPLY", u"Τελ.Απάντηση", true},
                          {u"CTE_WHEN_INS", u"Ημερ.Εισαγωγής", true},
                          {u"CTE_LOGICAL_DEL", u"Διαγραμμένο", false}});
    detailColumns(View5, {{u"SCO_TYPE", u"Κατηγορία", true},
                          {u"SCO_TYPESTR", u"Είδος", true},
                          {u"SCO_MSTR1", u"Περιγραφή", true},
                          {u"SCO_SSTR1", u"ΚΕ / TM", true},
                          {u"SCO_MSTR2", u"Νο Κυκλ. / Κτημ.", true},
                          {u"SCO_YEAR", u"Έτος", true},
                          {u"SCO_STR1", u"Παρατηρήσεις 1", true},
                          {u"SCO_STR2", u"Παρατηρήσεις 2", true}});
    detailColumns(View7, {{u"SCO_TYPESTR", u"Είδος", true},
                          {u"SCO_SSTR1", u"Κατηγορία", true},
                          {u"SCO_STR1", u"Παρατηρήσεις 1", true},
                          {u"SCO_YEAR", u"Έτος", true}});
    // The audit columns are added last, behind the ordinary ones, and all start hidden.
    for (TOxalGridDBTableView *view : {View1, View2, View5, View7})
        detailColumns(view, detailAuditColumns(u"SCO_"_s));
    detailColumns(View4, detailAuditColumns(u"CTE_"_s));
    // Only the displayed text changes: the field keeps its number, so 201 stays 201 in the row
    // while the cell reads Κτίρια.
    View5->columnByFieldName(u"SCO_TYPE"_s)->onGetDisplayText
        = [](const TOxalGridColumn &, int, const QVariant &value, QString &text) { text = detailPropertyKind(value.toInt()); };
    // The collection phones are kept by the collection work: here only the
    // hand value and the notes are the user's.
    for (int i = 0; i < View4->columnCount(); ++i) {
        TOxalGridColumn *column = View4->column(i);
        column->editing = column->fieldName == u"CTE_HAND_VALUE"_s || column->fieldName == u"CTE_NOTES"_s;
    }
    // Rows can't be added or removed here, yet the two cells opened above can be edited when
    // lockDetailGrids allows it.
    View4->setInserting(false);
    View4->setAppending(false);
    View4->setDeleting(false);
    View3->setEditing(false);
    for (TOxalGridDBTableView *view : {View1, View2, View5, View7})
        detailNavigator(view, true);
    for (TOxalGridDBTableView *view : {View3, View4, View6})
        detailNavigator(view, false);
    // View4 has no row buttons, but an edited cell still has to be stored or given up, hence these
    // two.
    for (int button : {TOxalGridNavigator::Post, TOxalGridNavigator::Cancel})
        View4->navigator()->setButtonVisible(button, true);
    // The extra button opens the map; its click is handled in watchDetailTable, which accepts it
    // only from View2.
    View2->navigator()->setButtonVisible(TOxalGridNavigator::CustomActions, true);
    View2->navigator()->setButtonHint(TOxalGridNavigator::CustomActions, DetailMapHint);
    // The tables and View pointers captured by the hooks must be created by now, since they are
    // used as they stand at this call.
    watchDetailTable(ScoTelT, View1, DetailTel);
    watchDetailTable(ScoAddrT, View2, DetailAddr);
    watchDetailTable(ScoIdentT, View7, DetailIdent);
    watchDetailTable(ScoPropT, View5, DetailProp);
    View3->setDataSet(DetPlus2Q);
    View4->setDataSet(ColltelQ);
    View6->setDataSet(ContactsQ);
    // View6 is left out because its columns don't exist yet; Init_Contacts_View creates them.
    for (TOxalGridDBTableView *view : {View1, View2, View3, View4, View5, View7})
        view->columnsChanged();
}

// Binds a table to its grid and installs the hooks for editing, posting and the navigator. Kind is
// copied into them, so one set of methods serves four tables.
void TVellPersonF::watchDetailTable(TOxalDataSet *Table, TOxalGridDBTableView *View, int Kind)
{
    View->setDataSet(Table);
    // Defaults go in before the post, so a row entered in the grid is stored with an ID and user,
    // and no second edit is needed.
    Table->beforePost = [this, Kind](TOxalDataSet &rows) {
        setDetailDefaults(rows, Kind);
        return true;
    };
    Table->afterPost = [this](TOxalDataSet &rows) {
        if (IsInEdit)
            Field_Edited(&rows);
    };
    // The row and column passed in are ignored: the decision is made for the current row as a
    // whole.
    View->onEditing = [this, View, Kind](int, int) { return detailRowEditable(View, Kind); };
    // True reports the click as dealt with, so a delete goes through deleteDetailRow with its
    // question; false leaves the other buttons to the navigator.
    View->onNavigatorButtonClick = [this, View, Kind](int button) {
        if (button == TOxalGridNavigator::Delete)
            return deleteDetailRow(View, Kind);
        if (button == TOxalGridNavigator::CustomActions && View == View2) {
            if (!ScoAddrT->isEmpty())
                Vell_Routes().Persons.Vell_ShowAddrMap.Run(DetailMapHint, detailInt(*ScoAddrT, u"SCO_ID"_s), this);
            return true;
        }
        return false;
    };
}

// Fills only what is still empty, so values typed by the user stay. The exception is SCO_USER_UPD,
// which is overwritten on each post.
void TVellPersonF::setDetailDefaults(TOxalDataSet &Rows, int Kind)
{
    const int user = DataModule() ? DataModule()->LoggedInUserID() : 0;
    // The negative ID marks the row as not stored yet; drawNewIDs looks for exactly that sign and
    // puts the real ID in its place.
    if (TOxalField &id = Rows.fieldByName(u"SCO_ID"_s); detailEmpty(id))
        id.setInteger(Get_NextNegRecID_ByForm());
    // Only null is replaced here, so a stored user 0 is kept, unlike the ID above, where 0 counts
    // as empty.
    if (TOxalField &inserter = Rows.fieldByName(u"SCO_USER_INS"_s); inserter.isNull())
        inserter.setInteger(user);
    // The type decides which attached table shows the row, because their filters test it. Identity
    // and property rows get no default and must bring their own type.
    if (TOxalField &type = Rows.fieldByName(u"SCO_TYPE"_s); detailEmpty(type) && (Kind == DetailTel || Kind == DetailAddr))
        type.setInteger(Kind == DetailTel ? TelDefault : AddrDefault);
    if (TOxalField &value = Rows.fieldByName(u"SCO_INT2"_s); value.isNull() && Kind == DetailTel)
        value.setInteger(DetailNewPhoneValue);
    // A new person has no positive ID yet; the column then stays empty and Write_Details fills it
    // in.
    if (TOxalField &person = Rows.fieldByName(u"SCO_SYNALL"_s); detailEmpty(person) && NewWritten_ID.toInt() > 0)
        person.setInteger(NewWritten_ID.toInt());
    Rows.fieldByName(u"SCO_USER_UPD"_s).setInteger(user);
}

// The rows that mirror the basic addresses and phones are the system's.
bool TVellPersonF::detailRowEditable(TOxalGridDBTableView *View, int Kind) const
{
    const TOxalDataSet *rows = View->dataSet();
    // Without a current row the edit mode alone decides, since there is no type or ID to test.
    if (!IsInEdit || !rows || rows->isEmpty())
        return IsInEdit;
    const int type = detailInt(*rows, u"SCO_TYPE"_s);
    // Mirrored rows are refused whatever the rights, because the next change of the basic address
    // would overwrite them.
    if ((Kind == DetailTel && type >= TelFirst && type <= TelAutoLast)
        || (Kind == DetailAddr && (type == AddrAuto1 || type == AddrAuto2)))
        return false;
    // Identity rows have no permission set of their own and follow the property rights, as in
    // lockDetailGrids.
    const TDetailRights &rights = Kind == DetailTel ? m_telRights : Kind == DetailAddr ? m_addrRights : m_propRights;
    // With the insert right alone a user may still correct rows not stored yet: ID -3 can be
    // edited, while ID 120 needs the update right.
    return rights.Update || (rights.Insert && detailInt(*rows, u"SCO_ID"_s) <= 0);
}

// Returns true on every path, refusal and cancel included, so the click always counts as handled.
bool TVellPersonF::deleteDetailRow(TOxalGridDBTableView *View, int Kind)
{
    TOxalDataSet *rows = View->dataSet();
    if (!View->deleting() || !rows || rows->isEmpty())
        return true;
    const int type = detailInt(*rows, u"SCO_TYPE"_s);
    // Only upper limits are tested, so a row without a type, read as 0, is also tested against
    // them. ScoIdentT's filter admits types up to IdentLast, so identity rows shown in the grid
    // are always refused.
    const bool automatic = (Kind == DetailTel && type <= TelAutoLast) || (Kind == DetailAddr && type <= AddrAuto2)
        || (Kind == DetailIdent && type <= IdentLast);
    if (automatic) {
        OxalMessageDlg(u"Η γραμμή αυτή συμπληρώνεται / διαγράφεται αυτόματα!"_s, mkWarning, {u"&ΟΚ"_s}, 1);
        return true;
    }
    // Yes comes first here, so the answer to go on is 1, the reverse of the question on the
    // contacts page.
    if (OxalMessageDlg(u"Eίσθε σίγουροι για την διαγραφή της επιλεγμένης πληροφορίας;"_s, mkWarning,
                       {u"&Ναί"_s, u"Ά&κυρο"_s}, 2)
        != 1)
        return true;
    rows->deleteRecord();
    Field_Edited(rows);
    return true;
}

// Each grid follows the lock and the rights of its own rows.
void TVellPersonF::lockDetailGrids(bool Lock)
{
    // Pointers to the rights are stored, so the loop reads their present values each time the lock
    // changes.
    const QList<std::pair<TOxalGridDBTableView *, const TDetailRights *>> grids
        = {{View1, &m_telRights}, {View2, &m_addrRights}, {View5, &m_propRights}, {View7, &m_propRights}};
    for (const auto &[view, rights] : grids) {
        view->setDeleting(!Lock && rights->Delete);
        view->setInserting(!Lock && rights->Insert);
        view->setAppending(!Lock && rights->Insert);
        // The insert right alone also opens the grid for editing, because a new row has to be
        // typed into; detailRowEditable then refuses the stored rows.
        view->setEditing(!Lock && (rights->Update || rights->Insert));
        view->setCellSelection(!Lock);
    }
    // Only the update right counts, since rows of this grid are never added by the user.
    View4->setEditing(!Lock && m_telRights.Update);
}

// Call once per form: each call appends the queries to MultiReadTables and UpdTables again.
void TVellPersonF::Use_DetailTables()
{
    if (TOxal_ClientKbm_DM *dm = DataModule()) {
        dm->Assign_Queries_WOrigin({DetQ, ColltelQ});
        dm->Assign_Queries({DetPlus1Q, DetPlus2Q});
    }
    MultiReadTables.append({DetQ, ColltelQ, DetPlus1Q, DetPlus2Q});
    // Only the two queries with a table and key are written back.
    UpdTables.append({DetQ, ColltelQ});
    Perm_GetRights(DetailSelPhones, m_telRights.Query, m_telRights.Insert, m_telRights.Update, m_telRights.Delete);
    Perm_GetRights(DetailSelAddresses, m_addrRights.Query, m_addrRights.Insert, m_addrRights.Update,
                   m_addrRights.Delete);
    Perm_GetRights(DetailSelProperties, m_propRights.Query, m_propRights.Insert, m_propRights.Update,
                   m_propRights.Delete);
}

// The filters read Display_Auto when they are refreshed.
void TVellPersonF::AttachMemTables(bool Attach)
{
    // Detaching skips tables that are not attached, so it can be asked for more than once.
    const QList<TOxalDataSet *> tables{ScoTelT, ScoAddrT, ScoIdentT, ScoPropT};
    if (!Attach) {
        for (TOxalDataSet *table : tables)
            if (table->isAttached())
                table->detach();
        return;
    }
    // Both limits are inclusive and copied into the returned filter, which lives on after this
    // method ends.
    const auto typeIn = [](int first, int last) {
        return [first, last](const TOxalDataSet &rows) {
            const int type = rows.fieldByName(u"SCO_TYPE"_s).asInteger();
            return type >= first && type <= last;
        };
    };
    for (TOxalDataSet *table : tables)
        table->attachTo(*DetQ);
    // The filter keeps the form pointer rather than a copy of Display_Auto, so switching the flag
    // needs no new filter.
    ScoTelT->setFilter([this](const TOxalDataSet &rows) {
        const int type = rows.fieldByName(u"SCO_TYPE"_s).asInteger();
        return type >= (Display_Auto ? int(TelFirst) : DetailShownTelFirst) && type <= TelLast;
    });
    ScoAddrT->setFilter([this](const TOxalDataSet &rows) {
        const int type = rows.fieldByName(u"SCO_TYPE"_s).asInteger();
        return type >= (Display_Auto ? int(AddrFirst) : DetailShownAddrFirst) && type <= AddrLast;
    });
    ScoIdentT->setFilter(typeIn(IdentFirst, IdentLast));
    ScoPropT->setFilter(typeIn(PropFirst, PropLast));
    for (TOxalDataSet *table : tables) {
        table->setFiltered(true);
        // Over a closed DetQ the tables are attached and filtered but not opened.
        if (DetQ->isActive())
            table->open();
        table->first();
    }
}

void TVellPersonF::Refresh_DetailTables()
{
    for (TOxalDataSet *table : {ScoTelT, ScoAddrT, ScoIdentT, ScoPropT})
        if (table->isActive()) {
            table->refreshFilter();
            // The former current row may have been filtered out, so the table returns to its first
            // row.
            table->first();
        }
}

void TVellPersonF::Toggle_Display_Auto()
{
    Display_Auto = !Display_Auto;
    // Changing the flag alone shows nothing new; the filters must run over the rows again.
    Refresh_DetailTables();
}

void TVellPersonF::Show_EditablePhones(bool Editable)
{
    Gr1->setVisible(Editable);
    Gr4->setVisible(!Editable);
    TelPanelTitle->setText(Editable ? DetailPhonesEditableTitle : DetailPhonesForCallsTitle);
}

bool TVellPersonF::EditablePhonesShown() const
{
    // isVisible would also be false while the page itself is not showing; isHidden tells only
    // whether Gr1 was switched off.
    return !Gr1->isHidden();
}

void TVellPersonF::Init_DetailGrids()
{
    // Gr6 is registered by Init_Contacts_View instead, together with its columns.
    Add2CxGrids({Gr1, Gr2, Gr3, Gr4, Gr5, Gr7}, false);
    for (TOxalGridDBTableView *view : {View1, View2, View3, View4, View5, View7})
        view->columnsChanged();
    // Comes last so that the grids start with the lock matching the present edit mode.
    lockDetailGrids(!IsInEdit);
}

// Notes which basic address or phone was changed, for Write_Details to use at the next store. An
// edit named iCity2 becomes ICITY2, matches its entry and adds AddrBit2 to Addr_Change_Attr.
void TVellPersonF::Change_Auto_Fields(QObject *Sender)
{
    struct TAutoBit
    {
        const char16_t *name;
        // Points at the form's own mask, so one loop can set bits in either of the two.
        int *marker;
        int bit;
    };
    const TAutoBit bits[] = {
        {u"IADDR1", &Addr_Change_Attr, AddrBit1}, {u"ICITY1", &Addr_Change_Attr, AddrBit1},
        {u"IZIP1", &Addr_Change_Attr, AddrBit1},  {u"NADDR1", &Addr_Change_Attr, AddrBit1},
        {u"NCITY1", &Addr_Change_Attr, AddrBit1}, {u"NZIP1", &Addr_Change_Attr, AddrBit1},
        {u"IADDR2", &Addr_Change_Attr, AddrBit2}, {u"ICITY2", &Addr_Change_Attr, AddrBit2},
        {u"IZIP2", &Addr_Change_Attr, AddrBit2},  {u"NADDR2", &Addr_Change_Attr, AddrBit2},
        {u"NCITY2", &Addr_Change_Attr, AddrBit2}, {u"NZIP2", &Addr_Change_Attr, AddrBit2},
        {u"ITEL1", &Tel_Change_Attr, TelBit1},    {u"NTEL1", &Tel_Change_Attr, TelBit1},
        {u"ITEL2", &Tel_Change_Attr, TelBit2},    {u"NTEL2", &Tel_Change_Attr, TelBit2},
        {u"IMOBILE", &Tel_Change_Attr, TelBitMobile}, {u"NMOBILE", &Tel_Change_Attr, TelBitMobile},
    };
    // Entries in the table must be upper case, because the sender's name is raised before
    // comparing. A null sender gives an empty name and matches none.
    const QString name = Sender ? Sender->objectName().toUpper() : QString();
    for (const TAutoBit &entry : bits)
        if (name == QString::fromUtf16(entry.name))
            *entry.marker |= entry.bit;
    // The edit is reported for any sender, matched or not.
    Field_Edited(Sender);
}

void TVellPersonF::Fill_Auto_Coll_Tables(int Bits)
{
    // The addresses are read from RQ, not from the edits, so the record must be filled before this
    // runs.
    if ((internWindKind != DetailCardKindOpponent && internWindKind != DetailCardKindCollection) || !DetQ->isActive()
        || RQ->isEmpty())
        return;
    // idiot selects the labels: home and work for a natural person, seat and contact address
    // otherwise.
    if (Bits & AddrBit1)
        autoAddressRow(AddrAuto1, AddrBit1, idiot ? u"[ΟΙΚΙΑ]"_s : u"[ΕΔΡΑ]"_s);
    if (Bits & AddrBit2)
        autoAddressRow(AddrAuto2, AddrBit2, idiot ? u"[ΕΡΓ.]"_s : u"[ΕΠΑΦΗ]"_s);
}

// Brings the one mirrored row of this type in line with the basic address: it is deleted when
// street, city and zip are all empty, updated when found, and appended otherwise.
void TVellPersonF::autoAddressRow(int Type, int Bit, const QString &Label)
{
    // AddrBit1 leads to SY_ADDR1, SY_CITY1 and SY_ZIP1, any other bit to the columns ending in 2.
    const QString suffix = Bit == AddrBit1 ? u"1"_s : u"2"_s;
    const auto basic = [this, &suffix](const QString &column) {
        const TOxalField *field = RQ->findField(column + suffix);
        return field ? field->asString().trimmed() : QString();
    };
    const QString street = basic(u"SY_ADDR"_s);
    const QString city = basic(u"SY_CITY"_s);
    const QString zip = basic(u"SY_ZIP"_s);
    // Besides answering, locate makes the found row current, and the delete or edit below acts on
    // it.
    const bool found = DetQ->locate(u"SCO_TYPE"_s, Type);
    if (street.isEmpty() && city.isEmpty() && zip.isEmpty()) {
        if (found)
            DetQ->deleteRecord();
        return;
    }
    const int user = DataModule() ? DataModule()->LoggedInUserID() : 0;
    if (found) {
        DetQ->edit();
    } else {
        // The row goes straight into DetQ, while setDetailDefaults is hooked to the attached
        // tables, so ID, user and owner are set here. An existing row keeps its ID, inserting user
        // and year.
        DetQ->append();
        DetQ->fieldByName(u"SCO_TYPE"_s).setInteger(Type);
        DetQ->fieldByName(u"SCO_TYPESTR"_s).setString(Uni_UpperCase(u"Δ0"));
        DetQ->fieldByName(u"SCO_USER_INS"_s).setInteger(user);
        // Text that is no number gives 0, which counts as empty and is replaced in Write_Details.
        DetQ->fieldByName(u"SCO_SYNALL"_s).setInteger(NewWritten_ID.toInt());
        DetQ->fieldByName(u"SCO_ID"_s).setInteger(Get_NextNegRecID_ByForm());
        DetQ->fieldByName(u"SCO_INT2"_s).setInteger(DetailNewPhoneValue);
        DetQ->fieldByName(u"SCO_YEAR"_s).setInteger(QDate::currentDate().year());
    }
    DetQ->fieldByName(u"SCO_STR1"_s).setString(street);
    DetQ->fieldByName(u"SCO_MSTR1"_s).setString(city);
    DetQ->fieldByName(u"SCO_SSTR1"_s).setString(zip);
    DetQ->fieldByName(u"SCO_USER_UPD"_s).setInteger(user);
    DetQ->fieldByName(u"SCO_STR2"_s).setString(Label);
    DetQ->post();
}

// The new rows of one table take consecutive IDs of one request, in order.
bool TVellPersonF::drawNewIDs(TOxalKbmClientQuery &Query, const QString &KeyField, const QString &Generator)
{
    // A closed query or one without new rows counts as success, as there is nothing to draw.
    if (!Query.isActive())
        return true;
    // Bookmarks are collected before any change: the request needs the number of rows, and posting
    // during the walk could disturb it.
    QList<TOxalBookmark> fresh;
    for (Query.first(); !Query.eof(); Query.next())
        if (Query.fieldByName(KeyField).asInteger() < 0)
            fresh.append(Query.bookmark());
    if (fresh.isEmpty())
        return true;
    // The result is the first ID of the block. With three new rows and 501 returned, they become
    // 501, 502 and 503.
    int next = DataModule() ? DataModule()->Get_NewRec_ID(Generator, int(fresh.size())) : -1;
    // Nothing below 1 is a usable ID; the rows then keep their negative ones, so a later store can
    // draw again.
    if (next < 1)
        return false;
    for (const TOxalBookmark &row : std::as_const(fresh)) {
        Query.gotoBookmark(row);
        Query.edit();
        Query.fieldByName(KeyField).setInteger(next++);
        Query.post();
    }
    return true;
}

// Rows added to a new person before his first store know his ID only now.
int TVellPersonF::Write_Details()
{
    // Mirrored rows come first, because they may add rows that still need an owner and a real ID
    // from the steps below.
    Fill_Auto_Coll_Tables(Tel_Change_Attr + Addr_Change_Attr);
    Tel_Change_Attr = 0;
    Addr_Change_Attr = 0;
    const int person = NewWritten_ID.toInt();
    if (DetQ->isActive() && person > 0)
        for (DetQ->first(); !DetQ->eof(); DetQ->next())
            if (detailEmpty(DetQ->fieldByName(u"SCO_SYNALL"_s))) {
                DetQ->edit();
                DetQ->fieldByName(u"SCO_SYNALL"_s).setInteger(person);
                DetQ->post();
            }
    // Returns 0 on failure, before the collection phones are touched; 1 means that both queries
    // have their IDs.
    if (!drawNewIDs(*DetQ, u"SCO_ID"_s, u"GEN_SCO_ID"_s))
        return 0;
    // Walking and posting moves the current row many times; the grid is held still meanwhile and
    // released whatever the result.
    Gr4->beginUpdate();
    const bool collTels = drawNewIDs(*ColltelQ, u"CTE_ID"_s, u"GEN_CTE_ID"_s);
    Gr4->endUpdate();
    return collTels ? 1 : 0;
}

// Takes coordinates back from the map for one address row. It can be called outside edit mode and
// then tries to enter it first; if that fails, nothing is written.
bool TVellPersonF::Call_GMapUpd_Proc(int RowID, double Longitude, double Latitude)
{
    if (!IsInEdit) {
        LockRec_Descr = lockDescription();
        if (!EnterEditMode())
            return false;
    }
    if (!DetQ->isActive() || !DetQ->locate(u"SCO_ID"_s, RowID))
        return false;
    // Other detail rows share DetQ and its IDs, so the type is checked to keep coordinates on
    // address rows.
    const int type = DetQ->fieldByName(u"SCO_TYPE"_s).asInteger();
    if (type < AddrFirst || type > AddrLast)
        return false;
    DetQ->edit();
    DetQ->fieldByName(u"SCO_LAT"_s).setFloat(Latitude);
    DetQ->fieldByName(u"SCO_LNG"_s).setFloat(Longitude);
    // Shown in the M column of the address grid.
    DetQ->fieldByName(u"HAS_GMAP"_s).setInteger(1);
    if (!DetQ->post())
        return false;
    Field_Edited(DetQ);
    return true;
}

// 1 and 2 the natural person's home and work, 3 and 4 the legal person's
// seat and contact address: the map knows them by the negative number.
void TVellPersonF::BasicAddr_2GMap(int Number)
{
    Vell_Routes().Persons.Vell_ShowAddrMap.Run(DetailMapHint, -Number, this);
}
