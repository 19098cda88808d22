/*
 * Edits a series of actions: one header row in T_PROCESS_DEF and its detail rows in T_PROCESS_DET.
 * Prepare_Read() sets up RQ and DetQ, Open_Record() fetches both and Fill_Form() moves them to the
 * controls. A detail row is edited in a panel and goes into DetQ by Set_DetRec(), in memory only;
 * DoStoreRecLExecute() checks the series as a whole and sends both queries. DetV is attached to
 * the rows of DetQ, so they can be walked without moving the grid's current row. m_panelMode
 * decides whether the grid and card actions or the panel are usable.
 */
#include "Vell_DefASeira.h"

#include "Vell_SeiresCache.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_WindLib.h>
#include <Vell_EnTypeGroups.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_Lookups.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

constexpr int SeiraNameLength = 60;
constexpr int SeiraDescrLength = 255;
constexpr int SeiraInfoLength = 150;
constexpr int SeiraMaxDays = 365;
constexpr int SeiraBaseDropDown = 20;
// Operation numbers for refreshCache(); a deletion is also published with its number.
constexpr int SeiraNoticeInserted = 1;
constexpr int SeiraNoticeDeleted = 4;
constexpr int SeiraNoticeUpdated = 8;

const QString SeiraNewCaption = u"Νέα Ακολουθία Ενεργειών"_s;
const QString SeiraCancel = u"Ά&κυρο"_s;

// The copy items in the order the card lists them.
const std::pair<int, const char16_t *> SeiraCopyItems[] = {
    {SeiraRowCopyCourt, u"Δικαστηρίου"},      {SeiraRowCopyUser, u"Χειριστού"},
    {SeiraRowCopyMemo, u"Παρατηρήσεων"},      {SeiraRowCopyWording, u"Λεκτικού"},
    {SeiraRowCopyCustSt, u"Ιδιότητα Πελάτου"}, {SeiraRowCopyBailiff, u"Δικ.Επιμελητού"},
    {SeiraRowCopyLawyer, u"Εξωτ.Δικηγόρου"},
};

// The first call matters for what it leaves in Var_Arr[2], not for its text. No other lookup may
// come between the two lines, or the test would judge the wrong type.
bool seiraTypeIsEconomic(int typeId)
{
    Get_ET_Descr(typeId);
    return Appl_Info && Is_EcoType(Appl_Info->Var_Arr[2].toString());
}

int seiraInt(const TOxalDataSet &rows, const char *field)
{
    return rows.fieldByName(QString::fromLatin1(field)).asInteger();
}

void seiraSetInt(TOxalDataSet &rows, const char *field, int value)
{
    rows.fieldByName(QString::fromLatin1(field)).setInteger(value);
}

// A stop of the whole-series check: shown, and nothing is stored.
bool seiraRefuse(const QString &text)
{
    OxalMessageDlgNoEsc(text, mkWarning, {OxalCap_Ok});
    return false;
}

QDoubleSpinBox *seiraAmount(QWidget *parent, const QString &name)
{
    auto *edit = new QDoubleSpinBox(parent);
    edit->setObjectName(name);
    edit->setDecimals(2);
    // Qt's own range ends at 99.99 and would clamp larger stored amounts. Negative amounts are
    // accepted as well.
    edit->setRange(-999999999.99, 999999999.99);
    return edit;
}

QCheckBox *seiraCheck(QWidget *parent, const QString &name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

TDefASeiraF::TDefASeiraF(int kind, QWidget *parent)
    : TVell_OneRecF(parent)
    , DetQ(new TOxalKbmClientQuery(this))
    , DetV(new TOxalDataSet(this))
    , m_kind(kind)
{
    DetQ->setObjectName(u"DetQ"_s);
    table_id = VellTable_Processes;
    PhysTable_prefix = u"PRODEF_"_s;
    IniSection = u"A_PRODEF_REC"_s;
    // The card has no report of its own.
    DoPrintL->setVisible(false);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(buildHeader());
    layout->addWidget(buildRows(), 1);
    layout->addWidget(buildPanel());
    // Wired last, because the connections need the controls and the view that the three builders
    // create.
    connectChanges();
    connect(DoEnterEditL, &QAction::triggered, this, [this] {
        Oxal_GuardedRun(DoEnterEditL->text(), [this] {
            if (EnterEditMode())
                updateRowActions();
        });
    });
    resize(820, 680);
}

TDefASeiraF::~TDefASeiraF() = default;

QWidget *TDefASeiraF::buildHeader()
{
    auto *header = new QWidget(ClientArea());
    NameE = new QLineEdit(header);
    NameE->setObjectName(u"NameE"_s);
    NameE->setMaxLength(SeiraNameLength);
    DescrE = new QLineEdit(header);
    DescrE->setObjectName(u"DescrE"_s);
    DescrE->setMaxLength(SeiraDescrLength);
    ActiveCB = seiraCheck(header, u"ActiveCB"_s, u"Ενεργός"_s);
    auto *layout = new QFormLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addRow(u"Όνομα:"_s, NameE);
    layout->addRow(u"Περιγραφή:"_s, DescrE);
    layout->addRow(ActiveCB);
    return header;
}

QWidget *TDefASeiraF::buildRows()
{
    auto *rows = new QWidget(ClientArea());
    auto *tools = new TOxalWrappingToolBar(rows);
    tools->setObjectName(u"DetTools"_s);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Gives each tool a text button and routes its click through Oxal_GuardedRun() to the given
    // member function, with the button's caption as the title of the step.
    const auto addTool = [this, tools](const QString &name, const QString &caption, void (TDefASeiraF::*step)()) {
        auto *action = tools->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this,
                [this, action, step] { Oxal_GuardedRun(action->text(), [this, step] { (this->*step)(); }); });
        return action;
    };
    AddDetL = addTool(u"AddDetL"_s, u"Πρόσθεση "_s, &TDefASeiraF::AddDetLExecute);
    EditDetL = addTool(u"EditDetL"_s, u"Μεταβολή Επιλεγμένης Ενέργειας"_s, &TDefASeiraF::EditDetLExecute);
    DelDetL = addTool(u"DelDetL"_s, u"Διαγραφή Ενέργειας"_s, &TDefASeiraF::DelDetLExecute);
    DetGrid = new TOxalGrid(rows);
    DetGrid->setObjectName(u"DetGrid"_s);
    DetView = new TOxalGridDBTableView;
    DetView->setObjectName(u"DetView"_s);
    DetGrid->addView(DetView);
    DetView->setDataSet(DetQ);
    // The grid only displays; rows are changed through the panel, where Set_DetRec() checks them.
    DetView->setEditing(false);
    // A double click does not pass through the EditDetL action, so EditDetLExecute() tests for
    // itself whether that action is enabled.
    connect(DetView->table(), &QTableView::doubleClicked, this, [this] {
        if (IsInEdit || open_mode == ModeNew)
            EditDetLExecute();
    });
    auto *layout = new QVBoxLayout(rows);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tools);
    layout->addWidget(DetGrid, 1);
    return rows;
}

QWidget *TDefASeiraF::buildChecks(QWidget *parent)
{
    auto *checks = new QWidget(parent);
    PendingCB = seiraCheck(checks, u"PendingCB"_s,
                           u"Η Ενέργεια να σημειωθεί ως Εκκρεμής (εφόσον το επιτρέπει το είδος της). "_s);
    FromLimDateCB = seiraCheck(checks, u"FromLimDateCB"_s,
                               u"Για τον υπολογισμό της Προθεσμίας λαμβάνεται υπόψιν η Ημερ.Λήξης (και όχι η "
                               u"Ημερομηνία) της Ενέργειας απο την οποία εξαρτάται."_s);
    IntoDateCB = seiraCheck(checks, u"IntoDateCB"_s, u"Η προθεσμία μπαίνει στήν Ημερ.Ενέργειας"_s);
    IntoLimDateCB = seiraCheck(checks, u"IntoLimDateCB"_s, u"Η προθεσμία μπαίνει στήν Ημερ.Λήξης"_s);
    SkipAugustCB = seiraCheck(checks, u"SkipAugustCB"_s, u"Να μην προσμετράται ο Αύγουστος"_s);
    CopyLB = new TOxalCheckListBox(checks);
    CopyLB->setObjectName(u"CopyLB"_s);
    // Each item carries its attribute bit, which lets the list be ticked from PRODET_ATTR and
    // turned back into a number by panelAttr().
    for (const auto &[bit, caption] : SeiraCopyItems)
        CopyLB->AddItem(QString::fromUtf16(caption), bit);
    // Three columns: the items flow down and wrap into the next column.
    CopyLB->setFlow(QListView::TopToBottom);
    CopyLB->setWrapping(true);
    CopyLB->setResizeMode(QListView::Adjust);
    // Fixes the height at three lines, so the seven items wrap as 3, 3 and 1. With a font height
    // of 16 and a frame of 1 that is (16 + 6) * 3 + 2 = 68 pixels.
    CopyLB->setFixedHeight((CopyLB->fontMetrics().height() + 6) * 3 + 2 * CopyLB->frameWidth());
    auto *layout = new QVBoxLayout(checks);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QCheckBox *box : {PendingCB, FromLimDateCB, IntoDateCB, IntoLimDateCB, SkipAugustCB})
        layout->addWidget(box);
    layout->addWidget(new QLabel(u"Αντιγραφή από την Ενέργεια από την οποία εξαρτάται:"_s, checks));
    layout->addWidget(CopyLB);
    return checks;
}

QWidget *TDefASeiraF::buildPanel()
{
    DetPanel = new QFrame(ClientArea());
    DetPanel->setObjectName(u"DetPanel"_s);
    DetPanel->setFrameShape(QFrame::StyledPanel);
    EnTypeB = new QPushButton(u"-"_s, DetPanel);
    EnTypeB->setObjectName(u"EnTypeB"_s);
    SerialE = new QSpinBox(DetPanel);
    SerialE->setObjectName(u"SerialE"_s);
    SerialE->setRange(-99999, 99999);
    DateDifE = new QSpinBox(DetPanel);
    DateDifE->setObjectName(u"DateDifE"_s);
    // The day count may be negative, down to -365; the spin box clamps anything outside the range.
    DateDifE->setRange(-SeiraMaxDays, SeiraMaxDays);
    UseHolCB = seiraCheck(DetPanel, u"UseHolCB"_s, u"Εργάσιμες Ημέρες (χωρίς Σαββατοκύριακα και Αργίες)"_s);
    InfoE = new QLineEdit(DetPanel);
    InfoE->setObjectName(u"InfoE"_s);
    InfoE->setMaxLength(SeiraInfoLength);
    BaseCB = new QComboBox(DetPanel);
    BaseCB->setObjectName(u"BaseCB"_s);
    BaseCB->setMaxVisibleItems(SeiraBaseDropDown);
    DebitLbl = new QLabel(u"Χρέωση:"_s, DetPanel);
    DebitE = seiraAmount(DetPanel, u"DebitE"_s);
    CreditLbl = new QLabel(u"Πίστωση:"_s, DetPanel);
    CreditE = seiraAmount(DetPanel, u"CreditE"_s);
    OkDetB = new QPushButton(u"Εντάξει"_s, DetPanel);
    OkDetB->setObjectName(u"OkDetB"_s);
    CancelDetB = new QPushButton(u"Ακύρωση"_s, DetPanel);
    CancelDetB->setObjectName(u"CancelDetB"_s);
    connect(EnTypeB, &QPushButton::clicked, this, &TDefASeiraF::EnTypeBClick);
    connect(OkDetB, &QPushButton::clicked, this, [this] { Oxal_GuardedRun(OkDetB->text(), [this] { Set_DetRec(); }); });
    connect(CancelDetB, &QPushButton::clicked, this, &TDefASeiraF::CancelDetBClick);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(u"Ενέργεια:"_s, DetPanel), 0, 0);
    fields->addWidget(EnTypeB, 0, 1, 1, 3);
    fields->addWidget(new QLabel(u"Σειρά στην Ομάδα:"_s, DetPanel), 1, 0);
    fields->addWidget(SerialE, 1, 1);
    fields->addWidget(new QLabel(u"Εξαρτάται από:"_s, DetPanel), 1, 2);
    fields->addWidget(BaseCB, 1, 3);
    fields->addWidget(new QLabel(u"Ημέρες:"_s, DetPanel), 2, 0);
    fields->addWidget(DateDifE, 2, 1);
    fields->addWidget(UseHolCB, 2, 2, 1, 2);
    fields->addWidget(new QLabel(u"Παρατηρήσεις:"_s, DetPanel), 3, 0);
    fields->addWidget(InfoE, 3, 1, 1, 3);
    fields->addWidget(DebitLbl, 4, 0);
    fields->addWidget(DebitE, 4, 1);
    fields->addWidget(CreditLbl, 4, 2);
    fields->addWidget(CreditE, 4, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkDetB);
    buttons->addWidget(CancelDetB);
    auto *layout = new QVBoxLayout(DetPanel);
    layout->addLayout(fields);
    layout->addWidget(buildChecks(DetPanel));
    layout->addLayout(buttons);
    return DetPanel;
}

void TDefASeiraF::connectChanges()
{
    // textEdited and clicked fire for user input only, so Fill_Form() can set these controls
    // without marking the card as changed.
    connect(NameE, &QLineEdit::textEdited, this, [this] { Field_Edited(NameE); });
    connect(DescrE, &QLineEdit::textEdited, this, [this] { Field_Edited(DescrE); });
    connect(ActiveCB, &QCheckBox::clicked, this, [this] { Field_Edited(ActiveCB); });
    // itemChanged also fires when the program ticks items, hence the test: with the panel closed
    // the list merely follows the current row.
    connect(CopyLB, &QListWidget::itemChanged, this, [this] {
        if (m_panelMode != PanelClosed)
            Field_Edited(CopyLB);
    });
    // While the panel is open its controls hold input that is not in DetQ yet. Set_DetRec() moves
    // the current row with append() before it reads them, and a refresh at that moment would
    // overwrite what the user typed.
    connect(DetQ, &TOxalDataSet::currentChanged, this, [this] {
        if (m_panelMode == PanelClosed)
            showCurrentRow();
    });
}

TDefASeiraF *TDefASeiraF::CreateSeiraCard(int seriesId)
{
    TOxalFormF *open = nullptr;
    // A window already open for this series is reused. The cast gives null should that window be
    // of another class, so callers have to be ready for null here as well as after a failed
    // creation.
    if (ShowOpenWindow(WindowKind, seriesId, open))
        return qobject_cast<TDefASeiraF *>(open);
    auto *card = CreateMDIRec<TDefASeiraF>(WindowKind, seriesId, ActionSeriesKind);
    if (card)
        card->show();
    return card;
}

void Vell_ShowNewSeiraCard(int key, int kind)
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TDefASeiraF::WindowKind, key, open))
        return;
    // Unlike CreateSeiraCard(), the caller supplies the kind, which ends up as the category of a
    // series that has no stored row.
    if (auto *card = TVell_OneRecF::CreateMDIRec<TDefASeiraF>(TDefASeiraF::WindowKind, key, kind))
        card->show();
}

void TDefASeiraF::Open_Card()
{
    Perm_GetRights(table_id, CanQuery, CanInsert, CanUpdate, CanDelete);
    // The layout path and the view list are set before the base class opens the card, because
    // Fill_Form() restores the grid layout from them.
    TheGridIniName = Appl_Info ? Appl_Info->FilesInfo->Private_Path + u"One_ProDef_grid.ini"_s : QString();
    SetViewArray({DetView});
    SetViewNameArray({u"PRODET"_s});
    bas_caption = open_mode == ModeNew ? SeiraNewCaption : QString();
    ReadPosSize_FromIni();
    TVell_OneRecF::Open_Card();
    // The caption is built from NameE, which holds the stored name only after the base call.
    if (open_mode == ModeExisting) {
        bas_caption = storedCaption();
        Update_Caption();
    }
}

void TDefASeiraF::FormClose(TOxalCloseAction &Action)
{
    Custom_Store_Views();
    WritePosSize_ToIni();
    TVell_OneRecF::FormClose(Action);
}

QString TDefASeiraF::storedCaption() const
{
    // Series 12 named "A" gives "[12] Ακολουθία Ενεργειών: A".
    return u"[%1] Ακολουθία Ενεργειών: %2"_s.arg(rec_id.toInt()).arg(NameE->text().trimmed());
}

void TDefASeiraF::Prepare_Read()
{
    const int id = rec_id.toInt();
    if (TOxal_ClientKbm_DM *dm = DataModule())
        dm->Assign_Queries({DetQ});
    RQ->setTableName(u"T_PROCESS_DEF"_s);
    RQ->setKeyFields(u"PRODEF_ID"_s);
    RQ->setSQL(u"select * from T_PROCESS_DEF where PRODEF_ID=%1"_s.arg(id));
    DetQ->setTableName(u"T_PROCESS_DET"_s);
    DetQ->setKeyFields(u"PRODET_ID"_s);
    // Adds two display columns derived from the attribute bits: '+' when the bit is set, otherwise
    // '-'. A single arg() call replaces both %1 marks in a line, so the mask and the value it is
    // compared with stay equal.
    DetQ->setSQL({u"select T_PROCESS_DET.*, case when (bin_and(PRODET_ATTR, %1)=%1) then '+' else '-' end  ASEKKR_LOG"_s
                      .arg(SeiraRowPending),
                  u", case when (bin_and(PRODET_ATTR, %1)=%1) then '+' else '-' end  SKIP8_LOG"_s.arg(SeiraRowSkipAugust),
                  u"from T_PROCESS_DET where PRODET_PROCESS=%1"_s.arg(id)});
}

void TDefASeiraF::Read_Data()
{
    // The panel is closed before the rows are replaced, since its input belongs to the old current
    // row. The actions are worked out again afterwards, when it is known whether there are rows.
    closePanel();
    TVell_OneRecF::Read_Data();
    updateRowActions();
}

// Both queries in one request.
void TDefASeiraF::Open_Record()
{
    // DetV works on the rows of DetQ, so it lets go of them before they are fetched anew and is
    // attached again once they are there.
    DetV->detach();
    DataModule()->GetMulti({RQ, DetQ});
    RQ->SetAllFieldsAsNoRequired();
    DetQ->SetAllFieldsAsNoRequired();
    DetV->attachTo(*DetQ);
    DetV->open();
}

void TDefASeiraF::Fill_Form()
{
    // Without a stored row the fields stay empty and the series starts as active; a stored series
    // is active only if its column holds '+'.
    const bool stored = RQ->isActive() && !RQ->isEmpty();
    NameE->setText(stored ? RQ->fieldByName(u"PRODEF_NAME"_s).asString() : QString());
    DescrE->setText(stored ? RQ->fieldByName(u"PRODEF_DESCR"_s).asString() : QString());
    ActiveCB->setChecked(!stored || RQ->fieldByName(u"PRODEF_ACTIVE"_s).asString() == u"+"_s);
    // These three have no control on the card. They are kept from here until Fill_KBMRec() writes
    // them back.
    m_defAttr = stored ? seiraInt(*RQ, "PRODEF_ATTR") : 0;
    m_entryType = stored ? seiraInt(*RQ, "PRODEF_ENTRYENTYPE") : 0;
    m_categ = stored ? seiraInt(*RQ, "PRODEF_CATEG") : m_kind;
    LockRec_Descr = NameE->text();
    // The columns are built once. Read_Data() comes through here again after each store, and
    // rebuilding would discard the layout the user has on screen.
    if (DetView->columnCount() == 0) {
        Create_cxView_Fields(DetView, nullptr, {}, false);
        SetHidden_cxView_Fields(DetView, {u"PRODET_ID"_s, u"PRODET_PROCESS"_s, u"PRODET_CATEG"_s, u"PRODET_ATTR"_s}, true);
        Custom_ReStore_Views();
    }
    // The list has to be filled before showCurrentRow(), which looks up the base of the row in it.
    fillBaseList();
    DetQ->first();
    showCurrentRow();
}

// "[ serial ] type" for every row, sorted by the text, the serial as its value.
void TDefASeiraF::fillBaseList()
{
    QList<std::pair<QString, int>> items;
    for (int row = 0; row < DetV->recordCount(); ++row) {
        const int serial = DetV->valueAt(row, DetV->fieldIndex(u"PRODET_SERIAL"_s)).toInt();
        const int type = DetV->valueAt(row, DetV->fieldIndex(u"PRODET_ENTYPE"_s)).toInt();
        // The serial is padded to two characters so that the text order is also the number order
        // up to 99: 2 becomes "[  2 ]" and sorts before "[ 10 ]".
        items.append({u"[ %1 ] %2"_s.arg(serial, 2).arg(Get_ET_Descr(type)), serial});
    }
    std::sort(items.begin(), items.end());
    BaseCB->clear();
    for (const auto &[text, serial] : std::as_const(items))
        BaseCB->addItem(text, serial);
    // A combo box selects its first item by itself when items are added; -1 undoes that, so no
    // dependency appears chosen until the caller sets one.
    BaseCB->setCurrentIndex(-1);
}

void TDefASeiraF::showCurrentRow()
{
    // With no current row every control is reset, so nothing from a deleted or earlier row remains
    // visible.
    const bool any = DetQ->isActive() && !DetQ->isEmpty();
    const int attr = any ? seiraInt(*DetQ, "PRODET_ATTR") : 0;
    SetPanelType(any ? seiraInt(*DetQ, "PRODET_ENTYPE") : 0);
    SerialE->setValue(any ? seiraInt(*DetQ, "PRODET_SERIAL") : 0);
    DateDifE->setValue(any ? seiraInt(*DetQ, "PRODET_DATEDIF") : 0);
    InfoE->setText(any ? DetQ->fieldByName(u"PRODET_INFO"_s).asString() : QString());
    UseHolCB->setChecked(any && DetQ->fieldByName(u"PRODET_USEHOL"_s).asString() == u"+"_s);
    DebitE->setValue(any ? DetQ->fieldByName(u"PRODET_DEBIT"_s).asFloat() : 0);
    CreditE->setValue(any ? DetQ->fieldByName(u"PRODET_CREDIT"_s).asFloat() : 0);
    PendingCB->setChecked(attr & SeiraRowPending);
    FromLimDateCB->setChecked(attr & SeiraRowFromLimDate);
    IntoDateCB->setChecked(attr & SeiraRowIntoDate);
    IntoLimDateCB->setChecked(attr & SeiraRowIntoLimDate);
    SkipAugustCB->setChecked(attr & SeiraRowSkipAugust);
    // Ticking the list from code must not count as a user's change. The previous value is put back
    // rather than true, because trapping may already have been off.
    const bool trapping = Trap_changes;
    Trap_changes = false;
    CopyLB->SelectByObjAsInt(attr);
    Trap_changes = trapping;
    // findData() returns -1 for a serial that is not in the list, so a row with base -1, or whose
    // base was removed, shows no selection.
    BaseCB->setCurrentIndex(any ? BaseCB->findData(seiraInt(*DetQ, "PRODET_BASE")) : -1);
}

void TDefASeiraF::presetNewRow()
{
    SetPanelType(0);
    // Only a suggestion: three rows give 4, but rows 1 and 3 give 3, which is taken.
    // Check_Seira_AsTotal() refuses such a duplicate when the series is stored.
    SerialE->setValue(DetQ->recordCount() + 1);
    DateDifE->setValue(0);
    InfoE->clear();
    UseHolCB->setChecked(false);
    DebitE->setValue(0);
    CreditE->setValue(0);
    // Both target date boxes start unticked, so the user has to tick at least one before
    // Set_DetRec() accepts the row.
    for (QCheckBox *box : {PendingCB, FromLimDateCB, IntoDateCB, IntoLimDateCB, SkipAugustCB})
        box->setChecked(false);
    CopyLB->SelectByObjAsInt(SeiraRowCopyCourt | SeiraRowCopyUser);
    BaseCB->setCurrentIndex(-1);
}

void TDefASeiraF::SetPanelType(int typeId)
{
    // m_panelType is what Set_DetRec() stores; the button shows only its text. Debit and credit
    // are visible for economic types alone, and type 0 skips both lookups.
    m_panelType = typeId;
    EnTypeB->setText(typeId > 0 ? Get_ET_FullDescr(typeId) : u"-"_s);
    const bool economic = typeId > 0 && seiraTypeIsEconomic(typeId);
    for (QWidget *widget : std::initializer_list<QWidget *>{DebitLbl, DebitE, CreditLbl, CreditE})
        widget->setVisible(economic);
}

QString TDefASeiraF::rowTypePath() const
{
    // Reads the current row of DetV, so it is meant for use inside a walk over DetV, not for the
    // row selected in the grid.
    return Get_ET_FullDescr(seiraInt(*DetV, "PRODET_ENTYPE"));
}

void TDefASeiraF::LockFields(bool Lock)
{
    NameE->setReadOnly(Lock);
    DescrE->setReadOnly(Lock);
    ActiveCB->setEnabled(!Lock);
    updateRowActions();
}

// While the panel is open only its buttons work; the row actions need the
// card in edit mode and the update right.
void TDefASeiraF::updateRowActions()
{
    const bool browsing = m_panelMode == PanelClosed;
    const bool editable = (IsInEdit || open_mode == ModeNew) && CanUpdate && browsing;
    const bool rows = DetQ->isActive() && !DetQ->isEmpty();
    AddDetL->setEnabled(editable);
    EditDetL->setEnabled(editable && rows);
    DelDetL->setEnabled(editable && rows);
    // A disabled grid keeps the current row fixed, so an edit ends up in the row it was started
    // from.
    DetGrid->setEnabled(browsing);
    DetPanel->setEnabled(!browsing);
    suspendCardActions(!browsing);
}

// The card's own actions wait while a row is being edited, and come back
// as they were.
void TDefASeiraF::suspendCardActions(bool suspend)
{
    // updateRowActions() can run several times with the panel open; the empty check keeps the list
    // from the first pass. Actions that were disabled already are not recorded and so stay
    // disabled on return.
    if (suspend && m_suspended.isEmpty()) {
        for (QAction *action : RecActionList->Actions())
            if (action->isEnabled()) {
                action->setEnabled(false);
                m_suspended.append(action);
            }
    } else if (!suspend) {
        for (QAction *action : std::as_const(m_suspended))
            action->setEnabled(true);
        m_suspended.clear();
    }
}

void TDefASeiraF::openPanel(TPanelMode mode)
{
    // The mode is set first because updateRowActions() reads it. Focus comes last: a widget cannot
    // take it while its panel is still disabled.
    m_panelMode = mode;
    updateRowActions();
    EnTypeB->setFocus();
}

void TDefASeiraF::closePanel()
{
    m_panelMode = PanelClosed;
    updateRowActions();
}

void TDefASeiraF::AddDetLExecute()
{
    if (!AddDetL->isEnabled())
        return;
    // Nothing is appended to DetQ yet, so cancelling leaves no empty row behind. The presets go in
    // while the panel still counts as closed, which keeps the CopyLB handler from reporting an
    // edit.
    presetNewRow();
    openPanel(PanelNew);
}

void TDefASeiraF::EditDetLExecute()
{
    if (!EditDetL->isEnabled() || DetQ->isEmpty())
        return;
    showCurrentRow();
    openPanel(PanelCurrent);
}

void TDefASeiraF::CancelDetBClick()
{
    // Input lives only in the controls, so showing the current row again is enough to discard it.
    closePanel();
    showCurrentRow();
}

void TDefASeiraF::EnTypeBClick()
{
    if (m_panelMode == PanelClosed)
        return;
    TGetEnTypeParams params;
    // Passes the type already chosen along to the picker. The answer arrives later in CallBack().
    Vell_Set_GetEnTypeParams(params, {}, 0, this, u"Επιλογή Ενέργειας"_s, m_panelType);
    Vell_ShowEnTypePicker(params);
}

void TDefASeiraF::CallBack(TOxalFormF *W, int What, void *P)
{
    TVell_OneRecF::CallBack(W, What, P);
    // An answer that comes in after the panel was closed is dropped, as there is no row left to
    // receive it.
    if (What != EnTypeAnswer || m_panelMode == PanelClosed || !Appl_Info)
        return;
    SetPanelType(Appl_Info->Var_Arr[0].toInt());
    if (W)
        W->CloseWindow();
}

int TDefASeiraF::panelAttr() const
{
    // Built from the controls alone, not from the stored value: first the copy bits ticked in the
    // list, then one bit for each ticked box.
    int attr = CopyLB->ObjSelectedAsInt();
    const std::pair<QCheckBox *, int> boxes[] = {{PendingCB, SeiraRowPending},
                                                 {FromLimDateCB, SeiraRowFromLimDate},
                                                 {IntoDateCB, SeiraRowIntoDate},
                                                 {IntoLimDateCB, SeiraRowIntoLimDate},
                                                 {SkipAugustCB, SeiraRowSkipAugust}};
    for (const auto &[box, bit] : boxes)
        if (box->isChecked())
            attr |= bit;
    return attr;
}

// Moves the panel into DetQ. The checks run before DetQ is touched, and each false return leaves
// the panel open with the input intact.
bool TDefASeiraF::Set_DetRec()
{
    if (m_panelMode == PanelClosed)
        return false;
    if (!IntoDateCB->isChecked() && !IntoLimDateCB->isChecked()) {
        OxalMessageDlg(u"Η υπολογιζόμενη ημερομηνία<br>πρέπει να μπαίνει <b>τουλάχιστον</b> σε ένα από τα 2 "
                       u"πεδία:<br>Ημερομ.Ενέργειας && Ημερομ.Λήξης Προθεσμίας!<br>(Δεν έχετε επιλέξει κανένα)"_s,
                       mkWarning, {OxalCap_Ok}, 1);
        return false;
    }
    const bool isNew = m_panelMode == PanelNew;
    const int serial = SerialE->value();
    int base = -1;
    // The first row has nothing to choose from, so it gets base 1 without a question. With serial
    // 1 it then depends on itself, which is allowed; with serial 2 the series cannot be stored
    // until a row 1 exists.
    if (isNew && DetQ->isEmpty()) {
        base = 1;
    } else if (BaseCB->currentIndex() < 0) {
        // Only the second button, answer 2, goes on. The base then stays -1, which is accepted for
        // the moment but refused by Check_Seira_AsTotal() at storing, so the user can fill it in
        // later.
        if (OxalMessageDlg(u"Δεν έχετε επιλέξει από ποιά ενέργεια εξαρτάται!..."_s, mkQuestion,
                           {SeiraCancel, u"^Συνέχισε!"_s}, 1) != 2)
            return false;
    } else {
        base = BaseCB->currentData().toInt();
    }
    if (base == serial && serial != 1) {
        OxalMessageDlg(u"Μόνο η 1η ενέργεια στην Ομάδα μπορεί να σχετίζεται με τον εαυτό της!"_s, mkWarning,
                       {OxalCap_Ok}, 1);
        return false;
    }
    if (isNew)
        DetQ->append();
    else
        DetQ->edit();
    DetQ->fieldByName(u"PRODET_DEBIT"_s).setFloat(DebitE->value());
    DetQ->fieldByName(u"PRODET_CREDIT"_s).setFloat(CreditE->value());
    seiraSetInt(*DetQ, "PRODET_ENTYPE", m_panelType);
    seiraSetInt(*DetQ, "PRODET_SERIAL", serial);
    seiraSetInt(*DetQ, "PRODET_DATEDIF", DateDifE->value());
    DetQ->fieldByName(u"PRODET_INFO"_s).setString(InfoE->text().trimmed());
    seiraSetInt(*DetQ, "PRODET_CATEG", 0);
    DetQ->fieldByName(u"PRODET_USEHOL"_s).setString(UseHolCB->isChecked() ? u"+"_s : u"-"_s);
    seiraSetInt(*DetQ, "PRODET_BASE", base);
    const int attr = panelAttr();
    seiraSetInt(*DetQ, "PRODET_ATTR", attr);
    // The computed columns follow the bits on screen; they are never written.
    DetQ->fieldByName(u"ASEKKR_LOG"_s).setString(attr & SeiraRowPending ? u"+"_s : u"-"_s);
    DetQ->fieldByName(u"SKIP8_LOG"_s).setString(attr & SeiraRowSkipAugust ? u"+"_s : u"-"_s);
    TOxalField &id = DetQ->fieldByName(u"PRODET_ID"_s);
    // A row that has no ID, null or 0, draws one from Get_NextNegRecID_ByForm(); a row edited
    // again keeps the ID it has.
    if (id.isNull() || id.asInteger() == 0)
        id.setInteger(Get_NextNegRecID_ByForm());
    // On a series not yet written this can be a negative number, which Fill_KBMRec() replaces with
    // the real series ID.
    seiraSetInt(*DetQ, "PRODET_PROCESS", rec_id.toInt());
    const int user = DataModule() ? DataModule()->LoggedInUserID() : 0;
    TOxalField &inserting = DetQ->fieldByName(u"PRODET_USER_INS"_s);
    // The inserting user is set once and survives later edits, while the updating user changes
    // with each of them.
    if (inserting.isNull() || inserting.asInteger() == 0)
        inserting.setInteger(user);
    seiraSetInt(*DetQ, "PRODET_USER_UPD", user);
    if (!DetQ->post()) {
        OxalMessageDlg(DetQ->lastError(), mkWarning, {OxalCap_Ok}, 1);
        // Takes back the half-filled row. The panel stays open, so the user can correct the input
        // and try again.
        DetQ->cancel();
        return false;
    }
    // The serial may be new or changed, so the dependency list is rebuilt. That clears its
    // selection, and showCurrentRow() sets it again from the row just posted.
    fillBaseList();
    closePanel();
    showCurrentRow();
    Field_Edited(DetQ);
    return true;
}

void TDefASeiraF::DelDetLExecute()
{
    if (!DelDetL->isEnabled() || DetQ->isEmpty())
        return;
    const QString question = u"Πρόκειται να αφαιρέσετε την επιλεγμένη αναλυτκή γραμμή:<br>"_s
                             + u"Νο: %1  Είδος: %2"_s.arg(seiraInt(*DetQ, "PRODET_SERIAL"))
                                   .arg(Get_ET_FullDescr(seiraInt(*DetQ, "PRODET_ENTYPE")))
                             + u".<br>"_s
                             + u"(Εφόσον προχωρήσετε, ελέγξτε ότι δεν υπάρχουν γραμμές που να αναφέρονται σε αυτήν)"_s;
    // Any answer but the second button keeps the row.
    if (OxalMessageDlg(question, mkQuestion, {SeiraCancel, u"^Αφαίρεση"_s}, 1) != 2)
        return;
    // Removes the row from DetQ only. Rows that depend on it are left as they are, and
    // Check_Seira_AsTotal() refuses to store them while their base is missing.
    DetQ->deleteRecord();
    fillBaseList();
    showCurrentRow();
    // Once the last row is gone, the edit and delete actions have to go off.
    updateRowActions();
    Field_Edited(DetQ);
}

bool TDefASeiraF::Check_Seira_AsTotal()
{
    const int rows = DetV->recordCount();
    // A single row is only questioned, and answer 2 lets it through.
    if (rows == 1
        && OxalMessageDlg(u"Δεν έχει νόημα η δημιουργία Ακολουθίας Ενεργειών με μόνο μία ενέργεια!<br>"_s, mkQuestion,
                          {u"^Ά&κυρο"_s, u"Συνέχισε"_s}, 1) != 2)
        return false;
    const int serialField = DetV->fieldIndex(u"PRODET_SERIAL"_s);
    // All serials are collected before the checks, because a row may depend on one that comes
    // later in the walk. With serials 1, 2 and 3, row 2 on base 3 passes and row 3 on base 5 is
    // refused.
    QList<int> serials;
    for (int row = 0; row < rows; ++row)
        serials.append(DetV->valueAt(row, serialField).toInt());
    for (DetV->first(); !DetV->eof(); DetV->next()) {
        const int serial = seiraInt(*DetV, "PRODET_SERIAL");
        const int base = seiraInt(*DetV, "PRODET_BASE");
        // Tested ahead of the search for the base, so a row left at -1 is reported as having no
        // dependency rather than a missing one.
        if (base < 0)
            return seiraRefuse(u"Στην ενέργεια Νο: %1<br>(%2)<br>δέν ορισθεί από ποιά ενέργεια εξαρτάται..."_s.arg(serial)
                                   .arg(rowTypePath()));
        if (base == serial && serial != 1)
            return seiraRefuse(u"Σφάλμα στην ενέργεια Νο: %1<br>(%2):<br>Δεν μπορεί να εξαρτάται απο τον εαυτό της"_s
                                   .arg(serial)
                                   .arg(rowTypePath()));
        if (!serials.contains(base))
            return seiraRefuse(u"Σφάλμα στην ενέργεια Νο: %1<br>(%2):<br>H ενέργεια στην οποία βασίζεται δεν υπάρχει"_s
                                   .arg(serial)
                                   .arg(rowTypePath()));
        // PRODET_BASE refers to rows by serial, so a serial used twice would leave it open which
        // row is meant.
        if (serials.count(serial) > 1)
            return seiraRefuse(u"Πάνω απο μιά ενέργειες έχουν Νο Σειράς το: %1"_s.arg(serial));
    }
    return true;
}

void TDefASeiraF::DoStoreRecLExecute()
{
    // Reset first, so that a return before the base call does not leave the result of an earlier
    // store standing.
    Update_res = 0;
    if (m_panelMode != PanelClosed || !Check_Seira_AsTotal())
        return;
    // Noted before storing, since the mode may no longer say that the series was new once the
    // store is done.
    const bool inserted = open_mode == ModeNew;
    TVell_OneRecF::DoStoreRecLExecute();
    if (Update_res != 1)
        return;
    // Ties the columns to their tables by name prefix before the write. ASEKKR_LOG and SKIP8_LOG
    // do not begin with PRODET_.
    TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*RQ, u"T_PROCESS_DEF"_s, u"PRODEF_"_s);
    TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*DetQ, u"T_PROCESS_DET"_s, u"PRODET_"_s);
    if (!Store_Rec({RQ, DetQ}, SeiraNewCaption, true))
        return;
    // Shows what was actually stored. The caption follows because it takes the name from the
    // controls that were just filled.
    Read_Data();
    bas_caption = storedCaption();
    Update_Caption();
    refreshCache(inserted ? SeiraNoticeInserted : SeiraNoticeUpdated);
}

// A write the server refused keeps the series row and its drawn ID: storing
// again writes that row, it does not draw another.
int TDefASeiraF::Fill_KBMRec()
{
    const QString name = NameE->text().trimmed();
    if (name.isEmpty()) {
        OxalMessageDlg(u"Δεν έχετε συμπληρώσει όνομα!"_s, mkWarning, {OxalCap_Ok}, 1);
        return 0;
    }
    LockRec_Descr = name;
    const int user = DataModule()->LoggedInUserID();
    const TRecordRow row = Edit_RecordRow(u"GEN_PRODEF_ID"_s, u"PRODEF_ID"_s);
    // Without an ID there is no row to write, and 0 stops the store.
    if (row == TRecordRow::NoID)
        return 0;
    if (row == TRecordRow::Appended)
        seiraSetInt(*RQ, "PRODEF_USER_INS", user);
    seiraSetInt(*RQ, "PRODEF_ATTR", m_defAttr);
    RQ->fieldByName(u"PRODEF_NAME"_s).setString(name);
    RQ->fieldByName(u"PRODEF_DESCR"_s).setString(DescrE->text());
    seiraSetInt(*RQ, "PRODEF_USER_UPD", user);
    seiraSetInt(*RQ, "PRODEF_CATEG", m_categ);
    seiraSetInt(*RQ, "PRODEF_ENTRYENTYPE", m_entryType);
    RQ->fieldByName(u"PRODEF_ACTIVE"_s).setString(ActiveCB->isChecked() ? u"+"_s : u"-"_s);
    if (!RQ->post()) {
        OxalMessageDlg(RQ->lastError(), mkWarning, {OxalCap_Ok}, 1);
        // Drops the pending changes to the header row. The detail rows have not been touched at
        // this point.
        RQ->cancel();
        return 0;
    }
    const int seriesId = NewWritten_ID.toInt();
    // Gives the real series ID to rows that still carry a negative one, say -1 becoming 57. Rows
    // with an ID of 0 or more are skipped, so a second attempt at storing does not change them
    // again.
    for (DetV->first(); !DetV->eof(); DetV->next()) {
        if (seiraInt(*DetV, "PRODET_PROCESS") >= 0)
            continue;
        DetV->edit();
        seiraSetInt(*DetV, "PRODET_PROCESS", seriesId);
        DetV->post();
    }
    return 1;
}

int TDefASeiraF::TryDeletion()
{
    const int id = rec_id.toInt();
    try {
        // A query of its own leaves RQ and DetQ as they are, so the card still shows its data if
        // the server refuses the deletion.
        TOxalKbmClientQuery deletion;
        DataModule()->Assign_Queries({&deletion});
        deletion.setSQL(u"delete from T_PROCESS_DEF where PRODEF_id=%1"_s.arg(id));
        deletion.ExecSQL();
    } catch (const std::exception &error) {
        OxalMessageDlg(Vell_DeletionRefusedText(u"Η διαγραφή της Εγγραφής απέτυχε!"_s, error), mkInformation,
                       {OxalCap_Ok}, 1);
        return 0;
    }
    // Reached only when the statement did not throw, so neither the flag nor the notices report a
    // deletion that failed.
    Deleted = true;
    DataModule()->Publish_NeedUpdMsg_ARec(table_id, id, SeiraNoticeDeleted);
    refreshCache(SeiraNoticeDeleted);
    return 1;
}

void TDefASeiraF::refreshCache(int operation)
{
    // Takes the ID from rec_id at the time of the call, which is why DoStoreRecLExecute() calls it
    // only after the store and the new read.
    Vell_Refresh_SeriesCache(rec_id.toInt(), operation);
}
