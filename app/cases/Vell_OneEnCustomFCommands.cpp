// The action card's commands beyond storing and undoing: the pickers and
// their answers, the quick keys of the date panel, the status and invoice
// state, the memo length and the hot colour of the read-only picker edits.
#include "Vell_OneEnCustomF.h"

#include "Vell_OneEnClass.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ButEdit.h>
#include <Oxal_Colors.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Edit.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_TimeEdit.h>
#include <Vell_ApplInfo.h>
#include <Vell_Lookups.h>
#include <Vell_Routes.h>

#include <QCursor>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QWidget>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// These numbers are the window kinds by which CallBack tells one picker's answer from another's.
// The notary, bailiff and lawyer kinds are also handed to their shared picker when it opens, so
// each must stay the same in both places.
constexpr int CmdUserPicker = 111;
constexpr int CmdNotaryPicker = 153;
// The person pickers offer Select only.
constexpr int CmdPersonPickerFlags = 1;
constexpr int CmdBailiffPicker = 154;
constexpr int CmdExtLawyerPicker = 155;
constexpr int CmdCourtPicker = 604;
constexpr int CmdLandRegPicker = 635;
constexpr int CmdCapacityList = 3;
// The capacity picker is opened with list number 3 and answers with that number added to 20000, so
// CallBack has to expect 20003. A change to the list number moves both together.
constexpr int CmdCapacityPicker = 20000 + CmdCapacityList;
constexpr int CmdTypePicker = 293;
// The card's tool bar lights what the mouse is over in this colour.
constexpr TColor CmdHotTrackColor = clInfoBk;
// The picker edit that a watched part belongs to.
constexpr const char *CmdPickerEditOf = "cardPickerEdit";
const QString CmdCancel = u"Ά&κυρο"_s;
const QString CmdYes = u"&Ναί"_s;
const QString CmdReplaceDate =
    u"Θέλετε την αντικατάσταση\rτης υπάρχουσας ημερ/νίας της ενέργειας\rμε τήν σημερινή;"_s;
const QString CmdReplaceTime = u"Θέλετε την αντικατάσταση\rτης υπάρχουσας ώρας της ενέργειας\rμε τήν τρέχουσα;"_s;
const QString CmdReplaceUser = u"Θέλετε την αντικατάσταση\rτου τρέχοντος χειριστή της ενέργειας\rαπό τον τώρα "
                               "συνδεδεμένο (δηλ. εσάς);"_s;
const QString CmdMemoLength = u"Αριθμός Χαρ/ρων: <b>%1</b> από Μέγιστο Επιτρεπτό: <b>%2</b>"_s;

// The answer is the position of the pressed button counted from one. Yes stands second in the
// list, so 2 is the only answer that permits the replacement, and swapping the buttons would turn
// the meaning round.
bool cmdAskReplace(const QString &question)
{
    return OxalMessageDlg(question, mkQuestion, {CmdCancel, CmdYes}, 1) == 2;
}

} // namespace

void TOneEnCustomF::connectCommands()
{
    // Ties an action to a method of the card that takes no arguments. The caption is read when the
    // action fires, not here, so a later change of the text reaches the guarded run.
    const auto run = [this](QAction *action, void (TOneEnCustomF::*handler)()) {
        connect(action, &QAction::triggered, this, [this, action, handler] {
            Oxal_GuardedRun(action->text(), [this, handler] { (this->*handler)(); });
        });
    };
    run(ChangeEnTypeL, &TOneEnCustomF::ChangeEnTypeLExecute);
    run(DuplicateL, &TOneEnCustomF::DuplicateLExecute);
    run(DoEnshmaL, &TOneEnCustomF::DoEnshmaLExecute);
    run(DoSentInfoL, &TOneEnCustomF::DoSentInfoLExecute);
    run(DisplayFileL, &TOneEnCustomF::DisplayFileLExecute);
    run(OpenFolderL, &TOneEnCustomF::OpenFolderLExecute);
    run(DoSubFormL, &TOneEnCustomF::Load_and_Run_OneEn_Script);
    // Connected by hand because the route needs arguments from the action shown. The record is
    // looked up at the moment of the click, so the document opened belongs to the action then on
    // the card.
    connect(OpenLgDocL, &QAction::triggered, this, [this] {
        if (BaseEnClass)
            Vell_Routes().Ledger.Vell_OpenLGDoc.Run(OpenLgDocL->text(), this, BaseEnClass->EData.En_Int1, -1);
    });
    buildQuickKeys();
    connectPickers();
    connect(ExtInvStatePM, &QMenu::triggered, this,
            [this](QAction *item) { ExtInvStateChosen(item->data().toInt()); });
    // Plain labels give no click signal, so their mouse releases are caught in eventFilter.
    for (QWidget *clickable : std::initializer_list<QWidget *>{Label8, MemoLab})
        clickable->installEventFilter(this);
    watchReadOnlyEdits();
}

void TOneEnCustomF::buildQuickKeys()
{
    // These actions have no caption and exist for their Alt key alone. The window context lets the
    // key work whichever field of the card has the focus.
    const auto quick = [this](const char *name, Qt::Key key) {
        TOxalAction *action = addCardAction(name, QString(), QKeySequence(Qt::ALT | key));
        action->setShortcutContext(Qt::WindowShortcut);
        return action;
    };
    AL_SetDikastL = quick("AL_SetDikastL", Qt::Key_I);
    AL_SetLandRegL = quick("AL_SetLandRegL", Qt::Key_Y);
    AL_SetDateL = quick("AL_SetDateL", Qt::Key_H);
    AL_SetTimeL = quick("AL_SetTimeL", Qt::Key_V);
    AL_SetUserL = quick("AL_SetUserL", Qt::Key_X);
    AL_SetDepL = quick("AL_SetDepL", Qt::Key_E);
    // Wraps the work of a quick key in a test made at each key press, so a key does nothing while
    // no action is loaded or the date panel is disabled. The handlers behind it rely on this and
    // do not test BaseEnClass themselves.
    const auto whileActive = [this](QAction *action, const std::function<void()> &work) {
        connect(action, &QAction::triggered, this, [this, work] {
            if (quickKeysActive())
                work();
        });
    };
    // The key emits the signal of the edit's own button, so key and button share the one
    // connection made in connectPickers and cannot drift apart.
    whileActive(AL_SetDikastL, [this] { Q_EMIT CourtEdB->OnBtnClick(); });
    whileActive(AL_SetLandRegL, [this] { Q_EMIT LandRegEdB->OnBtnClick(); });
    whileActive(AL_SetDepL, [this] { Q_EMIT DepEdB->OnBtnClick(); });
    whileActive(AL_SetDateL, [this] { AL_SetDateLExecute(); });
    whileActive(AL_SetTimeL, [this] { AL_SetTimeLExecute(); });
    whileActive(AL_SetUserL, [this] { AL_SetUserLExecute(); });
}

bool TOneEnCustomF::quickKeysActive() const
{
    return BaseEnClass && DatePanel->isEnabled();
}

// Each picker answers through CallBack with its own window kind.
void TOneEnCustomF::connectPickers()
{
    const auto opens = [this](TOxalButEdit *edit, const std::function<void()> &open) {
        connect(edit, &TOxalButEditPanel::OnBtnClick, this, open);
    };
    // The route comes as a pointer to a member of the persons routes and is resolved at the click,
    // which lets one helper serve the three pickers that are called with the same arguments.
    const auto place = [this, opens](TOxalButEdit *edit, const QString &caption, auto route) {
        opens(edit, [this, caption, route] { (Vell_Routes().Persons.*route).Run(caption, this, caption); });
    };
    place(UserEdB, u"Επιλογή Χειριστή"_s, &TVell_PersonsRoutes::Vell_SelectUser);
    place(CourtEdB, u"Επιλογή Δικαστηρίου"_s, &TVell_PersonsRoutes::Vell_SelectCourt);
    place(LandRegEdB, u"Επιλογή Υποθηκοφυλακείου"_s, &TVell_PersonsRoutes::Vell_SelectLandReg);
    const auto person = [this, opens](TOxalButEdit *edit, const QString &caption, int windowKind) {
        opens(edit, [this, caption, windowKind] {
            Vell_Routes().Persons.Vell_ShowLspPicker.Run(caption, QString(), CmdPersonPickerFlags, windowKind, this);
        });
    };
    person(SymbEdB, u"Επιλογή Συμβολαιογράφου"_s, CmdNotaryPicker);
    person(DepEdB, u"Επιλογή Δικαστικού Επιμελητή"_s, CmdBailiffPicker);
    person(EdikEdB, u"Επιλογή Εξωτερικού Δικηγόρου"_s, CmdExtLawyerPicker);
    opens(CustStEdB, [this] {
        const QString caption = u"Επιλογή Ιδιότητας Πελάτη"_s;
        Vell_Routes().Persons.Vell_SelectVarCateg.Run(caption, this, caption, CmdCapacityList);
    });
}

// Answers arrive through the shared Var_Arr of Appl_Info, so they must be read here, before
// another picker can overwrite them. Without a record or without Appl_Info the answer is dropped.
void TOneEnCustomF::CallBack(TOxalFormF *W, int What, void *P)
{
    Q_UNUSED(P);
    if (!BaseEnClass || !Appl_Info)
        return;
    // The type picker serves two commands under one window kind. SelEntypeReason, set by
    // openTypePicker before the picker is shown, decides whether the answer changes this action or
    // starts a new one.
    if (What == CmdTypePicker) {
        if (SelEntypeReason == ReasonChangeType)
            takeChangedType(W);
        else if (SelEntypeReason == ReasonDuplicate)
            takeDuplicateType(W);
        return;
    }
    switch (What) {
    case CmdUserPicker:
    case CmdNotaryPicker:
    case CmdBailiffPicker:
    case CmdExtLawyerPicker:
    case CmdCourtPicker:
    case CmdLandRegPicker:
    case CmdCapacityPicker:
        // The value goes into the record first, so that the edit notice and the caption that
        // follow already see the new one.
        takePickedValue(What);
        Control_Edited(this);
        Update_Caption();
        return;
    default:
        return;
    }
}

// Slot 0 holds the ID and slot 1 the text. Each case keeps three places in step: the ID in EData,
// the text in EDisp and the edit on the card. CallBack has already checked both pointers used
// here.
void TOneEnCustomF::takePickedValue(int What)
{
    TOneEnClassData &data = BaseEnClass->EData;
    TOneEnClassDisp &disp = BaseEnClass->EDisp;
    const int id = Appl_Info->Var_Arr[0].toInt();
    const QString text = Appl_Info->Var_Arr[1].toString();
    switch (What) {
    case CmdUserPicker:
        data.En_User = id;
        disp.UserName = text;
        UserEdB->SetText(text);
        break;
    case CmdNotaryPicker:
        data.En_Symb = id;
        disp.SymbName = text;
        SymbEdB->SetText(text);
        break;
    case CmdBailiffPicker:
        data.En_Dep = id;
        disp.DEPName = text;
        DepEdB->SetText(text);
        break;
    case CmdExtLawyerPicker:
        data.En_Edik = id;
        disp.EDIKName = text;
        EdikEdB->SetText(text);
        break;
    case CmdCourtPicker:
        data.En_Dikast = id;
        disp.DikastName = text;
        CourtEdB->SetText(text);
        break;
    case CmdLandRegPicker:
        data.En_LandReg = id;
        disp.LandRegName = text;
        LandRegEdB->SetText(text);
        break;
    case CmdCapacityPicker: {
        data.En_CustSt = id;
        // The full description is looked up from the ID instead of using the picker's text, and is
        // repeated as the tool tip.
        disp.CustStDescr = Get_VC_FullDescr(id);
        CustStEdB->SetText(disp.CustStDescr);
        CustStEdB->setToolTip(disp.CustStDescr);
        break;
    }
    default:
        break;
    }
}

void TOneEnCustomF::AL_SetDateLExecute()
{
    // A date of 0 means that none is set. The question comes only when an existing date would be
    // lost on an action that is not new; on a new one today's date goes in at once.
    if (DateEd->Date() != 0 && open_mode != ModeNew && !cmdAskReplace(CmdReplaceDate))
        return;
    DateEd->SetDate(Oxal_Today());
}

void TOneEnCustomF::AL_SetTimeLExecute()
{
    if (TimeEd->Value() != 0 && open_mode != ModeNew && !cmdAskReplace(CmdReplaceTime))
        return;
    const TDateTime now = Oxal_Now();
    // The whole part of a TDateTime counts days and the fraction is the time of day, so 45000.75
    // leaves 0.75, which is 18:00.
    TimeEd->SetValue(now - std::floor(now));
}

void TOneEnCustomF::AL_SetUserLExecute()
{
    // Choosing the user who is already the handler changes nothing, so that case ends before the
    // question is asked. Unlike the date and time keys, this one asks on a new action too.
    if (!User_Info || BaseEnClass->EData.En_User == User_Info->User_id || !cmdAskReplace(CmdReplaceUser))
        return;
    BaseEnClass->EData.En_User = User_Info->User_id;
    BaseEnClass->EDisp.UserName = Get_UserName(User_Info->User_id);
    UserEdB->SetText(BaseEnClass->EDisp.UserName);
    Control_Edited(UserEdB);
}

void TOneEnCustomF::ExtInvStateChosen(int state)
{
    // The menu is opened without waiting for its answer, so edit mode is tested again here
    // although eventFilter tested it before showing the menu.
    if (!BaseEnClass || !IsInEdit)
        return;
    BaseEnClass->EDisp.En_ExtAEI_InvState = state;
    Display_ExtAEI_InvState();
    Control_Edited(Label8);
}

QString TOneEnCustomF::MemoLengthText() const
{
    // Without application info the limit is shown as 0. The length is that of the text now in the
    // edit, not of the stored memo; 120 characters under a limit of 2000 show as 120 and 2000.
    const int limit = Vell_ApplInfo ? Vell_ApplInfo->En_Memo_MaxLen : 0;
    return CmdMemoLength.arg(EnMemoEd->toPlainText().size()).arg(limit);
}

void TOneEnCustomF::MemoLabClick()
{
    OxalInfoMessage(MemoLengthText());
}

// The picker edits cannot be typed into; the colour tells the mouse is on
// one, so that its button is found.
void TOneEnCustomF::watchReadOnlyEdits()
{
    for (TOxalButEdit *edit : {CourtEdB, CustStEdB, DepEdB, SymbEdB, EdikEdB, LandRegEdB, UserEdB, DirectionEdB}) {
        // The mouse may enter the frame or the inner edit, and each gets its own events. Both are
        // watched and both carry a reference to the owning picker edit, so either one colours the
        // whole.
        for (QObject *part : {static_cast<QObject *>(edit), static_cast<QObject *>(edit->Edit())}) {
            part->setProperty(CmdPickerEditOf, QVariant::fromValue<QObject *>(edit));
            part->installEventFilter(this);
        }
    }
}

void TOneEnCustomF::showEditHot(TOxalButEdit *edit, bool hot)
{
    // An edit that can be typed into keeps its colour, since only the read-only ones need the
    // hint.
    if (!edit->ReadOnly())
        return;
    const TColor normal = Appl_Info ? Appl_Info->NormEdColor : clWindow;
    edit->SetColor(hot ? CmdHotTrackColor : normal);
}

bool TOneEnCustomF::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Only the left button counts. A handled click returns true and goes no further, while a click
    // on Label8 outside edit mode falls through to the base class.
    if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == MemoLab) {
            MemoLabClick();
            return true;
        }
        if (watched == Label8 && IsInEdit) {
            ExtInvStatePM->popup(QCursor::pos());
            return true;
        }
    }
    if (type == QEvent::Enter || type == QEvent::Leave || type == QEvent::FocusOut) {
        // An object without the property yields a null pointer and is skipped. Entering lights the
        // edit; leaving it or losing the focus restores the normal colour. The event is not
        // consumed, so the edit still handles it as usual.
        if (auto *edit = qobject_cast<TOxalButEdit *>(watched->property(CmdPickerEditOf).value<QObject *>()))
            showEditHot(edit, type == QEvent::Enter);
    }
    return TVell_FormF::eventFilter(watched, event);
}
