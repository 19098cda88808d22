/*
 * Builds and runs the card of one stamp purchase: header fields bound to RQ and a grid of lines
 * bound to LinesQ. Opening reads the rights, prepares both queries, fetches them together and
 * fills the form. Lines are added through a picker whose answer arrives in CallBack, and each line
 * post passes through beforeLinePost, which recomputes the amount and marks the card as edited.
 * The lock flag and the rights together decide, in linesEditable, whether lines may change.
 */
#include "Vell_OneEnshDoc.h"

#include "Vell_LineTools.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_Alert.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_GridSummary.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_PickerButtons.h>
#include <Vell_Routes.h>

#include <QFormLayout>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Limits both the number and the description, since enshDocText makes the two edits.
constexpr int EnshDocTextLength = 20;
const QString EnshDocNewCaption = u"Νέα Αγορά Ενσήμων"_s;
const QString EnshDocLayoutFile = u"OneEnshmaDoc.dat"_s;
const QString EnshDocViewName = u"LinesView"_s;
const QString EnshDocPieces = u"ENSHMOVE_PIECES"_s;
const QString EnshDocType = u"ENSHMOVE_ENSHTYPE"_s;

// The key of the next new purchase's card: each new purchase has its own.
int nextNewPurchaseKey()
{
    // The counter lives as long as the program, and it is lowered before use: the first call gives
    // NewRecordID - 1, the second NewRecordID - 2. NewRecordID itself is therefore not handed out,
    // and several unsaved purchases can be open side by side.
    static int key = TVell_OneRecF::NewRecordID;
    return --key;
}

int enshDocUser()
{
    // User 0 stands in when no user information is loaded, so the line stamps can still be
    // written.
    return User_Info ? User_Info->User_id : 0;
}

void enshDocSetNow(TOxalDataSet &rows, const QString &field)
{
    rows.fieldByName(field).setDateTime(Oxal_ToQDateTime(Oxal_Now()));
}

QLineEdit *enshDocText(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(EnshDocTextLength);
    return edit;
}

} // namespace

TOneEnshDocF::TOneEnshDocF(QWidget *parent)
    : TVell_OneRecF(parent)
    , LinesQ(new TOxalKbmClientQuery(this))
{
    LinesQ->setObjectName(u"LinesQ"_s);
    table_id = PurchasesTable;
    PhysTable_prefix = u"ENSHDOC_"_s;
    IniSection = u"ONE_ENSHMA_DOC"_s;
    // The card has no report of its own.
    DoPrintL->setVisible(false);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(buildHeader());
    layout->addWidget(buildLines(), 1);
    connectChanges();
    // The hook runs for posts made in code as well as for edits in the grid, so the posts of
    // totalCents and assignLineIDs during a store also renew AMOUNT and the change stamps.
    LinesQ->beforePost = [this](TOxalDataSet &lines) { return beforeLinePost(lines); };
    resize(760, 520);
}

QWidget *TOneEnshDocF::buildHeader()
{
    auto *header = new QWidget(ClientArea());
    DateE = new TOxalDateEdit(header);
    DateE->setObjectName(u"DateE"_s);
    NumE = enshDocText(header, u"NumE"_s);
    DescrE = enshDocText(header, u"DescrE"_s);
    UserB = new TOxalBitBtn(header);
    UserB->setObjectName(u"UserB"_s);
    auto *layout = new QFormLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addRow(u"Ημερομηνία:"_s, DateE);
    layout->addRow(u"No:"_s, NumE);
    layout->addRow(u"Περιγραφή:"_s, DescrE);
    layout->addRow(u"Αφορά Χειριστή: (Μ.Ο. όταν αφορά συνολικά το Γραφείο)"_s, UserB);
    return header;
}

QWidget *TOneEnshDocF::buildLines()
{
    auto *lines = new QWidget(ClientArea());
    // The two tools call the same methods that check linesEditable themselves, so a disabled
    // button is not the only guard.
    const TVell_LineTools tools = Vell_AddLineTools(*this, lines, u"Νέα Γραμμή"_s, u"Διαγραφή Γραμμής"_s,
                                                    [this] { NewLineLExecute(); }, [this] { DelLineLExecute(); });
    LineTools = tools.Bar;
    NewLineL = tools.NewLine;
    DelLineL = tools.DelLine;
    LinesGrid = new TOxalGrid(lines);
    LinesGrid->setObjectName(u"LinesGrid"_s);
    LinesView = new TOxalGridDBTableView;
    LinesView->setObjectName(EnshDocViewName);
    LinesGrid->addView(LinesView);
    auto *layout = new QVBoxLayout(lines);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(LineTools);
    layout->addWidget(LinesGrid, 1);
    return lines;
}

void TOneEnshDocF::connectChanges()
{
    // textEdited is sent for typing but not for setText, so filling NumE and DescrE in Fill_Form
    // does not mark the card as edited.
    connect(NumE, &QLineEdit::textEdited, this, [this] { Field_Edited(NumE); });
    connect(DescrE, &QLineEdit::textEdited, this, [this] { Field_Edited(DescrE); });
    connect(DateE, &QLineEdit::textEdited, this, [this] { Field_Edited(DateE); });
    connect(UserB, &QPushButton::clicked, this, &TOneEnshDocF::UserBClick);
    connect(DoEnterEditL, &QAction::triggered, this,
            [this] { Oxal_GuardedRun(DoEnterEditL->text(), [this] { EnterEditMode(); }); });
}

QString TOneEnshDocF::LayoutFile() const
{
    // Without the application's file information the path is empty instead of a bare file name in
    // the working directory.
    return Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Private_Path + EnshDocLayoutFile : QString();
}

void TOneEnshDocF::Open_Card()
{
    // The rights come first because linesEditable depends on CanInsert and CanUpdate, and the line
    // tools are set by it while the card is being opened.
    Perm_GetRights(PurchasesTable, CanQuery, CanInsert, CanUpdate, CanDelete);
    Confirm_DelRec = u"Είσθε σίγουροι για την διαγραφή του επιλεγμένου παραστατικού;"_s;
    LockRec_Descr = lockDescription(rec_id.toInt());
    bas_caption = open_mode == ModeNew ? EnshDocNewCaption : QString();
    ReadPosSize_FromIni();
    TVell_OneRecF::Open_Card();
    // The caption of a stored purchase contains the number shown in NumE, so it can only be made
    // after the base class has opened the card. A new purchase has its fixed caption from the
    // start.
    if (open_mode == ModeExisting) {
        bas_caption = storedCaption();
        Update_Caption();
    }
}

QString TOneEnshDocF::lockDescription(int id)
{
    return u"Αγορά Ενσήμων με ID: %1 "_s.arg(id);
}

QString TOneEnshDocF::storedCaption() const
{
    return u"[%1] Αγορά Ενσήμων Νο %2"_s.arg(rec_id.toInt()).arg(NumE->text().trimmed());
}

void TOneEnshDocF::Prepare_Read()
{
    // The ID is turned into an integer before it goes into the SQL text, so both statements
    // receive plain digits.
    const int id = rec_id.toInt();
    if (TOxal_ClientKbm_DM *dm = DataModule())
        dm->Assign_Queries({LinesQ});
    RQ->setTableName(u"T_ENSH_DOCS"_s);
    RQ->setKeyFields(u"ENSHDOC_ID"_s);
    RQ->setSQL(u"select * from T_ENSH_DOCS where ENSHDOC_ID=%1"_s.arg(id));
    LinesQ->setTableName(u"T_ENSH_MOVES"_s);
    LinesQ->setKeyFields(u"ENSHMOVE_ID"_s);
    // AMOUNT and the ENSHTY_ columns are not columns of T_ENSH_MOVES: they come from the join when
    // the lines are read, and beforeLinePost keeps them right after that. The aliases must stay,
    // as the grid and the store look the fields up by these names. The order by key keeps lines in
    // the order their keys were given.
    LinesQ->setSQL(u"select T_ENSH_MOVES.*, ENSHTY_CATEG, ENSHTY_VALUE, ENSHMOVE_PIECES*ENSHTY_VALUE AMOUNT "
                   "from T_ENSH_MOVES join T_ENSHMA_TYPES on ENSHTY_ID=ENSHMOVE_ENSHTYPE "
                   "where ENSHMOVE_DOC=%1 order by ENSHMOVE_ID"_s.arg(id));
}

// The purchase and its lines in one request.
void TOneEnshDocF::Open_Record()
{
    DataModule()->GetMulti({RQ, LinesQ});
    // Rows are posted locally before they are complete: appendLine, for one, leaves ENSHMOVE_INOUT
    // unset until assignLineIDs fills it at the store. Required fields would refuse such a post.
    RQ->SetAllFieldsAsNoRequired();
    LinesQ->SetAllFieldsAsNoRequired();
}

void TOneEnshDocF::Fill_Form()
{
    // With no row, as for a new purchase, the card starts with today's date, empty texts and
    // handler 0.
    const bool stored = RQ->isActive() && !RQ->isEmpty();
    DateE->SetDate(stored ? Oxal_FromQDate(RQ->fieldByName(u"ENSHDOC_DATE"_s).asDate()) : Oxal_Today());
    NumE->setText(stored ? RQ->fieldByName(u"ENSHDOC_NUM"_s).asString() : QString());
    DescrE->setText(stored ? RQ->fieldByName(u"ENSHDOC_DESCR"_s).asString() : QString());
    Vell_BtnShowUser(UserB, stored ? RQ->fieldByName(u"ENSHDOC_USER"_s).asInteger() : 0, true);
    // The set-up builds columns from the fields of LinesQ, so it waits for the first fill. Later
    // fills only attach the data set again.
    if (!m_gridReady)
        setUpLinesGrid();
    LinesView->setDataSet(LinesQ);
    LinesQ->first();
    updateLineActions();
}

void TOneEnshDocF::setUpLinesGrid()
{
    // Set once and never cleared: the footer sums are appended, so a second run would show each of
    // them twice.
    m_gridReady = true;
    Init_CxGrids({LinesGrid}, false);
    LinesView->setDataSet(LinesQ);
    const QStringList hidden{u"ENSHMOVE_ID"_s,    u"ENSHMOVE_DOC"_s,     u"ENSHMOVE_ENTABLE"_s,  u"ENSHMOVE_ENID"_s,
                             u"ENSHMOVE_INOUT"_s, u"ENSHMOVE_USER"_s,    u"ENSHMOVE_WHEN_INS"_s, u"ENSHMOVE_WHEN_UPD"_s,
                             u"ENSHMOVE_WHEN_LUPD"_s};
    Create_cxView_Fields(LinesView, &hidden, {}, true);
    const std::tuple<QString, QString, QString> sums[] = {{EnshDocPieces, u"Τεμ."_s, u"###0"_s},
                                                          {u"AMOUNT"_s, u"Σύνολο"_s, u"#,##0.00"_s}};
    for (const auto &[field, caption, format] : sums) {
        // A sum is tied to the position of its column, so the column is looked up first, and a
        // field without a column is left out of the footer.
        TOxalGridColumn *column = LinesView->columnByFieldName(field);
        if (!column)
            continue;
        column->caption = caption;
        LinesView->footerSummaryItems().append(
            {LinesView->indexOfColumn(column), TOxalGridSummaryKind::Sum, TOxalGridSummaryPosition::Footer, format, {}});
    }
    // Only the pieces and the type are typed by the user. Value, category and amount follow from
    // them in beforeLinePost, and an edit there would be lost or contradict the type.
    for (int i = 0; i < LinesView->columnCount(); ++i) {
        const QString field = LinesView->column(i)->fieldName;
        LinesView->column(i)->editing = field == EnshDocPieces || field == EnshDocType;
    }
    LinesView->columnsChanged();
    LinesView->summariesChanged();
    LinesView->setFooterVisible(true);
    // The grid may not add or remove rows by itself. Lines come through appendLine, which gives
    // them a temporary key, and go through DelLineLExecute, which marks the card as edited.
    LinesView->setAppending(false);
    LinesView->setInserting(false);
    LinesView->setDeleting(false);
    // The user's stored layout is applied last, over the finished columns; applied earlier, the
    // settings above would overwrite it.
    ReStore_TableViewLayout(LinesView, LayoutFile(), EnshDocViewName);
}

// A new purchase is made with the insert right; the lines of a stored one
// change with the update right.
bool TOneEnshDocF::linesEditable() const
{
    return !m_locked && (open_mode == ModeNew ? CanInsert : CanUpdate);
}

void TOneEnshDocF::updateLineActions()
{
    // Called after each change of the lock or of the number of lines, because deletion also needs
    // a line to delete.
    const bool editable = linesEditable();
    NewLineL->setEnabled(editable);
    DelLineL->setEnabled(editable && LinesQ->isActive() && !LinesQ->isEmpty());
    LinesView->setEditing(editable);
}

void TOneEnshDocF::LockFields(bool Lock)
{
    // The flag must be set before updateLineActions runs, since linesEditable reads it. It starts
    // as true, so the lines cannot be edited until the card is unlocked.
    m_locked = Lock;
    DateE->setReadOnly(Lock);
    NumE->setReadOnly(Lock);
    DescrE->setReadOnly(Lock);
    UserB->setEnabled(!Lock);
    updateLineActions();
}

void TOneEnshDocF::UserBClick()
{
    // The choice is not returned here: it arrives later in CallBack as UserPickerAnswer.
    if (!m_locked)
        Vell_Routes().Persons.Vell_SelectUserModal.Run(u"Επιλογή Χειριστή..."_s, this, u"Επιλογή Χειριστή..."_s);
}

void TOneEnshDocF::NewLineLExecute()
{
    // The line is added only when the picker answers with TypePickerAnswer; closing the picker
    // without a choice adds nothing.
    if (linesEditable())
        Vell_Routes().Documents.Vell_ShowSelEnshType.Run(NewLineL->text(), u"Επιλογή Είδους Ενσήμου..."_s, this);
}

void TOneEnshDocF::DelLineLExecute()
{
    if (!linesEditable() || LinesQ->isEmpty())
        return;
    // Typing not yet posted in the current line is dropped, so that the deletion starts from the
    // browse state instead of posting a line about to go.
    if (LinesQ->state() != TOxalDataSetState::Browse)
        LinesQ->cancel();
    LinesQ->deleteRecord();
    updateLineActions();
    // A deletion does not pass through beforeLinePost, so the card has to be marked as edited
    // here.
    Field_Edited(LinesQ);
}

void TOneEnshDocF::CallBack(TOxalFormF *W, int What, void *P)
{
    // The base class sees each message first. The lock is then tested again, because the card may
    // have been locked while a picker was open.
    TVell_OneRecF::CallBack(W, What, P);
    if (!Appl_Info || m_locked)
        return;
    if (What == UserPickerAnswer) {
        // The user picker leaves the chosen handler in slot 0. It only goes to the button here;
        // the lines take it over in totalCents at the store.
        Vell_BtnShowUser(UserB, Appl_Info->Var_Arr[0].toInt(), true);
        Field_Edited(UserB);
    } else if (What == TypePickerAnswer && linesEditable()) {
        // The type picker leaves the type in slot 0, its value in slot 1 and its category in slot
        // 2. These are shared slots, so they are read before the picker's window is closed.
        appendLine(Appl_Info->Var_Arr[0].toInt(), Appl_Info->Var_Arr[1].toDouble(), Appl_Info->Var_Arr[2].toInt());
        if (W)
            W->CloseWindow();
    }
}

void TOneEnshDocF::appendLine(int type, double value, int category)
{
    // An edit still open in another line is posted first. If that post is refused, no line is
    // added and the user's typing stays.
    if (LinesQ->state() != TOxalDataSetState::Browse && !LinesQ->post())
        return;
    LinesQ->append();
    // The temporary key is negative, which is how assignLineIDs later tells new lines from stored
    // ones.
    LinesQ->fieldByName(u"ENSHMOVE_ID"_s).setInteger(Get_NextNegRecID_ByForm());
    LinesQ->fieldByName(u"ENSHMOVE_DOC"_s).setInteger(rec_id.toInt());
    LinesQ->fieldByName(u"ENSHMOVE_ENID"_s).setInteger(0);
    LinesQ->fieldByName(u"ENSHMOVE_ENTABLE"_s).setInteger(0);
    LinesQ->fieldByName(EnshDocType).setInteger(type);
    LinesQ->fieldByName(u"ENSHTY_VALUE"_s).setFloat(value);
    LinesQ->fieldByName(u"ENSHTY_CATEG"_s).setInteger(category);
    // A new line starts with no pieces and so an amount of 0. CheckPurchase refuses the store
    // until a number is typed.
    LinesQ->fieldByName(EnshDocPieces).setInteger(0);
    LinesQ->fieldByName(u"ENSHMOVE_USER"_s).setInteger(UserB->IntValue);
    if (!LinesQ->post()) {
        // The refused row is cancelled after the message, so no half-made line stays in the data
        // set.
        OxalMessageDlg(LinesQ->lastError(), mkWarning, {OxalCap_Ok}, 1);
        LinesQ->cancel();
    }
    updateLineActions();
}

// A line whose type was changed takes the type's value and category; the
// amount is pieces times value in cents, exact.
bool TOneEnshDocF::beforeLinePost(TOxalDataSet &lines)
{
    TOxalField &type = lines.fieldByName(EnshDocType);
    // Comparing with the old value spares the lookup when only the pieces changed.
    if (type.value() != type.oldValue()) {
        TVellGlobF *globals = Vell_GlobalsForm();
        const QVariant found = globals ? globals->EnshmaTypesT->lookup(u"ENSHTY_ID"_s, {type.asInteger()},
                                                                      u"ENSHTY_VALUE;ENSHTY_CATEG"_s)
                                       : QVariant();
        // Without the globals form, or with a type that is not found, the value and category
        // already in the line are kept.
        if (found.isValid()) {
            lines.fieldByName(u"ENSHTY_VALUE"_s).setValue(found.toList().value(0));
            lines.fieldByName(u"ENSHTY_CATEG"_s).setValue(found.toList().value(1));
        }
    }
    // The insert stamps are written for new rows and for rows that have no inserting user yet; a
    // stored row with one keeps its first stamps.
    if (lines.rowState() == TOxalRowState::New || lines.fieldByName(u"ENSHMOVE_USER_INS"_s).isNull()) {
        lines.fieldByName(u"ENSHMOVE_USER_INS"_s).setInteger(enshDocUser());
        enshDocSetNow(lines, u"ENSHMOVE_WHEN_INS"_s);
    }
    lines.fieldByName(u"ENSHMOVE_USER_UPD"_s).setInteger(enshDocUser());
    enshDocSetNow(lines, u"ENSHMOVE_WHEN_UPD"_s);
    enshDocSetNow(lines, u"ENSHMOVE_WHEN_LUPD"_s);
    // The value is rounded to whole cents before it is multiplied, so no binary fraction grows
    // with the pieces: 3.15 becomes 315, times 7 pieces is 2205, stored as 22.05. This must follow
    // the type change above, which may have replaced the value.
    const qint64 cents = qRound64(lines.fieldByName(u"ENSHTY_VALUE"_s).asFloat() * 100);
    lines.fieldByName(u"AMOUNT"_s).setFloat(double(cents * lines.fieldByName(EnshDocPieces).asInteger()) / 100);
    Field_Edited(LinesQ);
    return true;
}

void TOneEnshDocF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    // A card closed before its first fill has no columns yet, and storing then would replace the
    // user's layout with an empty one.
    if (m_gridReady)
        Store_TableViewLayout(LinesView, LayoutFile(), EnshDocViewName);
    TVell_OneRecF::FormClose(Action);
}

void Vell_ShowOneEnshmaDoc(int DocumentID)
{
    TOxalFormF *open = nullptr;
    // Only a stored purchase can already have a card to bring forward. A negative ID skips the
    // search, so asking for a new purchase opens another card each time.
    if (DocumentID >= 0 && ShowOpenWindow(TOneEnshDocF::WindowKind, DocumentID, open))
        return;
    const int key = DocumentID < 0 ? nextNewPurchaseKey() : DocumentID;
    auto *card = TOxalFormF::CreateMDI<TOneEnshDocF>(TOneEnshDocF::WindowKind, key, true, false);
    if (!card)
        return;
    // The window's key and the record's ID differ for a new purchase: the key is unique to the
    // window, while the record is NewRecordID in each of them.
    card->Init_RecCard(DocumentID < 0 ? TVell_OneRecF::NewRecordID : DocumentID);
    card->Open_Card_Guarded();
    card->show();
    // The frame's activation focuses the window itself first.
    QWidget *first = card->open_mode == TVell_OneRecF::ModeNew ? static_cast<QWidget *>(card->DateE) : card->LinesGrid;
    // The widget is also the timer's context, so if the card is destroyed before the event loop
    // gets to the call, the call is dropped.
    QTimer::singleShot(0, first, [first] { first->setFocus(); });
}
