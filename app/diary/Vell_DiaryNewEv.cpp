/*
 * Runs a three-step wizard that gathers a case and an action type, shows a summary and then
 * creates a new event or task for a given user and time span. The pickers are separate windows
 * that answer through CallBack, which copies their choice into the wizard's fields. SelectPage
 * alone moves between the steps, and the choices are tested only on creation. The new record is
 * made in Init_Form, which therefore has to run before the window is used, and is handed to the
 * action card at the end; if the wizard closes earlier, the record goes with it.
 */
#include "Vell_DiaryNewEv.h"

#include "Vell_DiaryLocks.h"

#include <OxalGlobals.h>
#include <Oxal_ApplImages.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_CtrlsUtils.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_ExpertTree.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_CaseEnergSelects.h>
#include <Vell_CaseInfoHTML.h>
#include <Vell_DataMod.h>
#include <Vell_GetACaseF.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_Lookups.h>
#include <Vell_OneEnClass.h>
#include <Vell_PickerButtons.h>
#include <Vell_ShowEnCard.h>
#include <Vell_TreeCodes.h>

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QStringList>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString WizardCancel = u"Ά&κυρο"_s;
const QString WizardNoType = u"Δεν έχετε επιλέξει Είδος Συμβάντος/Εργασίας..."_s;
const QString WizardNoCase = u"Δεν έχετε επιλέξει Υπόθεση"_s;
const QString WizardGeneralCategory = u"Δεν επιτρέπεται η επιλογή Γενικής Κατηγορίας!"_s;

struct TWizardStepTexts {
    QString header;
    QString help;
};

TWizardStepTexts wizardStepTexts(int step)
{
    // Any step other than 1 and 2 gets the summary texts.
    switch (step) {
    case 1:
        return {u"Επιλογή Υπόθεσης"_s, u"Επιλέγξτε - μέσω του button - την Υπόθεση που θα αφορά το Συμβάν/Εργασία"_s};
    case 2:
        return {u"Επιλογή Εϊδους Συμβάντος/Εργασίας..."_s,
                u"Επιλέγξτε - μέσω του button - το είδος του καταγραφόμενου Συμβάντος/Εργασίας"_s};
    default:
        return {u"Σύνοψη / Επιβεβαίωση"_s,
                u"Εφόσον αποδέχεσθε τις εμφανιζόμενες επιλογές, προχωρήστε στη Δημιουργία"_s};
    }
}

QString wizardText(const TOxalDataSet &row, const QString &field)
{
    return row.fieldByName(field).asString();
}

int wizardNumber(const TOxalDataSet &row, const QString &field)
{
    return row.fieldByName(field).asInteger();
}

} // namespace

TNewTaskEventF::TNewTaskEventF(QWidget *parent)
    : TVell_FormF(parent)
    , ThreadQ(new TOxalKbmClientQuery(this))
    , AntiQ(new TOxalKbmClientQuery(this))
    , CaseEnshmaQ(new TOxalKbmClientQuery(this))
{
    // The same kind by which Vell_ShowNewTaskEvent finds a wizard that is already open.
    internWindKind = WindowKind;
    setObjectName(u"NewTaskEventF"_s);
    // Without a data module the window is still built, but its queries are not assigned.
    if (TVell_DM *dm = Vell_DM())
        dm->Assign_Queries({ThreadQ, AntiQ, CaseEnshmaQ});
    // Decides whether stamp moves are read: readCaseDetails and NewTaskEventCase both go by this
    // flag, and it stays false when there is no application info.
    Apply_Enshma_Code = Vell_ApplInfo && Vell_ApplInfo->LocalInfo.Local_EnshmaEn_On;
    IniSection = u"NEW_EVENT_WIZARD"_s;
    buildWidgets();
}

TNewTaskEventF::~TNewTaskEventF() = default;

QWidget *TNewTaskEventF::buildCasePage()
{
    auto *page = new QWidget(Pages);
    page->setObjectName(u"CasePage"_s);
    SelectCaseB = new QPushButton(u"Επιλογή Υπόθεσης"_s, page);
    SelectCaseB->setObjectName(u"SelectCaseB"_s);
    CaseInfoLab = new TOxalHTMLabel(page);
    CaseInfoLab->setObjectName(u"CaseInfoLab"_s);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(SelectCaseB, 0, Qt::AlignLeft);
    layout->addWidget(CaseInfoLab, 1);
    // The handler only opens the picker; the case itself arrives later in CallBack.
    connect(SelectCaseB, &QPushButton::clicked, this, &TNewTaskEventF::SelectCaseBClick);
    return page;
}

QWidget *TNewTaskEventF::buildTypePage()
{
    auto *page = new QWidget(Pages);
    page->setObjectName(u"TypePage"_s);
    TypeB = new TOxalBitBtn(page);
    TypeB->setObjectName(u"TypeB"_s);
    // Blank until a type is chosen: the picture says that it picks one.
    Oxal_GiveMainImage(*TypeB, OxalImages::Kind);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(u"Είδος Συμβάντος:"_s, page));
    layout->addWidget(TypeB);
    layout->addStretch();
    connect(TypeB, &QPushButton::clicked, this, &TNewTaskEventF::SelectTypeBClick);
    return page;
}

void TNewTaskEventF::buildWidgets()
{
    StepTree = new TOxalExpertTree(this);
    StepTree->setObjectName(u"StepTree"_s);
    // Four items stand against three pages: item 0 is the start, so a step's number is also its
    // index in the tree.
    StepTree->SetItems({u"Έναρξη"_s, u"Επιλ.Υπόθεσης"_s, u"Επιλ.Είδους Ενέργειας"_s, u"Επιβεβαίωση"_s});
    // The steps follow the buttons only.
    StepTree->setEnabled(false);
    LeftLab = new TOxalHTMLabel(this);
    LeftLab->setObjectName(u"LeftLab"_s);
    HeaderLab = new QLabel(this);
    HeaderLab->setObjectName(u"HeaderLab"_s);
    HelpLab = new QLabel(this);
    HelpLab->setObjectName(u"HelpLab"_s);
    HelpLab->setWordWrap(true);
    Pages = new QStackedWidget(this);
    Pages->setObjectName(u"Pages"_s);
    // The order of adding fixes the page indexes, case 0, type 1 and summary 2, and SelectPage
    // relies on it by showing the step less one.
    Pages->addWidget(buildCasePage());
    Pages->addWidget(buildTypePage());
    // The label is itself the third page; Set_HTMLYpoth fills it whenever that step is entered.
    SummaryLab = new TOxalHTMLabel(Pages);
    SummaryLab->setObjectName(u"SummaryLab"_s);
    Pages->addWidget(SummaryLab);
    const auto button = [this](const QString &caption, const char *name) {
        auto *made = new QPushButton(caption, this);
        made->setObjectName(QString::fromLatin1(name));
        return made;
    };
    PrevB = button(u"Προηγούμενο"_s, "PrevB");
    PrevB->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
    NextB = button(u"&Επόμενο"_s, "NextB");
    // Has to come after the caption is set: in Qt a caption with & installs its own shortcut in
    // place of an earlier one.
    NextB->setShortcut(QKeySequence(Qt::ALT | Qt::Key_E));
    CreateB = button(u"Δημιουργία"_s, "CreateB");
    CreateB->setShortcut(QKeySequence(Qt::Key_F12));
    CancelB = button(u"Άκυρο"_s, "CancelB");
    // No button carries Escape, so a separate shortcut closes the window just as CancelB does.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { CloseWindow(); });
    connect(PrevB, &QPushButton::clicked, this, &TNewTaskEventF::PrevBClick);
    connect(NextB, &QPushButton::clicked, this, &TNewTaskEventF::NextBClick);
    connect(CreateB, &QPushButton::clicked, this, &TNewTaskEventF::CreateLExecute);
    connect(CancelB, &QPushButton::clicked, this, [this] { CloseWindow(); });

    auto *left = new QVBoxLayout;
    left->addWidget(StepTree, 1);
    left->addWidget(LeftLab);
    auto *right = new QVBoxLayout;
    right->addWidget(HeaderLab);
    right->addWidget(HelpLab);
    right->addWidget(Pages, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *each : {PrevB, NextB, CreateB, CancelB})
        buttons->addWidget(each);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);
    resize(640, 420);
}

void TNewTaskEventF::Init_Form(int user, TDateTime when, TDateTime upTo)
{
    SetBasCaption(u"Δημιουργία Νέου Συμβάντος/Εργασίας"_s);
    Coming_user = user;
    Coming_When = when;
    Coming_UpTo = upTo;
    LeftLab->SetHTMLText({u"Αφορά:"_s + u"<br><b>"_s
                          + Oxal_FormatDateTime(u"dddd, <br>dd mmm yyyy  hh:nn"_s, when) + u"</b>"_s});
    // Zero stands for "nothing chosen" in both the case and the type, and CreateLExecute tests for
    // it.
    yp_id = 0;
    TypeB->IntValue = 0;
    TypeB->setText(QString());
    // Without a data module no record is made, and CreateLExecute then stops without creating
    // anything.
    if (TVell_DM *dm = Vell_DM())
        m_record = std::make_unique<TOneEnClass>(*dm);
    SelectPage(1);
}

// Step 0 counts as step 1; the page shown is the step less one.
void TNewTaskEventF::SelectPage(int step)
{
    // The bounds keep the page index valid, so callers may pass a step that is one too far: step 0
    // becomes 1, and anything past LastStep becomes LastStep.
    m_step = qBound(1, step, LastStep);
    StepTree->SetItemIndex(m_step);
    Pages->setCurrentIndex(m_step - 1);
    NextB->setVisible(m_step < LastStep);
    CreateB->setVisible(m_step == LastStep);
    PrevB->setVisible(m_step >= 2);
    const TWizardStepTexts texts = wizardStepTexts(m_step);
    HeaderLab->setText(texts.header);
    HelpLab->setText(texts.help);
    // Built on entry rather than when a choice is made, so that the summary shows the latest case
    // and type.
    if (m_step == LastStep)
        Set_HTMLYpoth();
}

void TNewTaskEventF::NextBClick()
{
    // Moves on even when nothing has been chosen on the page; the missing choice is reported by
    // CreateLExecute.
    SelectPage(m_step + 1);
}

void TNewTaskEventF::PrevBClick()
{
    SelectPage(qMax(2, m_step - 1));
}

void TNewTaskEventF::SelectCaseBClick()
{
    Vell_SelectACase(this, QString());
}

void TNewTaskEventF::SelectTypeBClick()
{
    TGetEnTypeParams params;
    // Passes the present type along, 0 if there is none. The answer comes back to CallBack as
    // TypeAnswer.
    Vell_Set_GetEnTypeParams(params, {}, 0, this, u"Επιλογή Είδους Ενέργειας"_s, TypeB->IntValue);
    Vell_ShowEnTypePicker(params);
}

int TNewTaskEventF::EnType() const
{
    // The button's IntValue is the only place where the chosen type is kept, so whatever changes
    // the type must set it there.
    return TypeB->IntValue;
}

void TNewTaskEventF::CallBack(TOxalFormF *W, int What, void *P)
{
    if (What == CaseAnswer) {
        // The cast gives null when W is not a case picker. Such an answer, or one from a closed or
        // empty query, is dropped and the former case stays.
        if (auto *picker = qobject_cast<TGetACaseF *>(W); picker && picker->CaseQ->isActive()
                                                          && !picker->CaseQ->isEmpty())
            takeCase(*picker->CaseQ);
        return;
    }
    if (What == TypeAnswer) {
        takeType(W);
        return;
    }
    // Answers that the wizard does not know go on to the base form.
    TVell_FormF::CallBack(W, What, P);
}

void TNewTaskEventF::takeCase(const TOxalDataSet &row)
{
    // The values are copied out of the picker's current row, so the summary and the creation no
    // longer depend on the picker or on where its query stands.
    yp_id = wizardNumber(row, u"YP_ID"_s);
    yp_thema = wizardText(row, u"YP_THEMA"_s);
    const TOxalField &begin = row.fieldByName(u"YP_BEGDATE"_s);
    // A case without a begin date shows an empty text instead of a formatted null date.
    yp_bdatestr = begin.isNull() ? QString()
                                 : Oxal_FormatDateTime(u"d.m.yyyy"_s, Oxal_FromQDateTime(begin.asDateTime()));
    yp_arc1 = wizardText(row, u"YP_ARC1"_s);
    yp_arc2 = wizardText(row, u"YP_ARC2"_s);
    cust_id = wizardNumber(row, u"YP_CUST"_s);
    cust_name = wizardText(row, u"CUST_NAME"_s);
    anti_id = wizardNumber(row, u"YP_ANTI"_s);
    anti_name = wizardText(row, u"ANTI_NAME"_s);
    Edik_ID = wizardNumber(row, u"YP_EDIK"_s);
    edik_name = wizardText(row, u"EDIK_NAME"_s);
    CustStatus_ID = wizardNumber(row, u"YP_CUSTST"_s);
    Case_User_ID = wizardNumber(row, u"YP_USER"_s);
    Case_Dikast_ID = wizardNumber(row, u"YP_DIKAST"_s);
    if (m_record)
        m_record->EData.En_Ypoth = yp_id;
    Vell_Fill_CaseInfoHTML(row, *CaseInfoLab);
    // Comes after yp_id is set, because the detail selects are built from it.
    readCaseDetails();
}

// Threads, opponents and (when stamps are kept) stamp moves in one request.
void TNewTaskEventF::readCaseDetails()
{
    TVell_DM *dm = Vell_DM();
    if (!dm)
        return;
    // The stamp query is passed and sent under the same flag, so it never joins the request
    // without having been given to the select builder.
    Vell_Make_CaseDetailSelects(yp_id, *ThreadQ, *AntiQ, Apply_Enshma_Code ? CaseEnshmaQ : nullptr);
    QList<TOxalKbmClientQuery *> queries{ThreadQ, AntiQ};
    if (Apply_Enshma_Code)
        queries << CaseEnshmaQ;
    try {
        dm->GetMulti(queries);
    } catch (const std::exception &failure) {
        // A failed read is only reported: the case stays chosen, although its details were not
        // loaded.
        OxalInfoMessage(QString::fromUtf8(failure.what()));
    }
}

void TNewTaskEventF::takeType(TOxalFormF *picker)
{
    if (!Appl_Info)
        return;
    // The picker leaves its answer in the shared Var_Arr: the type's ID at 0, its tree code at 2
    // and whether it has a status at 3. All are read before the picker is closed.
    const int id = Appl_Info->Var_Arr[0].toInt();
    Get_ET_Descr(id);
    const QString treeCode = Appl_Info->Var_Arr[2].toString();
    const bool hasStatus = Appl_Info->Var_Arr[3].toBool();
    // A type of level 1 is a general category and is refused. Returning here, before anything is
    // assigned, leaves the former choice in place and the picker open for another try.
    if (Get_TreeCode_Level(treeCode) == 1) {
        OxalMessageDlg(WizardGeneralCategory, mkInformation, {WizardCancel}, 1);
        return;
    }
    NewEnType_TreeCode = treeCode;
    // Stored as the text '+' or '-', the form in which CreateLExecute gives it to the record.
    NewEnType_Has_status = hasStatus ? u"+"_s : u"-"_s;
    if (picker)
        picker->CloseWindow();
    Vell_BtnShowEnType(TypeB, id, true);
    // From here on EnType returns the new type.
    TypeB->IntValue = id;
}

void TNewTaskEventF::Set_HTMLYpoth()
{
    const auto escaped = [](const QString &text) { return OxalHTMLEscape(text); };
    // Texts from the data are escaped so that a < in a name shows as a character and does not
    // start a tag. Numbers go in before texts, and paired texts in a single arg call, because a
    // later arg would also fill a placeholder found inside inserted text: an archive code holding
    // "%3" stays as written.
    SummaryLab->SetHTMLText(QStringList{
        u"Θα δημιουργήσετε Συμβάν/Εργασία τύπου<br><b><FONT bgcolor=\"#FFFF00\">%1</FONT></b><br><br>"_s.arg(
            escaped(Get_ET_FullDescr(EnType()))),
        u"στην Υπόθεση με ID: <b>%1</b><br>Κ.Φακ.Α: <b>%2</b>  Κ.Φακ.Β: <b>%3</b><br>"_s.arg(yp_id).arg(
            escaped(yp_arc1), escaped(yp_arc2)),
        u"Πελάτης: <FONT color=\"#004080\"><b>(%1) %2</b></FONT><br>"_s.arg(cust_id).arg(escaped(cust_name)),
        u"Αντίδικος: <FONT color=\"#800000\"><b>(%1) %2</b></FONT><br>"_s.arg(anti_id).arg(escaped(anti_name)),
        u"Ημερ.Έναρξης: <b>%1</b><br>Θέμα: <b>%2</b><br><br>"_s.arg(escaped(yp_bdatestr), escaped(yp_thema)),
        u"Επιλέγξτε <FONT color=\"#008000\"><b>Δημιουργία</b></FONT> για να συνεχίσετε ή <b>Προηγούμενο</b> για "
        "να αλλάξετε τις επιλογές σας."_s});
}

void TNewTaskEventF::CreateLExecute()
{
    // The type is tested first, so with both choices missing only the message about the type
    // appears.
    if (EnType() == 0) {
        OxalMessageDlg(WizardNoType, mkStop, {WizardCancel}, 1);
        return;
    }
    if (yp_id == 0) {
        OxalMessageDlg(WizardNoCase, mkStop, {WizardCancel}, 1);
        return;
    }
    // With no record the lock is not even asked for. When the case is locked the wizard stays open
    // with its choices, so the user can try again.
    if (!m_record || !Vell_IsCaseLockFree(yp_id))
        return;
    TOneEnClass &record = *m_record;
    record.InitNewEmpty();
    record.EData.En_Categ = EnType();
    record.SetTreeCode(NewEnType_TreeCode);
    record.EDisp.En_Has_Status = NewEnType_Has_status;
    record.EData.En_User = Coming_user;
    record.EDisp.UserName = Get_UserName(Coming_user);
    // A TDateTime counts whole days, with the time of day as the fraction: 45000.75 splits into
    // date 45000 and time 0.75, which is 18:00. An end at 45000.8125 leaves 0.0625 of a day, a
    // duration of 90 minutes.
    record.EData.En_Date = std::floor(Coming_When);
    record.EData.En_Time = Coming_When - std::floor(Coming_When);
    record.EData.En_Duration = (Coming_UpTo - Coming_When) * OneEnMinutesPerDay;
    record.SkipEnshmaDbUpd = true;
    record.SkipExternalLG_DbUpd = true;
    record.AddNew_FromBaseForm(this, nullptr);
    // Hands the record over to the card, so the reference above must not be used past this line,
    // and the record must be complete before it.
    Vell_ShowEnCard(std::move(m_record));
    CloseWindow();
}

TVell_NewTaskEventCase TNewTaskEventF::NewTaskEventCase() const
{
    // The ID and name fields are copies, but the query pointers still belong to the wizard and are
    // usable only while it exists. With no case chosen yp_id is 0, and CaseEnshmaQ is null when
    // stamps are not kept.
    TVell_NewTaskEventCase chosen;
    chosen.yp_id = yp_id;
    chosen.Case_User_ID = Case_User_ID;
    chosen.Case_Dikast_ID = Case_Dikast_ID;
    chosen.Case_CustSt = CustStatus_ID;
    chosen.Case_EDIK_ID = Edik_ID;
    chosen.edik_name = edik_name;
    chosen.cust_id = cust_id;
    chosen.cust_name = cust_name;
    chosen.anti_id = anti_id;
    chosen.anti_name = anti_name;
    chosen.yp_arc1 = yp_arc1;
    chosen.yp_arc2 = yp_arc2;
    chosen.CaseEnshmaQ = Apply_Enshma_Code ? CaseEnshmaQ : nullptr;
    chosen.ThreadQ = ThreadQ;
    chosen.AntiQ = AntiQ;
    return chosen;
}

void TNewTaskEventF::FormClose(TOxalCloseAction &Action)
{
    // Frees a record that was never handed to a card; after a creation there is nothing left to
    // free.
    m_record.reset();
    TVell_FormF::FormClose(Action);
}

void Vell_ShowNewTaskEvent(int user, TDateTime when, TDateTime upTo)
{
    // One wizard at a time: if one is open it only comes to the front, keeping its own user, times
    // and choices, and the arguments of this call are ignored.
    if (TOxalFormF *open = Find_WindowForm(TNewTaskEventF::WindowKind, 0)) {
        open->BringToFront();
        return;
    }
    auto *wizard = TOxalFormF::CreateMDI<TNewTaskEventF>(TNewTaskEventF::WindowKind, 0, false, false);
    if (!wizard)
        return;
    // Runs before the window is shown, so that it first appears at step 1 with its date filled in.
    wizard->Init_Form(user, when, upTo);
    wizard->show();
    wizard->BringToFront();
}
