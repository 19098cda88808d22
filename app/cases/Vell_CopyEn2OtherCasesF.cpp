/*
 * Copies one stored action into other cases through a modal window. Init_Copy must run before the
 * window is shown: it keeps the IDs, loads the settings and binds the queries. The checked radio
 * button becomes a number in WayPanel's Tag, which the later steps read through FindWay. OKBClick
 * checks the input and gets a list of case IDs from typed keys or from a record set; copyInto then
 * appends one record per case to CustomEnQ and sends them together. VQ is reused for the searches,
 * the case lookup and the source action, each setting its own SQL.
 */
#include "Vell_CopyEn2OtherCasesF.h"

#include "Vell_CaseSetPick.h"
#include "Vell_EnergSelects.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FieldLib.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageHook.h>
#include <Oxal_SqlCursor.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

const QString copyEnSection = u"GET_CASE_IDS"_s;
const QString copyEnCancel = u"Ά&κυρο"_s;
const QString copyEnYes = u"&Ναί"_s;
const QString copyEnNotDone = u"<br><br>Η Εισαγωγή των Εγγραφών ΔΕΝ έγινε!!"_s;

// What the user is told the keys are, and the case column they match.
struct TCopyEnWay
{
    // Placed straight into the SQL text by findCases, so it must stay one of the fixed names in
    // copyEnWay.
    QString column;
    QString wording;
};

// Any way other than the two file codes gets the ID entry. BySet would too, but the set path
// doesn't call this.
TCopyEnWay copyEnWay(int way)
{
    switch (way) {
    case TCopyEn2OtherCasesF::ByArcA: return {u"YP_UARC1"_s, u"οι Κωδ.Φακ.A"_s};
    case TCopyEn2OtherCasesF::ByArcB: return {u"YP_UARC2"_s, u"οι Κωδ.Φακ.Β"_s};
    default: return {u"YP_ID"_s, u"τα IDs"_s};
    }
}

// Typed file codes are matched in their search form, as the case table keeps
// them; IDs as numbers (a piece too long for a number matches no case).
QVariantList copyEnKeyValues(const QStringList &keys, bool byID)
{
    // By ID, the keys 12, 99999999999 and 7 give the values 12 and 7, as the middle one doesn't
    // fit an int. By file code, each key gives one value.
    QVariantList values;
    for (const QString &key : keys) {
        if (!byID) {
            values.append(Uni_UpperCase(key));
            continue;
        }
        bool ok = false;
        const int id = key.toInt(&ok);
        if (ok)
            values.append(id);
    }
    return values;
}

// For the confirmation text alone: IDs show as 12,7 and file codes as 'A1', 'B2'. The quotes have
// no part in the query, which binds its values.
QString copyEnListedKeys(const QStringList &keys, bool byID)
{
    if (byID)
        return keys.join(u',');
    QStringList quoted;
    for (const QString &key : keys)
        quoted.append(u"'"_s + key + u"'"_s);
    return quoted.join(u", "_s);
}

// Reads the first column of each row as an ID, in row order, so the query decides both what the
// IDs are and which ones a limit keeps. A negative limit means no limit.
QList<int> copyEnIDs(TOxalDataSet &rows, int limit)
{
    QList<int> ids;
    for (rows.first(); !rows.eof() && (limit < 0 || ids.size() < limit); rows.next())
        ids.append(rows.field(0)->asInteger());
    return ids;
}

} // namespace

QStringList Vell_CopyEnKeys(const QString &text)
{
    // A run of blanks and commas counts as one separator, so "12, 15 ,7" gives the three keys 12,
    // 15 and 7. Repeated keys are kept.
    static const QRegularExpression separators(u"[ ,]+"_s);
    QStringList keys = text.split(separators, Qt::SkipEmptyParts);
    if (keys.size() > TCopyEn2OtherCasesF::MaxCases)
        keys.resize(TCopyEn2OtherCasesF::MaxCases);
    return keys;
}

TCopyEn2OtherCasesF::TCopyEn2OtherCasesF(QWidget *parent)
    : TVell_FormF(parent)
    , VQ(new TOxalKbmClientQuery(this))
    , CustomEnQ(new TOxalKbmClientQuery(this))
    , RQ1(new TOxalKbmClientQuery(this))
{
    bool_FreeAfterUse = true;
    // Set here so that it is in place before Init_Copy reads the settings and FormClose writes
    // them.
    IniSection = copyEnSection;
    VQ->setObjectName(u"VQ"_s);
    CustomEnQ->setObjectName(u"CustomEnQ"_s);
    // CustomEnQ is the one query written back, so it alone names a key field; VQ and RQ1 just
    // read.
    CustomEnQ->setKeyFields(u"EN_ID"_s);
    RQ1->setObjectName(u"RQ1"_s);
    buildControls();
    resize(560, 300);
}

void TCopyEn2OtherCasesF::buildControls()
{
    WayPanel = new QWidget(this);
    WayPanel->setObjectName(u"WayPanel"_s);
    auto *wayLayout = new QHBoxLayout(WayPanel);
    wayLayout->addWidget(new QLabel(u"Η επιλογή των υποθέσεων θά γίνει βάσει:"_s, WayPanel));
    // The four buttons share WayPanel as parent, which makes them exclusive in Qt. They also share
    // one slot, which works out the whole state again instead of trusting the sender.
    auto radio = [this, wayLayout](const QString &name, const QString &caption) {
        auto *button = new QRadioButton(caption, WayPanel);
        // The object name doubles as the settings key: FormClose saves under it and Init_Copy
        // reads the same literal, so a rename on one side loses the stored choice.
        button->setObjectName(name);
        wayLayout->addWidget(button);
        connect(button, &QRadioButton::clicked, this, &TCopyEn2OtherCasesF::ByIDOnClick);
        return button;
    };
    ByIDOn = radio(u"ByIDOn"_s, u"ID Φακέλου"_s);
    ByArcAOn = radio(u"ByArcAOn"_s, u"Κωδικού Φακ.Α'"_s);
    ByArcBOn = radio(u"ByArcBOn"_s, u"Κωδικού Φακ.Β'"_s);
    BySetOn = radio(u"BySetOn"_s, u"Set Υποθέσεων"_s);
    LabH = new QLabel(this);
    LabH->setObjectName(u"LabH"_s);
    LabH->setWordWrap(true);
    LabelInfo = new QLabel(this);
    LabelInfo->setObjectName(u"LabelInfo"_s);
    IDEd = new QLineEdit(this);
    IDEd->setObjectName(u"IDEd"_s);
    auto button = [this](const QString &name, const QString &caption, void (TCopyEn2OtherCasesF::*handler)()) {
        auto *made = new QPushButton(caption, this);
        made->setObjectName(name);
        connect(made, &QPushButton::clicked, this, handler);
        return made;
    };
    GetOtherCB = button(u"GetOtherCB"_s, u"Εύρεση IDs βάσει Πελάτου"_s, &TCopyEn2OtherCasesF::GetOtherCBClick);
    GetOtherAB = button(u"GetOtherAB"_s, u"Εύρεση IDs βάσει Αντιδίκου"_s, &TCopyEn2OtherCasesF::GetOtherABClick);
    // Has no caption until showSet writes the chosen set's data on it.
    SetB = button(u"SetB"_s, QString(), &TCopyEn2OtherCasesF::SetBClick);
    OKB = button(u"OKB"_s, u"ΟΚ"_s, &TCopyEn2OtherCasesF::OKBClick);
    UndoB = button(u"UndoB"_s, u"Άκυρο"_s, &TCopyEn2OtherCasesF::UndoBClick);
    SameCustOn = new QCheckBox(u"Στον ΙΔΙΟ (βασικό) Πελάτη"_s, this);
    SameCustOn->setObjectName(u"SameCustOn"_s);
    OnlyActOn = new QCheckBox(u"Μόνο Μή Λήξασες"_s, this);
    OnlyActOn->setObjectName(u"OnlyActOn"_s);
    auto *finds = new QGridLayout;
    finds->addWidget(GetOtherCB, 0, 0);
    finds->addWidget(GetOtherAB, 0, 1);
    finds->addWidget(SameCustOn, 1, 1);
    finds->addWidget(OnlyActOn, 1, 0);
    auto *closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(OKB);
    closing->addWidget(UndoB);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(WayPanel);
    layout->addWidget(LabH);
    layout->addWidget(LabelInfo);
    layout->addWidget(IDEd);
    layout->addWidget(SetB);
    layout->addLayout(finds);
    layout->addStretch();
    layout->addLayout(closing);
}

void TCopyEn2OtherCasesF::Init_Copy(int table, int enID, int caseID, int antiID, int custID)
{
    The_Table = table;
    // The name is later joined into the SQL of copyInto, where a parameter can't stand for a
    // table, so it has to come from this lookup and not from typed text.
    Table_Name = Vell_EnTableName(table);
    The_ID = enID;
    the_yp = caseID;
    the_anti = antiID;
    the_cust = custID;
    CustomEnQ->setTableName(Table_Name);
    ReadPosSize_FromIni();
    // Checking one radio button unchecks its siblings, so if several were stored as true the last
    // one read wins.
    ByIDOn->setChecked(IniReadDefBool(u"ByIDOn"_s, true));
    ByArcAOn->setChecked(IniReadDefBool(u"ByArcAOn"_s, false));
    ByArcBOn->setChecked(IniReadDefBool(u"ByArcBOn"_s, false));
    BySetOn->setChecked(IniReadDefBool(u"BySetOn"_s, false));
    SameCustOn->setChecked(IniReadDefBool(u"SameCustOn"_s, false));
    OnlyActOn->setChecked(IniReadDefBool(u"OnlyActOn"_s, true));
    // Covers settings where no way at all is stored as true; IDs are then the choice.
    if (!ByArcAOn->isChecked() && !ByArcBOn->isChecked() && !BySetOn->isChecked())
        ByIDOn->setChecked(true);
    // Needed here because setChecked doesn't emit clicked, so the slot has not run for the
    // restored choice.
    Set_FindWay();
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({VQ, CustomEnQ, RQ1});
}

int TCopyEn2OtherCasesF::FindWay() const
{
    // Gives 1 to 4 once Set_FindWay has run, and 0 before that, when the property doesn't exist
    // yet.
    return WayPanel->property("Tag").toInt();
}

void TCopyEn2OtherCasesF::Set_FindWay()
{
    // Tested from the last button to the first with IDs as the fallback, so the result is in 1 to
    // 4 and the index way - 1 below stays inside the table.
    const int way = BySetOn->isChecked() ? BySet : ByArcBOn->isChecked() ? ByArcB : ByArcAOn->isChecked() ? ByArcA : ByIDs;
    WayPanel->setProperty("Tag", way);
    struct TWayTexts
    {
        QString info, article, what, caption;
    };
    // The rows must keep the order of TFindWay: ByArcB is 3 and takes texts[2]. A new way needs
    // its row here at the same place.
    static const TWayTexts texts[] = {
        {u"IDs (με κενό ή κόμμα ενδιάμεσα)"_s, u"τα"_s, u"IDs"_s, u"IDs"_s},
        {u"Κωδ.Φακέλου Α (με κόμμα ενδιάμεσα)"_s, u"τους"_s, u"Κωδ.Φακ.Α"_s, u"Κωδ.Φακ.Α"_s},
        {u"Κωδ.Φακέλου Β (με κόμμα ενδιάμεσα)"_s, u"τους"_s, u"Κωδ.Φακ.Β"_s, u"Κωδ.Φακ.B"_s},
        {u"Set Υποθέσεων"_s, QString(), QString(), u"Set Υποθέσεων"_s},
    };
    const TWayTexts &chosen = texts[way - 1];
    SetBasCaption(u"Αντιγραφή Ενέργειας σε Άλλες Υποθέσεις! (βάσει %1)"_s.arg(chosen.caption));
    LabelInfo->setText(chosen.info);
    // For a set the article and the noun are empty, which doesn't show because the label is hidden
    // in that case.
    LabH->setText(u"Δώστε %1 <b>%2</b> των υποθέσεων όπου θέλετε να αντιγραφεί η ενέργεια αυτή..."_s.arg(chosen.article,
                                                                                                          chosen.what));
    // Both searches yield case IDs, so their buttons and filters are offered just when IDs are
    // what the user types.
    const bool byIDs = way == ByIDs;
    IDEd->setVisible(way != BySet);
    LabH->setVisible(way != BySet);
    GetOtherCB->setVisible(byIDs);
    GetOtherAB->setVisible(byIDs);
    SameCustOn->setVisible(byIDs);
    OnlyActOn->setVisible(byIDs);
    SetB->setVisible(way == BySet);
    GetOtherCB->setText(u"Εύρεση %1 βάσει Πελάτου"_s.arg(u"IDs"_s));
    GetOtherAB->setText(u"Εύρεση %1 βάσει Αντιδίκου"_s.arg(u"IDs"_s));
    GetOtherCB->setToolTip(u"Εύρεση τών %1 τών λοιπών υποθέσεων"_s.arg(u"IDs"_s) + u"\nτου ίδιου βασικού πελάτου"_s);
    GetOtherAB->setToolTip(u"Εύρεση τών %1 τών λοιπών υποθέσεων"_s.arg(u"IDs"_s) + u"\nτου ίδιου βασικού αντιδίκου"_s);
}

void TCopyEn2OtherCasesF::ByIDOnClick()
{
    Set_FindWay();
}

void TCopyEn2OtherCasesF::GetOtherCBClick()
{
    // The parameters below follow the order of the ? marks: first the customer, then the current
    // case, which is kept out of its own results.
    QStringList statement{u"select distinct CRY_YP from T_CROSSYP"_s, u"join T_YPOTHES on YP_ID=CRY_YP"_s,
                          u" where (CRY_PERSON=?)"_s, u"and (CRY_KIND=1) and (CRY_YP<>?) and (cry_main='+')"_s};
    // This condition holds no ? mark, so the parameter list stays the same with or without it.
    if (OnlyActOn->isChecked())
        statement.append(u"and (YP_STATUS<1980)"_s);
    statement.append(u"order by CRY_YP"_s);
    VQ->setSQL(statement);
    VQ->setParams({the_cust, the_yp});
    Get_IDS();
}

void TCopyEn2OtherCasesF::GetOtherABClick()
{
    // An ID of 0 or less means the case has no main opponent, so there is nothing to search by.
    if (the_anti <= 0) {
        OxalMessageDlg(u"Δεν υπάρχει Αντίδικος στην Υπόθεση αυτή!"_s, mkWarning, {Oxal_MsgOKCaption()}, 1);
        return;
    }
    QStringList statement{u"select distinct CRY_YP from T_CROSSYP "_s, u"join T_YPOTHES on YP_ID=CRY_YP"_s,
                          u"where (CRY_PERSON=?)"_s, u"and (CRY_KIND=2) and (CRY_YP<>?) and (cry_main='+') "_s};
    QVariantList params{the_anti, the_yp};
    // The condition and its parameter are added in the same branch, so marks and values stay in
    // step: opponent, case, then customer.
    if (SameCustOn->isChecked()) {
        statement.append(u"and (YP_CUST=?)"_s);
        params.append(the_cust);
    }
    if (OnlyActOn->isChecked())
        statement.append(u"and (YP_STATUS<1980)"_s);
    statement.append(u"order by CRY_YP"_s);
    VQ->setSQL(statement);
    VQ->setParams(params);
    Get_IDS();
}

void TCopyEn2OtherCasesF::Get_IDS()
{
    {
        // The inner block destroys the cursor object before the message below can open.
        TOxalSqlCursor busy;
        VQ->OxalOpen();
    }
    // With 120 hits the user is told so and the 99 lowest IDs are taken, because both searches
    // order by CRY_YP.
    if (VQ->recordCount() > MaxCases)
        OxalMessageDlg(u"Βρέθηκαν %1 ID υποθέσεων!<br>Μόνο τα πρώτα 99 (κατά ID) μπορούν να αντιγραφούν!"_s.arg(
                           VQ->recordCount()),
                       mkInformation, {u"&ΟΚ"_s}, 1);
    QStringList found;
    for (int id : copyEnIDs(*VQ, MaxCases))
        found.append(QString::number(id));
    VQ->close();
    if (found.isEmpty())
        return;
    // Found IDs go after the typed ones: "5" typed with 7 and 9 found gives "5 7,9", which
    // Vell_CopyEnKeys splits into three keys. If the field grows past 99 keys, the ones at the end
    // are dropped there.
    const QString typed = IDEd->text().trimmed();
    IDEd->setText(typed.isEmpty() ? found.join(u',') : typed + u' ' + found.join(u','));
}

void TCopyEn2OtherCasesF::SetBClick()
{
    // On cancel, CaseSet and the button keep what an earlier pick left in them.
    if (!Vell_PickCaseSet(u"(Υποθέσεις)"_s, CaseSet))
        return;
    showSet();
}

void TCopyEn2OtherCasesF::showSet()
{
    SetB->setProperty("Value", CaseSet.SetID);
    SetB->setText(u"[%1] [# %2/%3] %4 "_s.arg(CaseSet.SetID).arg(CaseSet.Recs_Act).arg(CaseSet.Recs).arg(CaseSet.Descr));
    SetB->setToolTip(u"ID: %1 Κάτοχος: %2 Δημ: %3"_s.arg(CaseSet.SetID)
                         .arg(CaseSet.OwnerName, Oxal_FormatDateTime(u"dd.mm.yy hh:nn"_s, CaseSet.When_Ins))
                     + u"\nΕγγραφές: %1/%2"_s.arg(CaseSet.Recs_Act).arg(CaseSet.Recs) + u'\n' + CaseSet.Descr);
}

void TCopyEn2OtherCasesF::OKBClick()
{
    const QString text = IDEd->text().trimmed();
    const int way = FindWay();
    QString refusal;
    // Finds one character that is not a digit, comma or blank. It is applied to IDs alone, since
    // file codes may hold letters.
    static const QRegularExpression notAnID(u"[^ ,0-9]"_s);
    if (way == ByIDs && text.isEmpty())
        refusal = u"Δεν έχετε συμπληρώσει τα IDs!"_s;
    else if (way == ByIDs && text.contains(notAnID))
        refusal = u"Εσφαλμένοι χαρακτήρες:<br>Επιτρέπονται μόνο αριθμητικά ψηφία, κόμμα και κενό!"_s;
    else if (way == ByArcA && text.isEmpty())
        refusal = u"Δεν έχετε συμπληρώσει τους Κωδ.Φακέλου Α!"_s;
    else if (way == ByArcB && text.isEmpty())
        refusal = u"Δεν έχετε συμπληρώσει τους Κωδ.Φακέλου Β!"_s;
    else if (way == BySet && CaseSet.SetID <= 0)
        refusal = u"Δεν έχετε επιλέξει Set!"_s;
    // A refusal leaves the window open with the input as typed, so the user can correct it and
    // press OK again.
    if (!refusal.isEmpty()) {
        OxalMessageDlg(refusal, mkWarning, {Oxal_MsgOKCaption()}, 1);
        return;
    }
    if (way == BySet)
        DoCopy_BySet();
    else
        DoCopy_ByIDorArcs(text);
}

QList<int> TCopyEn2OtherCasesF::findCases(const QStringList &keys)
{
    // Makes one ? per value, so three IDs give "YP_ID in (?,?,?)". The typed keys are bound as
    // values and don't enter the SQL text.
    const TCopyEnWay how = copyEnWay(FindWay());
    const QVariantList values = copyEnKeyValues(keys, FindWay() == ByIDs);
    // An empty "in ()" is not valid SQL, so when no key could be turned into a value the answer is
    // given without a query.
    if (values.isEmpty())
        return {};
    QStringList marks;
    for (qsizetype i = 0; i < values.size(); ++i)
        marks.append(u"?"_s);
    // The copies are numbered in the cases' order, not in whatever order the
    // engine finds them.
    VQ->setSQL(u"select YP_ID from T_YPOTHES where %1 in (%2) order by YP_ID"_s.arg(how.column, marks.join(u',')));
    VQ->setParams(values);
    VQ->OxalOpen();
    // The limit is applied to the cases as well as to the keys, so it still holds if one file code
    // matches several cases.
    QList<int> cases = copyEnIDs(*VQ, MaxCases);
    VQ->close();
    return cases;
}

void TCopyEn2OtherCasesF::DoCopy_ByIDorArcs(const QString &text)
{
    const int way = FindWay();
    const QStringList keys = Vell_CopyEnKeys(text);
    try {
        QList<int> cases;
        {
            TOxalSqlCursor busy;
            cases = findCases(keys);
        }
        // Keys and cases are compared by count alone. If 4 IDs are asked for and 3 found, the user
        // is told and the copy ends; with file codes it goes on to the question with the 3 cases.
        // A repeated ID makes the counts differ too, since its case comes back once.
        if (cases.size() != keys.size()) {
            OxalMessageDlg(u"Από τις %1 υποθέσεις που ζητήσατε βρέθηκαν οι %2 !"_s.arg(keys.size()).arg(cases.size()),
                           mkWarning, {Oxal_MsgOKCaption()}, 1);
            if (way == ByIDs || cases.isEmpty())
                return;
        }
        const QString question =
            u"Η ενέργεια αυτή θα αντιγραφεί στις ακόλουθες <b>%1</b> υποθέσεις\r(Αναφέρονται %2)<br><b>%3</b><br>Θέλετε να προχωρήσετε;"_s
                .arg(cases.size())
                .arg(copyEnWay(way).wording, copyEnListedKeys(keys, way == ByIDs));
        // The answer is the button's position counted from 1, so just the second button, Yes, goes
        // on.
        if (OxalMessageDlg(question, mkQuestion, {copyEnCancel, copyEnYes}, 1) != 2)
            return;
        copyInto(cases);
    } catch (const std::exception &error) {
        OxalMessageDlg(u"Σφάλμα κατά την ανάγνωση των IDs των υποθέσεων!\r"_s + text + u"<br>"_s
                           + QString::fromUtf8(error.what()) + copyEnNotDone,
                       mkStop, {Oxal_MsgOKCaption()}, 1);
    }
    CloseWindow();
}

void TCopyEn2OtherCasesF::DoCopy_BySet()
{
    const QString question = u"Η ενέργεια αυτή θα αντιγραφεί στις <b>%1</b> υποθέσεις\rτου Set: %2 <br>Θέλετε να προχωρήσετε;"_s
                                 .arg(CaseSet.Recs_Act)
                                 .arg(CaseSet.Descr);
    if (OxalMessageDlg(question, mkQuestion, {copyEnCancel, copyEnYes}, 1) == 1)
        return;
    try {
        // The number in the question came from the set's header; the cases that get a copy come
        // from this query, run after the answer.
        RQ1->setSQL(u"select RSD_REC from T_RECSET_DET where RSD_RECSET=? and RSD_ATTR>0"_s);
        RQ1->setParams({CaseSet.SetID});
        QList<int> cases;
        {
            TOxalSqlCursor busy;
            RQ1->OxalOpen();
            // No limit here: MaxCases applies to typed keys and to the searches, while a set is
            // copied whole.
            cases = copyEnIDs(*RQ1, -1);
            RQ1->close();
        }
        if (copyInto(cases))
            CloseWindow();
    } catch (const std::exception &error) {
        OxalMessageDlg(u"Σφάλμα κατά την διαδικασία<br>"_s + QString::fromUtf8(error.what()) + copyEnNotDone, mkStop,
                       {Oxal_MsgOKCaption()}, 1);
    }
}

bool TCopyEn2OtherCasesF::copyInto(const QList<int> &cases)
{
    TOxalSqlCursor busy;
    VQ->setSQL(u"select * from %1 where EN_ID=?"_s.arg(Table_Name));
    VQ->setParams({The_ID});
    VQ->OxalOpen();
    // The action is read afresh from the database, so it may no longer be there. Nothing has been
    // appended at this point.
    if (VQ->recordCount() != 1) {
        VQ->close();
        OxalMessageDlg(u"Δεν βρέθηκε στην Βάση η Ενέργεια προς Αντιγραφή!!!"_s, mkWarning, {copyEnCancel}, 1);
        return false;
    }
    VQ->first();
    // Opened for its columns: no stored action is expected under ID -1, so the copies start from
    // an empty dataset. It has to be a second query because VQ still holds the source record.
    CustomEnQ->setSQL(u"select * from "_s + Table_Name + u" where EN_ID=-1"_s);
    CustomEnQ->setParams({});
    CustomEnQ->OxalOpen();
    // EN_ID and EN_YPOTH get values of their own below. The other columns named here are left as a
    // newly appended record has them.
    const QStringList notCopied{u"EN_ID"_s, u"EN_COLL_SENTDATE"_s, u"EN_EXTERNAL_SENTDATE"_s,
                                u"EN_USRSTR2"_s, u"EN_YPOTH"_s, u"CR_DATE"_s};
    for (int caseID : cases) {
        CustomEnQ->append();
        Oxal_CopyRecordFields(*VQ, *CustomEnQ, notCopied);
        // A temporary ID that keeps the new rows apart until PrepareNewRecs numbers them.
        CustomEnQ->fieldByName(u"EN_ID"_s).setInteger(Get_NextNegRecID_ByForm());
        // This and the assignments below replace values the bulk copy has just brought over, so
        // they must come after it.
        for (const QString &zero : {u"EN_THREAD"_s, u"EN_INT1"_s, u"EN_INT4"_s})
            CustomEnQ->fieldByName(zero).setInteger(0);
        CustomEnQ->fieldByName(u"EN_COLL_SENT"_s).setString(u"-"_s);
        CustomEnQ->fieldByName(u"EN_EXTERNAL_SENT"_s).setString(u"-"_s);
        CustomEnQ->fieldByName(u"EN_YPOTH"_s).setInteger(caseID);
        // The column is optional: the null test lets action tables without it pass.
        if (TOxalField *invoice = CustomEnQ->findField(u"EN_INVOICE"_s))
            invoice->setInteger(0);
        CustomEnQ->post();
    }
    VQ->close();
    CustomEnQ->SetOrigins_ByPrefix(Table_Name, u"EN_"_s);
    // The database does not number inserted actions itself: the copies take
    // their IDs from the table's generator before they are sent.
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    // The order of the tests matters: the rows must have their final IDs before SmartResolve sends
    // them. A missing data module or a failed step gives false, and the success message is not
    // shown.
    if (!dm || !PrepareNewRecs(CustomEnQ, Vell_EnTableGenerator(The_Table), u"EN_ID"_s) || !dm->SmartResolve({CustomEnQ}))
        return false;
    OxalMessageDlg(u"Η Αντιγραφή της Υπόθεσης<br>ολοκληρώθηκε σε <b>%1</b> Υποθέσεις!"_s.arg(cases.size()),
                   mkInformation, {Oxal_MsgOKCaption()}, 1);
    return true;
}

void TCopyEn2OtherCasesF::UndoBClick()
{
    CloseWindow();
}

void TCopyEn2OtherCasesF::FormClose(TOxalCloseAction &Action)
{
    // Runs on every close, cancelled ones too, so the next window starts with the last position
    // and choices.
    WritePosSize_ToIni();
    const QList<QAbstractButton *> choices{ByIDOn, ByArcAOn, ByArcBOn, BySetOn, SameCustOn, OnlyActOn};
    for (const QAbstractButton *choice : choices)
        iniWriteBool(choice->objectName(), choice->isChecked());
    TVell_FormF::FormClose(Action);
}

void Vell_ShowCopyEn2OtherCases(int table, int enID, int caseID, int antiID, int custID)
{
    auto *window = TOxalFormF::CreateSDI<TCopyEn2OtherCasesF>(TCopyEn2OtherCasesF::WindowKind, 0, false);
    if (!window)
        return;
    // Must come before ShowModal, as the buttons rely on the IDs, settings and query bindings made
    // here.
    window->Init_Copy(table, enID, caseID, antiID, custID);
    window->ShowModal();
}
