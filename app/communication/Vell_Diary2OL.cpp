/*
 * Builds and runs the window that sends diary actions to Outlook, as appointments or tasks. The
 * constructor builds the controls and then wires them, and Vell_ShowDiaryToOutlook attaches the
 * data set, loads the stored settings and shows the window. Two folder paths and a rule number are
 * held as members, and the grid's numbers are mirrored in m_positions; CurrentRules turns these
 * and the other controls into one rules value. Connecting to Outlook enables the transfer action
 * and resolves both folders. Closing disconnects, drops the Outlook pointers and writes the
 * settings back.
 */
#include "Vell_Diary2OL.h"

#include <OutLookTools.h>
#include <OxalGauge.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_ItemFolder.h>
#include <Oxal_LongRun.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>
#include <Oxal_OL_SelFolder.h>
#include <Oxal_TimeEdit.h>
#include <Oxal_WindLib.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString SettingsSection = u"EXPORT_TO_OUTLOOK"_s;
// PieceNames, PositionKeys and DefaultPositions are parallel lists: one index is one grid row, one
// stored key and one entry of m_positions. A piece added or moved in one list must be added or
// moved in the others too.
const QStringList PieceNames = {u"Είδος Κίνησης"_s, u"Πελάτης"_s, u"Βασικός Αντίδικος"_s, u"Αντίδικος Νήματος"_s,
                                u"Χειριστής"_s};
const QStringList PositionKeys = {u"EnCateg"_s, u"Customer"_s, u"CaseAnti"_s, u"ThreadAnti"_s, u"User"_s};
// The first four pieces take places 1 to 4, while the last one starts at 0, which leaves it
// without a place.
const QList<int> DefaultPositions = {1, 2, 3, 4, 0};
const QColor FoundColor(0, 91, 46);
const QColor MissingColor(Qt::red);
// A TDateTime counts in days, so nine o'clock is the fraction 9/24 = 0.375.
constexpr TDateTime NineOClock = 9.0 / 24.0;

QAction *diaryAction(QObject *parent, const QString &name, const QString &caption, const QKeySequence &key = {})
{
    auto *action = new QAction(caption, parent);
    action->setObjectName(name);
    action->setShortcut(key);
    // The shortcut works only while the focus is inside the widget that holds the action, so
    // Escape closes this window and not a neighbouring one. It needs the action to be added to the
    // window, which buildActions does with addActions.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    return action;
}

// Hands back the same pointer with its own type, so a control can be created, named and assigned
// to a member in one expression.
template <class Widget>
Widget *named(Widget *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

QSpinBox *spin(QWidget *parent, const QString &name, int maximum)
{
    auto *box = named(new QSpinBox(parent), name);
    // A QSpinBox stops at 99 by default; without the wider range a larger stored value would be
    // cut down when the settings are restored.
    box->setRange(0, maximum);
    return box;
}

TOxalNumEdit *minutesEdit(QWidget *parent, const QString &name)
{
    auto *edit = named(new TOxalNumEdit(parent), name);
    edit->SetDecimals(0);
    // The same floor of 15 minutes is applied again to the stored values in
    // Restore_Local_Settings.
    edit->SetMinValue(15);
    return edit;
}

} // namespace

// The build order matters: buildActions creates the toolbar that the layout takes in, and the two
// page builders create the controls that connectControls needs.
TDIATOF::TDIATOF(QWidget *parent)
    : TVell_FormF(parent)
    , OL1(new TOutlookConnect(this))
{
    // The settings calls below name only a key, so the section has to be set before the first of
    // them runs.
    IniSection = SettingsSection;
    bool_LocalIni = true;
    OL1->setObjectName(u"OL1"_s);
    OL1->SetOLEObject(u"Outlook.Application"_s);
    OL1->SetOLENameSpace(u"MAPI"_s);
    buildActions();
    Pages = named(new QTabWidget(this), u"Pages"_s);
    Pages->addTab(buildTransferPage(), u"Ρυθμίσεις Μεταφοράς"_s);
    Pages->addTab(buildMorePage(), u"Πρόσθετες Ρυθμίσεις"_s);
    ErrMemo = named(new QPlainTextEdit(this), u"ErrMemo"_s);
    ErrMemo->setReadOnly(true);
    Pages->addTab(ErrMemo, u"Τυχόν Σφάλματα Διαδικασίας"_s);
    Gauge = named(new TOxalGauge(this), u"Gauge"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar);
    layout->addWidget(buildDestinations());
    layout->addWidget(Pages, 1);
    layout->addWidget(Gauge);
    // Wired last on purpose: the grid is already filled, so no cell change can reach
    // positionEdited while m_positions still lacks an entry for the row it would index.
    connectControls();
    resize(700, 560);
}

TDIATOF::~TDIATOF() = default;

void TDIATOF::buildActions()
{
    ConnectToL = diaryAction(this, u"ConnectToL"_s, u"Σύνδεση με OutLook"_s);
    SendSynToOL = diaryAction(this, u"SendSynToOL"_s, u"Μεταφορά"_s);
    // Stays disabled until connectStore has succeeded.
    SendSynToOL->setEnabled(false);
    BreakL = diaryAction(this, u"BreakL"_s, u"Διακοπή Εξαγωγής"_s);
    BreakL->setVisible(false);
    DelPrevL = diaryAction(this, u"DelPrevL"_s, u"Διαγραφή Προηγούμενων Εξαγωγών"_s);
    ExitL = diaryAction(this, u"ExitL"_s, u"Κλείσιμο Παραθύρου"_s, QKeySequence(Qt::Key_Escape));
    addActions({ConnectToL, SendSynToOL, BreakL, DelPrevL, ExitL});
    ToolBar = named(new TOxalWrappingToolBar(this), u"ToolBar"_s);
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Oxal_AddActionGroups(ToolBar, {{ConnectToL}, {SendSynToOL, BreakL, DelPrevL}, {ExitL}});
}

QWidget *TDIATOF::buildDestinations()
{
    auto *group = named(new QGroupBox(u"Θέσεις Εξαγωγής των ενεργειών:"_s, this), u"DestGroup"_s);
    DiaryHTM = named(new TOxalHTMLabel(group), u"DiaryHTM"_s);
    TaskHTM = named(new TOxalHTMLabel(group), u"TaskHTM"_s);
    DefDiaryB = named(new QPushButton(u"ΟΡΙΣΜΟΣ"_s, group), u"DefDiaryB"_s);
    DefTaskB = named(new QPushButton(u"ΟΡΙΣΜΟΣ"_s, group), u"DefTaskB"_s);
    auto *grid = new QGridLayout(group);
    grid->addWidget(DiaryHTM, 0, 0);
    grid->addWidget(DefDiaryB, 0, 1);
    grid->addWidget(TaskHTM, 1, 0);
    grid->addWidget(DefTaskB, 1, 1);
    grid->setColumnStretch(0, 1);
    for (TOxalHTMLabel *label : {DiaryHTM, TaskHTM})
        label->setMinimumHeight(20);
    return group;
}

QWidget *TDIATOF::buildTransferPage()
{
    auto *page = new QWidget(this);
    Time1 = named(new TOxalTimeEdit(page), u"Time1"_s);
    Time2 = named(new TOxalTimeEdit(page), u"Time2"_s);
    Duration1 = minutesEdit(page, u"Duration1"_s);
    Duration2 = minutesEdit(page, u"Duration2"_s);
    auto *times = new QFormLayout;
    times->addRow(u"Ώρα Έναρξης Συζητήσεων χωρίς ώρα:"_s, Time1);
    times->addRow(u"Διάρκεια Συζητήσεων χωρίς διάρκεια (λεπτά):"_s, Duration1);
    times->addRow(u"Ώρα Έναρξης λοιπών Ενεργειών χωρίς ώρα:"_s, Time2);
    times->addRow(u"Διάρκεια λοιπών Ενεργειών χωρίς διάρκεια (λεπτά):"_s, Duration2);
    buildGrid();
    auto *warning = named(new QLabel(u"ΠΡΟΣΟΧΗ: Πρέπει η Θέση - εκτός αν είναι 0 - να ειναι διαφορετική για κάθε "
                                     "πληροφορία"_s,
                                     page),
                          u"GrWarningLab"_s);
    warning->setWordWrap(true);
    TaskRemOn = named(new QCheckBox(u"Υπενθύμιση Εργασιών Πριν (μέρες) :"_s, page), u"TaskRemOn"_s);
    TaskRem = spin(page, u"TaskRem"_s, 365);
    DiaryRemOn = named(new QCheckBox(u"Υπενθύμιση για Στοιχεία Ημερολογίου"_s, page), u"DiaryRemOn"_s);
    // Both radio buttons have the page as parent, so Qt lets only one of them be checked. In a new
    // window without stored values neither is, and CurrentRules then gives DiaryReminderInDays as
    // false, the same as for LeptaOn.
    DaysOn = named(new QRadioButton(u"Ημέρες:"_s, page), u"DaysOn"_s);
    LeptaOn = named(new QRadioButton(u"Λεπτά:"_s, page), u"LeptaOn"_s);
    DiaryRem = spin(page, u"DiaryRem"_s, 100000);
    Date1 = named(new TOxalDateEdit(page), u"Date1"_s);
    auto *cutLabel = new QLabel(u"Σε κάθε περίπτωση ΔΕΝ θα δημιουργηθούν υπενθυμίσεις για τις κινήσεις με ημερομηνία "
                                "ΠΡΟΓΕΝΕΣΤΕΡΗ ή ΙΣΗ της:"_s,
                                page);
    cutLabel->setWordWrap(true);
    DiCurrentLab = named(new TOxalHTMLabel(page), u"DiCurrentLab"_s);
    DiCurrentLab->setMinimumHeight(20);
    auto *taskRow = new QHBoxLayout;
    taskRow->addWidget(TaskRemOn);
    taskRow->addWidget(TaskRem);
    taskRow->addStretch(1);
    auto *diaryRow = new QHBoxLayout;
    diaryRow->addWidget(DiaryRemOn);
    diaryRow->addWidget(DaysOn);
    diaryRow->addWidget(LeptaOn);
    diaryRow->addWidget(DiaryRem);
    diaryRow->addStretch(1);
    auto *cutRow = new QHBoxLayout;
    cutRow->addWidget(cutLabel, 1);
    cutRow->addWidget(Date1);
    auto *top = new QHBoxLayout;
    top->addLayout(times, 1);
    top->addWidget(Gr, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(warning);
    layout->addLayout(taskRow);
    layout->addLayout(diaryRow);
    layout->addLayout(cutRow);
    layout->addWidget(DiCurrentLab);
    layout->addStretch(1);
    return page;
}

// Fills one row per piece and appends its default to m_positions in the same pass, so the list
// index equals the row number from then on.
void TDIATOF::buildGrid()
{
    Gr = named(new QTableWidget(int(PieceNames.size()), 2, this), u"Gr"_s);
    Gr->setHorizontalHeaderLabels({u"Πληροφορία"_s, u"Θέση"_s});
    Gr->verticalHeader()->hide();
    Gr->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Gr->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    Gr->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Gr->setEditTriggers(QAbstractItemView::AllEditTriggers);
    for (int row = 0; row < int(PieceNames.size()); ++row) {
        auto *name = new QTableWidgetItem(PieceNames.at(row));
        // The flags leave out ItemIsEditable; otherwise the edit triggers set above would open the
        // name column for typing as well.
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        Gr->setItem(row, 0, name);
        Gr->setItem(row, 1, new QTableWidgetItem(QString::number(DefaultPositions.at(row))));
        m_positions << DefaultPositions.at(row);
    }
    // Leaves room for the header and five rows without scrolling; the 5 has to follow the length
    // of PieceNames.
    Gr->setMinimumHeight(Gr->horizontalHeader()->sizeHint().height() + Gr->rowHeight(0) * 5 + 4);
}

QWidget *TDIATOF::buildMorePage()
{
    auto *page = new QWidget(this);
    DiCaseDefOn = named(new QRadioButton(u"Βάσει των δύο στηλών Outlook των Ειδών Ενεργειών"_s, page),
                        u"DiCaseDefOn"_s);
    DiCase1On = named(new QRadioButton(u"Όσες δεν έχουν ώρα πηγαίνουν στις Εργασίες"_s, page), u"DiCase1On"_s);
    DiCase2On = named(new QRadioButton(u"Όλες εκτός των Σχετικών Εγγράφων στο Ημερολόγιο"_s, page), u"DiCase2On"_s);
    DiCase3On = named(new QRadioButton(u"Όσες έχουν ώρα ή είναι Συζητήσεις στο Ημερολόγιο"_s, page), u"DiCase3On"_s);
    DiCase4On = named(new QRadioButton(u"Όσες έχουν ένδειξη εκκρεμότητας στις Εργασίες"_s, page), u"DiCase4On"_s);
    FullEnTypeOn = named(new QCheckBox(u"Πλήρης Περιγραφή Είδους Ενέργειας"_s, page), u"FullEnTypeOn"_s);
    LatinikaOn = named(new QCheckBox(u"Χρήση Λατινικών Χαρακτήρων"_s, page), u"LatinikaOn"_s);
    auto *rules = new QGroupBox(u"Διάκριση Ημερολογίου / Εργασιών"_s, page);
    auto *rulesLayout = new QVBoxLayout(rules);
    int tag = 1;
    // Adding the buttons to this layout moves them from the page into the group box, so they
    // exclude one another there. The tag counts from 1 in the order of ruleButtons, and it is the
    // number that Apply_Current_Diakrisi expects.
    for (QRadioButton *button : ruleButtons()) {
        button->setProperty("Tag", tag++);
        rulesLayout->addWidget(button);
    }
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(rules);
    layout->addWidget(FullEnTypeOn);
    layout->addWidget(LatinikaOn);
    layout->addStretch(1);
    return page;
}

// The order here gives the rules their numbers: index 0 is rule 1 and index 4 is rule 5. The
// number is stored in the settings, so reordering the list would change the meaning of values
// already saved.
QList<QRadioButton *> TDIATOF::ruleButtons() const
{
    return {DiCaseDefOn, DiCase1On, DiCase2On, DiCase3On, DiCase4On};
}

void TDIATOF::connectControls()
{
    connect(ConnectToL, &QAction::triggered, this, &TDIATOF::ConnectToLExecute);
    connect(SendSynToOL, &QAction::triggered, this, &TDIATOF::SendSynToOLExecute);
    connect(BreakL, &QAction::triggered, this, &TDIATOF::BreakLExecute);
    connect(DelPrevL, &QAction::triggered, this, &TDIATOF::DelPrevLExecute);
    connect(ExitL, &QAction::triggered, this, [this] { CloseWindow(); });
    connect(DefDiaryB, &QPushButton::clicked, this, &TDIATOF::DefDiaryLExecute);
    connect(DefTaskB, &QPushButton::clicked, this, &TDIATOF::DefTaskLExecute);
    connect(Gr, &QTableWidget::itemChanged, this, &TDIATOF::positionEdited);
    // clicked comes from the user alone, unlike toggled, so the setChecked call in
    // Apply_Current_Diakrisi does not come back through this handler. The button is already
    // checked by then, hence the false.
    for (QRadioButton *button : ruleButtons())
        connect(button, &QRadioButton::clicked, this,
                [this, button] { Apply_Current_Diakrisi(button->property("Tag").toInt(), false); });
}

void TDIATOF::Init_Form()
{
    SetBasCaption(u"Μεταφορά Στοιχείων στις Εργασίες/Ημερολόγιο του MsOutlook"_s);
    Update_Caption();
}

// Accepts exactly one digit from 0 to 5 once blanks are removed: " 3 " gives 3, while "6", "12"
// and an empty text give no value.
std::optional<int> TDIATOF::ParsePosition(const QString &text)
{
    QString digits = text;
    digits.remove(u' ');
    if (digits.size() != 1 || digits.at(0) < u'0' || digits.at(0) > u'5')
        return std::nullopt;
    return digits.at(0).digitValue();
}

// Takes over a valid entry and then writes the kept number back into the cell. If a row holds 2
// and the user types 7, the parse fails, m_positions keeps 2 and the cell shows 2 again.
void TDIATOF::positionEdited(QTableWidgetItem *item)
{
    if (item->column() != 1)
        return;
    const std::optional<int> typed = ParsePosition(item->text());
    if (typed)
        m_positions[item->row()] = *typed;
    // setText raises itemChanged itself, which would enter this slot a second time.
    const QSignalBlocker blocker(Gr);
    item->setText(QString::number(m_positions.at(item->row())));
}

int TDIATOF::position(int row) const
{
    return m_positions.at(row);
}

// Sets the rule number and the label that shows it on the transfer page. Out-of-range numbers are
// pulled in: 0 becomes 1 and 9 becomes 5. Rule 3 picks buttons.at(2), which is DiCase2On.
void TDIATOF::Apply_Current_Diakrisi(int rule, bool selectButton)
{
    const QList<QRadioButton *> buttons = ruleButtons();
    Current_Diakrisi = std::clamp(rule, 1, int(buttons.size()));
    QRadioButton *button = buttons.at(Current_Diakrisi - 1);
    DiCurrentLab->SetHTMLText({u"Διάκριση: <b>"_s + OxalHTMLEscape(button->text()) + u"</b>"_s});
    if (selectButton)
        button->setChecked(true);
}

// Loads each control from the settings, with a default for a key that is absent. The keys must
// stay the same as in Store_Local_Settings, or a value is written under one name and looked for
// under another.
void TDIATOF::Restore_Local_Settings()
{
    DiaryFolderPath = IniReadString(u"Diary_OL_DestFolder"_s, QString());
    TaskFolderPath = IniReadString(u"Task_OL_DestFolder"_s, QString());
    FullEnTypeOn->setChecked(IniReadBool(u"FullEnDescr"_s, false));
    TaskRemOn->setChecked(IniReadBool(u"RemindTasksDaysOn"_s, false));
    TaskRem->setValue(IniReadInteger(u"RemindTasksDays"_s, 2));
    DiaryRemOn->setChecked(IniReadBool(u"RemindDiaryOn"_s, false));
    DaysOn->setChecked(IniReadBool(u"RemindDaysOn"_s, false));
    LeptaOn->setChecked(IniReadBool(u"RemindMinutesOn"_s, false));
    DiaryRem->setValue(IniReadInteger(u"RemindDiaryValue"_s, 1));
    // 0 stands for no date; CurrentRules then leaves NoReminderUpTo unset.
    Date1->SetDate(IniReadDate(u"NotRemindBeforeDate"_s, 0));
    LatinikaOn->setChecked(IniReadBool(u"useLatin"_s, false));
    Apply_Current_Diakrisi(IniReadInteger(u"Diakrisi"_s, 1), true);
    Time1->SetValue(IniReadTime(u"Time1"_s, NineOClock));
    Time2->SetValue(IniReadTime(u"Time2"_s, NineOClock));
    // A stored 5 comes back as 15, in line with the minimum of the edit.
    Duration1->SetValue(std::max(15.0, IniReadFloat(u"Duration1"_s, 15)));
    Duration2->SetValue(std::max(15.0, IniReadFloat(u"Duration2"_s, 15)));
    // The loop sets both m_positions and the cell, so the slot that parses typed text has nothing
    // to do here.
    const QSignalBlocker blocker(Gr);
    for (int row = 0; row < int(PositionKeys.size()); ++row) {
        // Keeps a stored number within the range that ParsePosition allows, so 9 becomes 5 and -1
        // becomes 0.
        m_positions[row] = std::clamp(IniReadInteger(PositionKeys.at(row), DefaultPositions.at(row)), 0, 5);
        Gr->item(row, 1)->setText(QString::number(m_positions.at(row)));
    }
    // With a live connection the labels are painted by OL_Destinations_Are_Ok, which has looked
    // the folders up.
    if (!OL1->Connected())
        showUndefinedDestinations();
}

void TDIATOF::Store_Local_Settings()
{
    IniWriteString(u"Diary_OL_DestFolder"_s, DiaryFolderPath);
    IniWriteString(u"Task_OL_DestFolder"_s, TaskFolderPath);
    iniWriteBool(u"FullEnDescr"_s, FullEnTypeOn->isChecked());
    iniWriteBool(u"RemindTasksDaysOn"_s, TaskRemOn->isChecked());
    IniWriteInteger(u"RemindTasksDays"_s, TaskRem->value());
    iniWriteBool(u"RemindDiaryOn"_s, DiaryRemOn->isChecked());
    iniWriteBool(u"RemindDaysOn"_s, DaysOn->isChecked());
    iniWriteBool(u"RemindMinutesOn"_s, LeptaOn->isChecked());
    IniWriteInteger(u"RemindDiaryValue"_s, DiaryRem->value());
    IniWriteDate(u"NotRemindBeforeDate"_s, Date1->Date());
    iniWriteBool(u"useLatin"_s, LatinikaOn->isChecked());
    IniWriteInteger(u"Diakrisi"_s, Current_Diakrisi);
    IniWriteTime(u"Time1"_s, Time1->Value());
    IniWriteTime(u"Time2"_s, Time2->Value());
    iniWriteFloat(u"Duration1"_s, Duration1->Value());
    iniWriteFloat(u"Duration2"_s, Duration2->Value());
    for (int row = 0; row < int(PositionKeys.size()); ++row)
        IniWriteInteger(PositionKeys.at(row), position(row));
    const QList<QRadioButton *> buttons = ruleButtons();
    // Starts at 1, so the first rule gets no flag of its own. With DiCase2On checked, Diakrisi is
    // 3 and DiffCase2 is true; Restore_Local_Settings reads only Diakrisi.
    for (int rule = 1; rule < int(buttons.size()); ++rule)
        iniWriteBool(u"DiffCase%1"_s.arg(rule), buttons.at(rule)->isChecked());
    WritePosSize_ToIni();
}

// Takes a snapshot of the controls as a plain value, so whoever uses the rules need not touch the
// widgets. Changes made to it here do not reach the grid or the settings.
TVell_DiaryExportRules TDIATOF::CurrentRules() const
{
    TVell_DiaryExportRules rules;
    rules.Rule = Current_Diakrisi;
    rules.FullEnDescr = FullEnTypeOn->isChecked();
    rules.Latin = LatinikaOn->isChecked();
    // The slots of Positions follow the grid rows, so the index carries over unchanged.
    for (int row = 0; row < int(rules.Positions.size()); ++row)
        rules.Positions[row] = position(row);
    // A list without thread opponents has nothing to put in their slot.
    if (!ThreadAnti_Available)
        rules.Positions[TVell_DiaryItemMaker::ThreadAntiSlot] = 0;
    rules.HearingTime = Oxal_ToQTime(Time1->Value());
    rules.OtherTime = Oxal_ToQTime(Time2->Value());
    rules.HearingDuration = qRound(Duration1->Value());
    rules.OtherDuration = qRound(Duration2->Value());
    rules.TaskReminder = TaskRemOn->isChecked();
    rules.TaskReminderDays = TaskRem->value();
    rules.DiaryReminder = DiaryRemOn->isChecked();
    rules.DiaryReminderInDays = DaysOn->isChecked();
    rules.DiaryReminderValue = DiaryRem->value();
    // Converting 0 would yield a real calendar day, so without a date the field keeps its initial
    // value.
    if (Date1->Date() != 0)
        rules.NoReminderUpTo = Oxal_ToQDate(Date1->Date());
    return rules;
}

// The path is escaped because the label reads HTML: an "&" or "<" in a folder name would otherwise
// be taken as markup. The colour shows whether the folder was found.
void TDIATOF::showDestination(TOxalHTMLabel *label, const QString &caption, const QString &path, bool found)
{
    label->SetHTMLText({caption + u"<b>"_s + OxalHTMLEscape(path) + u"</b>"_s});
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, found ? FoundColor : MissingColor);
    label->setPalette(palette);
}

// Touches only the label of a destination whose path is empty; a stored path that has not been
// looked up yet leaves its label as it was.
void TDIATOF::showUndefinedDestinations()
{
    if (DiaryFolderPath.isEmpty())
        DiaryHTM->SetHTMLText({u"Θέση Ημερ: <b> Μή ορισθείσα"_s});
    if (TaskFolderPath.isEmpty())
        TaskHTM->SetHTMLText({u"Θέση Εργασιών: <b> Μή ορισθείσα"_s});
}

// Looks up both folders before combining the results, so a missing diary folder does not keep the
// task label from being updated.
bool TDIATOF::OL_Destinations_Are_Ok()
{
    DiaryFolderFound = Oxal_OL_FindOrDefaultFolder(*OL1, DiaryFolderPath, CalendarFolder, DiaryDest);
    TaskFolderFound = Oxal_OL_FindOrDefaultFolder(*OL1, TaskFolderPath, TasksFolder, TaskDest);
    showDestination(DiaryHTM, u"Θέση Ημερ: "_s, DiaryFolderPath, DiaryFolderFound);
    showDestination(TaskHTM, u"Θέση Εργασιών: "_s, TaskFolderPath, TaskFolderFound);
    return DiaryFolderFound && TaskFolderFound;
}

// Returns true once Outlook is connected, also when it already was; the actions are then set
// again, which does no harm. On an EOutlookError it shows the message and leaves the actions and
// OLApp as they were.
bool TDIATOF::connectStore()
{
    try {
        if (!OL1->Connected())
            OL1->ConnectOutlook(true);
    } catch (const EOutlookError &error) {
        OxalMessageDlg(u"Σφάλμα<br>"_s + OxalHTMLEscape(error.Text()), mkStop, {u"&OK"_s}, 1);
        return false;
    }
    // Fetched only when empty: FormClose and the reopening of a window both clear it, and the next
    // connect fills it again.
    if (!OLApp)
        OLApp = OL1->OutlookApplication();
    ConnectToL->setEnabled(false);
    SendSynToOL->setEnabled(true);
    return true;
}

void TDIATOF::ConnectToLExecute()
{
    if (connectStore())
        OL_Destinations_Are_Ok();
}

void TDIATOF::DefDiaryLExecute()
{
    defineDestination(1, u"Επιλογή Θέσης Εξαγωγής Συμβάντων (Ημερολόγιο/Diary)"_s, DiaryDest, DiaryFolderPath,
                      DiaryFolderFound, DiaryHTM, u"Θέση Ημερ: "_s);
}

void TDIATOF::DefTaskLExecute()
{
    defineDestination(3, u"Επιλογή Θέσης Εξαγωγής Εργασιών (Εργασίες/Tasks)"_s, TaskDest, TaskFolderPath,
                      TaskFolderFound, TaskHTM, u"Θέση Εργασιών: "_s);
}

// Serves both destinations: folder, path and found are references to the members of the one being
// chosen, so the result lands there directly. If the selection returns false, it leaves before any
// of them is changed.
void TDIATOF::defineDestination(int kind, const QString &caption, TOxalItemFolder *&folder, QString &path,
                                bool &found, TOxalHTMLabel *label, const QString &labelCaption)
{
    TOxal_OL_Lib_Info info;
    info.TheOL = OL1;
    info.DataKind = kind;
    info.WindCaption = caption;
    if (!Oxal_SelectOLFolder(info))
        return;
    folder = info.FolderVar;
    path = info.FullFolderName;
    found = true;
    showDestination(label, labelCaption, path, true);
    // A folder can be chosen without pressing the connect action first, so the same steps run
    // here: they enable the transfer action and look up both destinations again.
    ConnectToLExecute();
}

// The folder and application pointers come from the connection, so they are cleared with it. The
// two paths are plain text and outlive it; they are stored here and resolved again after the next
// connect.
void TDIATOF::FormClose(TOxalCloseAction &Action)
{
    OL1->ConnectOutlook(false);
    OLApp = nullptr;
    DiaryDest = nullptr;
    TaskDest = nullptr;
    Store_Local_Settings();
    TVell_FormF::FormClose(Action);
}

// Opens the window for the given list, or reuses the one already open. Query may be null, in which
// case thread opponents count as unavailable.
void Vell_ShowDiaryToOutlook(TOxalFormF *Caller, TOxalDataSet *Query)
{
    TOxalFormF *open = nullptr;
    // The cast gives null if the window found is of another class, and a new one is then created.
    auto *form = ShowOpenWindow(TDIATOF::WindowKind, 0, open) ? qobject_cast<TDIATOF *>(open) : nullptr;
    if (form) {
        // A window in the middle of a run keeps its actions and its store:
        // it is only brought forward.
        if (TOxalLongRun::Holds(form))
            return;
        // Makes the next connectStore fetch the application object again instead of keeping the
        // earlier one.
        form->OLApp = nullptr;
    } else {
        form = TOxalFormF::CreateMDI<TDIATOF>(TDIATOF::WindowKind, 0, false, false);
        if (!form)
            return;
        form->ConnectToL->setEnabled(true);
    }
    form->Q1 = Query;
    form->Init_Form();
    // Runs for a reused window too, so its controls go back to the stored values. It has to come
    // before the folder lookup below, which works from the paths read here.
    form->Restore_Local_Settings();
    form->ReadPosSize_FromIni();
    form->show();
    form->BringToFront();
    form->ListWindow = Caller;
    // Decided by the list's fields on each opening; CurrentRules sets the thread opponent's place
    // to 0 when the field is absent.
    form->ThreadAnti_Available = Query && Query->findField(u"THREADANTI_NAME"_s);
    // Only a reused window can still be connected at this point through an earlier connect; its
    // labels and folder pointers are renewed from the restored paths.
    if (form->OL1->Connected())
        form->OL_Destinations_Are_Ok();
    form->Time1->setFocus();
}
