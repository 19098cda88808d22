/*
 * Shows and edits one representative in T_KTHMA_ANTI, either the director of a branch or an
 * attorney of the office, as the numbered boxes 31 to 44. Vell_ShowKthmaOneDirect() creates the
 * card and gives it branch, kind and key before opening it. For a stored card the row then
 * overrides branch and kind. The base class drives reading, locking and storing and calls back
 * into Prepare_Read(), Fill_Form() and Fill_KBMRec(). After a store or a deletion, the list for
 * the card's kind is told to reload.
 */
#include "Vell_KthmaOneDirectF.h"

#include "Vell_PropertyCardSupport.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ApplMessages.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_CatVarF.h>
#include <Vell_Lookups.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The action number published to the other clients after a deletion; a store sends its own.
constexpr int KthmaNoticeDeleted = 4;
// The category lists behind box 38, the municipality, and the next one behind box 39, the
// prefecture.
constexpr int KthmaMunicipalities = 102;
constexpr int KthmaPrefectures = 101;
constexpr int KthmaEmailBox = 44;

// Caption and greatest text length of one box. The entries go by position, box minus 31, so box 38
// is entry 7; there must be one for each box from FirstBox to LastBox.
struct TKthmaBox
{
    const char16_t *caption;
    int length;
};

// Boxes 31 to 44 of the declaration.
constexpr TKthmaBox KthmaBoxes[] = {
    {u"Επώνυμο:", 40}, {u"Όνομα:", 30},    {u"Επώνυμο Πατρός:", 40}, {u"Όνομα Πατρός:", 30}, {u"Οδός:", 40},
    {u"Νο:", 20},      {u"ΤΚ:", 20},       {u"ΟΤΑ:", 40},            {u"Νομός:", 40},        {u"Χώρα:", 40},
    {u"Τηλέφωνο:", 40}, {u"Κινητό:", 40},  {u"Φαξ:", 40},            {u"Email:", 80},
};

QString kthmaColumn(int box)
{
    // Box 31 is column KTHMA_ANTI_A_31. The declaration card reads the same columns by number when
    // it takes over an attorney.
    return u"KTHMA_ANTI_A_%1"_s.arg(box);
}

// Box 44, the e-mail, is kept as typed; the others as the declaration
// writes them, in upper case without accents.
QString kthmaStored(int box, const QString &text)
{
    return box == KthmaEmailBox ? text.trimmed() : Uni_UpperCase(text.trimmed());
}

} // namespace

// Builds the boxes in one loop from KthmaBoxes; captions, object names and columns all derive from
// the box number.
TKthmaOneDirectF::TKthmaOneDirectF(QWidget *parent) : TVell_OneRecF(parent)
{
    table_id = RightsTable;
    PhysTable_prefix = u"KTHMA_ANTI_"_s;
    IniSection = u"KTHMA_ONE_DIRECT"_s;
    DoPrintL->setVisible(false);
    m_panel = new QWidget(ClientArea());
    m_panel->setObjectName(u"FieldsPanel"_s);
    auto *form = new QFormLayout(m_panel);
    for (int box = FirstBox; box <= LastBox; ++box) {
        auto *edit = new QLineEdit(m_panel);
        edit->setObjectName(u"ED_%1"_s.arg(box));
        edit->setMaxLength(KthmaBoxes[box - FirstBox].length);
        // textEdited fires for the user's typing and not for setText(), so filling the form does
        // not mark the card as changed.
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { Field_Edited(edit); });
        m_boxes.at(size_t(box - FirstBox)) = edit;
        const QString caption = u"%1 %2"_s.arg(box).arg(QString::fromUtf16(KthmaBoxes[box - FirstBox].caption));
        if (box != 38 && box != 39) {
            form->addRow(caption, edit);
            continue;
        }
        // The municipality and the prefecture come from their category lists.
        auto *row = new QHBoxLayout;
        auto *pick = new QToolButton(m_panel);
        pick->setObjectName(u"ED_%1B"_s.arg(box));
        pick->setText(u"..."_s);
        connect(pick, &QToolButton::clicked, this, [this, box] { Edit_SelectFromReady(box); });
        // Ctrl+Return works only while this box has the focus. That scope lets boxes 38 and 39
        // share the key without ambiguity.
        auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), edit, nullptr, nullptr,
                                       Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, box] { Edit_SelectFromReady(box); });
        row->addWidget(edit, 1);
        row->addWidget(pick);
        form->addRow(caption, row);
    }
    InfoL = new QLabel(ClientArea());
    InfoL->setObjectName(u"InfoL"_s);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(InfoL);
    layout->addWidget(m_panel, 1);
    connect(DoEnterEditL, &QAction::triggered, this, [this] { EnterEditMode(); });
    resize(560, 560);
}

void TKthmaOneDirectF::SetBranchAndKind(int branch, int kind)
{
    m_branch = branch;
    // Any kind but the attorney's becomes the director's, so the two-way choices elsewhere hold.
    // It must be called before the card opens, as a new card takes its caption and its row's
    // values from here.
    m_kind = kind == KindAttorney ? KindAttorney : KindDirector;
}

QString TKthmaOneDirectF::newCaption() const
{
    return m_kind == KindAttorney ? u"Νέα Kάρτα Στοιχείων Πληρεξ. Γραφείου"_s : u"Νέα Kάρτα Στοιχείων Δ/ντού Κατ/τος"_s;
}

QString TKthmaOneDirectF::storedCaption(int id) const
{
    return (m_kind == KindAttorney ? u"Kάρτα Στοιχείων Πληρεξ. Γραφείου: [%1]"_s
                                   : u"Kάρτα Στοιχείων Δ/ντού Κατ/τος: [%1]"_s)
        .arg(id);
}

void TKthmaOneDirectF::Open_Card()
{
    Perm_GetRights(RightsTable, CanQuery, CanInsert, CanUpdate, CanDelete);
    // A stored card gets its caption only after the read, since its kind comes from the row and
    // not from the caller.
    bas_caption = open_mode == ModeNew ? newCaption() : QString();
    ReadPosSize_FromIni();
    TVell_OneRecF::Open_Card();
    // The country is preset after the base class has opened the card; Fill_Form() empties the
    // boxes of a new card and would wipe it out.
    if (open_mode == ModeNew)
        Box(40)->setText(u"ΕΛΛΑΣ"_s);
    else
        bas_caption = storedCaption(rec_id.toInt());
    Update_Caption();
}

void TKthmaOneDirectF::Prepare_Read()
{
    RQ->setTableName(u"T_KTHMA_ANTI"_s);
    RQ->setKeyFields(u"KTHMA_ANTI_ID"_s);
    RQ->setSQL(u"select * from T_KTHMA_ANTI where KTHMA_ANTI_ID=%1"_s.arg(rec_id.toInt()));
}

void TKthmaOneDirectF::Fill_Form()
{
    // Without a row the boxes are emptied, while branch and kind stay as SetBranchAndKind() left
    // them.
    const bool stored = RQ->isActive() && !RQ->isEmpty();
    if (stored) {
        m_kind = RQ->fieldByName(u"KTHMA_ANTI_KIND"_s).asInteger();
        m_branch = RQ->fieldByName(u"KTHMA_ANTI_BRANCH"_s).asInteger();
    }
    for (int box = FirstBox; box <= LastBox; ++box)
        Box(box)->setText(stored ? RQ->fieldByName(kthmaColumn(box)).asString() : QString());
    // An attorney has no branch, so the branch line is shown for a director only.
    InfoL->setVisible(m_kind == KindDirector);
    InfoL->setText(u"αφορά Κατ/μα: <b>%1</b>"_s.arg(Get_VC_FullDescr(m_branch)));
    LockRec_Descr = Box(32)->text();
}

void TKthmaOneDirectF::LockFields(bool Lock)
{
    // Disabling the panel covers the boxes and their pick buttons together, and
    // Edit_SelectFromReady() relies on the same state.
    m_panel->setEnabled(!Lock);
}

// Editing a stored card locks it under box 32; the store of a new one locks
// it under box 31 (Fill_KBMRec).
bool TKthmaOneDirectF::EnterEditMode()
{
    if (open_mode == ModeExisting)
        LockRec_Descr = Box(32)->text();
    if (!TVell_OneRecF::EnterEditMode())
        return false;
    Box(FirstBox)->setFocus();
    return true;
}

void TKthmaOneDirectF::Edit_SelectFromReady(int box)
{
    // A card that is not being edited opens no list. The answer comes back through CallBack().
    if (m_panel->isEnabled())
        Vell_SelectVarCateg(u"Επιλογή"_s, box == 38 ? KthmaMunicipalities : KthmaPrefectures, this);
}

void TKthmaOneDirectF::CallBack(TOxalFormF *W, int What, void *P)
{
    TVell_OneRecF::CallBack(W, What, P);
    // Answers of other windows are left to the base class.
    if (!Appl_Info || (What != MunicipalityAnswer && What != PrefectureAnswer))
        return;
    QLineEdit *edit = Box(What == MunicipalityAnswer ? 38 : 39);
    edit->setText(Appl_Info->Var_Arr[1].toString());
    // setText() does not emit textEdited, so the change has to be reported by hand; otherwise the
    // picked value would not count as an edit.
    Field_Edited(edit);
}

// Moves the card into the row and posts it: 1 on success, 0 when there is no id or the post is
// refused.
int TKthmaOneDirectF::Fill_KBMRec()
{
    const int user = DataModule()->LoggedInUserID();
    const TRecordRow row = Edit_RecordRow(u"GEN_KTHMA_ANTI_ID"_s, u"KTHMA_ANTI_ID"_s);
    if (row == TRecordRow::NoID)
        return 0;
    // Branch and kind are fixed when the row is created. The 0 given to an attorney is replaced by
    // null before the post.
    if (row == TRecordRow::Appended) {
        RQ->fieldByName(u"KTHMA_ANTI_user_ins"_s).setInteger(user);
        RQ->fieldByName(u"KTHMA_ANTI_BRANCH"_s).setInteger(m_kind == KindDirector ? m_branch : 0);
        RQ->fieldByName(u"KTHMA_ANTI_KIND"_s).setInteger(m_kind);
    }
    RQ->fieldByName(u"KTHMA_ANTI_user_upd"_s).setInteger(user);
    for (int box = FirstBox; box <= LastBox; ++box)
        RQ->fieldByName(kthmaColumn(box)).setString(kthmaStored(box, Box(box)->text()));
    // An attorney belongs to no branch.
    if (m_kind == KindAttorney)
        RQ->fieldByName(u"KTHMA_ANTI_BRANCH"_s).clear();
    // On a refusal the message shows the query's own error, and the edit is cancelled so that the
    // row does not stay half changed.
    if (!RQ->post()) {
        OxalMessageDlg(RQ->lastError(), mkWarning, {Oxal_MsgOKCaption()}, 1);
        RQ->cancel();
        return 0;
    }
    // A new card is locked under box 31 as soon as it is stored.
    LockRec_Descr = Box(31)->text();
    return 1;
}

void TKthmaOneDirectF::DoStoreRecLExecute()
{
    TVell_OneRecF::DoStoreRecLExecute();
    if (Update_res != 1)
        return;
    // Mode and id are noted before Store_Rec(), so the reread below still goes by how the card was
    // opened.
    const bool inserted = open_mode == ModeNew;
    const int id = NewWritten_ID.toInt();
    // A failed store ends here, so the list is not reloaded for a row that did not change.
    if (!Store_Rec({RQ}, storedCaption(id)))
        return;
    // The store has told the other clients (action 1 or 8).
    if (inserted)
        Read_Data();
    reloadTheList();
}

void TKthmaOneDirectF::reloadTheList()
{
    // Attorneys and directors have separate lists; the message goes to the one for this card's
    // kind and names the record.
    Oxal_PostApplMessage(m_kind == KindAttorney ? VellKind_KthmaAllPlhrex : VellKind_KthmaDirectors, rec_id.toInt(),
                         ListsReload);
}

int TKthmaOneDirectF::TryDeletion()
{
    const int id = rec_id.toInt();
    // Any result but 1 becomes -1, and then neither the list nor the other clients are told.
    if (Vell_DeletePropertyRow(*DataModule(), u"delete from T_KTHMA_ANTI where KTHMA_ANTI_ID=%1"_s.arg(id)) != 1)
        return -1;
    Deleted = true;
    reloadTheList();
    // The list message above stays within this application; this notice tells the other clients
    // that the record is gone.
    DataModule()->Publish_NeedUpdMsg_ARec(RightsTable, id, KthmaNoticeDeleted);
    return 1;
}

void Vell_ShowKthmaOneDirect(int BranchID, int RepresentativeID, int Kind)
{
    // An id of 0 or less asks for a new card.
    const int key = RepresentativeID > 0 ? RepresentativeID : TVell_OneRecF::NewRecordID;
    TOxalFormF *open = nullptr;
    // The search for an open window is made for positive keys, so a stored representative is not
    // opened twice.
    if (key > 0 && ShowOpenWindow(TKthmaOneDirectF::WindowKind, key, open))
        return;
    auto *card = TOxalFormF::CreateMDI<TKthmaOneDirectF>(TKthmaOneDirectF::WindowKind, key, true, false);
    if (!card)
        return;
    // Kind and branch go in before the opening, which already uses them for the caption and the
    // form.
    card->SetBranchAndKind(BranchID, Kind);
    card->Init_RecCard(key);
    card->Open_Card_Guarded();
    card->show();
    // The focus is set once control is back in the event loop, after the window has been shown.
    // The box is the timer's context object, so if the card is closed first the call is dropped
    // and the captured pointer is not used.
    QTimer::singleShot(0, card->Box(TKthmaOneDirectF::FirstBox),
                       [card] { card->Box(TKthmaOneDirectF::FirstBox)->setFocus(); });
}
