/*
 * Builds and runs the window in which one property is read, shown and edited together with its
 * list of encumbrances. Vell_OpenPropertyCard creates the window or brings up the one already
 * open, passes in the owner and the key, and starts the opening. Reading runs in a fixed order:
 * Prepare_Read writes the SQL, Open_Record fetches the rows, and Fill_Form copies them into the
 * widgets and sets up the grid on its first run. User edits are reported through Field_Edited,
 * while choices made in picker windows come back through CallBack under numeric answer codes.
 * LockFields sets m_locked, which the picker buttons, the double click on a label and the
 * encumbrance pickers check before they act.
 */
#include "Vell_APropertyF.h"

#include "Vell_AReasF.h"
#include "Vell_BuildingFields.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridEditItem.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_GridNavigator.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_NumEdit.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_CatVarF.h>
#include <Vell_FormScript.h>
#include <Vell_Lookups.h>
#include <Vell_PickerButtons.h>
#include <Vell_Routes.h>

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString PropertyLayoutFile = u"ONE_PROPERTY_Grids.dat"_s;
// Serves both as the view's object name and as the name under which its layout is stored and
// restored, so a changed value no longer matches layouts saved before.
const QString PropertyViewName = u"View1"_s;

// QLineEdit applies the maximum length to text set by code as well as to typing. A limit shorter
// than a stored value would cut that value as soon as fillOwnership shows it.
QLineEdit *propertyText(QWidget *parent, const QString &name, int length)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(length);
    return edit;
}

TOxalNumEdit *propertyNumber(QWidget *parent, const QString &name)
{
    auto *edit = new TOxalNumEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QPlainTextEdit *propertyMemo(QWidget *parent, const QString &name)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    return memo;
}

TOxalBitBtn *propertyButton(QWidget *parent, const QString &name)
{
    auto *button = new TOxalBitBtn(parent);
    button->setObjectName(name);
    return button;
}

} // namespace

// The widgets must all exist before connectFields and connectActions run, since those dereference
// them. The grid gets only its empty view here; its columns wait for setUpGrid.
TVell_APropertyF::TVell_APropertyF(QWidget *parent)
    : TVell_OneRecF(parent)
    , BarhQ(new TOxalKbmClientQuery(this))
    , OwnerQ(new TOxalKbmClientQuery(this))
    , ReasQ(new TOxalKbmClientQuery(this))
    , StatementQ(new TOxalKbmClientQuery(this))
{
    BarhQ->setObjectName(u"BarhQ"_s);
    OwnerQ->setObjectName(u"OwnerQ"_s);
    ReasQ->setObjectName(u"ReasQ"_s);
    StatementQ->setObjectName(u"StatementQ"_s);
    table_id = LockTable;
    // The same prefix goes to Building->Fill, which is how the shared building fields are pointed
    // at this table's PROP_ columns.
    PhysTable_prefix = u"PROP_"_s;
    IniSection = u"ONE_PROPERTY"_s;
    DoPrintL->setVisible(false);
    OwnerCardL = RecToolBar->addAction(u"Κάρτα Κατόχου"_s);
    ReasCardL = RecToolBar->addAction(u"Τροποποίηση Στοιχείων Ακινήτου"_s);
    CodedInfoL = RecToolBar->addAction(u"Κωδικοποιημένα"_s);
    CodedInfoL->setToolTip(u"Διαχείριση Κωδικοποιημένων \nΠρόσθετων Πληροφοριών"_s);
    ClearSentL = RecToolBar->addAction(u"Αποστολή"_s);
    ClearSentL->setToolTip(u"Εκκαθάριση Ημερομηνίας Έ#νδειξης Αποστολής"_s);
    // Qt moves an action that a toolbar already holds to the end when it is added again, so the
    // export action follows the card's own four in either case.
    RecToolBar->addAction(DoExportViewL);
    UpperPages = new QTabWidget(ClientArea());
    UpperPages->setObjectName(u"UpperPages"_s);
    UpperPages->addTab(buildBuildingPage(), u"Κτίριο/Οικόπεδο κλπ"_s);
    // The order of the tabs matters: Vell_OpenPropertyCard takes index 1 to be the ownership page
    // when it picks the first field to focus.
    UpperPages->addTab(buildOwnershipPage(), u"Ιδιοκτησία"_s);
    InfoL = new QLabel(ClientArea());
    InfoL->setObjectName(u"InfoL"_s);
    SentL = new QLabel(ClientArea());
    SentL->setObjectName(u"SentL"_s);
    StatusL = new QLabel(ClientArea());
    StatusL->setObjectName(u"StatusL"_s);
    auto *info = new QHBoxLayout;
    info->addWidget(InfoL, 1);
    info->addWidget(SentL);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(UpperPages);
    layout->addLayout(info);
    layout->addWidget(buildLowerPages(), 1);
    layout->addWidget(StatusL);
    connectFields();
    connectActions();
    // Each posted encumbrance row passes through beforeEncumbrancePost, so audit values and
    // defaults are filled in one place, however the row was edited.
    BarhQ->beforePost = [this](TOxalDataSet &rows) { return beforeEncumbrancePost(rows); };
    resize(1000, 640);
}

TVell_APropertyF::~TVell_APropertyF() = default;

QWidget *TVell_APropertyF::buildBuildingPage()
{
    auto *page = new QWidget(this);
    Building = new TVell_BuildingFields(page);
    Building->setObjectName(u"Building"_s);
    KathetoyE = propertyNumber(page, u"KathetoyE"_s);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Building);
    auto *kathetoy = new QFormLayout;
    kathetoy->addRow(u"Επιφ.Καθέτου επί γεωτεμαχίου (m2):"_s, KathetoyE);
    layout->addLayout(kathetoy);
    return page;
}

QWidget *TVell_APropertyF::buildOwnershipPage()
{
    auto *page = new QWidget(this);
    DateE = new TOxalDateEdit(page);
    DateE->setObjectName(u"DateE"_s);
    LandRegB = propertyButton(page, u"LandRegB"_s);
    LandRegStrE = propertyText(page, u"LandRegStrE"_s, 120);
    KthmaNoE = propertyText(page, u"KthmaNoE"_s, 40);
    OwnPcE = propertyNumber(page, u"OwnPcE"_s);
    LandPcE = propertyNumber(page, u"LandPcE"_s);
    OwnTypeB = propertyButton(page, u"OwnTypeB"_s);
    ExtCode1E = propertyText(page, u"ExtCode1E"_s, 50);
    // Shown for information only. LockFields leaves this field out of its lists, so it stays
    // read-only in edit mode too.
    ExtCode1E->setReadOnly(true);
    ExtActionL = new QLabel(u"Εξωτ.Ενέργεια:"_s, page);
    ExtActionL->setToolTip(u"Εφόσον η ΕΑΠ έχει γίνει από 2η πηγή,\nτο ID της ενέργειας της.\n"
                           "(για μεταβολή κάντε 2πλό κλικ στον τίτλο του πεδίου)"_s);
    // QLabel has no double-click signal, so the card watches the label's events itself in
    // eventFilter.
    ExtActionL->installEventFilter(this);
    ExtActionE = propertyText(page, u"ExtActionE"_s, 20);
    ExtActionE->setReadOnly(true);
    DescrM = propertyMemo(page, u"DescrM"_s);
    FullDescrM = propertyMemo(page, u"FullDescrM"_s);
    for (QPlainTextEdit *memo : {DescrM, FullDescrM})
        memo->setMaximumHeight(60);
    StatusE = propertyText(page, u"StatusE"_s, 50);
    TransferredE = propertyText(page, u"TransferredE"_s, 10);
    auto *creditor = new QGroupBox(page);
    auto *creditorForm = new QFormLayout(creditor);
    CreditorPropIdL = new QLabel(creditor);
    CreditorPropCodeL = new QLabel(creditor);
    creditorForm->addRow(u"Corvane Prop.ID:"_s, CreditorPropIdL);
    creditorForm->addRow(u"Corvane Prop.Code:"_s, CreditorPropCodeL);
    // Two columns, the registry's data beside the descriptions.
    auto *columns = new QHBoxLayout(page);
    auto *registry = new QFormLayout;
    auto *texts = new QFormLayout;
    columns->addLayout(registry, 1);
    columns->addLayout(texts, 1);
    registry->addRow(u"Ημερομηνία:"_s, DateE);
    registry->addRow(u"Υποθ/κείο (Κωδικοποιημένο):"_s, LandRegB);
    registry->addRow(u"Υποθ/κείο (περιγραφή):"_s, LandRegStrE);
    registry->addRow(u"Κτηματολογικός Αρθμ:"_s, KthmaNoE);
    registry->addRow(u"Ποσοστό Κυριότητας Ακιν:"_s, OwnPcE);
    registry->addRow(u"Ποσοστό Κυριότητας Γῆς:"_s, LandPcE);
    registry->addRow(u"Είδος Κυριότητας:"_s, OwnTypeB);
    registry->addRow(u"Εξωτερικό ID Στοιχείου 1:"_s, ExtCode1E);
    registry->addRow(ExtActionL, ExtActionE);
    texts->addRow(u"Περιγραφή:"_s, DescrM);
    texts->addRow(u"Αναλυτ. Περιγραφή:"_s, FullDescrM);
    texts->addRow(u"Status:"_s, StatusE);
    texts->addRow(u"Transferred:"_s, TransferredE);
    texts->addRow(creditor);
    return page;
}

QWidget *TVell_APropertyF::buildLowerPages()
{
    LowerPages = new QTabWidget(ClientArea());
    LowerPages->setObjectName(u"LowerPages"_s);
    BarhGrid = new TOxalGrid(LowerPages);
    ToExportGrid = BarhGrid;
    BarhGrid->setObjectName(u"BarhGrid"_s);
    BarhView = new TOxalGridDBTableView;
    BarhView->setObjectName(PropertyViewName);
    BarhGrid->addView(BarhView);
    NotesM = propertyMemo(LowerPages, u"NotesM"_s);
    Notes2M = propertyMemo(LowerPages, u"Notes2M"_s);
    LowerPages->addTab(BarhGrid, u"Ευρεθέντα Βάρη"_s);
    LowerPages->addTab(NotesM, u"Τυχόν παρατηρήσεις μας  επί της Ιδιοκτησίας"_s);
    LowerPages->addTab(Notes2M, u"Πρόσθετα Κωδικοποιημένα Στοιχεία"_s);
    return LowerPages;
}

// Joins every editable widget to Field_Edited. For the line edits textEdited is used because it
// fires on typing and not on setText, so filling them from the record does not count as an edit.
void TVell_APropertyF::connectFields()
{
    const auto edited = [this](QObject *field) { Field_Edited(field); };
    connect(Building, &TVell_BuildingFields::edited, this, edited);
    for (QLineEdit *edit : {LandRegStrE, KthmaNoE, ExtActionE, StatusE, TransferredE})
        connect(edit, &QLineEdit::textEdited, this, [edited, edit] { edited(edit); });
    connect(DateE, &QLineEdit::textEdited, this, [edited, this] { edited(DateE); });
    for (TOxalNumEdit *edit : {KathetoyE, OwnPcE, LandPcE})
        connect(edit, &TOxalNumEdit::OnChange, this, [edited, edit] { edited(edit); });
    // QPlainTextEdit has no signal limited to typing: textChanged also fires on setPlainText, so
    // fillOwnership reaches Field_Edited through these memos as well.
    for (QPlainTextEdit *memo : {DescrM, FullDescrM, NotesM, Notes2M})
        connect(memo, &QPlainTextEdit::textChanged, this, [edited, memo] { edited(memo); });
    // The pickers do not return a value here; the choice arrives later in CallBack. The header's
    // constants pair each list with its answer code, for example OwnTypeList 14 with
    // OwnTypePickerAnswer 20014, so the two have to be changed together.
    connect(Building, &TVell_BuildingFields::kindClicked, this, [this] {
        if (!m_locked)
            Vell_SelectVarCateg(u"Επιλογή Είδους"_s, TVell_BuildingFields::KindList, this);
    });
    connect(OwnTypeB, &QPushButton::clicked, this, [this] {
        if (!m_locked)
            Vell_SelectVarCateg(u"Επιλογή Είδους Κυριότητας"_s, OwnTypeList, this);
    });
    connect(LandRegB, &QPushButton::clicked, this, [this] {
        if (!m_locked)
            Vell_Routes().Persons.Vell_SelectLandReg.Run(u"Υποθηκοφυλακείο"_s, this, u"Επιλογή Υποθηκοφυλακείου"_s);
    });
}

void TVell_APropertyF::connectActions()
{
    // Pairs each toolbar action with its handler, so a new action needs one more row here and no
    // further connect call.
    const std::pair<QAction *, void (TVell_APropertyF::*)()> actions[] = {
        {OwnerCardL, &TVell_APropertyF::OwnerCardLExecute},   {ReasCardL, &TVell_APropertyF::ReasCardLExecute},
        {CodedInfoL, &TVell_APropertyF::CodedInfoLExecute},   {ClearSentL, &TVell_APropertyF::ClearSentLExecute},
    };
    // The action and the handler are captured by value because the array is gone once this method
    // returns. The action's text is read at the time of the click and passed to the guarded run.
    for (const auto &[action, handler] : actions)
        connect(action, &QAction::triggered, this,
                [this, action, handler] { Oxal_GuardedRun(action->text(), [this, handler] { (this->*handler)(); }); });
    connect(DoEnterEditL, &QAction::triggered, this,
            [this] { Oxal_GuardedRun(DoEnterEditL->text(), [this] { EnterEditMode(); }); });
}

// A double click on the label opens the external action code for typing, but only while the card
// is unlocked. The event is still passed on to the base class, and the next LockFields call closes
// the field again.
bool TVell_APropertyF::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ExtActionL && event->type() == QEvent::MouseButtonDblClick && !m_locked)
        ExtActionE->setReadOnly(false);
    return TVell_OneRecF::eventFilter(watched, event);
}

QString TVell_APropertyF::layoutFile() const
{
    // Gives an empty path when the application's file information is not there. The file name is
    // appended without a separator, so Private_Path has to end with its own.
    return Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Private_Path + PropertyLayoutFile : QString();
}

QString TVell_APropertyF::storedCaption() const
{
    // The last arg call fills %3 and %4 in one pass, so a percent marker inside the owner's name
    // is not taken for a placeholder. With record 12, owner 5 and no real estate, the text starts
    // with [12], shows 5 and the name, and ends with Κανένα.
    return u"[%1] Περιουσιακό Στοιχείο (%2 %3) (Ακίνητο: %4)"_s.arg(rec_id.toInt())
        .arg(m_owner)
        .arg(m_ownerName, m_realEstate > 0 ? QString::number(m_realEstate) : u"Κανένα"_s);
}

QString TVell_APropertyF::StatusText() const
{
    return u" Αφορά: [%1] - %2"_s.arg(m_owner).arg(m_ownerName);
}

// A real estate number above zero means that storing also updates that real estate; zero means a
// new one will be created. The text tells the user which of the two to expect.
QString TVell_APropertyF::RealEstateNote() const
{
    return m_realEstate > 0 ? u"Η Ενημέρωση του θα προκαλέσει και ενημέρωση του Ακινήτου %1"_s.arg(m_realEstate)
                            : u"Με την Καταχώρησή του θα δημιουργηθεί και το Αντίστοιχο Νέο Ακίνητο"_s;
}

// Both sets of rights are read before the base class opens the card, because LockFields combines
// the encumbrance rights with the lock when it sets up the grid.
void TVell_APropertyF::Open_Card()
{
    Perm_GetRights(RightsSelection, CanQuery, CanInsert, CanUpdate, CanDelete);
    Perm_GetRights(EncumbranceSelection, CanQueryBarh, CanInsertBarh, CanUpdateBarh, CanDeleteBarh);
    Confirm_DelRec = u"Είσθε σίγουροι για την διαγραφή του Περιουσιακού Στοιχείου;"_s;
    ReadPosSize_FromIni();
    TVell_OneRecF::Open_Card();
    updateCaptions();
    // Must follow the base opening: filling a card without a stored row sets the date to 0, which
    // would wipe out an earlier default.
    if (open_mode == ModeNew)
        DateE->SetDate(Oxal_Today());
}

// The owner's name is known once read: the captions and the lock's
// description follow each reading.
void TVell_APropertyF::updateCaptions()
{
    const QString realEstate = m_realEstate > 0 ? QString::number(m_realEstate) : u"Κανένα"_s;
    LockRec_Descr = u"Περ.Στοιχ: %1 του %2 %3 (Ακίνητο: %4)"_s.arg(rec_id.toInt()).arg(m_owner).arg(m_ownerName,
                                                                                                   realEstate);
    bas_caption = open_mode == ModeNew ? u"Νέο Περιουσιακό Στοιχείο (%1 %2)"_s.arg(m_owner).arg(m_ownerName)
                                       : storedCaption();
    Update_Caption();
    StatusL->setText(StatusText());
    // The note about the real estate is a warning for someone about to store, so it is blank while
    // the card is only being viewed.
    InfoL->setText(IsInEdit || open_mode == ModeNew ? RealEstateNote() : QString());
}

void TVell_APropertyF::Prepare_Read()
{
    if (TOxal_ClientKbm_DM *dm = DataModule())
        dm->Assign_Queries({BarhQ, OwnerQ, ReasQ, StatementQ});
    const int id = rec_id.toInt();
    RQ->setTableName(u"T_PROPERTIES"_s);
    RQ->setKeyFields(u"PROP_ID"_s);
    // The left join keeps a property that has no real estate in the result; its REAS_CV columns
    // are then null. An inner join would make such a card look empty.
    RQ->setSQL(QStringList{u"select T_PROPERTIES.*, REAS_CV_ID,REAS_CV_CODE from T_PROPERTIES"_s,
                           u"left join T_REAL_ESTATE on PROP_REAS=REAS_ID"_s, u"  where PROP_ID=%1"_s.arg(id)});
    BarhQ->setTableName(u"T_PROP_BARH"_s);
    BarhQ->setKeyFields(u"PROPBA_ID"_s);
    // The id is formatted from an integer. Rows come in PROPBA_AA order, and Fill_Form then moves
    // to the first of them.
    BarhQ->setSQL(u"select * from T_PROP_BARH where PROPBA_PROPERTY=%1 order by PROPBA_AA"_s.arg(id));
    // A card opened without its owner takes the property's.
    const QString owner = m_owner > 0 ? QString::number(m_owner)
                                      : u"(select PROP_SYNALL from T_PROPERTIES where PROP_ID=%1)"_s.arg(id);
    // With m_owner 0 and property 12 the condition becomes SY_ID = (select PROP_SYNALL from
    // T_PROPERTIES where PROP_ID=12). The owner's query therefore needs no result from RQ, and all
    // three can be fetched in one call.
    OwnerQ->setSQL(QStringList{u"select SY_ID,SY_LNAME||' '||SY_FNAME SY_NAME from T_SYNALL "_s,
                               u"where SY_ID = %1"_s.arg(owner)});
}

void TVell_APropertyF::Open_Record()
{
    // Relies on the statements Prepare_Read has just set. ReasQ and StatementQ are assigned there
    // too but are not part of this fetch.
    DataModule()->GetMulti({RQ, BarhQ, OwnerQ});
    for (TOxalKbmClientQuery *query : {RQ, BarhQ, OwnerQ})
        query->SetAllFieldsAsNoRequired();
}

// Copies the fetched rows into the card and can run again after each reading. The owner and the
// real estate number are settled before updateCaptions, which builds its texts from them.
void TVell_APropertyF::Fill_Form()
{
    m_ownerName = OwnerQ->isEmpty() ? QString() : OwnerQ->fieldByName(u"SY_NAME"_s).asString();
    // An owner given through SetOwner is kept; only a card opened without one takes the owner
    // found by the subselect.
    if (m_owner <= 0 && !OwnerQ->isEmpty())
        m_owner = OwnerQ->fieldByName(u"SY_ID"_s).asInteger();
    const bool stored = !RQ->isEmpty();
    Building->Fill(*RQ, PhysTable_prefix, true);
    Building->ShowCreditor(stored ? RQ->fieldByName(u"REAS_CV_ID"_s).asString() : QString(),
                           stored ? RQ->fieldByName(u"REAS_CV_CODE"_s).asString() : QString());
    fillOwnership();
    m_realEstate = stored ? RQ->fieldByName(u"PROP_REAS"_s).asInteger() : 0;
    showSentLabel();
    // The columns are created once, after BarhQ has been fetched. Later fillings only bind the
    // data set again and go back to its first row.
    if (!m_gridReady)
        setUpGrid();
    BarhView->setDataSet(BarhQ);
    BarhQ->first();
    updateCaptions();
}

// The three small readers return an empty text, 0.0 or 0 when RQ has no row, so the same
// assignments serve a stored property and a new one without reading fields of an empty set.
void TVell_APropertyF::fillOwnership()
{
    const bool stored = !RQ->isEmpty();
    const auto text = [&](const char16_t *column) {
        return stored ? RQ->fieldByName(QString::fromUtf16(column)).asString() : QString();
    };
    const auto number = [&](const char16_t *column) {
        return stored ? RQ->fieldByName(QString::fromUtf16(column)).asFloat() : 0.0;
    };
    const auto integer = [&](const char16_t *column) {
        return stored ? RQ->fieldByName(QString::fromUtf16(column)).asInteger() : 0;
    };
    // A missing row and a null date both end as 0, the value this card passes for no date.
    DateE->SetDate(stored && !RQ->fieldByName(u"PROP_DATE"_s).isNull()
                       ? Oxal_FromQDateTime(RQ->fieldByName(u"PROP_DATE"_s).asDateTime())
                       : 0);
    Vell_BtnShowMPL(LandRegB, integer(u"PROP_LANDREG"), true);
    LandRegStrE->setText(text(u"PROP_LANDREGSTR"));
    KthmaNoE->setText(text(u"PROP_KTHMANO"));
    OwnPcE->SetValue(number(u"PROP_OWNPC"));
    LandPcE->SetValue(number(u"PROP_LANDPC"));
    Vell_BtnShowVarCateg(OwnTypeB, integer(u"PROP_OWNTYPE"), true);
    ExtCode1E->setText(text(u"PROP_EXTCODE1"));
    ExtActionE->setText(text(u"PROP_EXTACTIONCODE"));
    DescrM->setPlainText(text(u"PROP_DESCR"));
    FullDescrM->setPlainText(text(u"PROP_FULLDESCR"));
    StatusE->setText(text(u"PROP_STATUS"));
    TransferredE->setText(text(u"PROP_TRANSFERRED"));
    KathetoyE->SetValue(number(u"PROP_KATHETOY_M2"));
    NotesM->setPlainText(text(u"PROP_NOTES"));
    Notes2M->setPlainText(text(u"PROP_NOTES2"));
    CreditorPropIdL->setText(text(u"PROP_CV_ID"));
    CreditorPropCodeL->setText(text(u"PROP_CV_CODE"));
}

void TVell_APropertyF::showSentLabel()
{
    // The row is tested first, so an empty set never gets as far as reading the field. The label
    // stays hidden unless there is a date to show.
    const bool sent = !RQ->isEmpty() && !RQ->fieldByName(u"PROP_COLL_SENTDATE"_s).isNull();
    SentL->setVisible(sent);
    if (sent)
        SentL->setText(u"Εστάλη την: <b>"_s +
                       QLocale(QLocale::Greek).toString(RQ->fieldByName(u"PROP_COLL_SENTDATE"_s).asDate(),
                                                        u"ddd, dd.MM.yyyy"_s) +
                       u"</b>"_s);
}

void TVell_APropertyF::setUpGrid()
{
    // Besides preventing a second set-up, the flag tells FormClose that there is a real layout to
    // save.
    m_gridReady = true;
    Init_CxGrids({BarhGrid}, false);
    // The data set has to be bound before the columns are created, and the category columns can
    // only be looked up by field name after that.
    BarhView->setDataSet(BarhQ);
    const QStringList hidden{u"PROPBA_PROPERTY"_s, u"PROPBA_ENID"_s};
    Create_cxView_Fields(BarhView, &hidden, {}, true);
    setUpCategoryColumn(u"PROPBA_TYPE"_s, EncumbranceKindList);
    setUpCategoryColumn(u"PROPBA_BYTYPE"_s, RegistrantKindList);
    BarhView->columnsChanged();
    BarhView->navigator()->setButtonVisible(TOxalGridNavigator::CustomActions, true);
    BarhView->navigator()->setButtonHint(TOxalGridNavigator::CustomActions, u"Πρόσθετα Στοιχεία Βάρους γιά Corvane"_s);
    BarhView->onNavigatorButtonClick = [this](int button) { return navigatorButton(button); };
    // Comes last because a saved layout can only be applied to columns that already exist.
    ReStore_TableViewLayout(BarhView, layoutFile(), PropertyViewName);
}

// Turns a column holding a category number into one that shows the description and has a button
// opening the picker. A field without a column is skipped.
void TVell_APropertyF::setUpCategoryColumn(const QString &field, int list)
{
    TOxalGridColumn *column = BarhView->columnByFieldName(field);
    if (!column)
        return;
    auto *button = new TOxalGridEditItem(TOxalGridEditItem::ButtonEdit, field + u"Ed"_s, this);
    connect(button, &TOxalGridEditItem::buttonClicked, this,
            [this, field, list] { pickEncumbranceCategory(field, list); });
    column->repositoryItem = button;
    // Zero and null both show as blank, since a null value converts to 0. This matches
    // beforeEncumbrancePost, which stores 0 for a kind left empty.
    column->onGetDisplayText = [](const TOxalGridColumn &, int, const QVariant &value, QString &text) {
        text = value.toInt() > 0 ? Get_VC_Descr(value.toInt()) : QString();
    };
}

bool TVell_APropertyF::navigatorButton(int button)
{
    // Only the custom button is handled here; for the others the false result says that nothing
    // was done.
    if (button != TOxalGridNavigator::CustomActions)
        return false;
    EncumbranceScriptExecute();
    return true;
}

bool TVell_APropertyF::encumbrancesEditable() const
{
    return !m_locked;
}

// The one place that switches the card between viewing and editing. A new editable widget has to
// be added here as well as in connectFields, or it will ignore the lock.
void TVell_APropertyF::LockFields(bool Lock)
{
    m_locked = Lock;
    Building->SetLocked(Lock);
    for (QLineEdit *edit : {LandRegStrE, KthmaNoE, StatusE, TransferredE})
        edit->setReadOnly(Lock);
    // Read-only even when the card is unlocked: each unlocking requires a new double click on the
    // label before the code can be typed over.
    ExtActionE->setReadOnly(true);
    DateE->setReadOnly(Lock);
    for (TOxalNumEdit *edit : {KathetoyE, OwnPcE, LandPcE})
        edit->setReadOnly(Lock);
    for (QPlainTextEdit *memo : {DescrM, FullDescrM, NotesM, Notes2M})
        memo->setReadOnly(Lock);
    LandRegB->setEnabled(!Lock);
    OwnTypeB->setEnabled(!Lock);
    CodedInfoL->setEnabled(!Lock);
    // Each grid operation needs both an unlocked card and its own encumbrance right, so a user may
    // be able to add rows yet not delete them.
    BarhView->setInserting(!Lock && CanInsertBarh);
    BarhView->setAppending(!Lock && CanInsertBarh);
    BarhView->setEditing(!Lock && CanUpdateBarh);
    BarhView->setDeleting(!Lock && CanDeleteBarh);
    // The key and the audit columns are filled by beforeEncumbrancePost and stay closed to typing
    // even in edit mode.
    const QStringList fixed{u"PROPBA_ID"_s,      u"PROPBA_USER_INS"_s, u"PROPBA_WHEN_INS"_s,
                            u"PROPBA_USER_UPD"_s, u"PROPBA_WHEN_UPD"_s, u"PROPBA_WHEN_LUPD"_s};
    // Works on the columns present at the time of the call, so it has to run after setUpGrid for
    // the closed columns to take effect.
    for (int i = 0; i < BarhView->columnCount(); ++i)
        BarhView->column(i)->editing = !Lock && !fixed.contains(BarhView->column(i)->fieldName);
    BarhView->columnsChanged();
}

bool TVell_APropertyF::EnterEditMode()
{
    // If the base class refuses edit mode, the method stops before the note changes, and the
    // caller gets the same false.
    if (!TVell_OneRecF::EnterEditMode())
        return false;
    InfoL->setText(RealEstateNote());
    return true;
}

// Receives the answers of the picker windows. The chosen number is taken from the shared slot
// Var_Arr[0], and the answer code decides which field gets it: 20014 goes to the ownership type
// button, 20016 to the current encumbrance's PROPBA_TYPE.
void TVell_APropertyF::CallBack(TOxalFormF *W, int What, void *P)
{
    TVell_OneRecF::CallBack(W, What, P);
    if (!Appl_Info)
        return;
    const int chosen = Appl_Info->Var_Arr[0].toInt();
    switch (What) {
    case LandRegPickerAnswer: Vell_BtnShowMPL(LandRegB, chosen, true); break;
    case OwnTypePickerAnswer: Vell_BtnShowVarCateg(OwnTypeB, chosen, true); break;
    case KindPickerAnswer: Building->SetKind(chosen); break;
    case EncumbranceKindAnswer: setEncumbranceCategory(u"PROPBA_TYPE"_s, chosen); break;
    case RegistrantKindAnswer: setEncumbranceCategory(u"PROPBA_BYTYPE"_s, chosen); break;
    default: break;
    }
    // Reached for every answer code, including those the switch does not list.
    Field_Edited(W);
}

void TVell_APropertyF::pickEncumbranceCategory(const QString &field, int list)
{
    // The grid's button can be pressed on a locked card or with no rows, and in both cases there
    // is nothing to change.
    if (!encumbrancesEditable() || BarhQ->isEmpty())
        return;
    const int chosen =
        Vell_SelectVarCategModal(u"Επιλογή"_s, list, BarhQ->fieldByName(field).asInteger(), this);
    // A result of zero or less leaves the row as it was and does not put it into edit state.
    if (chosen > 0)
        setEncumbranceCategory(field, chosen);
}

void TVell_APropertyF::setEncumbranceCategory(const QString &field, int categoryId)
{
    if (BarhQ->isEmpty())
        return;
    // Only a row at rest is put into edit state; one already being edited or inserted keeps its
    // state and its unsaved values. The row is not posted here, which is left to a later post.
    if (BarhQ->state() == TOxalDataSetState::Browse)
        BarhQ->edit();
    BarhQ->fieldByName(field).setInteger(categoryId);
    Field_Edited(BarhQ);
}

// The encumbrance's audit values and the defaults of a row left empty; a new
// row keeps a temporary key until the store draws the real ones.
bool TVell_APropertyF::beforeEncumbrancePost(TOxalDataSet &rows)
{
    // With change tracking off, rows are posted as they are, without stamps and without marking
    // the card as edited.
    if (!Trap_changes)
        return true;
    const int user = DataModule() ? DataModule()->LoggedInUserID() : 0;
    // Taken once so that all stamps of one post carry the same time.
    const QDateTime now = Oxal_ToQDateTime(Oxal_Now());
    // The inserting user and time are written only while empty, so later edits keep the first
    // ones. A new row gets both the insert and the update stamps in the same post.
    if (rows.fieldByName(u"PROPBA_USER_INS"_s).isNull()) {
        rows.fieldByName(u"PROPBA_USER_INS"_s).setInteger(user);
        rows.fieldByName(u"PROPBA_WHEN_INS"_s).setDateTime(now);
    }
    for (const QString &kind : {u"PROPBA_TYPE"_s, u"PROPBA_BYTYPE"_s})
        if (rows.fieldByName(kind).isNull())
            rows.fieldByName(kind).setInteger(0);
    if (rows.fieldByName(u"PROPBA_ISOURS"_s).asString().isEmpty())
        rows.fieldByName(u"PROPBA_ISOURS"_s).setString(u"-"_s);
    // A row that already has a key, stored or temporary, keeps it through further posts.
    if (rows.fieldByName(u"PROPBA_ID"_s).isNull())
        rows.fieldByName(u"PROPBA_ID"_s).setInteger(Get_NextNegRecID_ByForm());
    rows.fieldByName(u"PROPBA_WHEN_UPD"_s).setDateTime(now);
    rows.fieldByName(u"PROPBA_WHEN_LUPD"_s).setDateTime(now);
    rows.fieldByName(u"PROPBA_USER_UPD"_s).setInteger(user);
    Field_Edited(BarhQ);
    return true;
}

// Returns true at once when no row is being edited; otherwise the result is that of the post, so
// false means the row is still pending.
bool TVell_APropertyF::postPendingEncumbrance()
{
    return BarhQ->state() == TOxalDataSetState::Browse || BarhQ->post();
}

void TVell_APropertyF::OwnerCardLExecute()
{
    Vell_Routes().Persons.Vell_OpenPersonCard.Run(OwnerCardL->text(), m_owner);
}

void TVell_APropertyF::ReasCardLExecute()
{
    // Does nothing for a property not yet stored or one without a real estate, as there is no card
    // to open.
    if (rec_id.toInt() > 0 && m_realEstate > 0)
        Vell_OpenRealEstateCard(m_realEstate, 0);
}

void TVell_APropertyF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    // Without this test, closing a card whose grid was never set up would save a view with no
    // columns over the user's layout. The save comes before the base class handles the close.
    if (m_gridReady)
        Store_TableViewLayout(BarhView, layoutFile(), PropertyViewName);
    TVell_OneRecF::FormClose(Action);
}

// Opens the card for a property, or shows the window already open for it. In that second case the
// given owner is not applied to the open card.
void Vell_OpenPropertyCard(int OwnerID, int PropertyID, int)
{
    // A new property takes a fresh number from the application as its window key, so several new
    // cards can be open at once. If -1 is passed and the next number is -7, the window is filed
    // under -7, while Init_RecCard gets NewRecordID. A stored property 57 uses 57 for both.
    const int key = PropertyID < 0 && Appl_Info ? Appl_Info->Appl_NextNeg_ID() : PropertyID;
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TVell_APropertyF::WindowKind, key, open))
        return;
    auto *card = TOxalFormF::CreateMDI<TVell_APropertyF>(TVell_APropertyF::WindowKind, key, true, false);
    if (!card)
        return;
    // The owner must be set before the card opens, because Prepare_Read chooses the owner's
    // condition from it.
    card->SetOwner(OwnerID);
    card->Init_RecCard(key < 0 ? TVell_OneRecF::NewRecordID : key);
    card->Open_Card_Guarded();
    card->show();
    // The frame's activation focuses the window itself first.
    QWidget *first = card->UpperPages->currentIndex() == 1 ? static_cast<QWidget *>(card->DateE)
                                                            : card->Building->HomeM2E;
    // The zero delay puts the focus change after the events already queued. Passing the widget as
    // context cancels the call if the card is destroyed before then.
    QTimer::singleShot(0, first, [first] { first->setFocus(); });
}
