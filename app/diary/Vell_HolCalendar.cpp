/*
 * Keeps the list of dated holidays, which are entered by hand in the panel or generated for a run
 * of whole years. Generation loads the rows of those years into ListQ, deletes the replaceable
 * ones, appends new rows from the definitions read through DefQ and stores it all with one
 * SmartResolve call. HOL_HOLDEF tells the two sorts apart: 1 for a row entered by hand, the ID of
 * the definition for a generated one. Editing, colouring, filtering and deletion depend on it. The
 * filter widgets feed ListSQL, so they have to be set before the list is loaded.
 */
#include "Vell_HolCalendar.h"

#include <Oxal_MainFormF.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DInput.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_OrthodoxEaster.h>
#include <Oxal_SqlCursor.h>
#include <Oxal_SqlDateCondition.h>
#include <Oxal_WindLib.h>

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScopeGuard>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString holCalDone =
    u"Η δημιουργία του Ημερολογίου Αργιών για το Χρονικό Διάστημα ολοκληρώθηκε<br>και εμφανίζεται στην Λίστα!<br>"
    u"(Εμφανίζονται μόνο οι εγγραφές για το Διάστημα που ορίσατε.<br>Αν θέλετε να δείτε το σύνολο των αργιών <br>ή για "
    u"κάποιο χρονικό διάστημα, κάντε ανανέωση από την βάση <br>αφού πρώτα συμπληρώσετε αν χρειάζετε το φίλτρο "
    u"ημερομηνιών)"_s;
// Generated rows count their temporary keys down from here.
constexpr int holCalFirstGeneratedId = -101;
// Origins above this are definitions: generated holidays.
constexpr int holCalLastHandOrigin = 1000;

// Read afresh at each call, so a window left open over New Year works with the new limits.
int holCalCurrentYear()
{
    return QDate::currentDate().year();
}

} // namespace

THolCalF::THolCalF(QWidget *parent)
    : TVell_HolListF(VellTable_Holidays, parent)
    , DefQ(new TOxalKbmClientQuery(this))
{
    // Ties DefQ to the application's data module; Do_Calculate_Holidays does nothing when there is
    // no such module.
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({DefQ});
    BuildWindow(buildFields(),
                {u"Προσθήκη (Έκτακτης) Αργία"_s, u"Μεταβολή (Έκτακτης) Αργίας"_s, u"Αναζήτηση / Εμφάνιση Αργιών"_s});
    CalcL = new QAction(u"Υπολογισμός Αργιών Έτους"_s, this);
    CalcL->setObjectName(u"CalcL"_s);
    Tools->addAction(CalcL);
    connect(CalcL, &QAction::triggered, this,
            [this] { Oxal_GuardedRun(CalcL->text(), [this] { CalcLExecute(); }); });
    // Index 1 makes the filters the second item of the window's layout, so this has to follow
    // BuildWindow.
    if (auto *layout = qobject_cast<QVBoxLayout *>(this->layout()))
        layout->insertWidget(1, buildFilters());
    IniSection = u"HOLIDAYS"_s;
}

THolCalF::~THolCalF() = default;

QWidget *THolCalF::buildFields()
{
    auto *fields = new QWidget(EditPanel);
    DescrE = new QLineEdit(fields);
    DescrE->setObjectName(u"DescrE"_s);
    DescrE->setMaxLength(80);
    DateE = new TOxalDateEdit(fields);
    DateE->setObjectName(u"DateE"_s);
    auto *layout = new QFormLayout(fields);
    layout->addRow(u"Περιγραφή:"_s, DescrE);
    layout->addRow(u"Ημερομηνία:"_s, DateE);
    layout->addRow(BuildRegionRow());
    return fields;
}

QWidget *THolCalF::buildFilters()
{
    auto *filters = new QWidget(this);
    DateFilterCB = new QCheckBox(u"Φίλτρο Ημερομηνίας"_s, filters);
    DateFilterCB->setObjectName(u"DateFilterCB"_s);
    DateRange = new TOxalDateFromTo(filters);
    DateRange->setObjectName(u"DateRange"_s);
    DateRange->SetPopupMenu(Oxal_MainPeriodMenu());
    ExtraOnlyCB = new QCheckBox(u"Εμφάνιση μόνο των εκτάκτων αργιών, απεργιών κλπ "_s, filters);
    ExtraOnlyCB->setObjectName(u"ExtraOnlyCB"_s);
    auto *layout = new QHBoxLayout(filters);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DateFilterCB);
    layout->addWidget(DateRange);
    layout->addWidget(ExtraOnlyCB);
    layout->addStretch();
    return filters;
}

void THolCalF::CustomizeByLevel()
{
    TheGridIniName = Appl_Info ? Appl_Info->FilesInfo->Private_Path + u"Hol_Grid.ini"_s : QString();
    SetViewArray({View1});
    SetViewNameArray({u"HOLCAL"_s});
    ApplyRights();
    // A generation both deletes and inserts rows, so it takes both rights. CalcLExecute tests this
    // enabled state again before it starts.
    CalcL->setEnabled(Can_Insert && Can_Delete);
}

void THolCalF::Init_Language()
{
    TVell_HolListF::Init_Language();
    SetBasCaption(u"Ημερολόγιο Αργιών"_s);
}

// Reads back what FormClose saved under the same keys; with nothing saved, both boxes come up
// unticked.
void THolCalF::RestoreFilters()
{
    DateFilterCB->setChecked(IniReadBool(u"DateFilter"_s, false));
    ExtraOnlyCB->setChecked(IniReadBool(u"ExtraOnly"_s, false));
    IniReadDateFromTo(u"DateRange"_s, *DateRange, 0, 0, oxalptBetween);
}

void THolCalF::FormClose(TOxalCloseAction &Action)
{
    // After a generation these are the values showRange has set, so the next window opens with the
    // generated range as its filter.
    iniWriteBool(u"DateFilter"_s, DateFilterCB->isChecked());
    iniWriteBool(u"ExtraOnly"_s, ExtraOnlyCB->isChecked());
    IniWriteDateFromTo(u"DateRange"_s, *DateRange);
    TVell_HolListF::FormClose(Action);
}

QString THolCalF::dateCondition(const QDate &from, const QDate &to) const
{
    // An invalid date is passed on as 0, the value that stands for "no date" in the date edit too.
    return SqlDateConditionIncl(diFirebird, u"HOL_DATE"_s, sdkDate, from.isValid() ? Oxal_FromQDate(from) : 0,
                                to.isValid() ? Oxal_FromQDate(to) : 0, false);
}

// Puts the statement together from pieces: "where" appears if either box is ticked, "and" only if
// both are. With only ExtraOnlyCB ticked it reads: select, where, HOL_HOLDEF=1, order by. The 1 is
// the origin WritePanel gives to rows entered by hand.
QStringList THolCalF::ListSQL() const
{
    const bool byDate = DateFilterCB->isChecked();
    const bool extraOnly = ExtraOnlyCB->isChecked();
    QStringList sql = {u"select * from T_HOLIDAYS "_s};
    if (byDate || extraOnly)
        sql << u"where"_s;
    if (byDate)
        sql << SqlDateConditionIncl(diFirebird, u"HOL_DATE"_s, sdkDate, DateRange->DateFrom(), DateRange->DateTo(), false);
    if (byDate && extraOnly)
        sql << u"and"_s;
    if (extraOnly)
        sql << u"HOL_HOLDEF=1"_s;
    sql << u"order by HOL_DATE"_s;
    return sql;
}

QString THolCalF::RefreshQuestion() const
{
    return u"Έχετε προβεί σε ακαταχώρητες αλλαγές στον Πίνακα!.<br>Άν προχωρήσετε στην Αναζήτηση, οι μεταβολές αυτές "
           u"θα χαθούν!..."_s;
}

void THolCalF::BuildColumns()
{
    // The columns are made once and later calls keep the user's layout. HOL_ID gets no column at
    // all, while HOL_HOLDEF gets a hidden one.
    if (View1->columnCount() == 0) {
        const QStringList unwanted = {u"HOL_ID"_s};
        Create_cxView_Fields(View1, &unwanted, {}, false);
        SetHidden_cxView_Field(View1, u"HOL_HOLDEF"_s);
        Custom_ReStore_Views();
    }
    // The handlers keep this field index by value, so they are assigned again on each call and not
    // just when the columns are made.
    const int origin = ListQ->fieldIndex(u"HOL_HOLDEF"_s);
    for (int i = 0; i < View1->columnCount(); ++i)
        View1->column(i)->onCustomDrawCell = [this, origin](const TOxalGridColumn &, TOxalGridCellDraw &cell) {
            // The origin comes from the row being drawn, not from the current one. Origin 1 is
            // painted, 1005 is not, and a null origin reads as 0 and is not painted either. A
            // selected row keeps its selection colour.
            const int holdef = ListQ->valueAt(cell.row, origin).toInt();
            if (!cell.selected && holdef >= 1 && holdef < holCalLastHandOrigin)
                cell.background = HandEnteredColor;
            return false;
        };
}

void THolCalF::PresetNewRow()
{
    DescrE->clear();
    // A date of 0 is an empty date, which CheckPanel refuses, so the user has to enter one.
    DateE->SetDate(0);
    SetRegion(DefaultRegion());
}

void THolCalF::ShowCurrentRow()
{
    DescrE->setText(ListQ->fieldByName(u"HOL_DESCR"_s).asString());
    const TOxalField &date = ListQ->fieldByName(u"HOL_DATE"_s);
    // A generated row can lack its date, for example 29 February in a common year; it is shown as
    // empty.
    DateE->SetDate(date.isNull() ? 0 : Oxal_FromQDate(date.asDate()));
    SetRegion(ListQ->fieldByName(u"HOL_PLACE"_s).asInteger());
}

bool THolCalF::MayEditCurrent()
{
    // A generated row carries the ID of its definition: a row with origin 1005 is refused, one
    // with origin 1 can be edited.
    if (ListQ->fieldByName(u"HOL_HOLDEF"_s).asInteger() > holCalLastHandOrigin) {
        OxalMessageDlg(u"Δεν επιτρέπεται η Μεταβολή υπολογιζόμενης Αργίας!"_s, mkStop, {OxalCap_Ok}, 1);
        return false;
    }
    return true;
}

bool THolCalF::CheckPanel()
{
    DateE->DoDate();
    // A description made only of blanks counts as empty. The trimming serves this test alone;
    // WritePanel stores the text as typed.
    if (DescrE->text().trimmed().isEmpty()) {
        OxalMessageDlg(u"Δεν έχετε συμπληρώσει την περιγραφή!"_s, mkStop, {OxalCap_Ok}, 1);
        return false;
    }
    if (DateE->Date() == 0) {
        OxalMessageDlg(u"Δεν έχετε συμπληρώσει την Ημερομηνία!"_s, mkStop, {OxalCap_Ok}, 1);
        return false;
    }
    return true;
}

void THolCalF::WritePanel(bool isNew)
{
    // Only a new row gets the origin of a hand entry; an edited row keeps the one it has.
    if (isNew)
        ListQ->fieldByName(u"HOL_HOLDEF"_s).setInteger(1);
    const QDate date = Oxal_ToQDate(DateE->Date());
    ListQ->fieldByName(u"HOL_DESCR"_s).setString(DescrE->text());
    ListQ->fieldByName(u"HOL_DATE"_s).setDate(date);
    // The year is derived from the date, so that the two cannot drift apart. This relies on
    // CheckPanel having refused an empty date.
    ListQ->fieldByName(u"HOL_YEAR"_s).setInteger(date.year());
    ListQ->fieldByName(u"HOL_PLACE"_s).setInteger(Region());
}

QString THolCalF::ReportValue(const QString &name) const
{
    if (name == u"REP_TITLE") {
        // The period joins the title only while the date filter is ticked.
        QString title = ReportName() + u"  "_s;
        if (DateFilterCB->isChecked())
            title += u"("_s + DateRange->Description() + u")"_s;
        return title;
    }
    if (name == u"REP_INFO")
        return u"Zeph_HolCalendar"_s;
    return {};
}

void THolCalF::CalcLExecute()
{
    // The generation refills ListQ, the query the panel writes to, so it must not start while a
    // row is being added or changed.
    if (!CalcL->isEnabled() || PanelMode() != PanelClosed)
        return;
    const int year = holCalCurrentYear();
    // Each part ended by \r describes one input. In 2025 the first year is offered as 2025 with
    // the limits 2015 and 2035, the same limits CalculateChecked applies.
    const QString fields = u"INT|!Αρχικό Έτος|%1|%2|%3\rINT|!Αριθμός Ετών(1-20)|1|10\r"
                           u"CHECKBOX|Διαγραφή και τυχόν υπαρχόντων Εκτάκτων Αργιών|0|400|1"_s
                               .arg(year)
                               .arg(year - 10)
                               .arg(year + 20);
    if (!OxalInputDlg(-1, -1, u"Υπολογισμός Αργιών"_s,
                      u"Συμπληρώστε το αρχικό έτος και τον αριθμό ετών για τα οποία θα γίνει ο υπολογισμός (αν "
                      u"υπάρχουν ήδη εγγραφές θα σβησθούν και θα ξαναδημιουργηθούν"_s,
                      fields))
        return;
    // The answers stand in the order of the inputs, counted from 1.
    const auto &answers = Appl_Info->Inp_Arr;
    CalculateChecked(answers[1].toInt(), answers[2].toInt(), answers[3].toBool());
}

// The limits are tested here too, so they hold for callers that do not come through the dialog.
// They bind the first year and the count, not the last year: in 2025, a first year of 2035 with 20
// years is accepted and runs to 2054. True means the values were accepted, not that the rows were
// stored.
bool THolCalF::CalculateChecked(int firstYear, int years, bool alsoExtraordinary)
{
    const int year = holCalCurrentYear();
    if (firstYear < year - 10 || firstYear > year + 20) {
        OxalInfoMessage(u"Το έτος %1 που δώσατε δεν είναι αποδεκτό!"_s.arg(firstYear));
        return false;
    }
    if (years < 1 || years > 20) {
        OxalInfoMessage(u"O Αριθμός Ετών (%1) που δώσατε δεν είναι αποδεκτός!"_s.arg(years));
        return false;
    }
    Do_Calculate_Holidays(firstYear, years, alsoExtraordinary);
    return true;
}

// Works on whatever ListQ holds, so the caller must first load just the rows that may go. The
// cursor is moved on only past a row that is kept: deleteRecord leaves the following row current,
// and a further next() would skip it. With origins 1, 1003, 1 and the flag off, only the middle
// row is deleted.
void THolCalF::deleteRowsOfRange(bool alsoExtraordinary)
{
    ListQ->first();
    while (!ListQ->eof()) {
        if (!alsoExtraordinary && ListQ->fieldByName(u"HOL_HOLDEF"_s).asInteger() == 1)
            ListQ->next();
        else
            ListQ->deleteRecord();
    }
}

// One row per active definition of every year or of this one; a fixed date
// that the year lacks (29 February of a common year) is reported and stored
// without a date, so that the next generation of the year deletes it.
void THolCalF::appendGeneratedYear(int year, int &nextId)
{
    // Movable holidays are counted from this date. In 2025 Easter falls on 20 April, so an offset
    // of -48 gives 3 March and an offset of 50 gives 9 June.
    const QDate easter = Oxal_OrthodoxEaster(year);
    const auto number = [this](const char *name) { return DefQ->fieldByName(QString::fromLatin1(name)).asInteger(); };
    for (DefQ->first(); !DefQ->eof(); DefQ->next()) {
        // Year 0 means the definition holds for every year; one with 2026 yields a row only when
        // 2026 is generated.
        const int onlyYear = number("HOLDEF_YEAR");
        if (onlyYear != 0 && onlyYear != year)
            continue;
        QDate date;
        if (number("HOLDEF_ISMOBILE") != 0) {
            date = easter.addDays(number("HOLDEF_DAYSOFFSET"));
        } else {
            const int day = number("HOLDEF_DAY"), month = number("HOLDEF_MONTH");
            // Caught for each definition, so that one impossible date does not stop the rest of
            // the run. The date then stays invalid and the row is still appended below.
            try {
                date = Oxal_ToQDate(Oxal_EncodeDate(year, month, day));
            } catch (const EOxalConvertError &error) {
                OxalInfoMessage(QString::fromUtf8(error.what()) +
                                u"<br>(Day: %1 - Month: %2 - Year: %3)"_s.arg(day).arg(month).arg(year));
            }
        }
        ListQ->append();
        // The counter is passed by reference and runs on through the years, which keeps the
        // temporary keys distinct: if the first year uses -101 to -114, the second starts at -115.
        ListQ->fieldByName(u"HOL_ID"_s).setInteger(nextId--);
        ListQ->fieldByName(u"HOL_HOLDEF"_s).setInteger(number("HOLDEF_ID"));
        ListQ->fieldByName(u"HOL_YEAR"_s).setInteger(year);
        ListQ->fieldByName(u"HOL_DESCR"_s).setString(DefQ->fieldByName(u"HOLDEF_DESCR"_s).asString().trimmed());
        ListQ->fieldByName(u"HOL_PLACE"_s).setInteger(number("HOLDEF_PLACE"));
        if (date.isValid())
            ListQ->fieldByName(u"HOL_DATE"_s).setDate(date);
        ListQ->post();
    }
}

void THolCalF::Do_Calculate_Holidays(int firstYear, int years, bool alsoExtraordinary)
{
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm)
        return;
    // Whole years, both ends included: 2025 with 3 years gives 1 January 2025 to 31 December 2027.
    const QDate from(firstYear, 1, 1), to(firstYear + years - 1, 12, 31);
    // Declared outside the block so that the wait cursor and the frozen view are released before
    // the list is reloaded and the message shown.
    bool stored = false;
    {
        const TOxalSqlCursor cursor;
        View1->beginUpdate();
        // Thaws the view on every way out of the block, an exception from a query included.
        const auto thaw = qScopeGuard([this] { View1->endUpdate(); });
        PrepareListQuery();
        ListQ->close();
        // A row without a date meets no date condition, so it needs its own clause to be loaded
        // and then deleted.
        ListQ->setSQL({u"select * from T_HOLIDAYS where "_s, dateCondition(from, to), u"or (HOL_DATE is null)"_s});
        ListQ->OxalOpen();
        // Has to come before the rows are appended, since a generated row may be posted without a
        // date.
        ListQ->SetAllFieldsAsNoRequired();
        deleteRowsOfRange(alsoExtraordinary);
        DefQ->close();
        // A '+' is what the definitions window stores for an active holiday. One switched off
        // there yields no new row, while its old rows in the range are deleted all the same.
        DefQ->setSQL(u"select * from T_HOLIDAYS_DEF where HOLDEF_ACT='+' and HOLDEF_ID>=1000 order by HOLDEF_ID"_s);
        DefQ->OxalOpen();
        int nextId = holCalFirstGeneratedId;
        for (int year = firstYear; year < firstYear + years; ++year)
            appendGeneratedYear(year, nextId);
        // Deletions and new rows go to the database in the same call. If it reports failure, the
        // filters stay as they were and the closing message is not shown.
        stored = dm->SmartResolve({ListQ});
    }
    if (!stored)
        return;
    showRange(from, to);
    OxalMessageDlgNoEsc(holCalDone, mkInformation, {u"&ΟΚ"_s});
}

// The list shows the generated range as the database now holds it, with
// the keys the database gave the new rows.
void THolCalF::showRange(const QDate &from, const QDate &to)
{
    // The filters are set before ReloadList because ListSQL reads them. ExtraOnlyCB must be off,
    // or the rows just generated, whose origin is not 1, would be left out.
    DateRange->SetDateFrom(Oxal_FromQDate(from));
    DateRange->SetDateTo(Oxal_FromQDate(to));
    DateRange->SetHowUseRange(oxalptBetween);
    DateFilterCB->setChecked(true);
    ExtraOnlyCB->setChecked(false);
    ReloadList();
}

void Vell_ShowHolCalendar()
{
    // An open calendar is brought forward as it stands: neither its filters nor its rows are
    // touched.
    if (TOxalFormF *open = Find_WindowForm(THolCalF::WindowKind, 0)) {
        open->BringToFront();
        return;
    }
    auto *form = TOxalFormF::CreateMDI<THolCalF>(THolCalF::WindowKind, 0, false, false);
    if (!form)
        return;
    form->CustomizeByLevel();
    form->ReadPosSize_FromIni();
    // The filters are restored but nothing is loaded here, so the user can change them before the
    // first search.
    form->RestoreFilters();
    form->AcceptMessages = true;
    form->show();
    form->BringToFront();
}
