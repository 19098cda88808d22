/*
 * Prepares a diary print by copying the diary's loaded events and tasks, listing the handlers and
 * dates found in them, and filtering the copies down to one group at a time. Control starts in
 * PrintBClick, which refreshes the navigator's periods, refuses dates outside them, has Get_Data
 * fill the copies and then hands over to PrintTo, directly or through a preview. The current
 * handler or date is shared state: the row filters read it while they run, so a group is changed
 * by setting it and refiltering. A diary must be set first, since refreshing and printing both
 * return at once without one.
 */
#include "Vell_PrExDiary.h"

#include "Vell_Diary.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateNavigator.h>
#include <Oxal_Field.h>
#include <Oxal_IniFiles.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString Section = u"PREXP_DIARY"_s;

// Weekday name in the application's locale, the separator, then the date with digits in a fixed
// order: a separator of ", " gives the short day name followed by ", 15.05.2024".
QString shortDate(const QDate &day, const QString &separator)
{
    return QLocale().toString(day, u"ddd"_s) + separator + day.toString(u"dd.MM.yyyy"_s);
}

// The object name doubles as the key under which readSettings and writeSettings keep the box's
// state, so renaming a box loses its saved value.
QCheckBox *optionBox(QWidget *parent, const QString &name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// One entry of the period menu. The item text stands until the first refresh; after that the
// caption replaces it, with %1 and %2 filled by the first and last day of the period.
struct TPeriodItem
{
    TPrZephDiaryF::TPeriod value;
    QString item;
    QString caption;
};

// The menu actions are created in this order and refreshPeriodCaptions pairs them with these items
// by position, so the menu must not gain actions from elsewhere.
const QList<TPeriodItem> &periodItems()
{
    static const QList<TPeriodItem> items = {
        {TPrZephDiaryF::MaxPeriod, u"Μέγιστο Χρον.Διάστημα"_s, u"%1 - %2 (Μέγ.Χρον.Διάστημα)"_s},
        {TPrZephDiaryF::WholeMonths, u"Ολόκληρος(οι) Μήνας(ες) "_s, u"%1 - %2 (Ακέρ.Μήνας/ες)"_s},
        {TPrZephDiaryF::SelectedMonth, u"Αρχή - Τέλος επιλεγμένου Μηνός"_s, u"%1 - %2 (Μήνας Επιλ.Ημερομ/νίας)"_s},
        {TPrZephDiaryF::SelectedWeek, u"Εβδομάδα Επιλεγμένης Ημερ/νίας"_s, u"%1 - %2 (Εβδομάδα Επιλ. Ημερ/νίας)"_s},
    };
    return items;
}

// Keeps the order of arrival and skips duplicates by a linear search; Get_Data sorts the lists
// once they are complete.
void addOnce(QList<int> &list, int value)
{
    if (!list.contains(value))
        list << value;
}

void addOnce(QList<QDate> &list, const QDate &value)
{
    if (!list.contains(value))
        list << value;
}

} // namespace

TPrZephDiaryF::TPrZephDiaryF(QWidget *parent)
    : TVell_FormF(parent)
    , KindLB(new QListWidget(this))
    , TitleE(new QLineEdit(this))
    , SortKindCB(new QComboBox(this))
    , DispCustOn(optionBox(this, u"DispCustOn"_s, u"Εκτύπωση Ονοματ/μου Πελατών"_s))
    , DispAntiOn(optionBox(this, u"DispAntiOn"_s, u"Εκτύπωση Ονοματ/μου Αντιδίκων"_s))
    , DispUsrStr1On(optionBox(this, u"DispUsrStr1On"_s, u"Εκτύπωση Σύντομου Λεκτικού Ενεργειών"_s))
    , NewPageOn(optionBox(this, u"NewPageOn"_s, u"Αλλαγή Σελίδας ανά Χειριστή/Ημέρα (ανάλογα την Ομαδοποίηση)"_s))
    , PrintTasksOn(optionBox(this, u"PrintTasksOn"_s, u"Εκτύπωση Εργασιών"_s))
    , PrintEventsOn(optionBox(this, u"PrintEventsOn"_s, u"Εκτύπωση Συμβάντων"_s))
    , TasksNewPageOn(optionBox(this, u"TasksNewPageOn"_s, u"Με Αλλαγή Σελίδος μεταξύ τους"_s))
    , PreviewOn(optionBox(this, u"PreviewOn"_s, u"ΠροEπι- σκόπηση"_s))
    , FromDE(new QDateEdit(this))
    , ToDE(new QDateEdit(this))
    , PeriodB(new QToolButton(this))
    , PeriodMenu(new QMenu(this))
    , PrinterCB(new QComboBox(this))
    , StatusL(new QLabel(this))
    , FrEvents(new TOxalDataSet(this))
    , FrTasks(new TOxalDataSet(this))
{
    // The window is built before the settings are read, because the saved sort kind and printer
    // are checked against the entries of the filled combo boxes.
    SetBasCaption(u"Εκτύπωση Ημερολογίου"_s);
    buildWindow();
    readSettings();
    // Row 0 was selected before the list's signal was connected, so the visibility of the
    // separate-print options has to be set by hand once.
    kindChanged();
}

TPrZephDiaryF::~TPrZephDiaryF() = default;

void TPrZephDiaryF::buildWindow()
{
    KindLB->addItem(u"[9801] - Εκτύπωση Ημερολογίου (Ταυτ/να Συμβάντα & Εργασίες)"_s);
    // The report number travels as item data, which leaves the captions free to change without
    // affecting ReportKind.
    KindLB->item(0)->setData(Qt::UserRole, int(Joined));
    KindLB->addItem(u"[9802] - Εκτύπωση Ημερολογίου (Χωριστά Συμβάντα & Εργασίες)"_s);
    KindLB->item(1)->setData(Qt::UserRole, int(Separate));
    KindLB->setCurrentRow(0);
    connect(KindLB, &QListWidget::currentRowChanged, this, [this] { kindChanged(); });
    SortKindCB->addItems({u"Ομαδοποίηση κατά Χειριστή"_s, u"Ομαδοποίηση κατά Ημερομηνία"_s});
    for (QDateEdit *edit : {FromDE, ToDE}) {
        edit->setDisplayFormat(u"dd.MM.yyyy"_s);
        edit->setCalendarPopup(true);
    }
    buildPeriodMenu();
    PrinterCB->addItems(QPrinterInfo::availablePrinterNames());
    // Set as the starting choice; readSettings replaces it if the saved printer is still among
    // those available.
    PrinterCB->setCurrentText(QPrinterInfo::defaultPrinterName());
    StatusL->setTextFormat(Qt::RichText);

    auto *print = new QPushButton(u"Εκτύπωση"_s, this);
    connect(print, &QPushButton::clicked, this, [this] { PrintBClick(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(KindLB);
    layout->addWidget(buildOptions());
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(PrinterCB, 1);
    bottom->addWidget(PreviewOn);
    bottom->addWidget(print);
    layout->addLayout(bottom);
    layout->addWidget(StatusL);
}

QWidget *TPrZephDiaryF::buildOptions()
{
    auto *host = new QWidget(this);
    auto *form = new QFormLayout(host);
    form->addRow(u"Τίτλος"_s, TitleE);
    form->addRow(SortKindCB);
    auto *range = new QHBoxLayout;
    range->addWidget(FromDE);
    range->addWidget(ToDE);
    range->addWidget(PeriodB);
    form->addRow(u"Από - Έως"_s, range);
    for (QCheckBox *box : {DispCustOn, DispAntiOn, DispUsrStr1On, NewPageOn, PrintEventsOn, PrintTasksOn, TasksNewPageOn})
        form->addRow(box);
    return host;
}

void TPrZephDiaryF::buildPeriodMenu()
{
    for (const TPeriodItem &item : periodItems()) {
        QAction *action = PeriodMenu->addAction(item.item);
        action->setData(int(item.value));
        connect(action, &QAction::triggered, this, [this, value = item.value] { SetPeriod(value); });
    }
    PeriodB->setText(u"..."_s);
    PeriodB->setMenu(PeriodMenu);
    PeriodB->setPopupMode(QToolButton::InstantPopup);
    // Captions are rebuilt each time the menu opens, from the periods stored at the last
    // RefreshPeriods; the navigator itself is not asked again here.
    connect(PeriodMenu, &QMenu::aboutToShow, this, [this] { refreshPeriodCaptions(); });
}

void TPrZephDiaryF::kindChanged()
{
    // The three boxes matter for the separate print alone. Hiding them leaves their check marks
    // untouched, and writeSettings saves them whether shown or not.
    const bool separate = ReportKind() == Separate;
    for (QCheckBox *box : {PrintEventsOn, PrintTasksOn, TasksNewPageOn})
        box->setVisible(separate);
}

int TPrZephDiaryF::ReportKind() const
{
    // With no current row the first one counts, so the result is a valid kind as long as the list
    // holds its entries.
    const QListWidgetItem *item = KindLB->currentItem() ? KindLB->currentItem() : KindLB->item(0);
    return item->data(Qt::UserRole).toInt();
}

// An unknown kind leaves the selection as it is. A match that changes the row also runs
// kindChanged through the list's signal.
void TPrZephDiaryF::SelectReportKind(int kind)
{
    for (int row = 0; row < KindLB->count(); ++row)
        if (KindLB->item(row)->data(Qt::UserRole).toInt() == kind)
            KindLB->setCurrentRow(row);
}

int TPrZephDiaryF::Grouping() const
{
    // Index 1 means by date; anything else, including -1 for no selection, falls back to by
    // handler.
    return SortKindCB->currentIndex() == 1 ? ByDate : ByHandler;
}

void TPrZephDiaryF::readSettings()
{
    TOxalIniFile ini(Appl_Info->FilesInfo->Local_IniFName);
    ini.ReadWinPosSize(Section, u"Pos"_s, this);
    const QList<std::pair<QCheckBox *, bool>> boxes = {
        {PreviewOn, true},     {DispCustOn, true},    {DispAntiOn, false},     {DispUsrStr1On, false},
        {NewPageOn, true},     {PrintTasksOn, true},  {PrintEventsOn, true},   {TasksNewPageOn, false},
    };
    for (const auto &[box, byDefault] : boxes)
        box->setChecked(ini.ReadBool(Section, box->objectName(), byDefault));
    const int sortKind = ini.ReadInteger(Section, u"SortKind"_s, 0);
    // A saved index is taken if it fits the combo box: with two entries 0 and 1 are accepted,
    // while 2 or -1 becomes 0.
    SortKindCB->setCurrentIndex(sortKind >= 0 && sortKind < SortKindCB->count() ? sortKind : 0);
    const QString printer = ini.ReadString(Section, u"Printer"_s, QString());
    // A printer that has since been removed is ignored, which keeps the default chosen in
    // buildWindow.
    if (!printer.isEmpty() && PrinterCB->findText(printer) >= 0)
        PrinterCB->setCurrentText(printer);
    const QDate today = QDate::currentDate();
    FromDE->setDate(QDate::fromString(ini.ReadString(Section, u"DateFrom"_s, QString()), Qt::ISODate));
    ToDE->setDate(QDate::fromString(ini.ReadString(Section, u"DateTo"_s, QString()), Qt::ISODate));
    if (!FromDE->date().isValid() || FromDE->date() == FromDE->minimumDate())
        FromDE->setDate(today);
    if (!ToDE->date().isValid() || ToDE->date() == ToDE->minimumDate())
        ToDE->setDate(today);
}

// Mirror of readSettings: keys and formats must match on both sides. Dates are written in ISO
// form, so reading them back does not depend on the locale. The title and the report kind are not
// stored.
void TPrZephDiaryF::writeSettings()
{
    TOxalIniFile ini(Appl_Info->FilesInfo->Local_IniFName);
    ini.WriteWinPosSize(Section, u"Pos"_s, this);
    for (QCheckBox *box : {PreviewOn, DispCustOn, DispAntiOn, DispUsrStr1On, NewPageOn, PrintTasksOn, PrintEventsOn,
                           TasksNewPageOn})
        ini.WriteBool(Section, box->objectName(), box->isChecked());
    ini.WriteInteger(Section, u"SortKind"_s, SortKindCB->currentIndex());
    ini.WriteString(Section, u"Printer"_s, PrinterCB->currentText());
    ini.WriteString(Section, u"DateFrom"_s, FromDE->date().toString(Qt::ISODate));
    ini.WriteString(Section, u"DateTo"_s, ToDE->date().toString(Qt::ISODate));
}

void TPrZephDiaryF::FormClose(TOxalCloseAction &Action)
{
    writeSettings();
    TVell_FormF::FormClose(Action);
}

void TPrZephDiaryF::SetDiary(TNewDiaryF *diary)
{
    m_diary = diary;
}

void TPrZephDiaryF::RefreshPeriods()
{
    // The pointer turns null by itself when the diary is destroyed; the periods then keep their
    // last values.
    if (!m_diary)
        return;
    const TOxalDateNavigator *navigator = m_diary->DateNavigator;
    MonthsStart = navigator->monthsStart();
    MonthsEnd = navigator->monthsEnd();
    RealStart = navigator->visibleStart();
    RealEnd = navigator->visibleEnd();
    // With nothing selected in the navigator, the first displayed month stands in, so the month
    // and week periods still have a day to start from.
    SelectedDate = navigator->firstSelected().isValid() ? navigator->firstSelected() : MonthsStart;
    // Grid and description cover the first month of the navigator, even when it shows several.
    Vell_MakeMonthGrid(MonthsStart.year(), MonthsStart.month(), Calendar);
    MonthDescr = QLocale().toString(MonthsStart, u"MMMM yyyy"_s);
    StatusL->setText(u"Μέγιστο Χρονικό Διάστημα: <b>%1 - %2</b>"_s.arg(shortDate(RealStart, u", "_s),
                                                                      shortDate(RealEnd, u", "_s)));
    refreshPeriodCaptions();
}

// Borrows the two date edits as a calculator: SetPeriod writes each period into them, the caption
// is read back, and the user's own dates are restored at the end. Leaving out the restore would
// change the chosen period whenever the menu opens.
void TPrZephDiaryF::refreshPeriodCaptions()
{
    const QList<QAction *> actions = PeriodMenu->actions();
    const QDate keep[2] = {FromDE->date(), ToDE->date()};
    for (int i = 0; i < actions.size(); ++i) {
        SetPeriod(periodItems().at(i).value);
        actions.at(i)->setText(periodItems().at(i).caption.arg(shortDate(FromDE->date(), u","_s),
                                                               shortDate(ToDE->date(), u","_s)));
    }
    FromDE->setDate(keep[0]);
    ToDE->setDate(keep[1]);
}

void TPrZephDiaryF::SetPeriod(TPeriod period)
{
    QDate start, end;
    switch (period) {
    case MaxPeriod:
        start = RealStart;
        end = RealEnd;
        break;
    case WholeMonths:
        start = MonthsStart;
        end = MonthsEnd;
        break;
    case SelectedMonth:
        start = QDate(SelectedDate.year(), SelectedDate.month(), 1);
        // Stepping a month ahead and one day back finds the last day for any month length:
        // 01.02.2024 goes to 01.03.2024 and back to 29.02.2024.
        end = start.addMonths(1).addDays(-1);
        break;
    case SelectedWeek:
        // Weeks run Monday to Sunday, as dayOfWeek gives 1 for Monday. Wednesday 15.05.2024 is day
        // 3, so it moves by -2 to Monday 13.05, and six days more give Sunday 19.05.
        start = SelectedDate.addDays(1 - SelectedDate.dayOfWeek());
        end = start.addDays(6);
        break;
    }
    FromDE->setDate(start);
    ToDE->setDate(end);
}

// Needs a living diary, which PrintBClick checks before calling. Users and Dates are taken from
// the whole copies, not just the print period, so a listed group may turn out empty once the
// filters apply.
void TPrZephDiaryF::Get_Data()
{
    Users.clear();
    Dates.clear();
    m_filtersOn = false;
    // Filters from an earlier print must be off while the lists are built, or rows outside that
    // print's last group would be missed.
    FrEvents->setFiltered(false);
    FrTasks->setFiltered(false);
    FrEvents->copyFrom(*m_diary->EventsMT);
    FrTasks->copyFrom(*m_diary->TasksMT);
    RefreshPeriods();
    for (FrEvents->first(); !FrEvents->eof(); FrEvents->next()) {
        addOnce(Dates, FrEvents->fieldByName(u"DI_START"_s).asDateTime().date());
        addOnce(Users, FrEvents->fieldByName(u"EN_USER"_s).asInteger());
    }
    for (FrTasks->first(); !FrTasks->eof(); FrTasks->next()) {
        const TOxalField &date = FrTasks->fieldByName(u"EN_DATE"_s);
        // An undated task is reported with its id and adds no date, yet its handler still enters
        // Users, so it can be reached when grouping by handler.
        if (date.isNull())
            OxalMessageDlgNoEsc(u"EN_ID: "_s + FrTasks->fieldByName(u"EN_ID"_s).asString(), mkInformation, {OxalCap_Ok});
        else
            addOnce(Dates, date.asDateTime().date());
        addOnce(Users, FrTasks->fieldByName(u"EN_USER"_s).asInteger());
    }
    std::sort(Users.begin(), Users.end());
    std::sort(Dates.begin(), Dates.end());
    // Comes last because the loops above need the unfiltered rows.
    installFilters();
}

// The index sorts by handler and then by time, which serves both groupings: within one handler
// rows follow the calendar, within one date they come handler by handler.
void TPrZephDiaryF::installFilters()
{
    FrEvents->addIndex(u"BY_USER_DATE"_s, u"EN_USER;DI_START"_s);
    FrEvents->setIndexName(u"BY_USER_DATE"_s);
    FrTasks->addIndex(u"BY_USER_DATE"_s, u"EN_USER;EN_DATE;EN_TIME"_s);
    FrTasks->setIndexName(u"BY_USER_DATE"_s);
    // The lambdas read the current group at the moment a row is tested, so they are installed once
    // per copy and a change of group needs just a refresh.
    FrEvents->setFilter([this](const TOxalDataSet &events) { return eventPasses(events); });
    FrTasks->setFilter([this](const TOxalDataSet &tasks) { return taskPasses(tasks); });
    m_filtersOn = true;
    FrEvents->setFiltered(true);
    FrTasks->setFiltered(true);
}

// Both ends belong to the period; an invalid day, as from an undated task, is outside it.
bool TPrZephDiaryF::inPrintPeriod(const QDate &day) const
{
    return day.isValid() && day >= FromDE->date() && day <= ToDE->date();
}

bool TPrZephDiaryF::eventPasses(const TOxalDataSet &events) const
{
    // The start alone decides: an event that begins before the period is left out even if it runs
    // into it.
    const QDate day = events.fieldByName(u"DI_START"_s).asDateTime().date();
    const bool inGroup = Grouping() == ByHandler ? events.fieldByName(u"EN_USER"_s).asInteger() == m_currentUser
                                                 : day == m_currentDate;
    return inGroup && inPrintPeriod(day);
}

bool TPrZephDiaryF::taskPasses(const TOxalDataSet &tasks) const
{
    const TOxalField &date = tasks.fieldByName(u"EN_DATE"_s);
    const QDate day = date.isNull() ? QDate() : date.asDateTime().date();
    const bool inGroup = Grouping() == ByHandler ? tasks.fieldByName(u"EN_USER"_s).asInteger() == m_currentUser
                                                 : day == m_currentDate;
    // Tasks whose status shows "-" pass whatever their date, within their group. By handler this
    // lets in undated ones too; by date the day must still equal the current date.
    return inGroup && (inPrintPeriod(day) || tasks.fieldByName(u"ENCALC_DISPSTATUS"_s).asString() == u"-"_s);
}

// Has a visible effect when grouping by handler; by date the filters look at m_currentDate
// instead.
void TPrZephDiaryF::SetCurrentHandler(int user)
{
    m_currentUser = user;
    countPassing();
}

void TPrZephDiaryF::SetCurrentDate(const QDate &day)
{
    m_currentDate = day;
    countPassing();
}

// Refilter first, then count: the other order would give the report the numbers of the previous
// group.
void TPrZephDiaryF::countPassing()
{
    FrEvents->refreshFilter();
    FrTasks->refreshFilter();
    EventsCnt = FrEvents->recordCount();
    TasksCnt = FrTasks->recordCount();
}

QString TPrZephDiaryF::FrepGetValue(const QString &name) const
{
    if (name.startsWith(u"COLDAY_"_s)) {
        bool ok = false;
        // The prefix is seven characters long, so "COLDAY_3" yields column 3. A suffix that is no
        // number or lies outside 1 to 7, such as "COLDAY_9", falls back to column 1.
        int column = name.mid(7).toInt(&ok);
        if (!ok || column < 1 || column > 7)
            column = 1;
        // The column comes from the name but the row from CalendarRow, which must be set before
        // the cells of a row are asked for.
        return Calendar.at(CalendarRow, column).text;
    }
    if (name == u"CALENDAR_MONTH"_s)
        return MonthDescr;
    if (name == u"CALENDAR_PAGE_HEADER"_s)
        return u"<b>Ημερολόγιο</b> Χρονικό Διάστημα: <b>%1 - %2</b>"_s.arg(shortDate(FromDE->date(), u", "_s),
                                                                          shortDate(ToDE->date(), u", "_s));
    if (name == u"Var_EventsCnt"_s)
        return QString::number(EventsCnt);
    if (name == u"Var_TasksCnt"_s)
        return QString::number(TasksCnt);
    return {};
}

bool TPrZephDiaryF::PrintBClick()
{
    if (!m_diary)
        return false;
    // The navigator may have moved since the window opened, so the limits are read anew before the
    // dates are compared with them. If it shows 29.04 to 02.06, a start of 28.04 is refused.
    RefreshPeriods();
    if (FromDE->date() < RealStart) {
        OxalMessageDlgNoEsc(u"«Από» προγενέστερη της επιτρεπόμενης!"_s, mkWarning, {OxalCap_Ok});
        return false;
    }
    if (ToDE->date() > RealEnd) {
        OxalMessageDlgNoEsc(u"«Έως» μεταγενέστερη της επιτρεπόμενης!"_s, mkWarning, {OxalCap_Ok});
        return false;
    }
    // Runs after the checks, so a refused period leaves the copies of the last print untouched.
    Get_Data();
    QPrinter printer(QPrinter::HighResolution);
    // Without a name QPrinter stays on the system's default printer.
    if (!PrinterCB->currentText().isEmpty())
        printer.setPrinterName(PrinterCB->currentText());
    printer.setDocName(u"Εκτύπωση Ημερολογίου"_s);
    if (PreviewOn->isChecked()) {
        QPrintPreviewDialog dialog(&printer, this);
        // The preview asks for painting through this signal and may do so repeatedly, for instance
        // when the page setup changes; the copies from Get_Data serve each pass.
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *target) { PrintTo(*target); });
        dialog.exec();
        // True here means the preview was shown, not that paper was printed.
        return true;
    }
    return PrintTo(printer);
}

void Vell_ShowDiaryPrint(TNewDiaryF *diary)
{
    auto *open = qobject_cast<TPrZephDiaryF *>(Find_WindowForm(TPrZephDiaryF::WindowKind, 0));
    if (open) {
        // The open window may belong to another diary, so it is handed over before the refresh,
        // which reads its periods from the diary set.
        open->SetDiary(diary);
        open->RefreshPeriods();
        open->BringToFront();
        return;
    }
    auto *window = TOxalFormF::CreateMDI<TPrZephDiaryF>(TPrZephDiaryF::WindowKind, 0, false, false);
    if (!window)
        return;
    window->SetDiary(diary);
    window->RefreshPeriods();
}
