/*
 * Shows one address of a person on a map, with its stored point, an editable search text and
 * coordinate boxes. Vell_ShowAddrMap finds or creates the window for an address ID, hands it the
 * person's card and calls Init_Form, which fills the window from that card. The sign of SCO_ID
 * decides the source: -1 to -4 are the fixed addresses in the card's edits, positive IDs are rows
 * of its address dataset. Actions and widgets are built once in the constructor, while the results
 * grid waits for the first Init_Form that has a card.
 */
#include "Vell_AnAddrmapF.h"

#include "Vell_PersonF.h"

#include <Oxal_HTMLEscape.h>
#include <Oxal_CtrlsUtils.h>
#include <Oxal_DataSet.h>
#include <Oxal_Edit.h>
#include <Oxal_Field.h>
#include <Oxal_GeoCode.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridNavigator.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_MapView.h>
#include <Oxal_Menus.h>
#include <Oxal_WindLib.h>
#include <Oxal_WrappingToolBar.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>

using namespace Qt::StringLiterals;

namespace {

const QString AddrMapSection = u"ADDR_MAP"_s;
const QString AddrMapLayouts = u"ADDR_MAP"_s;
const QString SearchSuffix = u", Ελλάς"_s;

// One flag for the whole program run, shared by all map windows and starting as true; the two
// functions below read and set it.
bool addrMapStartUp = true;

// The card's four fixed addresses by the negative address ID: the edits of
// the street, the city and the post code, the layout that holds them, the
// label's text and the caption's.
struct TFixedAddress
{
    // Chooses between the card's Natural and Legal layouts. The column names are the same in both,
    // so this flag alone tells a home address from a seat.
    bool natural;
    const char16_t *street;
    const char16_t *city;
    const char16_t *zip;
    const char16_t *label;
    const char16_t *caption;
};

// The order is fixed by the IDs: entry 0 belongs to -1 and entry 3 to -4. Moving an entry would
// show another address under the same ID.
const std::array<TFixedAddress, 4> FixedAddresses = {{
    {true, u"SY_ADDR1", u"SY_CITY1", u"SY_ZIP1", u"Δ/νση Οικίας: <b>%1</b>, Πόλη Περιοχή: <b>%2</b>, TK: <b>%3</b>",
     u"Δ/νση Οικίας: γιά %1 - %2 %3"},
    {true, u"SY_ADDR2", u"SY_CITY2", u"SY_ZIP2", u"Δ/νση Εργασίας: <b>%1</b>, Πόλη Περιοχή: <b>%2</b>, TK: <b>%3</b>",
     u"Δ/νση Εργασίας: γιά %1 - %2 %3"},
    {false, u"SY_ADDR1", u"SY_CITY1", u"SY_ZIP1", u"Δ/νση Έδρας: <b>%1</b>, Πόλη Περιοχή: <b>%2</b>, TK: <b>%3</b>",
     u"Δ/νση Έδρας: γιά %1 - %2 %3"},
    {false, u"SY_ADDR2", u"SY_CITY2", u"SY_ZIP2", u"Δ/νση Επαφής: <b>%1</b>, Πόλη Περιοχή: <b>%2</b>, TK: <b>%3</b>",
     u"Δ/νση Επαφής: γιά %1 - %2 %3"},
}};

// Reads what stands in the card's edit at this moment, including typing not yet saved. A layout
// without that edit gives an empty string.
QString editText(const TPersonLayout &layout, const char16_t *column)
{
    const QLineEdit *edit = layout.edit(QString::fromUtf16(column));
    return edit ? edit->text() : QString();
}

// The search text of an address: its parts are kept even when empty, so
// that the separators tell the geocoder which part is which.
QString searchText(const QString &street, const QString &city, const QString &zip)
{
    // Street "A", city "B" and post code "C" give "A,B C, Ελλάς"; three empty parts still give ",
    // , Ελλάς".
    return street + u","_s + city + u" "_s + zip + SearchSuffix;
}

QString personField(const TVellPersonF &card, const QString &field)
{
    return card.RQ->isActive() ? card.RQ->fieldByName(field).asString() : QString();
}

TOxalAction *addrMapAction(QObject *owner, const QString &name, const QString &text, const QString &hint)
{
    auto *action = new TOxalAction(text, owner);
    action->setObjectName(name);
    action->setToolTip(hint);
    return action;
}

} // namespace

bool Vell_AddrMapStartUp()
{
    return addrMapStartUp;
}

void Vell_SetAddrMapStartUp(bool StartUp)
{
    addrMapStartUp = StartUp;
}

TAnAddrmapF::TAnAddrmapF(QWidget *parent)
    : TVell_FormF(parent)
    , FGeoCode(std::make_unique<TOxalGeoCode>())
    , LocT(new TOxalDataSet(this))
{
    LocT->setObjectName(u"LocT"_s);
    LocT->addFields({{u"AA"_s, TOxalFieldType::Integer}, {u"LAT"_s, TOxalFieldType::Float},
                     {u"LNG"_s, TOxalFieldType::Float}, {u"AddrFmt"_s, TOxalFieldType::WideString, 250}});
    // The order matters: the toolbar takes the actions, and connectMap needs the map that
    // buildWidgets creates.
    buildActions();
    buildWidgets();
    connectMap();
    bool_LocalIni = true;
    IniSection = AddrMapSection;
    ReadPosSize_FromIni();
    Set_GridIniName(AddrMapLayouts);
    // Activated last, when connectMap has already joined the signals, so that AfterPageLoaded
    // cannot arrive before its slot is connected.
    GMMap1->SetActive(true);
}

// Defined here, where Oxal_GeoCode.h is included, because unique_ptr needs the complete type to
// delete the geocoder.
TAnAddrmapF::~TAnAddrmapF() = default;

void TAnAddrmapF::buildActions()
{
    DoUndoL = addrMapAction(this, u"DoUndoL"_s, u"Αναίρεση"_s, u"Αναίρεση Αλλαγών"_s);
    DoLTGCardL = addrMapAction(this, u"DoLTGCardL"_s, u"Κάρτα"_s, u"Εμφάνιση Κάρτας Καθού"_s);
    DoAssign2DbCoordL = addrMapAction(this, u"DoAssign2DbCoordL"_s, u"Ανάθεση"_s,
                                      u"Ανάθεση των συντεταγμένων πού έχετε συμπληρώσει\r\nως συν/νες της διεύθυνσης στην βάση"_s);
    DoSaveL = addrMapAction(this, u"DoSaveL"_s, u"Καταχώρηση"_s, u"Καταχώρηση Συντεταγμένων"_s);
    DoFindL = addrMapAction(this, u"DoFindL"_s, u"Αναζήτηση"_s, u"Αναζήτηση"_s);
    ShowAddrL = addrMapAction(this, u"ShowAddrL"_s, u"Αποτελέσματα"_s, u"Αποτελέσματα Αναζήτησης"_s);
    ShowAddrL->setCheckable(true);
    DoExportJPGL = addrMapAction(this, u"DoExportJPGL"_s, u"Jpeg"_s, u"Εξαγωγή σε Jpeg του χάρτη"_s);
    DoPrintL = addrMapAction(this, u"DoPrintL"_s, u"Εκτύπωση"_s, u"Εκτύπωση Χάρτη"_s);
    DoGoWebL = addrMapAction(this, u"DoGoWebL"_s, u"Web"_s, u"Εμφάνιση του σημείου στον φυλλομετρητή"_s);
    DoExitL = addrMapAction(this, u"DoExitL"_s, u"Έξοδος"_s, u"Έξοδος"_s);
    GoToCoordL = addrMapAction(this, u"GoToCoordL"_s, u"Μετακίνηση"_s,
                               u"Μετακίνηση στις Συντεταγμένες Lat kai Lng\r\nχωρίς να αλλάξουν οι Συν/νες της Δ/νσης"_s);
    // Each action is paired with its method and the loop below connects them; an action left out
    // of this table would do nothing when triggered.
    const std::pair<TOxalAction *, void (TAnAddrmapF::*)()> handlers[] = {
        {DoUndoL, &TAnAddrmapF::DoUndoLExecute},       {DoLTGCardL, &TAnAddrmapF::DoLTGCardLExecute},
        {DoAssign2DbCoordL, &TAnAddrmapF::DoAssign2DbCoordLExecute}, {DoSaveL, &TAnAddrmapF::DoSaveLExecute},
        {DoFindL, &TAnAddrmapF::DoFindLExecute},       {ShowAddrL, &TAnAddrmapF::ShowAddrLExecute},
        {DoExportJPGL, &TAnAddrmapF::DoExportJPGLExecute}, {DoPrintL, &TAnAddrmapF::DoPrintLExecute},
        {DoGoWebL, &TAnAddrmapF::DoGoWebLExecute},     {DoExitL, &TAnAddrmapF::DoExitLExecute},
        {GoToCoordL, &TAnAddrmapF::GoToCoordLExecute}};
    for (const auto &[action, handler] : handlers)
        connect(action, &QAction::triggered, this, handler);
    // Nothing is loaded yet; Update_Caption later decides whether saving is possible.
    DoSaveL->setEnabled(false);
}

void TAnAddrmapF::buildWidgets()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    ToolBar = new TOxalWrappingToolBar(this);
    ToolBar->setObjectName(u"ToolBar"_s);
    ToolBar->addActions({DoUndoL, DoLTGCardL, DoAssign2DbCoordL, DoSaveL, DoFindL, ShowAddrL, DoExportJPGL, DoPrintL,
                         DoGoWebL, DoExitL});
    // Without a tool button, the move still has its shortcut-less place here.
    addAction(GoToCoordL);
    column->addWidget(ToolBar);
    column->addWidget(buildAddressPanel());
    Splitter = new QSplitter(this);
    buildLeftPanel();
    GMMap1 = new TOxalMapView(Splitter);
    GMMap1->setObjectName(u"GMMap1"_s);
    Splitter->addWidget(Leftpanel);
    Splitter->addWidget(GMMap1);
    // Index 1 is the map, as Leftpanel was added before it, so the map takes the extra width when
    // the window grows.
    Splitter->setStretchFactor(1, 1);
    Leftpanel->hide();
    column->addWidget(Splitter, 1);
    buildStatusBar();
    column->addWidget(SBAR);
    resize(900, 640);
}

QWidget *TAnAddrmapF::buildAddressPanel()
{
    auto *panel = new QWidget(this);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(2, 2, 2, 2);
    AddrEd = new QLineEdit(panel);
    AddrEd->setObjectName(u"AddrEd"_s);
    AddrHTM = new TOxalHTMLabel(panel);
    AddrHTM->setObjectName(u"AddrHTM"_s);
    AddrHTM->setMinimumHeight(20);
    LatEd = new TOxalEdit(panel);
    LatEd->setObjectName(u"LatEd"_s);
    LNGEd = new TOxalEdit(panel);
    LNGEd->setObjectName(u"LNGEd"_s);
    // Degrees with either decimal mark: the Greek "," or the "." of pasted points.
    const QRegularExpression degrees(u"-?[0-9]{0,3}([.,][0-9]{0,13})?"_s);
    // Each part of the pattern is optional, so an empty box or a lone "-" is accepted while
    // typing. "-123,45" fits, "1234" does not, and the 13 decimals match what the grid displays.
    for (TOxalEdit *edit : {LatEd, LNGEd})
        edit->setValidator(new QRegularExpressionValidator(degrees, edit));
    grid->addWidget(new QLabel(u"Δ/νση Αναζήτησης (Δεν επηρεάζει την βάση)"_s, panel), 0, 0);
    grid->addWidget(AddrEd, 0, 1, 1, 4);
    grid->addWidget(new QLabel(u"Καταγεγραμμένη Δ/νση στήν Βάση:"_s, panel), 1, 0);
    grid->addWidget(AddrHTM, 1, 1, 1, 4);
    grid->addWidget(new QLabel(u"Lat:"_s, panel), 2, 1);
    grid->addWidget(LatEd, 2, 2);
    grid->addWidget(new QLabel(u"Lng:"_s, panel), 2, 3);
    grid->addWidget(LNGEd, 2, 4);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(4, 1);
    connect(AddrEd, &QLineEdit::returnPressed, this, [this] { DoFindLExecute(); });
    // textChanged is emitted for text set by code as well as for typing, so any setText on these
    // two edits reaches the handlers too.
    connect(LatEd, &QLineEdit::textChanged, this, [this] { LatEdChange(); });
    connect(LNGEd, &QLineEdit::textChanged, this, [this] { LNGEdChange(); });
    return panel;
}

void TAnAddrmapF::buildLeftPanel()
{
    Leftpanel = new QWidget(Splitter);
    Leftpanel->setObjectName(u"Leftpanel"_s);
    auto *column = new QVBoxLayout(Leftpanel);
    column->setContentsMargins(0, 0, 0, 0);
    Gr1 = new TOxalGrid(Leftpanel);
    Gr1->setObjectName(u"Gr1"_s);
    View1 = new TOxalGridDBTableView;
    View1->setObjectName(u"View1"_s);
    Gr1->addView(View1);
    tvItems = new QTreeWidget(Leftpanel);
    tvItems->setObjectName(u"tvItems"_s);
    tvItems->setHeaderHidden(true);
    column->addWidget(Gr1, 1);
    column->addWidget(tvItems, 1);
    connect(View1->table(), &QAbstractItemView::doubleClicked, this, [this] { View1DblClick(); });
    View1->onNavigatorButtonClick = [this](int button) { return View1NavigatorButtonsButtonClick(button); };
}

void TAnAddrmapF::buildStatusBar()
{
    SBAR = new TOxalHTMLSBar(this);
    SBAR->setObjectName(u"SBAR"_s);
    for (const int width : {200, 160, 160})
        SBAR->Panels().Add()->SetWidth(width);
}

void TAnAddrmapF::connectMap()
{
    connect(GMMap1, &TOxalMapView::AfterPageLoaded, this, &TAnAddrmapF::GMMap1AfterPageLoaded);
    connect(GMMap1, &TOxalMapView::MouseMove, this, &TAnAddrmapF::GMMap1MouseMove);
    connect(GMMap1, &TOxalMapView::MarkerDragEnd, this, &TAnAddrmapF::GMMarker1DragEnd);
}

// Runs once per window, guarded by m_gridReady in Init_Form. The dataset is opened before the view
// receives it, and the saved layout is restored last, when the columns and view names it applies
// to exist.
void TAnAddrmapF::setUpGrid()
{
    m_gridReady = true;
    LocT->open();
    View1->setDataSet(LocT);
    View1->deleteAllColumns();
    const QList<std::pair<QString, QString>> columns = {
        {u"AA"_s, u"AA"_s}, {u"AddrFmt"_s, u"Περιγραφή"_s}, {u"LAT"_s, u"LAT"_s}, {u"LNG"_s, u"LNG"_s}};
    for (const auto &[field, caption] : columns) {
        TOxalGridColumn *column = View1->createColumn(field);
        column->fieldName = field;
        column->caption = caption;
        column->editing = false;
        column->width = field == u"AddrFmt"_s ? 260 : (field == u"AA"_s ? 36 : 130);
        if (field == u"LAT"_s || field == u"LNG"_s)
            column->onGetDisplayText = [](const TOxalGridColumn &, int, const QVariant &value, QString &text) {
                // QString::number writes a point in every locale, so the Greek comma is put in by
                // hand: 37.5 shows as "37,5000000000000", and an empty value as zero.
                text = QString::number(value.toDouble(), 'f', 13).replace(u'.', u',');
            };
    }
    View1->columnsChanged();
    // The rows are for reading; the navigator's custom button and the double click are what act on
    // them.
    View1->setEditing(false);
    View1->setInserting(false);
    View1->setAppending(false);
    View1->setDeleting(false);
    View1->navigator()->setButtonVisible(TOxalGridNavigator::CustomActions, true);
    View1->navigator()->setButtonHint(TOxalGridNavigator::CustomActions, u"Ανάθεση των συντεταγμένων της γραμμής"_s);
    SetViewArray({View1});
    SetViewNameArray({u"View1"_s});
    Custom_ReStore_Views();
}

// Null when CallBackWind holds no window or one that is not a person card, so callers must test
// the result.
TVellPersonF *TAnAddrmapF::card() const
{
    return qobject_cast<TVellPersonF *>(CallBackWind.data());
}

// Needs SCO_ID and CallBackWind set beforehand, and runs again when an open map is asked for once
// more. Without a person card it returns before changing anything.
void TAnAddrmapF::Init_Form()
{
    TVellPersonF *person = card();
    if (!person)
        return;
    EnteredByLTGCard = true;
    CanBeEdited = person->CanUpdate;
    Synall_ID = person->rec_id.toInt();
    // The fixed addresses live in the person's own row, which keeps no point.
    Set_ActionsEnabledVisible({DoSaveL, DoAssign2DbCoordL}, SCO_ID > 0);
    // Held false while the code itself fills the boxes and set again at the end, so that filling
    // can be told from typing.
    m_markTyped = false;
    // The lower bound keeps the index into FixedAddresses within its four entries.
    if (SCO_ID < 0 && SCO_ID >= -4)
        initFixedAddress(*person);
    else if (SCO_ID > 0)
        initAddressRow(*person);
    Update_Caption();
    if (!m_gridReady)
        setUpGrid();
    m_markTyped = true;
    Trap_changes = true;
}

void TAnAddrmapF::initFixedAddress(const TVellPersonF &Card)
{
    // ID -1 becomes index 0 and -3 becomes index 2; at() throws on anything beyond the table.
    const TFixedAddress &fixed = FixedAddresses.at(std::size_t(-SCO_ID - 1));
    const TPersonLayout &layout = fixed.natural ? Card.Natural : Card.Legal;
    const QString street = editText(layout, fixed.street);
    const QString city = editText(layout, fixed.city);
    const QString zip = editText(layout, fixed.zip);
    // Another person's fixed address may have been shown here before.
    PrevLat = 0;
    PrevLng = 0;
    showTypedCoordinates(0, 0);
    clearEdited();
    AddSet_marker(DataBaseMarker, 0, 0);
    AddrEd->setText(searchText(street, city, zip));
    // The label renders HTML, so the parts are escaped and a "<" in a street stays a character.
    // The three values go into one arg call, so a "%2" inside a street is not taken for a
    // placeholder. AddrEd above is plain text and takes them unescaped.
    AddrHTM->SetHTMLText(
        {QString::fromUtf16(fixed.label).arg(OxalHTMLEscape(street), OxalHTMLEscape(city), OxalHTMLEscape(zip))});
    SetBasCaption(QString::fromUtf16(fixed.caption)
                      .arg(QString::number(Synall_ID), personField(Card, u"SY_LNAME"_s), personField(Card, u"SY_FNAME"_s)));
}

void TAnAddrmapF::initAddressRow(TVellPersonF &Card)
{
    // This is the card's own dataset, not a copy, so locate moves the card's current row as well.
    // A closed dataset or a missing row ends the method with the window's fields untouched.
    TOxalDataSet &rows = *Card.ScoAddrT;
    if (!rows.isActive() || !rows.locate(u"SCO_ID"_s, SCO_ID))
        return;
    const auto text = [&rows](const QString &field) { return rows.fieldByName(field).asString(); };
    const auto shown = [&text](const QString &field) { return OxalHTMLEscape(text(field)); };
    // The stored point is kept in PrevLat and PrevLng, and the boxes and the database marker are
    // then set from the same pair.
    PrevLat = rows.fieldByName(u"SCO_LAT"_s).asFloat();
    PrevLng = rows.fieldByName(u"SCO_LNG"_s).asFloat();
    showTypedCoordinates(PrevLat, PrevLng);
    clearEdited();
    AddSet_marker(DataBaseMarker, PrevLat, PrevLng);
    // The search uses street, city and post code; the type and SCO_MSTR2 appear just in the label
    // below.
    AddrEd->setText(searchText(text(u"SCO_STR1"_s), text(u"SCO_MSTR1"_s), text(u"SCO_SSTR1"_s)));
    AddrHTM->SetHTMLText({u"Δ/νση: [%1] <b>%2</b>, Πόλη Περιοχή: <b>%3</b>, TK: <b>%4</b>,  <b>%5</b>"_s.arg(
        shown(u"SCO_TYPESTR"_s), shown(u"SCO_STR1"_s), shown(u"SCO_MSTR1"_s), shown(u"SCO_SSTR1"_s),
        shown(u"SCO_MSTR2"_s))});
    SetBasCaption(u"Δ/νση: %1 γιά %2 - %3 %4"_s.arg(QString::number(SCO_ID), QString::number(Synall_ID),
                                                     personField(Card, u"SY_LNAME"_s), personField(Card, u"SY_FNAME"_s)));
}

void TAnAddrmapF::Update_Caption()
{
    TVell_FormF::Update_Caption();
    // Saving needs three things together: an address row, the right to edit taken from the card,
    // and a change. Init_Form calls this after its own enabling of DoSaveL, so this condition has
    // the last word.
    DoSaveL->setEnabled(SCO_ID > 0 && CanBeEdited && is_changed);
}

void TAnAddrmapF::FormClose(TOxalCloseAction &Action)
{
    // A window closed before its grid was built has no views to store.
    if (m_gridReady)
        Custom_Store_Views();
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

void Vell_ShowAddrMap(int AddrID, TOxalFormF *Card)
{
    TOxalFormF *open = nullptr;
    TAnAddrmapF *map = nullptr;
    if (ShowOpenWindow(TAnAddrmapF::WindowKind, AddrID, open)) {
        map = qobject_cast<TAnAddrmapF *>(open);
        // A map in the middle of its search keeps the address it searches.
        if (TOxalLongRun::Holds(map))
            return;
    } else {
        map = TOxalFormF::CreateMDI<TAnAddrmapF>(TAnAddrmapF::WindowKind, AddrID, true, false);
        if (map) {
            // Set before Init_Form, which chooses the source of the address by the sign of this
            // ID; Synall_ID is a placeholder until the card supplies it.
            map->SCO_ID = AddrID;
            map->Synall_ID = 0;
        }
    }
    if (!map)
        return;
    // The card must be in place before Init_Form, which reads it through card(). A reused window
    // gets the new caller's card here and is filled afresh.
    map->CallBackWind = Card;
    map->Init_Form();
    map->show();
}
