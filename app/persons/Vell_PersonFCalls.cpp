/*
 * Gives the person card its telephone side: dialling, ending a call, showing call history and
 * writing a call down by hand. Numbers come from a focused phone edit or from the current row of
 * ColltelQ, are reduced to digits, and reach placeCall either directly or through a popup menu
 * when there are several. TelArray carries the numbers from the opening of that menu to the later
 * click. The visibility of CallTelEndL serves as the mark that a call was handed over, and the
 * message handler relies on it. buildCallActions must run before the other methods, since they use
 * the actions and menu it makes.
 */
#include "Vell_PersonF.h"
#include "Vell_HandCall.h"
#include "Vell_PersonPhrases.h"

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Vell_ApplInfo.h>
#include <Vell_Routes.h>
#include <Vell_TelInfo.h>

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDateTime>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

constexpr int CallTimeOutSecs = 25;
constexpr int CallWaySingle = 2;
constexpr int CallNumbersKept = 10;
constexpr int CallLookupByPerson = 2;
constexpr int MsgEndCall = 33188;
constexpr int MsgCollPhonesChanged = 33189;
const QString CallRefusedOnEditable = u"Από εδώ μπορείτε μόνο να αλλάξετε τα τηλέφωνα!<br>Για την λειτουργία που "
                                      "επιλέξατε<br>αλλάξτε τον τρόπο εμφάνισης των τηλεφώνων!"_s;

// Null when there is no application info or no telephony object, so each caller tests the result
// before using it. The object stays owned by Vell_ApplInfo.
TTelephony_Info *callTelephony()
{
    return Vell_ApplInfo ? Vell_ApplInfo->Tel_Info.get() : nullptr;
}

// Only digits and the separators of several numbers are dialled.
QString callCleanNumber(const QString &Number)
{
    QString cleaned;
    for (const QChar character : Number) {
        // A semicolon becomes a comma, so the caller needs to split on one separator only: "21-05;
        // 69 7" gives "2105,697".
        const QChar separated = character == u';' ? u',' : character;
        if (separated.isDigit() || separated == u',')
            cleaned.append(separated);
    }
    return cleaned;
}

} // namespace

void TVellPersonF::buildCallActions()
{
    const auto action = [this](const QString &name, const QString &caption, const QList<QKeySequence> &keys) {
        auto *made = new TOxalAction(caption, this);
        made->setObjectName(name);
        made->setShortcuts(keys);
        made->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The shortcut context covers the card and its children, so the action has to belong to
        // the card itself; being on the toolbar alone would not give the keys that reach.
        addAction(made);
        RecActionList->Add(made);
        return made;
    };
    CallTelL = action(u"CallTelL"_s, u"Κλήση Τρέχοντος Τηλεφώνου"_s,
                      {QKeySequence(Qt::ALT | Qt::Key_F12), QKeySequence(Qt::ALT | Qt::Key_T)});
    CallTelEndL = action(u"CallTelEndL"_s, u"Τέλος"_s, {QKeySequence(Qt::ALT | Qt::Key_Backspace)});
    TelHistL = action(u"TelHistL"_s, u"Ιστορικό"_s, {QKeySequence(Qt::ALT | Qt::Key_I)});
    InsertACallByHandL = action(u"InsertACallByHandL"_s, u"Χειροκίνητη Καταχώρηση Κλήσης"_s, {});
    TelCallsHistL = action(u"TelCallsHistL"_s, u"Κλήσεις Προσώπου"_s, {});
    // Shown by placeCall and hidden again by CallTelEndLExecute.
    CallTelEndL->setVisible(false);
    TelHistL->setEnabled(false);
    TelCallsHistL->setVisible(false);
    for (TOxalAction *shown : {CallTelL, CallTelEndL, TelHistL, InsertACallByHandL, TelCallsHistL})
        RecToolBar->addAction(shown);
    connect(CallTelL, &QAction::triggered, this, [this] { CallTelLExecute(); });
    connect(CallTelEndL, &QAction::triggered, this, [this] { CallTelEndLExecute(); });
    connect(TelHistL, &QAction::triggered, this, [this] { TelHistLExecute(); });
    connect(InsertACallByHandL, &QAction::triggered, this, [this] { InsertACallByHandLExecute(); });
    connect(TelCallsHistL, &QAction::triggered, this, [this] { TelCallsHistLExecute(); });
    TelPopup = new QMenu(this);
    TelPopup->setObjectName(u"TelPopup"_s);
    // A disabled entry that acts as the heading of the menu.
    TelPopup->addAction(u"Επιλογή από Πολλαπλά"_s)->setEnabled(false);
    TelPopup->addSeparator();
    // The entries are made once and reused for every choice; each captures its own index by value,
    // which is its position in TelArray.
    for (int item = 0; item < int(PMTel.size()); ++item) {
        PMTel[std::size_t(item)] = TelPopup->addAction(QString());
        PMTel[std::size_t(item)]->setObjectName(u"PMTel%1"_s.arg(item + 1));
        PMTel[std::size_t(item)]->setVisible(false);
        connect(PMTel[std::size_t(item)], &QAction::triggered, this, [this, item] { PMTel1Click(item); });
    }
}

QString TVellPersonF::personName() const
{
    const auto text = [this](const QString &column) {
        const TOxalField *field = RQ->findField(column);
        return field ? field->asString() : QString();
    };
    // Trimming removes the joining space when either name is empty or its column is absent from
    // the record.
    return (text(u"SY_LNAME"_s) + u' ' + text(u"SY_FNAME"_s)).trimmed();
}

// True means the message was shown and the caller must stop; the editable phones grid is not the
// one whose current row these actions use.
bool TVellPersonF::refusedOnEditablePhones(const QString &Text)
{
    if (!EditablePhonesShown())
        return false;
    OxalMessageDlg(Text, mkWarning, {u"&ΟΚ"_s}, 1);
    return true;
}

// Off the collection page the focused phone edit is dialled; on it, the
// current collection phone.
void TVellPersonF::CallTelLExecute()
{
    if (PG->currentWidget() != COLL_PAGE) {
        QWidget *focused = QApplication::focusWidget();
        for (const TPersonLayout *layout : {&Natural, &Legal})
            for (const char16_t *column : {u"SY_TEL1", u"SY_TEL2", u"SY_MOBILE"}) {
                // A layout without this column returns null, hence the test before the edit is
                // read.
                QLineEdit *edit = layout->edit(QString::fromUtf16(column));
                if (edit && edit == focused && !edit->text().trimmed().isEmpty()) {
                    // A number typed in an edit has no collection row behind it, so the phone id
                    // is 0 and the type text empty.
                    LowLevel_Interactive_SingleCall(0, edit->text().trimmed(), QString());
                    return;
                }
            }
        return;
    }
    if (refusedOnEditablePhones(u"Από εδώ μπορείτε μόνο να αλλάξετε τα τηλέφωνα!<br>Για κλήση αλλάξτε τον τρόπο "
                                "εμφάνισης των τηλεφώνων!"_s))
        return;
    if (!ColltelQ->isActive() || ColltelQ->isEmpty())
        return;
    const QString number = ColltelQ->fieldByName(u"CTE_TEL"_s).asString().trimmed();
    if (!number.isEmpty())
        LowLevel_Interactive_SingleCall(ColltelQ->fieldByName(u"CTE_ID"_s).asInteger(), number,
                                        ColltelQ->fieldByName(u"CTE_TYPESTR"_s).asString());
}

void TVellPersonF::LowLevel_Interactive_SingleCall(int PhoneID, const QString &Number, const QString &TypeText)
{
    const QString cleaned = callCleanNumber(Number);
    TTelephony_Info *telephony = callTelephony();
    // Only a connect function that exists and returns false stops here; with none set the work
    // goes on, and placeCall decides whether anything can be dialled.
    if (telephony && telephony->Connect_toTelServer_Holder && !telephony->Connect_toTelServer_Holder())
        return;
    // Kept in a member because popup() returns at once and the click comes later. Empty parts stay
    // in, so positions match the menu: "2105,,697" hides the second entry, and the third still
    // finds "697" at index 2.
    TelArray = cleaned.split(u',').mid(0, CallNumbersKept);
    QStringList numbers;
    for (const QString &part : std::as_const(TelArray))
        if (!part.isEmpty())
            numbers.append(part);
    // Text without a digit ends here: splitting an empty string still yields one empty part, which
    // the loop above leaves out.
    if (numbers.isEmpty())
        return;
    if (numbers.size() == 1) {
        placeCall(PhoneID, TypeText, numbers.constFirst());
        return;
    }
    for (int item = 0; item < int(PMTel.size()); ++item) {
        // Entries past the end of the list get an empty number and are hidden, which also clears
        // what an earlier, longer list left in them.
        const QString number = item < TelArray.size() ? TelArray.at(item) : QString();
        QString shown;
        Vell_GroupPhoneDigits(number, shown);
        PMTel[std::size_t(item)]->setText(shown);
        PMTel[std::size_t(item)]->setVisible(!number.isEmpty());
    }
    TelPopup->popup(QCursor::pos());
}

void TVellPersonF::PMTel1Click(int Item)
{
    // The index is checked against the present TelArray, which each new call request replaces.
    if (Item >= 0 && Item < TelArray.size() && !TelArray.at(Item).isEmpty())
        placeCall(0, QString(), TelArray.at(Item));
}

// With no telephony client nothing is dialled.
void TVellPersonF::placeCall(int PhoneID, const QString &TypeText, const QString &Number)
{
    TTelephony_Info *telephony = callTelephony();
    if (!telephony || !telephony->Make_A_Call_Holder)
        return;
    telephony->Make_A_Call_Holder(PhoneID, rec_id.toInt(), CallTimeOutSecs, TypeText, personName(), Number,
                                  HideOnCB->isChecked(), CallWaySingle);
    // Appears as soon as the request is handed over, without waiting for an outcome.
    CallTelEndL->setVisible(true);
}

void TVellPersonF::CallTelEndLExecute()
{
    // Hidden before cancelling, so that an end-of-call message arriving meanwhile finds it
    // invisible and does not cancel a second time.
    CallTelEndL->setVisible(false);
    if (TTelephony_Info *telephony = callTelephony(); telephony && telephony->Cancel_A_Call_Holder)
        telephony->Cancel_A_Call_Holder();
}

void TVellPersonF::TelHistLExecute()
{
    if (PG->currentWidget() != COLL_PAGE || !ColltelQ->isActive() || ColltelQ->isEmpty())
        return;
    if (refusedOnEditablePhones(CallRefusedOnEditable))
        return;
    const QString number = ColltelQ->fieldByName(u"CTE_TEL"_s).asString().trimmed();
    if (number.isEmpty())
        return;
    Vell_Routes().Communication.Vell_ShowTelHistory.Run(TelHistL->text(), ColltelQ->fieldByName(u"CTE_ID"_s).asInteger(), rec_id.toInt(), number, personName());
}

void TVellPersonF::TelCallsHistLExecute()
{
    Vell_Routes().Communication.Vell_ShowCustCaseTelInfo.Run(TelCallsHistL->text(), CallLookupByPerson, QString::number(rec_id.toInt()));
}

// What the telephony client failed to record is written here as one call
// of the current collection phone; every value travels as a parameter.
void TVellPersonF::InsertACallByHandLExecute()
{
    if (PG->currentWidget() != COLL_PAGE)
        return;
    if (refusedOnEditablePhones(CallRefusedOnEditable))
        return;
    if (!ColltelQ->isActive() || ColltelQ->isEmpty())
        return;
    // Asked only after the checks above, so the question never appears without a phone row to
    // attach the answer to.
    const TVell_HandCall answer = Vell_AskHandCall();
    if (answer == TVell_HandCall::Cancelled)
        return;
    // Without a data module the call is written with user id 0.
    Vell_InsertHandCall(*VQ, ColltelQ->fieldByName(u"CTE_ID"_s).asInteger(),
                        DataModule() ? DataModule()->LoggedInUserID() : 0, answer == TVell_HandCall::Answered);
    reReadCollTels();
}

// The collection phones read again, the same phone current.
void TVellPersonF::reReadCollTels()
{
    if (!ColltelQ->isActive() || !DataModule())
        return;
    // Remembered before closing, because the position is lost with the rows; 0 stands for no
    // current phone.
    const int current = ColltelQ->isEmpty() ? 0 : ColltelQ->fieldByName(u"CTE_ID"_s).asInteger();
    Gr4->beginUpdate();
    ColltelQ->close();
    ColltelQ->OxalOpen();
    ColltelQ->SetAllFieldsAsNoRequired();
    // If the remembered phone is no longer among the rows, the first one becomes current.
    if (current == 0 || !ColltelQ->locate(u"CTE_ID"_s, current))
        ColltelQ->first();
    // Must pair with beginUpdate above; a return placed between the two would leave the grid's
    // updating suspended.
    Gr4->endUpdate();
}

void TVellPersonF::DoAcceptMsg(int Message, int lParam, bool &handled)
{
    switch (Message) {
    case MsgEndCall:
        // With no call marked as running there is nothing to cancel, yet the message still counts
        // as handled.
        if (CallTelEndL->isVisible())
            CallTelEndLExecute();
        break;
    case MsgCollPhonesChanged:
        // The telephony client names the person whose calls changed.
        if (lParam == rec_id.toInt())
            reReadCollTels();
        break;
    // Other messages go to the base class, and the return keeps its verdict in handled from being
    // overwritten below.
    default: TVellbasePersonF::DoAcceptMsg(Message, lParam, handled); return;
    }
    handled = true;
}
