#include "Vell_OneEnFree.h"

#include "Vell_Diary.h"
#include "Vell_DiaryRights.h"
#include "Vell_DiaryRows.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ButEdit.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateCheck.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_TimeEdit.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_OneEnClass.h>
#include <Vell_Routes.h>
#include <Oxal_WrappingToolBar.h>

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int FreeCardLockDescrLength = 80;
constexpr int FreeCardHandlerMargin = 130;
const QString FreeCardCancel = u"Ά&κυρο"_s;
const QString FreeCardYes = u"&Ναί"_s;
const QString FreeCardNoDate = u"Πρέπει να συμπληρώσετε τουλάχιστον μια απο τις 2 ημερομηνίες..."_s;
const QString FreeCardUndoQuestion =
    u"Πιθανόν έχετε προβεί σε αλλαγές!\rΑν ζητήσετε \"ανανέωση\" οι αλλαγές θα χαθούν!"_s;
const QString FreeCardDeleteQuestion = u"Είσθε σίγουροι για την Διαγραφή της Εγγραφής; "_s;
const QString FreeCardReplaceUser = u"Θέλετε την αντικατάσταση\rτου τρέχοντος χειριστή της ενέργειας\rαπό τον τώρα "
                                    "συνδεδεμένο (δηλ. εσάς);"_s;
const QString FreeCardReplaceTime =
    u"Θέλετε την αντικατάσταση\rτης υπάρχουσας ώρας της ενέργειας\rμε τήν τρέχουσα;"_s;
const QString FreeCardMemoLength = u"Αριθμός Χαρ/ρων: <b>%1</b> από Μέγιστο Επιτρεπτό: <b>%2</b>"_s;

int freeCardUser()
{
    return User_Info ? User_Info->User_id : 0;
}

bool freeCardAsk(const QString &question)
{
    return OxalMessageDlg(question, mkQuestion, {FreeCardCancel, FreeCardYes}, 1) == 2;
}

TOxalDateEdit *freeCardDateEdit(const char *name)
{
    auto *edit = new TOxalDateEdit;
    edit->setObjectName(QString::fromLatin1(name));
    // Tab goes from the date straight to the start time, not through the
    // date's buttons.
    edit->SetOptions(edit->Options() & ~TDateOptions(doButtonTabStop));
    return edit;
}

TOxalTimeEdit *freeCardTimeEdit(const char *name)
{
    auto *edit = new TOxalTimeEdit;
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

TOneEnFreeF::TOneEnFreeF(QWidget *parent)
    : TVell_FormF(parent)
{
    internWindKind = WindowKind;
    setObjectName(u"OneEnFreeF"_s);
    buildFields();
    buildActions();
    trapEdits();
    resize(520, 420);
}

TOneEnFreeF::~TOneEnFreeF() = default;

void TOneEnFreeF::buildFields()
{
    DatePanel = new QWidget(this);
    DatePanel->setObjectName(u"DatePanel"_s);
    DateEd = freeCardDateEdit("DateEd");
    TimeEd = freeCardTimeEdit("TimeEd");
    DurationEd = freeCardTimeEdit("DurationEd");
    LimDatePanel = new QWidget(DatePanel);
    LimDatePanel->setObjectName(u"LimDatePanel"_s);
    LimDateEd = freeCardDateEdit("LimDateEd");
    // Free items keep no deadline: the panel stays hidden.
    LimDatePanel->hide();
    auto *limRow = new QFormLayout(LimDatePanel);
    limRow->setContentsMargins(0, 0, 0, 0);
    limRow->addRow(u"Λήξη Προθεσμίας:"_s, LimDateEd);
    HasbeenDoneB = new QPushButton(DatePanel);
    HasbeenDoneB->setObjectName(u"HasbeenDoneB"_s);
    SubjectEd = new QLineEdit(DatePanel);
    SubjectEd->setObjectName(u"SubjectEd"_s);
    SubjectEd->setMaxLength(TitleMaxLength);
    MemoLab = new QLabel(u"Περιγραφή:"_s, DatePanel);
    MemoLab->setObjectName(u"MemoLab"_s);
    MemoLab->setToolTip(u"Κάνοντας κλικ εδώ,\r\nεμφανίζεται το μήκος του καταχωρημένου κειμένου."_s);
    MemoLab->installEventFilter(this);
    EnMemoEd = new QPlainTextEdit(DatePanel);
    EnMemoEd->setObjectName(u"EnMemoEd"_s);
    UserEdB = new TOxalButEdit(DatePanel);
    UserEdB->setObjectName(u"UserEdB"_s);
    // Filled by the user picker only.
    UserEdB->SetReadOnly(true);
    UserEdB->SetBtnCaption(u"..."_s);

    auto *form = new QFormLayout;
    form->addRow(u"Ημερoμηνία Ενέργειας:"_s, DateEd);
    form->addRow(u"Έναρξη:"_s, TimeEd);
    form->addRow(u"Διάρκεια:"_s, DurationEd);
    form->addRow(LimDatePanel);
    form->addRow(u"Τίτλος:"_s, SubjectEd);
    auto *column = new QVBoxLayout(DatePanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(form);
    column->addWidget(HasbeenDoneB);
    column->addWidget(MemoLab);
    column->addWidget(EnMemoEd, 1);
    auto *handlerRow = new QHBoxLayout;
    handlerRow->addWidget(new QLabel(u" Χειριστής:"_s, this));
    handlerRow->addWidget(UserEdB, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(DatePanel, 1);
    layout->addLayout(handlerRow);
    for (QWidget *entered : std::initializer_list<QWidget *>{TimeEd, DurationEd})
        entered->installEventFilter(this);
}

TOxalAction *TOneEnFreeF::addCardAction(const char *name, const QString &caption, const QList<QKeySequence> &keys)
{
    auto *action = new TOxalAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
    return action;
}

void TOneEnFreeF::buildActions()
{
    UndoL = addCardAction("UndoL", u"Ανανέωση απο τη Βάση"_s, {QKeySequence(Qt::Key_F5)});
    UndoL->setToolTip(u"Ακύρωση Αλλαγών"_s);
    EditL = addCardAction("EditL", u"Μεταβολή"_s, {QKeySequence(Qt::Key_F4)});
    EditL->setToolTip(u"Έναρξη Διαδικασίας Μεταβολής"_s);
    StoreL = addCardAction("StoreL", u"Καταχώρηση"_s, {QKeySequence(Qt::Key_F12)});
    StoreL->setToolTip(u"Καταχώρηση της Εγγραφής"_s);
    DeleteL = addCardAction("DeleteL", u"Διαγραφή"_s, {});
    DeleteL->setToolTip(u"Διαγραφή Εγγραφής"_s);
    ExitL = addCardAction("ExitL", u"Κλείσιμο Παραθύρου"_s, {QKeySequence(Qt::Key_Escape)});
    // Both the Latin and the Greek layout give the quick keys.
    AL_SetUserL = addCardAction("AL_SetUserL", QString(),
                                {QKeySequence(Qt::ALT | Qt::Key_X), QKeySequence(u"Alt+Χ"_s)});
    AL_SetTimeL = addCardAction("AL_SetTimeL", QString(),
                                {QKeySequence(Qt::ALT | Qt::Key_V), QKeySequence(u"Alt+Ω"_s)});
    auto *toolBar = new TOxalWrappingToolBar(this);
    toolBar->setObjectName(u"ToolBar"_s);
    toolBar->addActions({StoreL, EditL, UndoL, DeleteL, ExitL});
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, toolBar);

    connect(UndoL, &QAction::triggered, this, &TOneEnFreeF::UndoLExecute);
    connect(EditL, &QAction::triggered, this, &TOneEnFreeF::EditLExecute);
    connect(StoreL, &QAction::triggered, this, &TOneEnFreeF::StoreLExecute);
    connect(DeleteL, &QAction::triggered, this, &TOneEnFreeF::DeleteLExecute);
    connect(ExitL, &QAction::triggered, this, [this] { CloseWindow(); });
    connect(AL_SetUserL, &QAction::triggered, this, &TOneEnFreeF::SetUserLExecute);
    connect(AL_SetTimeL, &QAction::triggered, this, &TOneEnFreeF::SetTimeLExecute);
    connect(HasbeenDoneB, &QPushButton::clicked, this, &TOneEnFreeF::HasbeenDoneBClick);
    connect(UserEdB, &TOxalButEditPanel::OnBtnClick, this, [this] {
        Vell_Routes().Persons.Vell_SelectUser.Run(u"Επιλογή Χειριστή"_s, this, u"Επιλογή Χειριστή"_s);
    });
}

void TOneEnFreeF::trapEdits()
{
    const auto edited = [this] { Control_Edited(sender()); };
    for (QLineEdit *edit : std::initializer_list<QLineEdit *>{DateEd, LimDateEd, TimeEd, DurationEd, SubjectEd})
        connect(edit, &QLineEdit::textEdited, this, edited);
    connect(EnMemoEd, &QPlainTextEdit::textChanged, this, [this] {
        limitMemo();
        Control_Edited(EnMemoEd);
    });
}

bool TOneEnFreeF::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MemoLab && event->type() == QEvent::MouseButtonRelease)
        MemoLabClick();
    else if ((watched == TimeEd || watched == DurationEd) && event->type() == QEvent::FocusIn)
        Control_Edited(watched);
    return TVell_FormF::eventFilter(watched, event);
}

void TOneEnFreeF::Init_Form()
{
    StoreL->setEnabled(false);
    IsInEdit = false;
    CanBeEdited = true;
    CanBeDeleted = true;
    Customize_Form();
    limitMemo();
    const bool task = BaseEnClass->EData.En_Categ == VellDiary::FreeTaskType;
    New_BasCaption = task ? u"Νέα Εργασία"_s : u"Νέο Συμβάν"_s;
    Old_BasCaption = (task ? u"Εργασία: [%1]"_s : u"Συμβάν: [%1]"_s).arg(BaseEnClass->EData.En_ID);
    SetBasCaption(BaseEnClass->NewInsertedRec ? New_BasCaption : Old_BasCaption);
}

void TOneEnFreeF::Before_Display()
{
    Init_Form();
    UserEdB->setMinimumWidth(qMax(0, DatePanel->width() - FreeCardHandlerMargin));
    ApplyClass2Form();
    if (BaseEnClass->NewInsertedRec) {
        open_mode = ModeNew;
        EditL->setVisible(false);
        IsInEdit = true;
        CanEdit_OthersFreeMoves = true;
        Trap_changes = true;
    } else {
        open_mode = ModeExisting;
        CanEdit_OthersFreeMoves = Vell_CanEdit_OthersFreeMoves();
    }
    BaseEnClass->SubRec_CheckNeeded();
    SetEnabledVisible();
    LockFields(open_mode == ModeExisting);
}

void TOneEnFreeF::ApplyClass2Form()
{
    const bool tracking = Trap_changes;
    Trap_changes = false;
    const TOneEnClassData &data = BaseEnClass->EData;
    HasbeenDoneB->setVisible(BaseEnClass->EDisp.En_Has_Status == u"+"_s);
    showDone(data.En_Status == u"+"_s);
    DateEd->SetDate(data.En_Date);
    TimeEd->SetValue(data.En_Time);
    DurationEd->SetValue(data.En_Duration / OneEnMinutesPerDay);
    LimDateEd->SetDate(data.En_LimDate);
    SubjectEd->setText(data.En_Di_Subject);
    EnMemoEd->setPlainText(data.En_Memo);
    UserEdB->SetText(BaseEnClass->EDisp.UserName);
    Trap_changes = tracking;
}

void TOneEnFreeF::LockFields(bool ReadOnly)
{
    DatePanel->setEnabled(!ReadOnly);
    EnMemoEd->setReadOnly(ReadOnly);
    SubjectEd->setReadOnly(ReadOnly);
    if (!ReadOnly && !isMinimized())
        DateEd->setFocus();
}

bool TOneEnFreeF::isOwnItem() const
{
    return BaseEnClass->EData.En_User == freeCardUser();
}

void TOneEnFreeF::SetEnabledVisible()
{
    CanBeEdited = isOwnItem() || CanEdit_OthersFreeMoves;
    CanBeDeleted = CanBeEdited && !BaseEnClass->NewInsertedRec;
    EditL->setEnabled(CanBeEdited);
    if (CanBeEdited)
        EditL->setVisible(!IsInEdit);
    DeleteL->setEnabled(CanBeDeleted);
    UserEdB->setEnabled(BaseEnClass->UserCanBeChanged && IsInEdit);
}

void TOneEnFreeF::Control_Edited(QObject *Sender)
{
    if (!Trap_changes || is_changed)
        return;
    TVell_FormF::Control_Edited(Sender);
    StoreL->setEnabled(true);
}

bool TOneEnFreeF::EnterEditMode()
{
    if (LockWritten)
        return true;
    const TOneEnClassData &data = BaseEnClass->EData;
    ForLockDescr = u"(Συμβάν/Ενέργεια ID: %1)"_s.arg(data.En_ID).left(FreeCardLockDescrLength);
    const int kind = BaseEnClass->LockForEdit(ForLockDescr);
    if (kind == -1)
        return false;
    m_lockKind = kind;
    LockWritten = true;
    return true;
}

void TOneEnFreeF::EditLExecute()
{
    if (!CanBeEdited || !EnterEditMode())
        return;
    IsInEdit = true;
    EditL->setVisible(false);
    LockFields(false);
    SetEnabledVisible();
    Trap_changes = true;
}

void TOneEnFreeF::showDone(bool done)
{
    m_done = done;
    HasbeenDoneB->setText(done ? u"Έχει Γίνει"_s : u"Εκκρεμεί"_s);
    HasbeenDoneB->setStyleSheet(done ? u"background-color: green; color: yellow;"_s
                                     : u"background-color: red; color: yellow;"_s);
}

void TOneEnFreeF::HasbeenDoneBClick()
{
    if (!IsInEdit)
        return;
    showDone(!m_done);
    Control_Edited(HasbeenDoneB);
}

bool TOneEnFreeF::quickKeysActive() const
{
    return BaseEnClass && DatePanel->isEnabled();
}

void TOneEnFreeF::SetUserLExecute()
{
    if (!quickKeysActive() || isOwnItem() || !freeCardAsk(FreeCardReplaceUser))
        return;
    BaseEnClass->EData.En_User = freeCardUser();
    BaseEnClass->EDisp.UserName = Get_UserName(freeCardUser());
    UserEdB->SetText(BaseEnClass->EDisp.UserName);
    Control_Edited(UserEdB);
}

void TOneEnFreeF::SetTimeLExecute()
{
    if (!quickKeysActive())
        return;
    if (TimeEd->Value() != 0 && open_mode != ModeNew && !freeCardAsk(FreeCardReplaceTime))
        return;
    const TDateTime now = Oxal_Now();
    TimeEd->SetValue(now - std::floor(now));
    Control_Edited(TimeEd);
}

void TOneEnFreeF::CallBack(TOxalFormF *W, int What, void *P)
{
    if (What != UserAnswer || !BaseEnClass || !Appl_Info) {
        TVell_FormF::CallBack(W, What, P);
        return;
    }
    BaseEnClass->EData.En_User = Appl_Info->Var_Arr[0].toInt();
    BaseEnClass->EDisp.UserName = Appl_Info->Var_Arr[1].toString();
    UserEdB->SetText(BaseEnClass->EDisp.UserName);
    Control_Edited(UserEdB);
}

void TOneEnFreeF::limitMemo()
{
    const int limit = Vell_ApplInfo ? Vell_ApplInfo->En_Memo_MaxLen : 0;
    const QString text = EnMemoEd->toPlainText();
    if (limit <= 0 || text.size() <= limit)
        return;
    EnMemoEd->setPlainText(text.left(limit));
    EnMemoEd->moveCursor(QTextCursor::End);
}

QString TOneEnFreeF::MemoLengthText() const
{
    const int limit = Vell_ApplInfo ? Vell_ApplInfo->En_Memo_MaxLen : 0;
    return FreeCardMemoLength.arg(EnMemoEd->toPlainText().size()).arg(limit);
}

void TOneEnFreeF::MemoLabClick()
{
    OxalInfoMessage(MemoLengthText());
}

bool TOneEnFreeF::Control_Data()
{
    if (LimDatePanel->isHidden())
        LimDateEd->SetDate(0);
    if (!Oxal_TypedDatesReadable(this))
        return false;
    if (DateEd->Date() == 0 && LimDateEd->Date() == 0) {
        OxalMessageDlg(FreeCardNoDate, mkWarning, {FreeCardCancel}, 1);
        Oxal_FocusDate(DateEd);
        return false;
    }
    return StoreL->isEnabled();
}

void TOneEnFreeF::ApplyForm2Class()
{
    TOneEnClassData &data = BaseEnClass->EData;
    if (!HasbeenDoneB->isHidden()) {
        data.En_Status = m_done ? u"+"_s : u"-"_s;
        BaseEnClass->EDisp.En_Has_Status = u"+"_s;
    }
    const TDateTime now = Oxal_Now();
    if (BaseEnClass->NewInsertedRec) {
        data.En_user_Ins = freeCardUser();
        data.En_When_Ins = now;
    }
    data.En_Di_Subject = SubjectEd->text().trimmed();
    data.En_When_Upd = now;
    data.En_When_LUpd = now;
    data.En_User_Upd = freeCardUser();
    data.En_Date = DateEd->Date();
    data.En_Time = TimeEd->Value();
    data.En_LimDate = LimDateEd->Date();
    data.En_Duration = std::round(DurationEd->Value() * OneEnMinutesPerDay);
    data.En_Duration_Conf = data.En_Duration;
    data.En_Memo = EnMemoEd->toPlainText().trimmed();
    data.En_UsrStr1.clear();
}

void TOneEnFreeF::StoreLExecute()
{
    if (!Control_Data())
        return;
    ApplyForm2Class();
    // A refused write keeps the card open with what the user typed.
    if (BaseEnClass->DirectDbUpd && !BaseEnClass->SaveDirectly2Db(0))
        return;
    letDiaryFollow();
    is_changed = false;
    CloseWindow();
}

void TOneEnFreeF::letDiaryFollow()
{
    if (BaseEnClass->OpenedFromDiary())
        Vell_Routes().Diary.Vell_Diary_UpdateByEnergForm.Run(u"Ημερολόγιο"_s, *BaseEnClass);
}

void TOneEnFreeF::UndoLExecute()
{
    if (is_changed && OxalMessageDlg(FreeCardUndoQuestion, mkQuestion, {FreeCardYes, u"Όχ&ι"_s}, 2) != 1)
        return;
    BaseEnClass->RevertToOriginal();
    ApplyClass2Form();
    is_changed = false;
    Update_Caption();
    StoreL->setEnabled(false);
}

void TOneEnFreeF::DeleteLExecute()
{
    if (BaseEnClass->NewInsertedRec || !CanBeDeleted)
        return;
    if (OxalMessageDlg(FreeCardDeleteQuestion, mkQuestion, {FreeCardCancel, FreeCardYes}, 1) != 2)
        return;
    if (!EnterEditMode() || !BaseEnClass->TryDeleteDirectly_fromDb())
        return;
    removeFromDiary();
    is_changed = false;
    CloseWindow();
}

void TOneEnFreeF::removeFromDiary()
{
    auto *diary = qobject_cast<TNewDiaryF *>(Find_WindowForm(TNewDiaryF::WindowKind, 0));
    if (!diary)
        return;
    const int id = BaseEnClass->EData.En_ID;
    if (BaseEnClass->EData.En_Categ == VellDiary::FreeTaskType)
        diary->Delete_Task(1024, id);
    else
        diary->Delete_Event(1024, id);
}

void TOneEnFreeF::FormClose(TOxalCloseAction &Action)
{
    if (LockWritten && BaseEnClass) {
        BaseEnClass->ReleaseEditLock(m_lockKind);
        LockWritten = false;
    }
    BaseEnClass.reset();
    TVell_FormF::FormClose(Action);
}

void Vell_ShowOneEnFree(std::unique_ptr<TOneEnClass> record)
{
    if (!record)
        return;
    const int id = record->EData.En_ID;
    if (TOxalFormF *open = Find_WindowForm(TOneEnFreeF::WindowKind, id)) {
        open->BringToFront();
        return;
    }
    auto *card = TOxalFormF::CreateMDI<TOneEnFreeF>(TOneEnFreeF::WindowKind, id, true, false);
    if (!card)
        return;
    record->DispForm = card;
    card->BaseEnClass = std::move(record);
    card->show();
    card->Before_Display();
    card->BringToFront();
}
