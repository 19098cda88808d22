/*
 * Lists the cases the current user opened or changed last, read from T_LAST_ACCESSED, with one
 * window class serving two lists. The kind given to the constructor decides the record type
 * queried, the captions, the ini section, the layout file and the pair of log settings shown.
 * lastCasesShow brings forward an open window of the kind or creates one, and a new window needs
 * Init_Form before it is shown, since that sets the section, layout file and key field, runs the
 * base set-up and reads the data. The row actions take a case or person ID from the current row of
 * LocRQ1 and pass it to the functions that open cards.
 */
#include "Vell_LastCasesF.h"

#include "Vell_YpEnF.h"
#include "Vell_YpRec.h"

#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_PersonCards.h>
#include <Vell_SelectCasesSettings.h>

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// Values of LASTACC_TABLE: 34 selects the entries of the cards list, 9 those of the actions list.
// They have to match the numbers the entries are stored with, or the list comes up empty.
constexpr int lastCasesCardTable = 34;
constexpr int lastCasesActionsTable = 9;

QAction *lastCasesAction(QWidget *owner, const QString &caption, const QString &hint)
{
    auto *action = new QAction(caption, owner);
    action->setToolTip(hint);
    return action;
}

} // namespace

TLastCasesF::TLastCasesF(int windowKind, QWidget *parent)
    : TVellBaseLastGridF(parent)
    , Gr1(LastGr)
    , View1(lastView)
    , m_kind(windowKind)
{
    // Each action has the window as its parent, so Qt deletes it together with the window.
    GotocaseL = lastCasesAction(this, u"Κάρτα Υπόθεσης"_s, u"=> Κάρτα Υπόθεσης"_s);
    GotoEnergL = lastCasesAction(this, u"Ενέργειες"_s, u"=> Ενέργειες Υπόθεσης"_s);
    GotoCustL = lastCasesAction(this, u"Πελάτης"_s, u"=> Κάρτα Πελάτου"_s);
    GotoAntiL = lastCasesAction(this, u"Αντίδικος"_s, u"=> Κάρτα Αντιδίκου"_s);
    for (QAction *action : {GotocaseL, GotoEnergL, GotoCustL, GotoAntiL})
        AddRecordAction(action);
    connect(GotocaseL, &QAction::triggered, this, &TLastCasesF::GotocaseLExecute);
    connect(GotoEnergL, &QAction::triggered, this, &TLastCasesF::GotoEnergLExecute);
    connect(GotoCustL, &QAction::triggered, this, &TLastCasesF::GotoCustLExecute);
    connect(GotoAntiL, &QAction::triggered, this, &TLastCasesF::GotoAntiLExecute);
    connect(View1->table(), &QAbstractItemView::doubleClicked, this, &TLastCasesF::GotocaseLExecute);
    connect(View1->table(), &QAbstractItemView::activated, this, &TLastCasesF::GotocaseLExecute);
    connect(SaveSettL, &QAction::triggered, this, &TLastCasesF::SaveSettLExecute);
    buildSettingsPage();
}

void TLastCasesF::buildSettingsPage()
{
    QFormLayout *form = AddMaximaForm(u"Μέγιστος Αριθμός Ανοίγματος/Μεταβολής Εγγραφών:"_s);
    // The single maximum gets no label of its own, because the form's heading already says what it
    // limits.
    MaxEd = AddMaxEdit(*form, u"MaxEd"_s, QString());
    LogOn = AddLogOn(u"Τήρηση Ιστορικού Υποθέσεων"_s);
    SaveB = AddSaveButton();
}

void TLastCasesF::Init_Form()
{
    const TUserLog_Info &log = Vell_ApplInfo->UserLogInfo;
    // One test drives every choice below, so the two lists keep separate ini sections and grid
    // layouts and do not disturb each other's saved state.
    const bool cards = m_kind == CardsKind;
    IniSection = cards ? u"LAST_CASES"_s : u"LAST_CASESENERG"_s;
    SetBasCaption(cards ? u"ΤΕΛΕΥΤΑΙΕΣ ΑΝΟΙΓΜΕΝΕΣ ΚΑΡΤΕΣ ΥΠΟΘΕΣΕΩΝ"_s : u"ΤΕΛΕΥΤΑΙΕΣ ΑΝΟΙΓΜΕΝΕΣ ΚΙΝΗΣΕΙΣ ΥΠΟΘΕΣΕΩΝ"_s);
    LayoutFile = Appl_Info->FilesInfo->Private_Path + (cards ? u"LastCasesGrid.ini"_s : u"LastCasesEnergGrid.ini"_s);
    MaxEd->setValue(cards ? log.Max_LastCases : log.Max_LastCaseEnerg);
    LogOn->setChecked(cards ? log.Last_CasesLOg : log.Last_CaseEnergLog);
    LastKeyField = u"YP_ID"_s;
    TVellBaseLastGridF::Init_Form();
    View1->setGroupByBoxVisible(false);
    Read_Data();
}

void TLastCasesF::Make_SQL()
{
    // The inner join on T_YPOTHES drops entries whose case no longer exists, while the left joins
    // keep a case that has no customer or no opponent. The record type is needed beside the user,
    // because LASTACC_REC alone does not tell what kind of record its number belongs to.
    QStringList sql{
        u"select LASTACC_ID, LASTACC_WHEN, YP_ID,YP_ARC1,YP_ARC2,YP_ANTI,ANTI.SY_LNAME||' '||ANTI.SY_FNAME ANTI_NAME,"_s,
        u"YP_CUST,CUST.SY_LNAME||' '||CUST.SY_FNAME CUST_NAME, LASTACC_UPDATED"_s,
        u"from T_LAST_ACCESSED join T_YPOTHES on YP_ID=LASTACC_REC"_s,
        u"left join T_SYNALL CUST on CUST.SY_ID=YP_CUST"_s,
        u"left join T_SYNALL ANTI on ANTI.SY_ID=YP_ANTI"_s,
        u"where  (LASTACC_USER=%1) and (LASTACC_TABLE=%2)"_s.arg(CurrentUserID())
            .arg(m_kind == CardsKind ? lastCasesCardTable : lastCasesActionsTable)};
    if (KataxOn->isChecked())
        sql << u"and"_s << u"(LASTACC_UPDATED = 1)"_s;
    sql << u"order by LASTACC_ID desc"_s;
    // The query is closed before its text changes. It is left closed here, so the new text takes
    // effect when the caller opens it.
    LocRQ1->close();
    LocRQ1->setSQL(sql);
}

void TLastCasesF::AfterOpen_Customize()
{
    if (TOxalGridColumn *updated = View1->columnByFieldName(u"LASTACC_UPDATED"_s))
        updated->caption = u"Με Αλλαγή"_s;
}

// The row's value of the field; 0 when the list is empty or the value is.
int TLastCasesF::currentValue(const QString &fieldName) const
{
    if (!HasCurrentRow())
        return 0;
    const TOxalField &field = LocRQ1->fieldByName(fieldName);
    return field.isNull() ? 0 : field.asInteger();
}

// The default action of a row follows the list: with case 1250 current, kind 902 opens its card
// and kind 903 its actions.
void TLastCasesF::GotocaseLExecute()
{
    const int caseID = currentValue(u"YP_ID"_s);
    // 0 means that there is no current row or that the ID is null, so there is nothing to open.
    if (caseID == 0)
        return;
    if (m_kind == CardsKind)
        Vell_ShowCaseCard(caseID);
    else
        Vell_ShowCaseActions(caseID);
}

void TLastCasesF::GotoEnergLExecute()
{
    if (const int caseID = currentValue(u"YP_ID"_s); caseID != 0)
        Vell_ShowCaseActions(caseID);
}

void TLastCasesF::openPersonOf(const QString &fieldName)
{
    // A case without this person has a null ID, which currentValue turns into 0, and the test then
    // leaves the click without effect.
    if (const int personID = currentValue(fieldName); personID > 0)
        Vell_OpenPersonCard(personID);
}

void TLastCasesF::GotoCustLExecute()
{
    openPersonOf(u"YP_CUST"_s);
}

void TLastCasesF::GotoAntiLExecute()
{
    openPersonOf(u"YP_ANTI"_s);
}

void TLastCasesF::SaveSettLExecute()
{
    TUserLog_Info &log = Vell_ApplInfo->UserLogInfo;
    // Only the pair of settings that belongs to this list is written, the same pair Init_Form
    // showed; the other list's values stay as they are. A setting added here has to be loaded
    // there too.
    if (m_kind == CardsKind) {
        log.Max_LastCases = MaxEd->value();
        log.Last_CasesLOg = LogOn->isChecked();
        Vell_Store_LastCasesLogSettings();
    } else {
        log.Max_LastCaseEnerg = MaxEd->value();
        log.Last_CaseEnergLog = LogOn->isChecked();
        Vell_Store_LastCaseEnergLogSettings();
    }
}

namespace {

void lastCasesShow(int kind)
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(kind, 0, open))
        return;
    // The first kind registers the window under its number, and the last one goes to the
    // constructor as windowKind; both must be the same, or ShowOpenWindow would look for the wrong
    // list.
    auto *window = TOxalFormF::CreateMDI<TLastCasesF>(kind, 0, false, false, kind);
    if (!window)
        return;
    window->Init_Form();
    window->show();
}

} // namespace

void Vell_ShowLastCases()
{
    lastCasesShow(TLastCasesF::CardsKind);
}

void Vell_ShowLastCaseActions()
{
    lastCasesShow(TLastCasesF::ActionsKind);
}
