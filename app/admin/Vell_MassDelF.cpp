/*
 * Runs two bulk deletions, one from a tab for actions and one from a tab for ledger documents. The
 * type picker answers through CallBack, TypeChosen turns the answer into Prefix and Kind, and
 * ClearBClick passes these to the database procedure together with the dates; DeLGBClick needs
 * only its period. Both go through runProcedure and share DeleteSP, whose result the caller reads
 * right afterwards, so nothing may close or reuse it in between. Until a type is chosen Prefix
 * stays NoPrefix, and the deletion of actions refuses to start.
 */
#include "Vell_MassDelF.h"

#include <Oxal_Field.h>
#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateCheck.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientSP.h>
#include <Oxal_LongRun.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageHook.h>
#include <Oxal_PlainMessage.h>
#include <Oxal_ServerError.h>
#include <Oxal_WindLib.h>
#include <Vell_EnTypeGroups.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_Lookups.h>
#include <Vell_PickerButtons.h>
#include <Vell_RotatedTabBar.h>

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString MassDelSection = u"MASS_DELETE"_s;
const QString NoTypeText = u"Δεν έχετε επιλέξει κατηγορία!"_s;
const QString FailedText = u"Σφάλμα κατά τη Διαγραφή των Ενεργειών!"_s;
const QString DeletedText = u"Διαγράφηκαν οριστικά %1 εγγραφές ενεργειών!"_s;
const QString AccountsResetText = u"Μηδενίσθηκαν τα Υπόλοιπα Λογ/σμών!"_s;
const QString EconomicNote = u"Στην περίπτωση Οικονομικών Κινήσεων, Κινήσεις πού έχουν προέλθει από Κινήσεις "
                             "Λογιστικής ΔΕΝ διαγράφονται."_s;
const QString LedgerNote = u"Μαζί με τις Πράξεις διαγράφονται και οι Οικονομικές Κινήσεις Υποθέσεων που "
                           "δημιουργήθηκαν από αυτές."_s;

// Both warnings must be answered "&Ναί"; Esc answers "Ά&κυρο".
bool confirmedTwice(const QString &first, const QString &second)
{
    // The answer is compared with 2, the position of OxalCap_Yes in the button list, so reordering
    // the buttons would change what counts as consent. A refusal of the first text returns before
    // the second is shown.
    for (const QString &text : {first, second})
        if (OxalMessageDlg(text, mkWarning, {OxalCap_Cancel, OxalCap_Yes}, 1) != 2)
            return false;
    return true;
}

// Zero is this window's mark for an open end, as periodRange sets it at the start. It reaches the
// procedure as null and not as a real date.
QVariant dateOrNull(TDateTime date)
{
    return date == 0 ? QVariant() : QVariant(Oxal_ToQDate(date));
}

// Writes a value as SQL text for the log only; the procedure itself receives the original values
// through setParams. A date becomes '2024-03-05', the text a'b becomes 'a''b', a null variant
// becomes null, and numbers are written without quotes.
QString sqlValue(const QVariant &value)
{
    if (value.isNull())
        return u"null"_s;
    if (value.typeId() == QMetaType::QDate)
        return u'\'' + value.toDate().toString(Qt::ISODate) + u'\'';
    if (value.typeId() == QMetaType::QString)
        return u'\'' + value.toString().replace(u'\'', u"''"_s) + u'\'';
    return value.toString();
}

// Gives 0 when there is no user record, so the call still has a value for its last parameter.
int historyUser()
{
    return User_Info ? User_Info->User_id : 0;
}

} // namespace

// DeleteSP must be assigned to the data module before either tab can run a procedure. The client
// size set at the end is a starting size: Vell_ShowMassDelete reads the stored position and size
// after construction.
TMassDelF::TMassDelF(TOxal_ClientKbm_DM &dm, QWidget *parent)
    : TVell_FormF(parent)
    , DeleteSP(new TOxalKbmClientSP(this))
{
    IniSection = MassDelSection;
    DeleteSP->setObjectName(u"DeleteSP"_s);
    dm.Assign_SP({DeleteSP});
    Pages = new TVell_RotatedTabWidget(this);
    Pages->setObjectName(u"Pages"_s);
    Pages->addTab(buildActionsPage(), u"ΕΝΕΡΓΕΙΕΣ"_s);
    Pages->addTab(buildLedgerPage(), u"ΛΟΓΙΣΤΙΚΗ"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Pages);
    SetBasCaption(u"Μαζικές Διαγραφές Κινήσεων"_s);
    Update_Caption();
    SetClientSize(640, 360);
}

// Shared by both tabs. It fixes the mode to "between" and hides the mode choice, because the
// callers pass on just the two dates and a different mode would be lost. Both ends start at 0,
// that is open.
TOxalDateFromTo *TMassDelF::periodRange(QWidget *parent, const QString &name, const QString &field)
{
    auto *range = new TOxalDateFromTo(parent);
    range->setObjectName(name);
    range->SQLField = field;
    // The procedures take a period between two dates, either end open.
    range->SetShowHowUseRange(false);
    range->SetHowUseRange(oxalptBetween);
    range->SetDateFrom(0);
    range->SetDateTo(0);
    range->SetPopupMenu(Oxal_MainPeriodMenu());
    return range;
}

QWidget *TMassDelF::buildActionsPage()
{
    auto *page = new QWidget(this);
    TypeBtn = new TOxalBitBtn(page);
    TypeBtn->setObjectName(u"TypeBtn"_s);
    TypeBtn->setText(u"Μ.Ο"_s);
    TypeBtn->setMinimumWidth(380);
    ActionsRange = periodRange(page, u"ActionsRange"_s, u"EN_DATE"_s);
    ClearB = new QPushButton(u"Διαγραφή"_s, page);
    ClearB->setObjectName(u"ClearB"_s);
    auto *note = new QLabel(EconomicNote, page);
    note->setWordWrap(true);
    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(u"Κατηγορία Ενεργειών:"_s, page), 0, 0);
    grid->addWidget(TypeBtn, 0, 1);
    grid->addWidget(new QLabel(u"Ημερομηνία:"_s, page), 1, 0);
    grid->addWidget(ActionsRange, 1, 1, Qt::AlignLeft);
    grid->addWidget(note, 2, 0, 1, 2);
    grid->addWidget(ClearB, 3, 1, Qt::AlignRight);
    grid->setRowStretch(4, 1);
    // The click handlers return whether the deletion ran to the end; the lambdas drop that result,
    // which serves direct callers.
    connect(TypeBtn, &QPushButton::clicked, this, [this] { LektBClick(); });
    connect(ClearB, &QPushButton::clicked, this, [this] { ClearBClick(); });
    return page;
}

QWidget *TMassDelF::buildLedgerPage()
{
    auto *page = new QWidget(this);
    LedgerRange = periodRange(page, u"LedgerRange"_s, u"LD_DATE"_s);
    DeLGB = new QPushButton(u"Διαγραφή"_s, page);
    DeLGB->setObjectName(u"DeLGB"_s);
    auto *note = new QLabel(LedgerNote, page);
    note->setWordWrap(true);
    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(u"Ημερομηνία Πράξεων:"_s, page), 0, 0);
    grid->addWidget(LedgerRange, 0, 1, Qt::AlignLeft);
    grid->addWidget(note, 1, 0, 1, 2);
    grid->addWidget(DeLGB, 2, 1, Qt::AlignRight);
    grid->setRowStretch(3, 1);
    connect(DeLGB, &QPushButton::clicked, this, [this] { DeLGBClick(); });
    return page;
}

// The size has to be written while the window still exists, so this comes before the base class
// handles the close.
void TMassDelF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

void TMassDelF::LektBClick()
{
    TGetEnTypeParams params;
    Vell_Set_GetEnTypeParams(params, {}, 0, this, u"Επιλογή Είδους Ενεργειών"_s, -1);
    Vell_ShowEnTypePicker(params);
}

// Handles only the answer of the type picker and leaves other kinds to the base class. The chosen
// ID arrives in Var_Arr[0], not in P, so it is read first, before other code can overwrite that
// shared slot.
void TMassDelF::CallBack(TOxalFormF *W, int What, void *P)
{
    if (What != EnTypePickerKind) {
        TVell_FormF::CallBack(W, What, P);
        return;
    }
    TypeChosen(Appl_Info->Var_Arr[0].toInt());
    // Closing is put off until control is back in the event loop, since the picker may still be
    // running the code that called us. W is also the timer's context, so nothing happens if it is
    // destroyed earlier.
    if (W)
        QTimer::singleShot(0, W, [W] { W->CloseWindow(); });
}

void TMassDelF::TypeChosen(int typeID)
{
    TypeID = typeID;
    const QString prefix = Get_ET_RootSQLTreeCodeByID(typeID);
    // An empty prefix is replaced by NoPrefix, which ClearBClick tests. Without this a type that
    // has no tree code would start a deletion with an empty prefix.
    Prefix = prefix.isEmpty() ? NoPrefix : prefix;
    Vell_BtnShowEnType(TypeBtn, typeID, true);
    // The first match wins: no type or no code gives ActionsKind, then the economic test, then the
    // related files test. The value goes to the procedure as a number, so the enumerators must
    // keep their values 0, 1 and 2.
    Kind = typeID == 0 || prefix.isEmpty() ? ActionsKind
           : Is_EcoType(prefix)             ? EconomicKind
           : Is_Sxetika(prefix)             ? DocumentsKind
                                            : ActionsKind;
}

QString TMassDelF::ActionTable() const
{
    return Kind == EconomicKind ? u"T_ECONOM"_s : Kind == DocumentsKind ? u"T_RELFILES"_s : u"T_ENERG"_s;
}

bool TMassDelF::runProcedure(const QString &name, const QVariantList &values)
{
    QStringList shown;
    for (const QVariant &value : values)
        shown << sqlValue(value);
    // The call is logged before it runs, so a call that fails is in the log too.
    if (Appl_Info && Appl_Info->SQLDInfo)
        Appl_Info->SQLDInfo->Add_SQL(u"execute procedure %1 (%2)"_s.arg(name, shown.join(u", "_s)));
    try {
        // A deletion may take long on a large office; a second press meanwhile
        // would write a second history row.
        const TOxalLongRun run(this);
        // The result of the previous run is closed before the name and parameters change. The new
        // one stays open on return, because the callers read their record count from it.
        DeleteSP->close();
        DeleteSP->setProcedureName(name);
        DeleteSP->setParams(values);
        DeleteSP->ExecProc();
        return true;
    } catch (const EOxalServerError &error) {
        // The server's text is escaped because the dialog shows HTML; a "<" in it would otherwise
        // be taken for a tag. Only EOxalServerError is handled here, and other exceptions pass
        // through to the caller.
        OxalMessageDlg(FailedText + u"<br>"_s + OxalHTMLEscape(error.message()), mkWarning, {OxalCap_Cancel}, 1);
        return false;
    }
}

// The checks run from cheap to final: a type, a readable period, two confirmations, and only then
// the procedure. Each early return leaves the database untouched.
bool TMassDelF::ClearBClick()
{
    if (Prefix == NoPrefix) {
        Oxal_ShowPlainMessage(NoTypeText);
        return false;
    }
    if (!Oxal_RangeReadable(ActionsRange))
        return false;
    const QString period = ActionsRange->Description();
    const QString path = Get_ET_FullDescr(TypeID);
    const QString question = u"Πρόκειται να διαγράψετε %1όλες τις ενέργειες που υπάγονται στη κατηγορία:<br><b>%2"
                             "</b><Br>και έχουν ημερομηνία <b>%3</b>!Θα συνεχίσετε;"_s;
    // Both warnings use one text. Its first placeholder is empty in the first warning and holds
    // the word for "permanently" in the second.
    if (!confirmedTwice(u"<b><font color=\"clRed\">1η ΠΡΟΕΙΔΟΠΟΙΗΣΗ:</b></font><br>"_s
                            + question.arg(QString(), path, period),
                        u"<b><font color=\"clRed\">2η (ΤΕΛΕΥΤΑΙΑ)ΠΡΟΕΙΔΟΠΟΙΗΣΗ:</b></font><br>"_s
                            + question.arg(u"ΟΡΙΣΤΙΚΑ "_s, path, period)))
        return false;
    // The ID is filled in first, then path and period in one call. A single arg with two values
    // replaces both at once, so a "%3" inside a type's description is not mistaken for a
    // placeholder.
    const QString history = u"<<ID>>%1<</ID>\r<<Descr>>%2<</Descr>>\r<<Period>>%3<</Period>>"_s.arg(TypeID)
                                .arg(path, period);
    if (!runProcedure(u"SP_MASS_DEL_ACTIONS"_s, {int(Kind), Prefix, dateOrNull(ActionsRange->DateFrom()),
                                                  dateOrNull(ActionsRange->DateTo()), history, historyUser()}))
        return false;
    // RECS is a field of the row that the procedure returned, still open in DeleteSP.
    OxalMessageDlg(DeletedText.arg(DeleteSP->fieldByName(u"RECS"_s).asInteger()), mkInformation, {OxalCap_Ok}, 1);
    return true;
}

// Follows the same steps as ClearBClick but has no type to check. The text of the period alone
// serves as the history entry, and the number of deleted documents comes back in DOCS.
bool TMassDelF::DeLGBClick()
{
    if (!Oxal_RangeReadable(LedgerRange))
        return false;
    const QString period = LedgerRange->Description();
    if (!confirmedTwice(u"<b><font color=\"clRed\">1η ΠΡΟΕΙΔΟΠΟΙΗΣΗ:</b></font><br>Πρόκειται να διαγράψετε όλες τις "
                        "Λογιστικές Κινήσεις<br>που έχουν ημερομηνία <b>%1!</b>Θα συνεχίσετε;"_s.arg(period),
                        u"<b><font color=\"clRed\">2η (ΤΕΛΕΥΤΑΙΑ)ΠΡΟΕΙΔΟΠΟΙΗΣΗ:</font></b><br>Πρόκειται να "
                        "διαγράψετε ΟΡΙΣΤΙΚΑ όλες τις Λογιστικές Κινήσεις<br>που έχουν ημερομηνία <b>%1</b>!Θα "
                        "συνεχίσετε;"_s.arg(period)))
        return false;
    if (!runProcedure(u"SP_MASS_DEL_LGDOCS"_s, {dateOrNull(LedgerRange->DateFrom()), dateOrNull(LedgerRange->DateTo()),
                                                 period, historyUser()}))
        return false;
    OxalMessageDlg(DeletedText.arg(DeleteSP->fieldByName(u"DOCS"_s).asInteger()), mkInformation, {OxalCap_Ok}, 1);
    OxalMessageDlg(AccountsResetText, mkInformation, {OxalCap_Ok}, 1);
    return true;
}

void Vell_ShowMassDelete()
{
    TOxalFormF *open = nullptr;
    // An open window is brought forward instead of creating a second one, so a choice already made
    // in it is kept.
    if (ShowOpenWindow(TMassDelF::WindowKind, 0, open))
        return;
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm)
        return;
    auto *window = TOxalFormF::CreateMDI<TMassDelF>(TMassDelF::WindowKind, 0, false, false, *dm);
    if (!window)
        return;
    window->ReadPosSize_FromIni();
    window->show();
    window->BringToFront();
    // Focus is set once the event loop runs again, after the window has been shown. The button is
    // the timer's context, so the call is dropped if the window has gone by then.
    QTimer::singleShot(0, window->TypeBtn, [window] { window->TypeBtn->setFocus(); });
}
