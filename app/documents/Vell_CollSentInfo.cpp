/*
 * Shows when one action was reported to the creditor, to an external partner and in a mass
 * re-sending, and lets the user remove each of these marks. Vell_ShowSentInfo opens the window and
 * calls init_form, which stores the action in BaseObj before the other methods read it. The three
 * removal buttons meet in removeMark, which checks the action card, asks the user, has the action
 * drop its mark, and then updates this window and the row in the case's actions window. BaseObj is
 * borrowed from the caller, so the action must outlive the window.
 */
#include "Vell_CollSentInfo.h"

#include "Vell_FocusAfterShow.h"

#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>
#include <Vell_EnTypeGroups.h>
#include <Vell_Lookups.h>
#include <Vell_OneEnClass.h>
#include <Vell_YpEnF.h>
#include <Vell_YpRecCreditors.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString SentNotInEdit = u"Η αλλαγή μπορεί να γίνει μόνο εφόσον η φόρμα ενέργειας (απόπου ήρθατε εδώ)<br>"
                              "είναι σε φάση μεταβολής!(πατώντας το μολύβι ή F4)"_s;
const QString SentRemoveHint = u"Με την επιλογή αυτή, μηδενίζεται η καταγραφή της αποστολής\n"
                               "ώστε να μπορεί να ξανασταλεί..."_s;

// A date of 0 stands for "not sent" and gives an empty text instead of the calendar's first day.
QString sentDateText(TDateTime date)
{
    return date > 0 ? Oxal_FormatDateTime(u"dd/mm/yyyy"_s, date) : QString();
}

QLineEdit *sentReadOnlyEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}

// A box that shows a mark and that the user cannot tick.
QCheckBox *sentMarkBox(const QString &name, QWidget *parent)
{
    auto *box = new QCheckBox(u"Απεστάλη"_s, parent);
    box->setObjectName(name);
    // Clicks pass through the box and the keyboard can't reach it, yet it stays enabled, so its
    // mark isn't drawn greyed out.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QPushButton *sentRemoveButton(const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(u"Διαγραφή Ένδειξης"_s, parent);
    button->setObjectName(name);
    button->setToolTip(SentRemoveHint);
    return button;
}

QGroupBox *sentGroup(const QString &name, const QString &caption, QWidget *parent)
{
    auto *group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    return group;
}

// The tests run in this order and the first match decides; a tree code that fits none of them gets
// the last text.
QString sentTableDescr(const QString &treeCode)
{
    if (Is_ExelType(treeCode) || Is_OtherType(treeCode))
        return u"Ενεργειες Εξέλιξης && Λοιπές Ενέργειες"_s;
    if (Is_EcoType(treeCode))
        return u"Οικονομικές Κινήσεις"_s;
    return u"Συσχετίσεις με Έγγραφα"_s;
}

} // namespace

// C++ initialises members in the order the header declares them, not in the order of this list.
// Each group box must therefore stay declared above the controls that take it as their parent.
TSentInfoF::TSentInfoF(QWidget *parent)
    : TVell_FormF(parent)
    , ExplainLab(new TOxalHTMLabel(this))
    , PlusHTM(new TOxalHTMLabel(this))
    , CollBox(sentGroup(u"CollBox"_s, u"Αποστολή σε Αναθέτη"_s, this))
    , CollOn(sentMarkBox(u"CollOn"_s, CollBox))
    , CollDate(sentReadOnlyEdit(u"CollDate"_s, CollBox))
    , CollSentDelB(sentRemoveButton(u"CollSentDelB"_s, CollBox))
    , ExtBox(sentGroup(u"ExtBox"_s, u"Αποστολή σε Εξωτερικό Συνεργάτη"_s, this))
    , ExtOn(sentMarkBox(u"ExtOn"_s, ExtBox))
    , ExtDate(sentReadOnlyEdit(u"ExtDate"_s, ExtBox))
    , ExtSentDelB(sentRemoveButton(u"ExtSentDelB"_s, ExtBox))
    , ACEd(sentReadOnlyEdit(u"ACEd"_s, ExtBox))
    , CollBox2(sentGroup(u"CollBox2"_s, u"Μαζική Επαναποστολή σε Corvanebank"_s, this))
    , CollDateEd2(sentReadOnlyEdit(u"CollDateEd2"_s, CollBox2))
    , CollMgrSentDelB(sentRemoveButton(u"CollMgrSentDelB"_s, CollBox2))
    , CloseB(new QPushButton(u"Κλείσιμο"_s, this))
{
    bool_FreeAfterUse = true;
    ExplainLab->setObjectName(u"ExplainLab"_s);
    PlusHTM->setObjectName(u"PlusHTM"_s);
    CloseB->setObjectName(u"CloseB"_s);
    ExplainLab->SetHTMLText({u"Εδώ απεικονίζεται τα στοιχεία που τηρούνται στην βάση σχετικά με την ενημέρωση <br>"
                             "<b>α)</b> του Αναθέτη και <b>β)</b> Εξωτερικού Συνεργάτη"_s});
    auto *creditor = new QHBoxLayout(CollBox);
    creditor->addWidget(CollOn);
    creditor->addWidget(CollDate);
    creditor->addWidget(CollSentDelB);
    auto *external = new QGridLayout(ExtBox);
    external->addWidget(ExtOn, 0, 0);
    external->addWidget(ExtDate, 0, 1);
    external->addWidget(ExtSentDelB, 0, 2);
    external->addWidget(new QLabel(u"Δυνητικό ActionCode:"_s, ExtBox), 1, 0);
    external->addWidget(ACEd, 1, 1, 1, 2);
    auto *massResend = new QHBoxLayout(CollBox2);
    massResend->addWidget(CollDateEd2);
    massResend->addWidget(CollMgrSentDelB);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CloseB);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ExplainLab);
    layout->addWidget(PlusHTM);
    layout->addWidget(CollBox);
    layout->addWidget(ExtBox);
    layout->addWidget(CollBox2);
    layout->addLayout(buttons);
    connect(CollSentDelB, &QPushButton::clicked, this, &TSentInfoF::CollSentDelBClick);
    connect(ExtSentDelB, &QPushButton::clicked, this, &TSentInfoF::ExtSentDelBClick);
    connect(CollMgrSentDelB, &QPushButton::clicked, this, &TSentInfoF::CollMgrSentDelBClick);
    connect(CloseB, &QPushButton::clicked, this, &TSentInfoF::CloseWindow);
    CloseB->setDefault(true);
    resize(560, 400);
}

void TSentInfoF::init_form(TOneEnClass &Action)
{
    // BaseObj has to be set before showMarks and potentialActionCode, which read it, and
    // IniSection before ReadPosSize_FromIni.
    BaseObj = &Action;
    IniSection = u"SET_COLLINFO"_s;
    SetBasCaption(u"Πληροφορίες Αποστολής Ενέργειας"_s);
    const TOneEnClassData &data = Action.EData;
    tableDescr = sentTableDescr(data.En_TreeCode);
    EnDescr = Get_ET_FullDescr(data.En_Categ);
    // The number is filled in first. The two texts then go in with one arg call, so a "%" followed
    // by a digit inside a description is not taken for another placeholder.
    PlusHTM->SetHTMLText({u"ID Υπόθεσης που Αφορά: <b>%1</b><br>Πίνακας: <b>%2</b><br>Είδος Ενέργειας: <b>%3</b><br>"_s
                              .arg(data.En_Ypoth)
                              .arg(OxalHTMLEscape(tableDescr), OxalHTMLEscape(EnDescr))});
    showMarks();
    ACEd->setText(potentialActionCode());
    // The mass re-sending group is visible just for the cases of one creditor; showMarks fills it
    // either way.
    CollBox2->setVisible(Vell_IsCreditorCustomer(YpRecCreditor::Corvane, Action.EDisp.CaseCustID));
    ReadPosSize_FromIni();
    Update_Caption();
    // With the focus on the close button, a press of the space bar closes the window instead of
    // starting a removal.
    Vell_FocusAfterShow(CloseB);
}

// A mark counts as set only when its field holds "+"; another value, "-" or empty, leaves the box
// unticked and its removal button disabled. The date is shown independently of the mark.
void TSentInfoF::showMarks()
{
    const TOneEnClassData &data = BaseObj->EData;
    CollOn->setChecked(data.En_Coll_Sent == u"+");
    CollDate->setText(sentDateText(data.En_Coll_SentDate));
    CollSentDelB->setEnabled(CollOn->isChecked());
    ExtOn->setChecked(data.En_External_Sent == u"+");
    ExtDate->setText(sentDateText(data.En_External_SentDate));
    ExtSentDelB->setEnabled(ExtOn->isChecked());
    CollDateEd2->setText(sentDateText(data.En_CollMgr_SentDate));
    // The mass re-sending has no "+" field here, so its date alone tells whether there is
    // something to remove.
    CollMgrSentDelB->setEnabled(data.En_CollMgr_SentDate > 0);
}

// Case, action, thread and opponent: the thread's opponent when the action
// has a thread (0 when the thread is not among the case's), else the case's
// main opponent.
QString TSentInfoF::potentialActionCode() const
{
    const TOneEnClassData &data = BaseObj->EData;
    int opponent = BaseObj->EDisp.CaseAntiID;
    if (data.En_Thread > 0) {
        const TOxalDataSet &threads = BaseObj->ThreadMT();
        // From here the case's main opponent no longer counts: if the thread table is closed or
        // lacks the thread, the code ends with 0. Rows are read by number, so the table's current
        // row doesn't move.
        opponent = 0;
        for (int row = 0; threads.isActive() && row < threads.recordCount(); ++row)
            if (threads.valueAt(row, threads.fieldIndex(u"THR_ID"_s)).toInt() == data.En_Thread)
                opponent = threads.valueAt(row, threads.fieldIndex(u"THR_ANTI"_s)).toInt();
    }
    // Case 7, action 42 without a thread and main opponent 5 give "7|42|0|5".
    return u"%1|%2|%3|%4"_s.arg(data.En_Ypoth).arg(data.En_ID).arg(data.En_Thread).arg(opponent);
}

// An action without a card counts as not in edit, so nothing can be removed then.
bool TSentInfoF::cardInEdit() const
{
    return BaseObj->DispForm && BaseObj->DispForm->IsInEdit;
}

void TSentInfoF::CollSentDelBClick()
{
    removeMark(TMark::Creditor);
}

void TSentInfoF::ExtSentDelBClick()
{
    removeMark(TMark::External);
}

void TSentInfoF::CollMgrSentDelBClick()
{
    removeMark(TMark::MassResend);
}

// The edit state is checked at each click and not when the window opens. Up to the confirmation
// nothing has changed, so both early returns leave the marks as they were.
void TSentInfoF::removeMark(TMark Mark)
{
    if (!cardInEdit()) {
        OxalMessageDlgNoEsc(SentNotInEdit, mkInformation, {u"Ά&κυρο"_s});
        return;
    }
    const QString question = Mark == TMark::Creditor ? u"Είσθε σίγουροι για την αφαίρεση της Ένδειξης Αποστολής σε Αναθέτη;"_s
                             : Mark == TMark::External
                                 ? u"Είσθε σίγουροι για την αφαίρεση της Ένδειξης Αποστολής σε Εξωτ.Συνεργάτη;"_s
                                 : u"Είσθε σίγουροι για την αφαίρεση της Ένδειξης Μαζικής ΕπανΑποστολής (MGR) σε "
                                   "Αναθέτη;"_s;
    // The answer is the button's place counted from 1: cancel is 1 and yes is 2. Whatever is not 2
    // leaves the mark alone.
    if (OxalMessageDlg(question, mkQuestion, {u"^Ά&κυρο"_s, u"&Ναί"_s}, 1) != 2)
        return;
    // Each branch resets its own controls directly, without calling showMarks again. Disabling the
    // button keeps the same removal from being started twice.
    if (Mark == TMark::Creditor) {
        BaseObj->Remove_CollSent_Indication();
        CollOn->setChecked(false);
        CollDate->clear();
        CollSentDelB->setEnabled(false);
    } else if (Mark == TMark::External) {
        BaseObj->Remove_ExternalSent_Indication();
        ExtOn->setChecked(false);
        ExtDate->clear();
        ExtSentDelB->setEnabled(false);
    } else {
        BaseObj->Remove_CollSentMGR_Indication();
        CollDateEd2->clear();
        CollMgrSentDelB->setEnabled(false);
    }
    showRemovalInCaseWindow(Mark);
}

// This only brings the open window's row into line with a removal already made, so each missing
// piece (another kind of base window, no open window for the case, no such row) ends it silently.
void TSentInfoF::showRemovalInCaseWindow(TMark Mark) const
{
    if (BaseObj->BaseForm_IntWindKind != TYpEnF::WindowKind)
        return;
    // The window is looked up by case number; the cast gives null both when none is found and when
    // it is of another class.
    auto *window = qobject_cast<TYpEnF *>(Find_WindowForm(TYpEnF::WindowKind, BaseObj->EData.En_Ypoth));
    if (!window)
        return;
    TOxalDataSet &actions = *window->AllEnT;
    // Table ID and action ID must both match, so an action with the same number under another
    // table ID is not changed by mistake.
    if (!actions.locate(u"PHYS_TABLEID;EN_ID"_s, {BaseObj->EData.DbTblID, BaseObj->EData.En_ID}))
        return;
    actions.edit();
    if (Mark == TMark::Creditor) {
        actions.fieldByName(u"COLL_SENT"_s).setString(u"-"_s);
        actions.fieldByName(u"COLL_SENTDATE"_s).clear();
    } else if (Mark == TMark::External) {
        actions.fieldByName(u"EXT_SENT"_s).setString(u"-"_s);
        actions.fieldByName(u"EXT_SENTDATE"_s).clear();
    } else {
        // The mass re-sending has just a date on the row, as in showMarks.
        actions.fieldByName(u"MGR_SENTDATE"_s).clear();
    }
    actions.post();
}

void TSentInfoF::FormClose(TOxalCloseAction &Action)
{
    // The position is saved before the inherited close handling runs, under the section that
    // init_form has set.
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

void Vell_ShowSentInfo(TOneEnClass &Action)
{
    if (FindOpenWindow(TSentInfoF::WindowKind, 0) > 0)
        return;
    auto *window = TOxalFormF::CreateSDI<TSentInfoF>(TSentInfoF::WindowKind, 0, false);
    if (!window)
        return;
    // The window must be filled before ShowModal, because the user can press its buttons as soon
    // as it is shown.
    window->init_form(Action);
    window->SetDialogFrame();
    window->ShowModal();
}
