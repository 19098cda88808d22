/*
 * Applies one chosen change to the marked actions and document links of a record set.
 * Vell_ShowMassEnChange() prepares the dialog and shows it; the radio buttons in AnArr carry the
 * change kind in their tag property. DoBClick() first counts the marked rows by record type, then
 * hands the kind to Do_Change(), which builds the SET clause and the question. After two
 * confirmations ChangeBatch() writes one update for each action table and runChange() sends them
 * as one batch. The query AQ serves both the counting and the batch, so its SQL and parameters are
 * replaced at each use.
 */
#include "Vell_MassEnChange_CustomEn.h"

#include "Vell_ActionTables.h"
#include "Vell_MassChangePick.h"

#include <Oxal_DateCheck.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplImages.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_CtrlsUtils.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_SqlDateCondition.h>
#include <Oxal_WindLib.h>
#include <Vell_PickerButtons.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString massEnSection = u"MASS_EN_CHANGE"_s;
const QString massEnCancel = u"^Ά&κυρο"_s;
const QString massEnYes = u"&Ναί"_s;

// One entry of the status list: the value written and the question's label.
struct TMassEnStatus {
    QString caption;
    QString status;
    QString label;
};

const std::array<TMassEnStatus, 3> &massEnStatuses()
{
    // Do_Change() picks an entry by the list's current index, so the order here must stay that of
    // the combo box. Another entry would also need the upper bound of 2 raised there.
    static const std::array<TMassEnStatus, 3> statuses = {{
        {u"Εκκρεμεί"_s, u"-"_s, u"Εκκρεμεί"_s},
        {u"ΔΕΝ Εκκρεμεί (Έχει Γίνει)"_s, u"+"_s, u"ΔΕΝ Εκκρεμεί"_s},
        {u"Απροσδιόριστο (μόνο για Είδη χωρίς Ένδειξη)"_s, u"*"_s, u"Απροσδιόριστο"_s},
    }};
    return statuses;
}

// The undetermined status belongs to the action types that carry no status,
// the other two to those that do.
QString massEnStatusCondition(const QString &status)
{
    // coalesce() makes a null ET_HASSTATUS count as no status; a bare comparison with null would
    // leave such types out. The text starts with "and" because it is appended to an existing WHERE
    // clause.
    return status == u"*"_s ? u" and (coalesce(ET_HASSTATUS,'-')<>'+')"_s : u" and (ET_HASSTATUS='+')"_s;
}

// SUB_TABLE is a placeholder that ChangeBatch() replaces with the table's name. The trailing space
// is needed, as the word "where" follows directly in the statement's pattern.
const QString massEnStatusJoin = u"join SUB_TABLE S on S.EN_ID=RSD_REC join T_ENTYPES on S.EN_CATEG=ET_ID "_s;

QRadioButton *massEnOption(const QString &caption, const QString &name, int tag, QWidget *parent)
{
    auto *option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    // The tag carries the change kind, which DoBClick() reads back and passes to Do_Change().
    option->setProperty("tag", tag);
    // With Qt's own exclusivity on, a ticked button could not be unticked from code, which
    // Init_form() and SingleRadioClick() both do. SingleRadioClick() keeps the options exclusive
    // instead.
    option->setAutoExclusive(false);
    return option;
}

} // namespace

TVell_MassChangeCustomEnF::TVell_MassChangeCustomEnF(QWidget *parent)
    : TVell_FormF(parent)
    , AQ(new TOxalKbmClientQuery(this))
{
    bool_FreeAfterUse = true;
    IniSection = massEnSection;
    AQ->setObjectName(u"AQ"_s);
    buildWidgets();
    resize(640, 420);
}

TVell_MassChangeCustomEnF::~TVell_MassChangeCustomEnF() = default;

void TVell_MassChangeCustomEnF::buildWidgets()
{
    HeaderLab = new TOxalHTMLabel(this);
    HeaderLab->setObjectName(u"HeaderLab"_s);
    HeaderLab->SetHTMLText({u"Μαζική Μεταβολή Τιμών στις επιλεγμένες ενέργειες ή συνδέσεις με έγγραφα!<br></b>(Οι "
                            "αλλαγές θα γίνουν σε όλες τις εγγραφές)"_s});
    WarningLab = new TOxalHTMLabel(this);
    WarningLab->setObjectName(u"WarningLab"_s);
    WarningLab->SetHTMLText({u"ΠΡΟΣΟΧΗ: Οι αλλαγές που θα κάνετε στη βάση ΔΕΝ ΕΙΝΑΙ AΝΤΙΣΤΡΕΨΙΜΕΣ! <BR>Προτείνεται να "
                             "πάρετε αντίγραφα ασφαλείας πριν συνεχίσετε..."_s});
    WarningLab->SetTransparent(false);
    SetuserOn = massEnOption(u"Ανάθεση Χειριστή:"_s, u"SetuserOn"_s, SetUser, this);
    SetEnStatusOn = massEnOption(u"Ανάθεση Status:"_s, u"SetEnStatusOn"_s, SetStatus, this);
    SetCollSentOn = massEnOption(u"Αφαίρεση Ένδειξης Αποστολής σε Αναθέτη"_s, u"SetCollSentOn"_s, ClearCollSent, this);
    SetExtSentOn = massEnOption(u"Αφαίρεση Ένδειξης Αποστολής σε Εξωτερικό Συνεργάτη"_s, u"SetExtSentOn"_s,
                                ClearExtSent, this);
    SetCollMgrSentOn =
        massEnOption(u"Αφαίρεση Ένδειξης Μαζικής Επαν-Αποστολής σε Εξωτερικό Συνεργάτη (CorvaneBank)"_s,
                     u"SetCollMgrSentOn"_s, ClearMgrSent, this);
    SetEnDateOn = massEnOption(u"Μεταβολή της Ημερ.Ενέργειας σε:"_s, u"SetEnDateOn"_s, SetDate, this);
    // The order here gives the grid rows and has to match the list of inputs below, which pairs
    // row 0 with the user button, row 1 with the status list and row 5 with the date.
    AnArr = {SetuserOn, SetEnStatusOn, SetCollSentOn, SetExtSentOn, SetCollMgrSentOn, SetEnDateOn};
    UserB = new TOxalBitBtn(this);
    UserB->setObjectName(u"UserB"_s);
    EnStatusCB = new QComboBox(this);
    EnStatusCB->setObjectName(u"EnStatusCB"_s);
    NewDateEd = new TOxalDateEdit(this);
    NewDateEd->setObjectName(u"NewDateEd"_s);
    DoB = new TOxalBitBtn(this);
    DoB->setObjectName(u"DoB"_s);
    DoB->setToolTip(u"Εφαρμογή Μεταβολών"_s);
    ExitB = new TOxalBitBtn(this);
    ExitB->setObjectName(u"ExitB"_s);
    ExitB->setToolTip(u"Έξοδος Μεταβολής"_s);
    if (Appl_Info) {
        Set_CtrlsImages({DoB, ExitB}, Appl_Info->Appl_BigImageList);
        DoB->SetImageIndex(OxalImages::BigApply);
        ExitB->SetImageIndex(OxalImages::BigExit);
    }
    auto *options = new QGridLayout;
    const QList<QWidget *> inputs = {UserB, EnStatusCB, nullptr, nullptr, nullptr, NewDateEd};
    for (int row = 0; row < AnArr.size(); ++row) {
        options->addWidget(AnArr.at(row), row, 0);
        // The three options that just clear a mark have a null entry, so their second column stays
        // empty.
        if (QWidget *input = inputs.at(row))
            options->addWidget(input, row, 1);
        // clicked is sent for the user's clicks and not for setChecked(), so the handler can tick
        // and untick options without calling itself again.
        connect(AnArr.at(row), &QRadioButton::clicked, this, [this, row] { SingleRadioClick(AnArr.at(row)); });
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(DoB);
    buttons->addWidget(ExitB);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(HeaderLab);
    layout->addLayout(options);
    layout->addWidget(WarningLab);
    layout->addLayout(buttons);
    connect(UserB, &QPushButton::clicked, this, &TVell_MassChangeCustomEnF::UserBClick);
    connect(DoB, &QPushButton::clicked, this, &TVell_MassChangeCustomEnF::DoBClick);
    connect(ExitB, &QPushButton::clicked, this, &TVell_MassChangeCustomEnF::ExitBClick);
}

void TVell_MassChangeCustomEnF::fillStatuses()
{
    // Emptying the list first keeps a second call from doubling the entries. The first status is
    // then preselected, so the index is valid from the start.
    EnStatusCB->clear();
    int value = 1;
    for (const TMassEnStatus &status : massEnStatuses())
        EnStatusCB->addItem(status.caption, value++);
    EnStatusCB->setCurrentIndex(0);
}

void TVell_MassChangeCustomEnF::Init_form()
{
    fillStatuses();
    for (QRadioButton *option : AnArr)
        option->setChecked(false);
    // One option has to be ticked from the beginning: SingleRadioClick() keeps that rule
    // afterwards, and DoBClick() does nothing when none is.
    SetuserOn->setChecked(true);
    ReadPosSize_FromIni();
}

void TVell_MassChangeCustomEnF::SingleRadioClick(QRadioButton *Sender)
{
    // Without Qt's exclusivity a click on the ticked option has already unticked it by the time
    // this runs.
    if (!Sender->isChecked()) {
        // An option stays ticked until another is: one is always chosen.
        Sender->setChecked(true);
        return;
    }
    for (QRadioButton *option : AnArr)
        if (option != Sender)
            option->setChecked(false);
}

void TVell_MassChangeCustomEnF::UserBClick()
{
    Vell_MassChange_PickUser(this, u"Επιλογή Νέου Χειριστή Ενεργειών"_s, UserB);
}

void TVell_MassChangeCustomEnF::CallBack(TOxalFormF *W, int What, void *P)
{
    // This dialog has a single user button, so unlike the case dialog it need not remember which
    // one asked for the picker.
    if (!Vell_MassChange_TakePickedUser(What, UserB))
        TVell_FormF::CallBack(W, What, P);
}

void TVell_MassChangeCustomEnF::readCounts()
{
    // A record type without marked rows gets no line from the grouped query, so the counts must
    // start from zero or they would keep the figures of an earlier click.
    enrecs = ecorecs = docrecs = 0;
    AQ->close();
    // The set and the RSD_ATTR=1 test are the same as in ChangeBatch(), so the question counts the
    // rows the updates start from.
    AQ->setSQL(QStringList{u"select RSD_RECTYPE,count(RSD_ID) from t_recset_det"_s,
                           u"where RSD_RECSET=? and RSD_ATTR=1 group by RSD_RECTYPE"_s});
    AQ->setParams({TheSetID});
    AQ->OxalOpen();
    for (AQ->first(); !AQ->eof(); AQ->next()) {
        const int count = AQ->field(1)->asInteger();
        // With five marked rows of EnergRecType and two of RelFilesRecType, enrecs becomes 5,
        // docrecs 2 and ecorecs stays 0. Rows of other types are ignored.
        switch (AQ->field(0)->asInteger()) {
        case EnergRecType: enrecs = count; break;
        case EconomRecType: ecorecs = count; break;
        case RelFilesRecType: docrecs = count; break;
        default: break;
        }
    }
    AQ->close();
}

void TVell_MassChangeCustomEnF::DoBClick()
{
    try {
        // The counts are read afresh on each click, before any question is built. If the server
        // fails here, the user is not asked to confirm wrong figures.
        readCounts();
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mtaError, {Oxal_MsgCancelCaption()}, 1);
        return;
    }
    for (QRadioButton *option : AnArr) {
        if (!option->isChecked())
            continue;
        const int kind = option->property("tag").toInt();
        TDateTime newDate = 0;
        // The date is checked here so that an unusable one stops before the question. Do_Change()
        // reads the value from NewDateEd itself.
        if (kind == SetDate && !Oxal_TakeDate(NewDateEd, newDate, Oxal_NoDateText))
            return;
        // The window closes just after a successful change; a refused question, a missing user or
        // a server error leaves it open for another try.
        if (Do_Change(kind, TheSetID, *AQ))
            CloseWindow();
        return;
    }
}

QString TVell_MassChangeCustomEnF::countLines() const
{
    // The figures are those readCounts() stored last, so it must have run before the question is
    // put together.
    return u"<b>%1</b> <IND x=\"60\">Ενέργειες Εξέλιξης<br><b>%2</b> <IND x=\"60\">Οικονομικές Ενέργειες<br><b>%3</b> "
           "<IND x=\"60\">Συνδέσεις μέ Έγγραφα<br><hr><br>Θα συνεχίσετε;"_s.arg(enrecs).arg(ecorecs).arg(docrecs);
}

bool TVell_MassChangeCustomEnF::askTwice(const QString &question)
{
    // Yes is the second caption in the list, hence the answer 2. Anything else stops at once, and
    // the second warning is then not shown.
    if (OxalMessageDlg(question, mtaConfirmation, {massEnCancel, massEnYes}, 0) != 2)
        return false;
    return OxalMessageDlg(u"<b>Τελευταία Προειδοποίηση!</b><br>Θέλετε να προχωρήσετε στη ΟΡΙΣΤΙΚΗ μεταβολή των "
                          "εγγραφών;"_s,
                          mtaConfirmation, {massEnCancel, massEnYes}, 0) == 2;
}

QString TVell_MassChangeCustomEnF::ChangeBatch(int setID, const QString &values, const QString &statusCondition)
{
    QStringList lines;
    for (const TVell_ActionTable &table : Vell_ActionTables()) {
        QString join;
        // The action type's ET_HASSTATUS is reached through this join, so it goes in just when a
        // status condition needs it. For the other changes the join stays empty.
        if (!statusCondition.isEmpty())
            join = QString(massEnStatusJoin).replace(u"SUB_TABLE"_s, table.name, Qt::CaseInsensitive);
        // For set 12, a table X of record type 3 and the value EN_USER=7, the line reads: update X
        // set EN_USER=7 where EN_ID in (select RSD_REC from T_RECSET_DET where RSD_RECSET=12 and
        // RSD_ATTR=1 and RSD_RECTYPE=3), after the leading mark. The record type keeps an ID of
        // one table from touching a row with the same ID in another.
        lines << u"!update %1 set %2 where EN_ID in (select RSD_REC from T_RECSET_DET %3where RSD_RECSET=%4 and "
                 "RSD_ATTR=1 and RSD_RECTYPE=%5%6);"_s
                     .arg(table.name, values.trimmed(), join)
                     .arg(setID)
                     .arg(table.recType)
                     .arg(statusCondition);
    }
    return lines.join(u'\n');
}

bool TVell_MassChangeCustomEnF::runChange(TOxalKbmClientQuery &query, const QString &batch)
{
    const TOxalLongRun run(this);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        query.close();
        query.setSQL(batch);
        // The batch has its values written into the text. The empty list replaces the set ID that
        // readCounts() left as a parameter of the same query.
        query.setParams({});
        query.ExecSQL();
    } catch (const EOxalServerError &) {
        // The cursor is restored before the message, so that the user does not answer it under a
        // wait cursor; the normal path restores it on its own below.
        QGuiApplication::restoreOverrideCursor();
        OxalMessageDlg(u"Δεν επετεύχθη η τροποποίηση εγγραφών!"_s, mtaError, {Oxal_MsgOKCaption()}, 1);
        return false;
    }
    QGuiApplication::restoreOverrideCursor();
    return true;
}

bool TVell_MassChangeCustomEnF::Do_Change(int AKind, int ASetID, TOxalKbmClientQuery &AQuery)
{
    QString values;
    QString question;
    QString statusCondition;
    switch (AKind) {
    case SetUser:
        // The button starts with user 0, so this catches a user that was never picked, before any
        // question is asked.
        if (UserB->IntValue <= 0) {
            OxalMessageDlg(u"Δεν έχετε επιλέξει Χειριστή!"_s, mtaWarning, {Oxal_MsgOKCaption()}, 1);
            return false;
        }
        values = u"EN_USER=%1"_s.arg(UserB->IntValue);
        // The user's name is escaped because the message is HTML; a name with < or & would
        // otherwise upset the text.
        question = u"Αν συνεχίσετε θα ορίσετε ως χειριστή<br>τον «<b>%1</b>» σε:<br><hr><br>"_s.arg(OxalHTMLEscape(UserB->text()))
                   + countLines();
        break;
    case SetStatus: {
        // The index is held within 0 to 2, so an empty selection, which Qt reports as -1, falls to
        // the first entry rather than outside the array.
        const TMassEnStatus &status = massEnStatuses().at(std::size_t(qBound(0, EnStatusCB->currentIndex(), 2)));
        values = u"EN_STATUS='%1' "_s.arg(status.status);
        // The condition limits the update to action types the status suits, so fewer rows may
        // change than the counts in the question show.
        statusCondition = massEnStatusCondition(status.status);
        question = u"Αν συνεχίσετε θα Ορίσετε τήν Ένδειξη <b>"_s + status.label
                   + u"</b><br>(γιά όσες ενέργειες έχει νόημα βάσει Είδους Ενέργειας)<br>σε:<br><hr><br>"_s + countLines();
        break;
    }
    case ClearCollSent:
        // The date and its flag are cleared in the same update, so no row is left with one and not
        // the other.
        values = u"EN_COLL_SENTDATE=null, EN_COLL_SENT='-' "_s;
        question = u"Αν συνεχίσετε θα αφαιρέσετε την ένδειξη Αποστολής σε Αναθέτη σε:<br><hr><br>"_s + countLines();
        break;
    case ClearExtSent:
        values = u"EN_EXTERNAL_SENTDATE=null, EN_EXTERNAL_SENT='-' "_s;
        question = u"Αν συνεχίσετε θα αφαιρέσετε την ένδειξη Αποστολής σε Εξωτ.Συνεργάτη σε:<br><hr><br>"_s
                   + countLines();
        break;
    case ClearMgrSent:
        values = u"EN_MGR_SENTDATE=null"_s;
        question = u"Αν συνεχίσετε θα αφαιρέσετε την ένδειξη<br>Μαζικής ΕπανΑποστολής σε Αναθέτη σε:<br><hr><br>"_s
                   + countLines();
        break;
    case SetDate: {
        // The time of day is cut off, so the question and the stored value name the same whole
        // day: 45000.5 becomes 45000 and shows as 15.03.2023.
        const TDateTime day = std::floor(NewDateEd->Date());
        values = u"EN_DATE=%1"_s.arg(Oxal_SQLDateLiteral(diFirebird, day));
        question = u"Αν συνεχίσετε θα ορίσετε ως Ημερομηνία Ενέργειας<br>την: <b>%1</b> <hr><br>Θα συνεχίσετε;"_s.arg(
            Oxal_FormatDateTime(u"dd.mm.yyyy"_s, day));
        break;
    }
    default:
        // An unknown kind ends here, before any question, with nothing written.
        return false;
    }
    // The order of the two tests matters: the batch is built and run after both confirmations, and
    // a refusal skips it altogether.
    if (!askTwice(question) || !runChange(AQuery, ChangeBatch(ASetID, values, statusCondition)))
        return false;
    OxalMessageDlg(u"Η Ενημέρωση της βάσης ολοκληρώθηκε με Επιτυχία!<br><hr><br>Οι αλλαγές θα εμφανισθούν εφόσον "
                   "ζητήσετε ανανέωση των δεδομένων..."_s,
                   mtaInformation, {Oxal_MsgOKCaption()}, 1);
    return true;
}

void TVell_MassChangeCustomEnF::ExitBClick()
{
    CloseWindow();
}

void TVell_MassChangeCustomEnF::FormClose(TOxalCloseAction &Action)
{
    // The position and size are saved while the window still exists, before the base class handles
    // the closing.
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

void Vell_ShowMassEnChange(int actionSetID)
{
    // A second request while the dialog is open does nothing, and the open dialog keeps the set it
    // was given.
    if (FindOpenWindow(TVell_MassChangeCustomEnF::WindowKind, 0) >= 0)
        return;
    auto *dialog = TOxalFormF::CreateSDI<TVell_MassChangeCustomEnF>(TVell_MassChangeCustomEnF::WindowKind, 0, false);
    if (!dialog)
        return;
    dialog->SetBasCaption(u"Μεταβολή Χειριστή Ενεργειών"_s);
    // User 0 marks the button as not yet picked, which is what the check in Do_Change() relies on.
    Vell_BtnShowUser(dialog->UserB, 0, true);
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({dialog->AQ});
    // The set's ID has to be in place before the dialog is shown, since the counts and the updates
    // both select by it.
    dialog->TheSetID = actionSetID;
    dialog->Init_form();
    dialog->ShowModal();
}
