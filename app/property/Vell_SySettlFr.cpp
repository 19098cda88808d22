/*
 * Shows a person's rows of T_AGREK_SETTL in a grid beside the fields of the focused row, and lets
 * one row at a time be added, changed or deleted. Init_Frame loads the query and then ties the
 * editors to it; setEditing afterwards switches between browsing, with the grid enabled and the
 * edit panel hidden, and editing, with the reverse. Posts run through the beforePost hook, which
 * gives new rows their key and stamps changes. For the card's store, Before_Store posts an open
 * edit and WriteBack_Queries hands over the query.
 */
#include "Vell_SySettlFr.h"

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DbComboBox.h>
#include <Oxal_DbDateEdit.h>
#include <Oxal_DbEdit.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_SqlCursor.h>
#include <Vell_CasesPersonF.h>
#include <Vell_Fields.h>
#include <Vell_ToolActions.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString settlLayout = u"AGREK_SETTL"_s;

// The creditor's own columns, shown as supplied.
QStringList settlSuppliedColumns()
{
    QStringList columns;
    // The range 2 to 21 gives 20 numbers; without 4 and 12, which get a date editor and a combo
    // box of their own in buildFields, 18 columns remain.
    for (int n = 2; n <= 21; ++n)
        if (n != 4 && n != 12)
            columns.append(u"AGRESE_%1"_s.arg(n));
    return columns;
}

// The dictionary's caption of a settlement column, its name without one.
QString settlCaption(const QString &column)
{
    // The lookup key joins column and table with a semicolon, as in AGRESE_4;T_AGREK_SETTL.
    // Without an entry the label falls back to "AGRESE_4:".
    const TVell_FieldCaption caption = Vell_GetFieldCaption(column + u";T_AGREK_SETTL"_s, 0);
    return (caption.Found ? caption.Caption : column) + u":"_s;
}

} // namespace

TSySettlFr::TSySettlFr(TVellCasesPersonF &host)
    : TVell_PersonCardPage(host)
    , SettlQ(new TOxalKbmClientQuery(this))
    , SettlGrid(new TOxalGrid)
    , SettlView(new TOxalGridDBTableView)
    , ToolBar(new TOxalWrappingToolBar(this))
{
    setObjectName(u"SySettlFr"_s);
    SettlQ->setObjectName(u"SettlQ"_s);
    SettlQ->setTableName(u"T_AGREK_SETTL"_s);
    SettlQ->setKeyFields(u"AGRESE_ID"_s);
    // The hook serves the posts of both PostSettlLExecute and ClearSentDateLExecute, so keys,
    // notes and stamps are handled in one place.
    SettlQ->beforePost = [this](TOxalDataSet &) { return beforePost(); };
    SettlView->setObjectName(u"SettlView"_s);
    SettlGrid->addView(SettlView);
    SettlView->setDataSet(SettlQ);
    // The actions have to exist before buildFields runs further down, because buildEditPanel makes
    // its buttons from PostSettlL and CancelSettlL.
    RefreshL = Vell_AddToolAction(this, nullptr, u"RefreshL"_s, u"Ανανέωση από την Βάση"_s);
    InsertSettlL = Vell_AddToolAction(this, nullptr, u"InsertSettlL"_s, u"Εισαγωγή Settlement"_s);
    EditSettlL = Vell_AddToolAction(this, nullptr, u"EditSettlL"_s, u"Μεταβολή Settlement"_s);
    DeleteSettlL = Vell_AddToolAction(this, nullptr, u"DeleteSettlL"_s, u"Διαγραφή Settlement"_s);
    ClearSentDateL = Vell_AddToolAction(this, nullptr, u"ClearSentDateL"_s, u"Διαγραφή Ένδειξης Αποστολής σε τράπεζα"_s);
    PostSettlL = Vell_AddToolAction(this, nullptr, u"PostSettlL"_s, u"Καταχώρηση"_s);
    CancelSettlL = Vell_AddToolAction(this, nullptr, u"CancelSettlL"_s, u"Άκυρο"_s);
    // Post and cancel are left off the toolbar; the buttons of the edit panel trigger them, and
    // that panel shows only while a row is being edited.
    ToolBar->addActions({RefreshL, InsertSettlL, EditSettlL, DeleteSettlL, ClearSentDateL});
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(SettlGrid);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(buildFields());
    splitter->addWidget(scroll);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar);
    layout->addWidget(splitter, 1);
    const QList<std::pair<QAction *, void (TSySettlFr::*)()>> handlers{
        {RefreshL, &TSySettlFr::DoSettlRefreshLExecute},     {InsertSettlL, &TSySettlFr::InsertSettlLExecute},
        {EditSettlL, &TSySettlFr::EditSettlLExecute},        {DeleteSettlL, &TSySettlFr::DeleteSettlLExecute},
        {PostSettlL, &TSySettlFr::PostSettlLExecute},        {CancelSettlL, &TSySettlFr::CancelSettlLExecute},
        {ClearSentDateL, &TSySettlFr::ClearSentDateLExecute},
    };
    for (const auto &[action, handler] : handlers)
        connect(action, &QAction::triggered, this, handler);
    // The page starts in browsing mode. As m_locked is initially true, insert, edit and delete
    // stay hidden until Lock_Frame(false) is called.
    setEditing(false);
}

TSySettlFr::~TSySettlFr() = default;

const QStringList &TSySettlFr::SettlementKinds()
{
    static const QStringList kinds{u"N.3869-Αρχικός(10%)"_s, u"N.3869-Πρ/νη Διαταγή"_s, u"N.3869-Ορ/κή Απ/ση"_s,
                                   u"N.3869-Ο.Α-Π.'Α.Κ."_s};
    return kinds;
}


// Creates the editors and notes each with its column name in m_bound; no data source is set here,
// that waits for bindControls after the first load.
QWidget *TSySettlFr::buildFields()
{
    auto *fields = new QWidget;
    auto *column = new QVBoxLayout(fields);
    auto *supplied = new QFormLayout;
    for (const QString &name : settlSuppliedColumns()) {
        auto *edit = new TOxalDbEdit;
        edit->setObjectName(name + u"E"_s);
        SuppliedEdits.append(edit);
        m_bound.append({edit, name});
        supplied->addRow(settlCaption(name), edit);
    }
    SentDateE = new TOxalDbDateEdit;
    SentDateE->setObjectName(u"SentDateE"_s);
    BankDateE = new TOxalDbDateEdit;
    BankDateE->setObjectName(u"BankDateE"_s);
    Agrese4E = new TOxalDbDateEdit;
    Agrese4E->setObjectName(u"Agrese4E"_s);
    Agrese12E = new TOxalDbComboBox;
    Agrese12E->setObjectName(u"Agrese12E"_s);
    Agrese12E->addItems(SettlementKinds());
    const QList<std::pair<QWidget *, QString>> dated{{SentDateE, u"AGRESE_SENTDATE"_s},
                                                     {BankDateE, u"AGRESE_BANK_DATE"_s},
                                                     {Agrese4E, u"AGRESE_4"_s},
                                                     {Agrese12E, u"AGRESE_12"_s}};
    m_bound.append(dated);
    supplied->addRow(u"Αποστολή στην Τράπεζα:"_s, SentDateE);
    supplied->addRow(u"Τελ.Ενημέρωση από Τράπεζα:"_s, BankDateE);
    supplied->addRow(settlCaption(u"AGRESE_4"_s), Agrese4E);
    supplied->addRow(settlCaption(u"AGRESE_12"_s), Agrese12E);
    column->addLayout(supplied);
    column->addWidget(buildEditPanel());
    column->addStretch(1);
    return fields;
}

QWidget *TSySettlFr::buildEditPanel()
{
    EditPanel = new QWidget;
    EditPanel->setObjectName(u"EditPanel"_s);
    auto *form = new QFormLayout(EditPanel);
    const QList<std::pair<QString, QString>> edits{
        {u"Discount:"_s, u"AGRESE_DISCOUNT"_s}, {u"Ποσό Δόσης:"_s, u"AGRESE_AMOUNT"_s},
        {u"Αριθμός Δόσεων:"_s, u"AGRESE_COUNT"_s}, {u"Cost 1:"_s, u"AGRESE_COST1"_s},
        {u"Cost 2:"_s, u"AGRESE_COST2"_s},       {u"Cost 3:"_s, u"AGRESE_COST3"_s},
    };
    // The start date editor is made ahead of the loop because its row is slipped in right after
    // AGRESE_AMOUNT, between the amount and the number of instalments.
    auto *startDate = new TOxalDbDateEdit;
    startDate->setObjectName(u"StartDateE"_s);
    m_bound.append({startDate, u"AGRESE_START_DATE"_s});
    for (const auto &[caption, name] : edits) {
        auto *edit = new TOxalDbEdit;
        edit->setObjectName(name + u"E"_s);
        m_bound.append({edit, name});
        form->addRow(caption, edit);
        if (name == u"AGRESE_AMOUNT"_s)
            form->addRow(u"1η Δόση την:"_s, startDate);
    }
    NotesE = new TOxalDbEdit;
    NotesE->setObjectName(u"NotesE"_s);
    // The same limit is applied again in beforePost, so the editor and the stored text agree on
    // 250 characters.
    NotesE->SetMaxLength(NotesLength);
    m_bound.append({NotesE, u"AGRESE_NOTES"_s});
    form->addRow(u"Notes:"_s, NotesE);
    auto *buttons = new QHBoxLayout;
    for (QAction *action : {PostSettlL, CancelSettlL}) {
        auto *button = new QPushButton(action->text(), EditPanel);
        button->setObjectName(action->objectName() + u"B"_s);
        // The button only forwards to its action, and the action's enabled state is mirrored back,
        // so showActions needs to switch the actions alone.
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
        buttons->addWidget(button);
    }
    form->addRow(buttons);
    return EditPanel;
}

void TSySettlFr::bindControls()
{
    // The list holds plain widgets, and the cast reaches their binding side. A control added to
    // m_bound must therefore also implement TOxalFieldBinding, as the result is used directly.
    for (const auto &[control, field] : std::as_const(m_bound)) {
        auto *binding = dynamic_cast<TOxalFieldBinding *>(control);
        binding->SetDataSource(SettlQ);
        binding->SetDataField(field);
    }
    // These editors, like the two bank dates below, lie outside EditPanel, so setEditing never
    // touches them and the read-only state set here lasts.
    for (TOxalDbEdit *edit : std::as_const(SuppliedEdits))
        edit->SetReadOnly(true);
    SentDateE->SetReadOnly(true);
    BankDateE->SetReadOnly(true);
}

void TSySettlFr::Init_Frame()
{
    // The query is assigned to the data module before load opens it, and the controls are bound
    // only after the load.
    if (TOxal_ClientKbm_DM *dm = Host().DataModule())
        dm->Assign_Queries_WOrigin({SettlQ});
    load();
    bindControls();
    setEditing(false);
}

void TSySettlFr::Refresh_Frame()
{
    // An open edit is dropped before the query is closed and read again; what was typed but not
    // posted is lost.
    if (m_editing)
        SettlQ->cancel();
    load();
    setEditing(false);
}

void TSySettlFr::DoSettlRefreshLExecute()
{
    Refresh_Frame();
}

// Reads the rows of the host's person anew on each call, but builds the grid columns only once, so
// that a refresh keeps the column layout the user has arranged.
void TSySettlFr::load()
{
    const TOxalSqlCursor cursor;
    SettlQ->close();
    SettlQ->setSQL(QStringList{u"select * from T_AGREK_SETTL"_s,
                               u"where AGRESE_ANTI=%1"_s.arg(Host().rec_id.toInt())});
    SettlQ->setParams({});
    SettlQ->OxalOpen();
    SettlQ->SetAllFieldsAsNoRequired();
    if (m_columnsMade)
        return;
    m_columnsMade = true;
    Host().Create_cxView_Fields_v2(SettlView, &Host().NoWantedFld, {}, true);
    // The grid is for choosing a row only; changes go through the editors beside it.
    for (int i = 0; i < SettlView->columnCount(); ++i)
        SettlView->column(i)->editing = false;
    SettlView->setEditing(false);
    SettlView->columnsChanged();
    // The stored layout is applied last, when the columns it refers to have been made.
    ReStore_TableViewLayout(SettlView, Host().TheGridIniName, settlLayout);
}

void TSySettlFr::Close_Frame()
{
    // Without columns there is no layout of the user's to keep, and storing one would replace the
    // saved layout with that of an empty view.
    if (m_columnsMade)
        Store_TableViewLayout(SettlView, Host().TheGridIniName, settlLayout);
}

QList<TOxalKbmClientQuery *> TSySettlFr::WriteBack_Queries()
{
    // Origins are set only on an open query, while the query itself is returned in either case.
    if (SettlQ->isActive())
        SettlQ->SetOrigins_ByPrefix(u"T_AGREK_SETTL"_s, u"AGRESE_"_s);
    return {SettlQ};
}

void TSySettlFr::Before_Store()
{
    // An edit still open when the card is stored is posted first, so that its values are in the
    // row. If the post fails, the page stays in editing mode.
    if (m_editing)
        PostSettlLExecute();
}

void TSySettlFr::Lock_Frame(bool Lock)
{
    // The flag is set before the cancel, because CancelSettlLExecute ends in showActions, which
    // reads it.
    m_locked = Lock;
    if (Lock && m_editing)
        CancelSettlLExecute();
    showActions();
}

// Derives the state of the actions from the mode, the lock, the rows and the user's rights; it has
// to run after any of these changes.
void TSySettlFr::showActions()
{
    const bool person = Host().rec_id.toInt() > 0;
    // The active test comes first, so a query that is not open counts as having no rows.
    const bool rows = SettlQ->isActive() && !SettlQ->isEmpty();
    const bool browsing = !m_editing;
    // Insert needs a saved person, with an ID above 0, but no rows; edit and delete need a row,
    // and both follow CanUpdate.
    const QList<std::pair<QAction *, bool>> states{
        {InsertSettlL, browsing && person && CanInsert},
        {EditSettlL, browsing && rows && CanUpdate},
        {DeleteSettlL, browsing && rows && CanUpdate},
    };
    for (const auto &[action, enabled] : states) {
        action->setVisible(!m_locked);
        action->setEnabled(!m_locked && enabled);
    }
    RefreshL->setVisible(browsing);
    ClearSentDateL->setVisible(browsing);
    ClearSentDateL->setEnabled(browsing && !m_locked && rows && CanUpdate);
    PostSettlL->setVisible(m_editing);
    PostSettlL->setEnabled(m_editing);
    CancelSettlL->setVisible(m_editing);
    CancelSettlL->setEnabled(m_editing);
}

// The single switch between the two modes. The grid is disabled while editing, so the user cannot
// move to another row with an edit open.
void TSySettlFr::setEditing(bool editing)
{
    m_editing = editing;
    SettlGrid->setEnabled(!editing);
    EditPanel->setVisible(editing);
    EditPanel->setEnabled(editing);
    Agrese4E->SetReadOnly(!editing);
    Agrese12E->SetReadOnly(!editing);
    Agrese12E->setEnabled(editing);
    // The form layout has made the panel's editors children of EditPanel, so the parent test picks
    // exactly those; AGRESE_4 and AGRESE_12 stand outside it and are handled above.
    for (const auto &[control, field] : std::as_const(m_bound))
        if (control->parentWidget() == EditPanel)
            dynamic_cast<TOxalFieldBinding *>(control)->SetReadOnly(!editing);
    showActions();
}

void TSySettlFr::InsertSettlLExecute()
{
    if (!InsertSettlL->isEnabled() || !SettlQ->isActive())
        return;
    // Editing mode begins only when the data set accepts the new row; otherwise the page stays in
    // browsing mode.
    if (SettlQ->append())
        setEditing(true);
}

void TSySettlFr::EditSettlLExecute()
{
    if (!EditSettlL->isEnabled())
        return;
    if (SettlQ->edit())
        setEditing(true);
}

void TSySettlFr::PostSettlLExecute()
{
    if (!m_editing)
        return;
    // A failed post leaves the page in editing mode, so the user can correct the values or cancel.
    // The message appears only if the data set gives an error text.
    if (!SettlQ->post()) {
        if (!SettlQ->lastError().isEmpty())
            OxalMessageDlg(SettlQ->lastError(), mkWarning, {Oxal_MsgOKCaption()}, 1);
        return;
    }
    setEditing(false);
}

void TSySettlFr::CancelSettlLExecute()
{
    if (!m_editing)
        return;
    SettlQ->cancel();
    setEditing(false);
}

// A new row takes its key at once, so that it is written under its own ID
// with the person's store; the one-line notes keep what the column holds.
bool TSySettlFr::beforePost()
{
    TOxal_ClientKbm_DM *dm = Host().DataModule();
    if (!dm)
        return false;
    TOxalField &key = SettlQ->fieldByName(u"AGRESE_ID"_s);
    const int user = dm->LoggedInUserID();
    // A null or zero key marks a new row, and only then are the inserting user and the person's ID
    // written. An existing row keeps all three values.
    if (key.isNull() || key.asInteger() == 0) {
        const int id = dm->Get_NewRec_ID(u"GEN_AGRESE_ID"_s, 1);
        if (id < 1)
            return false;
        key.setInteger(id);
        SettlQ->fieldByName(u"AGRESE_USER_INS"_s).setInteger(user);
        SettlQ->fieldByName(u"AGRESE_ANTI"_s).setInteger(Host().rec_id.toInt());
    }
    TOxalField &notes = SettlQ->fieldByName(u"AGRESE_NOTES"_s);
    if (!notes.isNull()) {
        QString text = notes.asString();
        // The pair \r\n is replaced first, so "a\r\nb" becomes "a b" with one blank instead of
        // two. The cut to 250 characters follows, counted on the shortened text.
        text.replace(u"\r\n"_s, u" "_s).replace(u'\n', u' ').replace(u'\r', u' ');
        notes.setString(text.left(NotesLength));
    }
    // The change stamps and the notice to the host depend on Trap_changes; with it off, the row is
    // posted without either.
    if (Host().Trap_changes) {
        const QDateTime now = QDateTime::currentDateTime();
        SettlQ->fieldByName(u"AGRESE_USER_UPD"_s).setInteger(user);
        SettlQ->fieldByName(u"AGRESE_WHEN_UPD"_s).setDateTime(now);
        SettlQ->fieldByName(u"AGRESE_WHEN_LUPD"_s).setDateTime(now);
        Host().Field_Edited(this);
    }
    return true;
}

void TSySettlFr::DeleteSettlLExecute()
{
    // The enabled test comes first since it implies an open query with a row, which the key is
    // then read from.
    if (!DeleteSettlL->isEnabled() || SettlQ->fieldByName(u"AGRESE_ID"_s).asInteger() <= 0)
        return;
    // Only the answer 2 goes on to the deletion; with any other result the row stays.
    if (OxalMessageDlg(u"Είσθε σίγουροι για την διαγραφή του επιλεγμένου Settlement; "_s, mkQuestion,
                       {u"Ά&κυρο"_s, u"^&Ναί"_s}, 1)
        != 2)
        return;
    if (SettlQ->deleteRecord())
        Host().Field_Edited(this);
    // Deleting the last row leaves nothing to edit or delete, so the actions are worked out again.
    showActions();
}

void TSySettlFr::ClearSentDateLExecute()
{
    if (!ClearSentDateL->isEnabled())
        return;
    TOxalField &sent = SettlQ->fieldByName(u"AGRESE_SENTDATE"_s);
    // With no date to clear the row is left alone, so it gets no new change stamps from
    // beforePost.
    if (sent.isNull())
        return;
    // The row is edited and posted in one go without setEditing, so the edit panel stays hidden.
    SettlQ->edit();
    sent.clear();
    SettlQ->post();
}
