/*
 * Carries out the steps that the cards of the place registers share: building labelled fields,
 * reading one T_MPL row, filling the form, writing the row back and deleting it. A derived card
 * creates its widgets through the Add routines and leaves the pointers of fields it lacks at null;
 * the shared steps skip those, but NameEd must exist. Reading goes through Prepare_Read and
 * Fill_Form, writing through Fill_KBMRec, all on the query RQ. LockMore, FillMore and PostMore let
 * a card add its own fields to each step, and UsageRefusal decides whether the row may be deleted.
 */
#include "Vell_PlaceRecF.h"

#include "Vell_CategButton.h"
#include "Vell_PlaceFamilies.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_WindLib.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int PlaceNoticeDeleted = 4;
const QString PlaceMissingName = u"Λείπει Ονομασία!"_s;
const QString PlaceDeleted = u"Η διαγραφή της Εγγραφής ολοκληρώθηκε με επιτυχία!"_s;
const QString PlaceDeletionFailed = u"Η διαγραφή της Εγγραφής απέτυχε!"_s;
const QString PlaceRefusalButton = u"Ά&κυρο"_s;

// The column a category button stands for: places (1), court kinds (6),
// and the registers' own categories.
const char *categoryField(int subCategory)
{
    // Fill_Form and Fill_KBMRec both ask here, so a button is read from and written to the same
    // column. Sub-category 1 gives MPL_COUNTRY, 6 gives MPL_LEVEL and any other number MPL_CATEG,
    // so a card can hold just one button of the last sort without two of them writing one column.
    return subCategory == 1 ? "MPL_COUNTRY" : subCategory == 6 ? "MPL_LEVEL" : "MPL_CATEG";
}

void closeWindowsOfKind(int kind)
{
    // The windows are gathered first and closed afterwards, so closing one does not disturb the
    // search for the others.
    TOxalArrayOfForm forms;
    Get_OpenWindowsByKind(kind, forms);
    for (TOxalFormF *form : std::as_const(forms))
        form->CloseWindow();
}

} // namespace

// The grid layout is built on FieldPanel, so FieldPanel must stay declared before m_fieldLayout in
// the class: members are initialised in the order of declaration. The family is kept by reference
// and has to outlive the card.
TVell_PlaceRecF::TVell_PlaceRecF(const TVell_PlaceFamily &family, QWidget *parent)
    : TVell_OneRecF(parent)
    , FieldPanel(new QWidget(ClientArea()))
    , m_fieldLayout(new QGridLayout(FieldPanel))
    , m_family(family)
{
    FieldPanel->setObjectName(u"FieldPanel"_s);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->addWidget(FieldPanel);
    table_id = family.TableID;
    PhysTable_prefix = u"MPL_"_s;
    connect(DoEnterEditL, &QAction::triggered, this,
            [this] { Oxal_GuardedRun(DoEnterEditL->text(), [this] { DoEnterEditLExecute(); }); });
    connect(DoSaveLoved, &QAction::triggered, this, [this] { SaveLovedRec(table_id, rec_id.toInt()); });
}

TVell_PlaceRecF::~TVell_PlaceRecF() = default;

QLineEdit *TVell_PlaceRecF::AddEdit(const QString &objectName, const QString &caption, int maxLength)
{
    auto *edit = new QLineEdit(FieldPanel);
    edit->setObjectName(objectName);
    edit->setMaxLength(maxLength);
    AddToPanel(edit, caption);
    // textEdited fires for the user's typing but not for setText, so filling the form does not
    // mark these edits as changed.
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { Field_Edited(edit); });
    return edit;
}

TVell_CategButton *TVell_PlaceRecF::AddCategButton(const QString &objectName, const QString &caption, int subCategory,
                                                   const QString &pickerCaption)
{
    auto *button = new TVell_CategButton(subCategory, pickerCaption, FieldPanel);
    button->setObjectName(objectName);
    AddToPanel(button, caption);
    // Membership in this list is what gets a button filled, stored and answered by its picker; a
    // button created elsewhere would miss all three.
    CategButtons.append(button);
    connect(button, &QPushButton::clicked, this, [this, button] { button->Pick(this); });
    return button;
}

// A memo that keeps at most maxLength characters, as the card's field allows.
QPlainTextEdit *TVell_PlaceRecF::AddMemo(QWidget *panel, const QString &objectName, int maxLength)
{
    auto *memo = new QPlainTextEdit(panel);
    memo->setObjectName(objectName);
    connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, maxLength] {
        // Setting the shortened text fires textChanged again from inside this handler. The nested
        // pass finds the text within the limit, so it goes no deeper. A limit of 0 or less means
        // no limit.
        if (maxLength > 0 && memo->toPlainText().size() > maxLength) {
            memo->setPlainText(memo->toPlainText().left(maxLength));
            // setPlainText puts the cursor at the start, which would send further typing to the
            // front of the text.
            memo->moveCursor(QTextCursor::End);
        }
        // textChanged also fires when the program sets the text, so filling the memo passes
        // through here as well, unlike the edits.
        Field_Edited(memo);
    });
    return memo;
}

void TVell_PlaceRecF::AddToPanel(QWidget *widget, const QString &caption)
{
    // The row is taken once, before the label goes in: adding the label raises rowCount, and a
    // second call would put the widget one line below its label.
    const int row = m_fieldLayout->rowCount();
    if (!caption.isEmpty())
        m_fieldLayout->addWidget(new QLabel(caption, FieldPanel), row, 0);
    m_fieldLayout->addWidget(widget, row, 1);
}

void TVell_PlaceRecF::Open_Card()
{
    Perm_GetRights(table_id, CanQuery, CanInsert, CanUpdate, CanDelete);
    // A new row has its caption ready before the shared opening runs. For an existing row the
    // opener's caption goes first, and only when that is empty is the stored one asked for, after
    // the opening.
    bas_caption = open_mode == ModeNew ? NewRecordCaption() : GivenCaption;
    TVell_OneRecF::Open_Card();
    if (open_mode == ModeExisting && bas_caption.isEmpty())
        SetBasCaption(StoredCaption());
}

void TVell_PlaceRecF::LockFields(bool Lock)
{
    FieldPanel->setEnabled(!Lock);
    // Read-only instead of disabled, so that long notes can still be scrolled and copied while the
    // card is locked.
    if (NotesMemo)
        NotesMemo->setReadOnly(Lock);
    LockMore(Lock);
}

void TVell_PlaceRecF::Prepare_Read()
{
    RQ->setSQL(u"select * from T_MPL where MPL_ID=?"_s);
    RQ->setParams({rec_id.toInt()});
    RQ->setTableName(u"T_MPL"_s);
    RQ->setKeyFields(u"MPL_ID"_s);
}

void TVell_PlaceRecF::Fill_Form()
{
    // Gives an empty text when there is no row or the row has no such column, so a new card comes
    // up blank and a category becomes 0.
    const auto text = [this](const char *field) {
        const TOxalField *column = RQ->isEmpty() ? nullptr : RQ->findField(QLatin1String(field));
        return column ? column->asString() : QString();
    };
    const QList<std::pair<QLineEdit *, const char *>> edits = {
        {NameEd, "MPL_NAME"}, {Addr1Ed, "MPL_ADDR1"}, {Addr2Ed, "MPL_ADDR2"}, {CityEd, "MPL_CITY"},
        {ZipEd, "MPL_ZIP"},   {TelEd, "MPL_TEL"},     {FaxEd, "MPL_FAX"}};
    for (const auto &[edit, field] : edits)
        if (edit)
            edit->setText(text(field));
    if (NotesMemo)
        NotesMemo->setPlainText(text("MPL_PARAT"));
    for (TVell_CategButton *button : std::as_const(CategButtons)) {
        button->SetCategory(text(categoryField(button->SubCategory())).toInt());
    }
    // The name is taken from the edit just filled, so this has to follow the loop above.
    LockRec_Descr = NameEd->text();
    FillMore();
}

void TVell_PlaceRecF::SetTrimmed(const char *field, const QLineEdit *edit)
{
    if (edit)
        RQ->fieldByName(QLatin1String(field)).setString(edit->text().trimmed());
}

// Returns 1 when the row was posted, and 0 when the name is blank, no ID could be had or the post
// failed. The name is checked before Edit_RecordRow, so a refused card neither appends a row nor
// asks for an ID.
int TVell_PlaceRecF::Fill_KBMRec()
{
    const QString typed = NameEd->text();
    if (typed.trimmed().isEmpty()) {
        ShowMissingName();
        return 0;
    }
    const int user = DataModule()->LoggedInUserID();
    const TRecordRow row = Edit_RecordRow(u"GEN_MPL_ID"_s, u"MPL_ID"_s);
    if (row == TRecordRow::NoID)
        return 0;
    // Kind and inserting user are written once, with the new row; later stores touch only
    // MPL_USER_UPD.
    if (row == TRecordRow::Appended) {
        RQ->fieldByName(u"MPL_KIND"_s).setInteger(m_family.Kind);
        RQ->fieldByName(u"MPL_USER_INS"_s).setInteger(user);
        // A new tax office has no place, kind or category of its own.
        if (CategButtons.isEmpty())
            for (const QString &field : {u"MPL_COUNTRY"_s, u"MPL_LEVEL"_s, u"MPL_CATEG"_s})
                RQ->fieldByName(field).setInteger(0);
    }
    // The upper-case copy of the name is the column by which the registers sort their rows.
    RQ->fieldByName(u"MPL_SNAME"_s).setString(Uni_UpperCase(typed));
    RQ->fieldByName(u"MPL_NAME"_s).setString(typed.trimmed());
    SetTrimmed("MPL_ADDR1", Addr1Ed);
    SetTrimmed("MPL_ADDR2", Addr2Ed);
    SetTrimmed("MPL_CITY", CityEd);
    SetTrimmed("MPL_TEL", TelEd);
    SetTrimmed("MPL_FAX", FaxEd);
    if (NotesMemo)
        RQ->fieldByName(u"MPL_PARAT"_s).setString(NotesMemo->toPlainText());
    RQ->fieldByName(u"MPL_USER_UPD"_s).setInteger(user);
    for (const TVell_CategButton *button : std::as_const(CategButtons))
        RQ->fieldByName(QLatin1String(categoryField(button->SubCategory()))).setInteger(button->Value());
    // The card's own columns must be set before the post below, which closes the edit of the row.
    PostMore();
    return RQ->post() ? 1 : 0;
}

void TVell_PlaceRecF::DoStoreRecLExecute()
{
    TVell_OneRecF::DoStoreRecLExecute();
    Store_Rec({RQ}, StoredCaption());
}

void TVell_PlaceRecF::DoEnterEditLExecute()
{
    // When edit mode is refused the fields stay locked.
    if (!EnterEditMode())
        return;
    LockFields(false);
    NameEd->setFocus();
}

void TVell_PlaceRecF::CallBack(TOxalFormF *W, int What, void *P)
{
    TVell_OneRecF::CallBack(W, What, P);
    if (!Appl_Info)
        return;
    // The picker opened by a button's click answers here. The reason number tells which button
    // asked; the chosen ID is in slot 0 and its text in slot 1.
    for (TVell_CategButton *button : std::as_const(CategButtons))
        if (What == button->PickerReason()) {
            Field_Edited(button);
            button->SetChoice(Appl_Info->Var_Arr[0].toInt(), Appl_Info->Var_Arr[1].toString());
        }
}

// The statement may count several tables side by side, one per column: a row of 2, 0 and 1 gives
// 3. No row gives 0.
int TVell_PlaceRecF::CountUses(const QString &sql, int idRepeats)
{
    TOxalKbmClientQuery query;
    DataModule()->Assign_Queries({&query});
    query.setSQL(sql);
    // One copy of the ID for each question mark: with ID 57 and idRepeats 2 the parameters are 57
    // and 57. The round brackets matter, as braces would make a list of the two numbers
    // themselves.
    query.setParams(QVariantList(idRepeats, rec_id.toInt()));
    query.OxalOpen();
    int uses = 0;
    if (!query.isEmpty())
        for (int column = 0; column < query.fieldCount(); ++column)
            uses += query.field(column)->asInteger();
    return uses;
}

bool TVell_PlaceRecF::IsDeletionPermitted()
{
    // An empty text means that the row is free; any other text is shown and stops the deletion.
    const QString refusal = UsageRefusal();
    if (refusal.isEmpty())
        return true;
    ShowRefusal(refusal);
    return false;
}

int TVell_PlaceRecF::TryDeletion()
{
    // Only the server's refusal is caught and shown, with 0 as the result; any other exception
    // passes on to the caller. The lines after the block run only when the delete went through, so
    // a failure leaves lists open and sends no notice.
    try {
        TOxalKbmClientQuery query;
        DataModule()->Assign_Queries({&query});
        query.setSQL(u"delete from T_mpl where mpl_id=?"_s);
        query.setParams({rec_id.toInt()});
        query.ExecSQL();
    } catch (const EOxalServerError &error) {
        ShowDeletionFailed(error);
        return 0;
    }
    Deleted = true;
    closeWindowsOfKind(m_family.PickerKind);
    closeWindowsOfKind(m_family.RegisterKind);
    // The notice carries the table and the row's ID.
    DataModule()->Publish_NeedUpdMsg_ARec(table_id, rec_id.toInt(), PlaceNoticeDeleted);
    ShowDeleted();
    return 1;
}

void TVell_PlaceRecF::DoDeleteLExecute()
{
    TVell_OneRecF::DoDeleteLExecute();
    // Pickers are closed only after a completed deletion; a refused or failed one leaves them as
    // they are.
    if (Deleted)
        closeWindowsOfKind(m_family.PickerKind);
}

void TVell_PlaceRecF::ShowMissingName() const
{
    OxalMessageDlg(PlaceMissingName, mkNoIcon, {Oxal_MsgOKCaption()}, 1);
}

void TVell_PlaceRecF::ShowDeleted() const
{
    OxalMessageDlg(PlaceDeleted, mkNoIcon, {Oxal_MsgOKCaption()}, 1);
}

void TVell_PlaceRecF::ShowDeletionFailed(const std::exception &Error) const
{
    OxalMessageDlg(Vell_DeletionRefusedText(PlaceDeletionFailed, Error), mkNoIcon, {Oxal_MsgOKCaption()}, 1);
}

void TVell_PlaceRecF::ShowRefusal(const QString &text) const
{
    OxalMessageDlg(text, mkWarning, {PlaceRefusalButton}, 1);
}
