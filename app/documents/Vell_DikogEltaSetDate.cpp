/*
 * Gives a posting date to the document whose postal code is typed or scanned. The button, the
 * Enter key and a completed code all trigger one action, which runs Apply2AutoDocLExecute. That
 * finds the document, asks before replacing a date, checks the case, stores the date and lists the
 * assignment, stopping at the first step that fails. The steps share DocQ and CaseQ: later ones
 * read the row that earlier ones opened, so their order can't be changed freely.
 */
#include "Vell_DikogEltaSetDate.h"

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_ClientParamByName.h>
#include <Oxal_DateCheck.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>

#include <QAction>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int EndedCaseStatus = 1980;
constexpr int PauseOfDunning = 1460;
constexpr int PauseEnded = 1470;

// Message texts are mini-HTML: what the user typed is shown as typed.
QString codeText(const QString &code)
{
    return OxalHTMLEscape(code);
}

// Typed or scanned in either case, the code shows as the post office prints
// it: the edit takes each input upper-cased, so that its change is seen once.
class TUpperCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // The answer is Acceptable whatever the length, so Qt still emits returnPressed for a short
    // code. The length is checked in Apply2AutoDocLExecute.
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

bool openQuery(TOxalKbmClientQuery &query)
{
    query.OxalOpen();
    return query.isActive();
}

} // namespace

TDikoELTASetDateF::TDikoELTASetDateF(TOxal_ClientKbm_DM &dm, QWidget *parent) : TEltaBaseF(parent)
{
    // The order matters: buildWidgets gives the tool button its action, and connectTriggers needs
    // both the action and the code edit.
    buildActions();
    buildWidgets();
    connectTriggers();
    DocQ = dm.NewFormQuery(this);
    DocQ->setObjectName(u"DocQ"_s);
    // DocQ is the one query whose changes are written back, so it is given its table and key
    // field; the other two are only read.
    DocQ->setTableName(u"T_AUTODOCS"_s);
    DocQ->setKeyFields(u"ADOC_ID"_s);
    CaseQ = dm.NewFormQuery(this);
    CaseQ->setObjectName(u"CaseQ"_s);
    PauseQ = dm.NewFormQuery(this);
    PauseQ->setObjectName(u"PauseQ"_s);
}

void TDikoELTASetDateF::buildActions()
{
    Apply2AutoDocL = new QAction(u"Ανάθεση"_s, this);
    Apply2AutoDocL->setObjectName(u"Apply2AutoDocL"_s);
    Apply2AutoDocL->setToolTip(u"Ανάθεση Ημερ.ΕΛΤΑ σε Έγγραφο"_s);
    // The guarded run wraps the action itself, so it covers each of the ways that trigger it.
    connect(Apply2AutoDocL, &QAction::triggered, this,
            [this] { Oxal_GuardedRun(Apply2AutoDocL->toolTip(), [this] { Apply2AutoDocLExecute(); }); });
}

void TDikoELTASetDateF::buildWidgets()
{
    LastList = new QListWidget(this);
    LastList->setObjectName(u"LastList"_s);
    // The list takes no focus, so a click on it doesn't take the cursor away from the code edit.
    LastList->setFocusPolicy(Qt::NoFocus);
    // The IDs of the lines stand in columns.
    LastList->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    CodeEd = new QLineEdit(this);
    CodeEd->setObjectName(u"CodeEd"_s);
    CodeEd->setMaxLength(CodeLength);
    CodeEd->setValidator(new TUpperCaseValidator(CodeEd));
    TheDateEd = new TOxalDateEdit(this);
    TheDateEd->setObjectName(u"TheDateEd"_s);
    auto *applyButton = new QToolButton(this);
    applyButton->setObjectName(u"Apply2AutoDocB"_s);
    applyButton->setDefaultAction(Apply2AutoDocL);
    AutoFillOn = new QCheckBox(u"Αυτόματος Έλεγχος/Ενημέρωση  με την  συμπλήρωση!"_s, this);
    AutoFillOn->setObjectName(u"AutoFillOn"_s);
    EnterOn = new QCheckBox(u"Έλεγχος/Ενημέρωση  με  το Enter"_s, this);
    EnterOn->setObjectName(u"EnterOn"_s);
    auto *fields = new QFormLayout;
    fields->addRow(u"Κωδικός BarCode:"_s, CodeEd);
    auto *day = new QHBoxLayout;
    day->addWidget(TheDateEd);
    day->addWidget(applyButton);
    day->addStretch(1);
    fields->addRow(u"Ημερ. ΕΛΤΑ:"_s, day);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"Τελευταίες Αναθέσεις"_s, this));
    layout->addWidget(LastList, 1);
    layout->addLayout(fields);
    layout->addWidget(AutoFillOn);
    layout->addWidget(EnterOn);
    SetClientSize(560, 420);
}

void TDikoELTASetDateF::connectTriggers()
{
    connect(CodeEd, &QLineEdit::returnPressed, this, [this] {
        if (EnterOn->isChecked())
            Apply2AutoDocL->trigger();
    });
    connect(CodeEd, &QLineEdit::textChanged, this, [this](const QString &text) {
        // The trigger fires only at the full length, so clearing the edit after an assignment,
        // which also changes the text, doesn't start another one.
        if (AutoFillOn->isChecked() && text.size() == CodeLength)
            Apply2AutoDocL->trigger();
    });
}

bool TDikoELTASetDateF::Apply2AutoDocLExecute()
{
    TDateTime date = 0;
    if (!Oxal_TakeDate(TheDateEd, date, Oxal_NoDateText))
        return false;
    // Blanks are trimmed before counting: 13 typed characters of which the last is a blank leave
    // 12 and are refused.
    const QString code = CodeEd->text().toUpper().trimmed();
    if (code.size() != CodeLength) {
        OxalInfoMessage(u"13 chars Needed!!"_s);
        return false;
    }
    // The chain stops at the first false, and storeDate comes last, so a refusal by an earlier
    // step changes nothing in the database. The code stays in the edit then, and is cleared only
    // after success.
    if (!findDocument(code) || !confirmDateChange() || !caseAccepts(code) || !storeDate())
        return false;
    addAssignment(code);
    CodeEd->clear();
    CodeEd->setFocus();
    return true;
}

// False covers both a query that failed to open and one without rows. The old parameters are
// dropped before ACODE is set, as the query is used again for each code.
bool TDikoELTASetDateF::openByCode(TOxalKbmClientQuery &query, const QString &sql, const QString &code)
{
    query.close();
    query.setSQL(sql);
    query.setParams({});
    Oxal_SetClientParamByName(query, u"ACODE"_s, code);
    return openQuery(query) && !query.isEmpty();
}

// The fields selected here serve the later steps: the case number for the pause check, the date
// for the question and the change, and the ID for the list.
bool TDikoELTASetDateF::findDocument(const QString &code)
{
    if (openByCode(*DocQ,
                   u"select ADOC_ID, ADOC_YPOTH, ADOC_ELTA_CODE, ADOC_ELTA_DATE from T_AUTODOCS "
                   "where ADOC_ELTA_CODE = :ACODE"_s,
                   code))
        return true;
    OxalInfoMessage(u"Δεν βρέθηκε έγγραφο με barCode ΕΛΤΑ: "_s + codeText(code) + u".!"_s);
    return false;
}

bool TDikoELTASetDateF::confirmDateChange()
{
    const TOxalField &field = DocQ->fieldByName(u"ADOC_ELTA_DATE"_s);
    // A null date is read as 0, and then the date is stored without a question.
    const TDateTime date = field.isNull() ? 0 : Oxal_FromQDateTime(field.asDateTime());
    if (date == 0)
        return true;
    const QString question = u"Τό Έγγραφο έχει ήδη Ημερ.Ανάθεσης σε ΕΛΤΑ την: %1!<br>Θέλετε να την αλλάξετε;"_s.arg(
        Oxal_FormatDateTime(u"ddd, dd.mm.yyyy"_s, date));
    // Yes is the second button and the answer counts from 1, so only 2 lets the assignment go on.
    return OxalMessageDlg(question, mkQuestion, {u"Ά&κυρο"_s, u"^&Ναί"_s}, 1) == 2;
}

bool TDikoELTASetDateF::caseAccepts(const QString &code)
{
    if (!openByCode(*CaseQ,
                    u"select YP_ID, YP_STATUS from T_YPOTHES join T_AUTODOCS on ADOC_YPOTH = YP_ID "
                    "where ADOC_ELTA_CODE = :ACODE"_s,
                    code)) {
        OxalInfoMessage(u"Δεν βρέθηκε Υπόθεση βάσει του barCode ΕΛΤΑ: "_s + codeText(code) + u".!"_s);
        return false;
    }
    if (CaseQ->fieldByName(u"YP_STATUS"_s).asInteger() == EndedCaseStatus) {
        OxalInfoMessage(u"Η Υπόθεση που αφορά το Έγγραφο έχει Λήξει!!!"_s);
        return false;
    }
    PauseQ->close();
    // Only the newest of the two kinds of entry counts, and on equal dates the one with the higher
    // ID. A 1460 followed by a later 1470 returns 1470 and the case is accepted; a 1460 as the
    // latest entry refuses it.
    PauseQ->setSQL(u"select first 1 EN_CATEG from T_ENERG where EN_YPOTH = ? and EN_CATEG in (?, ?) "
                   "order by EN_DATE desc, EN_ID desc"_s);
    PauseQ->setParams({DocQ->fieldByName(u"ADOC_YPOTH"_s).value(), PauseOfDunning, PauseEnded});
    // A failed query refuses the case, while an empty result means there was no pause. That is why
    // openByCode, which treats both alike, isn't used here.
    if (!openQuery(*PauseQ))
        return false;
    if (!PauseQ->isEmpty() && PauseQ->fieldByName(u"EN_CATEG"_s).asInteger() == PauseOfDunning) {
        OxalInfoMessage(u"Υπάρχει Ενεργός ΠΑΥΣΗ ΟΧΛΗΣΗΣ για την υπόθεση με barCode ΕΛΤΑ: "_s + codeText(code)
                        + u".!"_s);
        return false;
    }
    return true;
}

bool TDikoELTASetDateF::storeDate()
{
    TheDateEd->DoDate();
    // DocQ holds just four columns of the table, so the required flags are lifted before the row
    // is edited and posted.
    DocQ->SetAllFieldsAsNoRequired();
    DocQ->edit();
    DocQ->fieldByName(u"ADOC_ELTA_DATE"_s).setValue(Oxal_ToQDateTime(TheDateEd->Date()));
    DocQ->post();
    auto *dm = DocQ->Client();
    // The post changes the row in DocQ; SmartResolve is what sends it to the server. Its result
    // decides whether the assignment is listed, and a query without a client counts as failed.
    return dm && dm->SmartResolve({DocQ});
}

void TDikoELTASetDateF::addAssignment(const QString &code)
{
    // Room is made before the new line is added, from the top, where the oldest line stands.
    // takeItem hands the item over to the caller, so it must be deleted here.
    while (LastList->count() >= ListedAssignments)
        delete LastList->takeItem(0);
    const int documentId = DocQ->fieldByName(u"ADOC_ID"_s).asInteger();
    // The IDs are padded to fixed widths so that the lines match up: document 42 takes six places,
    // four of them blanks.
    auto *line = new QListWidgetItem(QString::asprintf("BarCode: <%s> στο AutoDoc με ID: %6d σε Υπόθεση με ID: %9d",
                                                       qUtf8Printable(code), documentId,
                                                       CaseQ->fieldByName(u"YP_ID"_s).asInteger()));
    // The document ID is also kept as data on the line, so it can be read without taking the text
    // apart.
    line->setData(Qt::UserRole, documentId);
    LastList->addItem(line);
    LastList->scrollToBottom();
}

void TDikoELTASetDateF::ReadSettings()
{
    TheDateEd->SetDate(IniReadDate(u"TheDateEd"_s, Oxal_Today()));
    AutoFillOn->setChecked(IniReadBool(u"AutoFillOn"_s, false));
    EnterOn->setChecked(IniReadBool(u"EnterOn"_s, false));
}

// The code is not saved, so a new window starts without one; the date and the two ticks go under
// the keys that ReadSettings reads.
void TDikoELTASetDateF::WriteSettings()
{
    TheDateEd->DoDate();
    IniWriteDate(u"TheDateEd"_s, TheDateEd->Date());
    iniWriteBool(u"AutoFillOn"_s, AutoFillOn->isChecked());
    iniWriteBool(u"EnterOn"_s, EnterOn->isChecked());
}

QWidget *TDikoELTASetDateF::FirstControl() const
{
    return CodeEd;
}

void Vell_ShowEltaSetDate()
{
    TEltaBaseF::Show<TDikoELTASetDateF>(u"ELTA_SETDATE"_s, u"Ανάθεση BarCode ΕΛΤΑ σε Συγκεκριμένη Ημερ.Αποστολής"_s);
}
