/*
 * Builds the general ledger document's card and runs its life from opening to closing. CreateLGDoc
 * gets the window; Create_LGDoc then sets the kind, rights and grid and goes on to prepareNew or
 * prepareStored. Fill_Form copies the RQ header row into the controls, and Fill_LGDOC_Rest copies
 * them back for the store. Edits in the header and posted or deleted lines meet in Field_Edited,
 * which brings up the store action. The lock flag and the kind together decide whether lines can
 * be edited, and the pickers answer through CallBack.
 */
#include "Vell_LGDocF.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_CaseInfoHTML.h>
#include <Vell_GetACaseF.h>
#include <Vell_Lookups.h>
#include <Vell_MainRepaintPause.h>

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString LGDocNewCaption = u"Νέα Πράξη"_s;
const QString LGDocLockDescr = u"Λογιστική Πράξη"_s;
const QString AutomaticDeleteRefusal = u"Δεν επιτρέπεται η Διαγραφή Πράξεων που έχουν δημιουργηθεί αυτόματα!"_s;
constexpr int LGDocDescrLength = 100;
constexpr int LGDocStrNumLength = 30;

QLineEdit *lgDocText(QWidget *parent, const QString &name, int length)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(length);
    return edit;
}

} // namespace

TLGDocF::TLGDocF(QWidget *parent)
    : TBaseLGDocF(parent)
{
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    KindLab = new TOxalHTMLabel(ClientArea());
    KindLab->setObjectName(u"KindLab"_s);
    KindLab->setMinimumHeight(22);
    layout->addWidget(KindLab);
    layout->addWidget(buildHeader());
    layout->addWidget(buildCasePanel());
    layout->addWidget(buildLines(), 1);
    connectControls();
    // The result of beforeLinePost decides the post, so a line it refuses reaches neither the
    // totals nor Field_Edited.
    RDQ->beforePost = [this](TOxalDataSet &lines) { return beforeLinePost(lines); };
    RDQ->afterPost = [this](TOxalDataSet &) {
        computeTotals();
        Field_Edited(RDQ);
    };
    RDQ->afterDelete = [this](TOxalDataSet &) {
        computeTotals();
        Field_Edited(RDQ);
    };
    resize(900, 560);
}

QWidget *TLGDocF::buildHeader()
{
    HeaderPanel = new QWidget(ClientArea());
    HeaderPanel->setObjectName(u"HeaderPanel"_s);
    DateE = new TOxalDateEdit(HeaderPanel);
    DateE->setObjectName(u"DateE"_s);
    DescrE = lgDocText(HeaderPanel, u"DescrE"_s, LGDocDescrLength);
    StrNumE = lgDocText(HeaderPanel, u"StrNumE"_s, LGDocStrNumLength);
    PeriodCB = new QComboBox(HeaderPanel);
    PeriodCB->setObjectName(u"PeriodCB"_s);
    PeriodLab = new QLabel(HeaderPanel);
    PeriodLab->setObjectName(u"PeriodLab"_s);
    auto *period = new QHBoxLayout;
    period->addWidget(PeriodCB);
    period->addWidget(PeriodLab);
    period->addStretch(1);
    auto *layout = new QFormLayout(HeaderPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addRow(u"Ημερομηνία:"_s, DateE);
    layout->addRow(u"Περιγραφή:"_s, DescrE);
    layout->addRow(u"Αρ. Παραστατικού:"_s, StrNumE);
    layout->addRow(u"Περίοδος:"_s, period);
    return HeaderPanel;
}

// The move buttons of the case stay disabled: the chosen case is shown only,
// and reaches neither the lines nor the store.
QWidget *TLGDocF::buildCasePanel()
{
    CasePanel = new QGroupBox(u"Υπόθεση"_s, ClientArea());
    CasePanel->setObjectName(u"CasePanel"_s);
    SelectCaseB = new QPushButton(u"Επιλογή Υπόθεσης"_s, CasePanel);
    SelectCaseB->setObjectName(u"SelectCaseB"_s);
    CaseInfoLab = new TOxalHTMLabel(CasePanel);
    CaseInfoLab->setObjectName(u"CaseInfoLab"_s);
    CaseInfoLab->setMinimumHeight(60);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(SelectCaseB);
    for (const QString &caption : {u"Νέα Ενέργεια"_s, u"Μεταβολή Είδους Ενέργειας"_s, u"Αφαίρεση Ενέργειας"_s}) {
        auto *button = new QPushButton(caption, CasePanel);
        button->setEnabled(false);
        buttons->addWidget(button);
    }
    auto *layout = new QHBoxLayout(CasePanel);
    layout->addLayout(buttons);
    layout->addWidget(CaseInfoLab, 1);
    CasePanel->setVisible(false);
    return CasePanel;
}

void TLGDocF::connectControls()
{
    // textEdited comes from typing and not from setText, so filling the form in code does not mark
    // the card as changed. The cast gives the braced list one element type.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(DateE), DescrE, StrNumE})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { Field_Edited(edit); });
    // activated comes from the user's choice alone, so the setCurrentIndex calls in periodChosen
    // and fillPeriodChoice do not lead back here.
    connect(PeriodCB, &QComboBox::activated, this, [this](int index) { periodChosen(index); });
    connect(SelectCaseB, &QPushButton::clicked, this, &TLGDocF::SelectCaseBClick);
    // After the card's own edit step: the date takes the focus once unlocked.
    connect(DoEnterEditL, &QAction::triggered, this, [this] {
        if (IsInEdit)
            DateE->setFocus();
    });
}

void TLGDocF::CreateLGDoc(TOxalFormF *Caller, int Kind, int WindKind, int ID)
{
    const TVell_MainRepaintPause paused;
    auto *window = CreateBaseLGDOC<TLGDocF>(WindKind, ID);
    if (window)
        window->Create_LGDoc(Caller, Kind, WindKind, ID);
}

// ld_categ is set before the heading that shows it, and the grid gets its columns before
// prepareNew or prepareStored reads the data.
void TLGDocF::Create_LGDoc(TOxalFormF *Caller, int Kind, int AWindKind, int ID)
{
    WindKind = AWindKind;
    CasePanel->setVisible(WindKind == VellKind_LGDocCase);
    ld_categ = Kind;
    can_be_maxed = true;
    Customise_by_LDCateg();
    setUpLinesGrid();
    bool query = false;
    bool insert = false;
    Perm_GetRights(LedgerDocsTable, query, insert, CanUpdate, CanDelete);
    DoEnterEditL->setEnabled(CanUpdate);
    DoDeleteL->setEnabled(CanDelete);
    KindLab->SetHTMLText({u"  <P align=\"right\">Είδος Πράξης: [ %1 ]  %2    </P>"_s.arg(ld_categ).arg(Get_CU_Descr(ld_categ))});
    LockRec_Descr = LGDocLockDescr;
    // A negative ID stands for a new document; zero or more opens a stored one.
    if (ID < 0)
        prepareNew(Caller);
    else
        prepareStored();
    // Taken after the preparation, because Fill_Form may have replaced ld_categ with the stored
    // LD_CATEG.
    HelpContext = ld_categ;
    show();
    // A new document starts at the date, a stored one in the lines. The zero timer waits for the
    // event loop, after show, and having the widget as its context drops the call if the widget is
    // gone by then.
    QWidget *first = open_mode == ModeNew ? static_cast<QWidget *>(DateE) : LinesGrid;
    QTimer::singleShot(0, first, [first] { first->setFocus(); });
}

// The store action is enabled at once, so the store is offered even while the proposed date and
// description are unchanged. Trap_changes goes on after these fields are filled, so that the
// filling is not taken for an edit.
void TLGDocF::prepareNew(TOxalFormF *Caller)
{
    LockFields(false);
    Read_Data(false);
    Prepare_DateLimits(ModeNew, 0);
    DescrE->setText(Get_CU_Descr(ld_categ));
    DateE->SetDate(Oxal_Today());
    Update_Caption();
    Trap_changes = true;
    DoStoreRecL->setVisible(true);
    DoStoreRecL->setEnabled(true);
    CalledBy = Caller;
    fillPeriodChoice();
}

// The order matters: LD_PERIOD is known once the row is read, and LockFields needs the ld_categ
// that Fill_Form takes from it.
void TLGDocF::prepareStored()
{
    Read_Data(true);
    Prepare_DateLimits(ModeExisting, RQ->fieldByName(u"LD_PERIOD"_s).asInteger());
    Update_Caption();
    LockFields(true);
    Write_Local_OpenLog();
    Trap_changes = true;
}

void TLGDocF::Update_Caption()
{
    bas_caption = open_mode == ModeNew ? LGDocNewCaption : u"Κάρτα Πράξης [ID: %1]"_s.arg(rec_id);
    const bool choosing = open_mode == ModeNew;
    PeriodCB->setVisible(choosing);
    PeriodLab->setVisible(!choosing);
    PeriodLab->setText(UseDateLimits.Descr);
    TBaseLGDocF::Update_Caption();
}

// The current period, and the previous one while it is kept.
void TLGDocF::fillPeriodChoice()
{
    PeriodCB->clear();
    const TVell_LGInfo *info = LedgerInfo();
    // Entry 0 is DateLimits[0], and a second one, DateLimits[1], is added when LG_Prev_Period is
    // not 0. The combo's index is what periodChosen passes to Choose_Period, so the entries must
    // keep this order.
    const int choices = info && info->LG_Prev_Period != 0 ? 2 : 1;
    for (int i = 0; i < choices; ++i) {
        PeriodCB->addItem(DateLimits[std::size_t(i)].Descr);
        PeriodCB->setItemData(i, PeriodChoiceColor(i), Qt::ForegroundRole);
    }
    PeriodCB->setCurrentIndex(0);
}

void TLGDocF::periodChosen(int Index)
{
    if (!Choose_Period(Index))
        PeriodCB->setCurrentIndex(0);
    Field_Edited(PeriodCB);
}

void TLGDocF::Read_Data(bool FillForm)
{
    TBaseLGDocF::Read_Data(FillForm);
    LinesView->setDataSet(RDQ);
    computeTotals();
}

void TLGDocF::Fill_Form()
{
    DateE->SetDate(Oxal_FromQDate(RQ->fieldByName(u"LD_DATE"_s).asDate()));
    DescrE->setText(RQ->fieldByName(u"LD_DOCDESCR"_s).asString());
    StrNumE->setText(RQ->fieldByName(u"LD_STRNUM"_s).asString());
    ld_categ = RQ->fieldByName(u"LD_CATEG"_s).asInteger();
}

void TLGDocF::LockFields(bool Lock)
{
    // Stored first, because linesEditable reads it. An unlocked document of kind 7001 has its
    // header enabled but its lines closed to typing, inserting and deleting, while its cells can
    // be selected whether locked or not.
    m_locked = Lock;
    HeaderPanel->setEnabled(!Lock);
    SelectCaseB->setEnabled(!Lock);
    const bool editable = linesEditable();
    LinesView->setCellSelection(ld_categ == CustomerChargesKind || !Lock);
    LinesView->setEditing(editable);
    LinesView->setAppending(editable);
    LinesView->setInserting(editable);
    LinesView->setDeleting(editable);
    NewLineL->setEnabled(editable);
    DelLineL->setEnabled(editable);
}

bool TLGDocF::linesEditable() const
{
    return !m_locked && ld_categ != CustomerChargesKind;
}

// A new change marks the card and shows its store.
void TLGDocF::Field_Edited(QObject *Sender)
{
    // Worked out before the base call, which may change is_changed; afterwards the first edit
    // could not be told from later ones.
    const bool first = Trap_changes && !is_changed;
    TBaseLGDocF::Field_Edited(Sender);
    if (first) {
        DoStoreRecL->setVisible(true);
        DoStoreRecL->setEnabled(true);
    }
}

bool TLGDocF::AreAll_Ok()
{
    if (!Tsek_DocDateEdit(DateE))
        return false;
    // A line still in editing is posted here; beforeLinePost refuses one without an account, and
    // that stops the store.
    return RDQ->state() == TOxalDataSetState::Browse || RDQ->post();
}

// Has no check of its own and returns 1; the date and the open line are tested in AreAll_Ok.
int TLGDocF::Fill_LGDOC_Rest()
{
    const int user = User_Info ? User_Info->User_id : 0;
    const TDateTime delta = Appl_Info ? Appl_Info->DeltaTime : 0;
    const QString descr = DescrE->text().trimmed();
    RQ->fieldByName(u"LD_DATE"_s).setDate(Oxal_ToQDate(DateE->Date()));
    RQ->fieldByName(u"LD_DOCDESCR"_s).setString(descr);
    RQ->fieldByName(u"LD_UDOCDESCR"_s).setString(Uni_UpperCase(descr));
    RQ->fieldByName(u"LD_PERIOD"_s).setInteger(UseDateLimits.PID);
    RQ->fieldByName(u"LD_CATEG"_s).setInteger(ld_categ);
    RQ->fieldByName(u"LD_STRNUM"_s).setString(Uni_UpperCase(StrNumE->text().trimmed()));
    RQ->fieldByName(u"LD_USER_UPD"_s).setInteger(user);
    RQ->fieldByName(u"LD_WHEN_LUPD"_s).setDateTime(Oxal_ToQDateTime(Oxal_Now() + delta));
    if (RQ->fieldByName(u"LD_USER_INS"_s).asInteger() == 0)
        RQ->fieldByName(u"LD_USER_INS"_s).setInteger(user);
    return 1;
}

bool TLGDocF::IsDeletionPermitted()
{
    if (ld_categ != CustomerChargesKind)
        return TBaseLGDocF::IsDeletionPermitted();
    OxalMessageDlgNoEsc(AutomaticDeleteRefusal, mkWarning, {OxalCap_Ok});
    return false;
}

void TLGDocF::SelectCaseBClick()
{
    if (!m_locked)
        Vell_SelectACase(this, QString());
}

void TLGDocF::CallBack(TOxalFormF *W, int What, void *P)
{
    // What tells which picker answers. The account number comes in Var_Arr[0], the case through
    // the picker window itself, and other answers go to the base class.
    if (What == AccountPickerAnswer && Appl_Info)
        lineAccountChosen(Appl_Info->Var_Arr[0].toInt());
    else if (What == CasePickerAnswer)
        caseChosen(W);
    else
        TBaseLGDocF::CallBack(W, What, P);
}

// The case is kept and shown from the picker's current row.
void TLGDocF::caseChosen(TOxalFormF *Picker)
{
    auto *picker = qobject_cast<TGetACaseF *>(Picker);
    // Another kind of window gives a null cast, and an empty picker has no row to read; in both
    // cases the case shown before stays.
    if (!picker || !picker->CaseQ->isActive() || picker->CaseQ->isEmpty())
        return;
    Yp_ID = picker->CaseQ->fieldByName(u"YP_ID"_s).asInteger();
    Vell_Fill_CaseInfoHTML(*picker->CaseQ, *CaseInfoLab);
}

void TLGDocF::FormClose(TOxalCloseAction &Action)
{
    // Before setUpLinesGrid has run the view has no columns, and storing then would put that bare
    // layout over the user's saved one.
    if (m_gridReady)
        Store_TableViewLayout(LinesView, LayoutFile(), u"LinesView"_s);
    TBaseLGDocF::FormClose(Action);
}
