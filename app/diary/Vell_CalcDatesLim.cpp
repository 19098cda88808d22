/*
 * Runs a window that computes when a deadline ends. The controls hold the input; DoCalcBClick()
 * reads them, hands date, days, region and option bits to Calc_DateLimit() and shows the returned
 * date in bold. CalcDatesT is shared: the calculation receives it for its day rows and the grid
 * displays it, coloured by the C_ATTR of each row. The pickers answer later through CallBack(),
 * not at the click. RestoreSettings() has to run on a fresh window before it is shown, and
 * FormClose() saves the same values again.
 */
#include "Vell_CalcDatesLim.h"
#include "Vell_CalcDateLimits.h"

#include <Oxal_ApplImages.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_CtrlsUtils.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateCheck.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_NumEdit.h>
#include <Oxal_WindLib.h>
#include <Vell_ControlsPause.h>
#include <Vell_Lookups.h>
#include <Vell_Routes.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString calcForwardsInfo = u"(O υπολογισμός ξεκινά από την επόμενη ημέρα...)"_s;
const QString calcBackwardsInfo = u"(O υπολογισμός ξεκινά από την προηγούμενη ημέρα και αφορά ΠΛΗΡΕΙΣ ημέρες...)"_s;
// Matches storedControls() and the defaults in RestoreSettings() position by position; a change of
// order in one of the three would hand values to the wrong control.
const QStringList calcStoredNames = {u"Court"_s, u"Region"_s, u"Days"_s, u"Date"_s};

QToolButton *calcClearButton(QWidget *parent, const QString &name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(u"X"_s);
    return button;
}

} // namespace

TCalcDatesLim::TCalcDatesLim(QWidget *parent)
    : TVell_FormF(parent)
    , CalcDatesT(new TOxalDataSet(this))
    , HolidaysQ(new TOxalKbmClientQuery(this))
{
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({HolidaysQ});
    // The table is defined first because buildColumns() looks up the index of C_ATTR in it.
    // buildWidgets() has to come before buildColumns() too, since it creates the View1 that
    // receives the columns.
    Vell_DefineCalcDatesTable(*CalcDatesT);
    buildWidgets();
    buildColumns();
    IniSection = u"CALCDATES_LIM"_s;
}

TCalcDatesLim::~TCalcDatesLim() = default;

void TCalcDatesLim::buildWidgets()
{
    CourtB = new TOxalBitBtn(this);
    CourtB->setObjectName(u"CourtB"_s);
    RegionB = new TOxalBitBtn(this);
    RegionB->setObjectName(u"RegionB"_s);
    for (TOxalBitBtn *picker : {CourtB, RegionB})
        Oxal_GiveMainImage(*picker, OxalImages::Kind);
    DateE = new TOxalDateEdit(this);
    DateE->setObjectName(u"DateE"_s);
    DaysE = new TOxalNumEdit(this);
    DaysE->setObjectName(u"DaysE"_s);
    DaysE->SetDecimals(0);
    DirectionCB = new QComboBox(this);
    DirectionCB->setObjectName(u"DirectionCB"_s);
    // Each item carries its enum value as data: index 0 holds 1, index 1 holds 2. Readers use the
    // data, but RestoreSettings() selects by index, so the order of the two items matters.
    DirectionCB->addItem(u"Από Σήμερα προς το Μέλλον"_s, int(Forwards));
    DirectionCB->addItem(u"Από το Μέλλον προς τα Σήμερα"_s, int(Backwards));
    WorkingCB = new QCheckBox(u"Μόνο Εργάσιμες"_s, this);
    WorkingCB->setObjectName(u"WorkingCB"_s);
    NoAugustCB = new QCheckBox(u"Να μην προσμετράται ο Αύγουστος"_s, this);
    NoAugustCB->setObjectName(u"NoAugustCB"_s);
    DoCalcB = new QToolButton(this);
    DoCalcB->setObjectName(u"DoCalcB"_s);
    DoCalcB->setText(u"Υπολογισμός"_s);
    ExportB = new QToolButton(this);
    ExportB->setObjectName(u"ExportB"_s);
    ExportB->setDefaultAction(DoExportViewL);
    InfoL = new QLabel(this);
    InfoL->setObjectName(u"InfoL"_s);
    ResultL = new TOxalHTMLabel(this);
    ResultL->setObjectName(u"ResultL"_s);
    ResultL->setMinimumHeight(40);
    Grid = new TOxalGrid(this);
    Grid->setObjectName(u"Grid"_s);
    View1 = new TOxalGridDBTableView;
    View1->setObjectName(u"View1"_s);
    Grid->addView(View1);
    View1->setDataSet(CalcDatesT);
    View1->setEditing(false);
    ToExportGrid = Grid;

    QToolButton *clearCourt = calcClearButton(this, u"ClearCourtB"_s);
    QToolButton *clearRegion = calcClearButton(this, u"ClearRegionB"_s);
    connect(CourtB, &QPushButton::clicked, this, [this] {
        Vell_Routes().Persons.Vell_SelectCourt.Run(u"Επιλογή Δικαστηρίου"_s, this, u"Επιλογή Δικαστηρίου"_s);
    });
    connect(RegionB, &QPushButton::clicked, this, [this] {
        Vell_Routes().Persons.Vell_SelectVarCateg.Run(u"Επιλογή Περιοχής"_s, this, u"Επιλογή Περιοχής"_s, 1);
    });
    // An ID of 0 means nothing chosen. Clearing the court changes the count only while no region
    // is chosen.
    connect(clearCourt, &QToolButton::clicked, this, [this] {
        CourtB->IntValue = 0;
        showCourt();
    });
    // With the region back at 0, EffectiveRegion() falls back to the region of the court, if a
    // court is set.
    connect(clearRegion, &QToolButton::clicked, this, [this] {
        RegionB->IntValue = 0;
        showRegion();
    });
    connect(DoCalcB, &QToolButton::clicked, this,
            [this] { Oxal_GuardedRun(DoCalcB->text(), [this] { DoCalcBClick(); }); });
    connect(DirectionCB, &QComboBox::currentIndexChanged, this, &TCalcDatesLim::DirectionChanged);
    connect(WorkingCB, &QCheckBox::toggled, this, &TCalcDatesLim::WorkingChanged);

    const auto pickerRow = [this](TOxalBitBtn *button, QToolButton *clear) {
        auto *row = new QHBoxLayout;
        row->addWidget(button, 1);
        row->addWidget(clear);
        return row;
    };
    auto *form = new QFormLayout;
    form->addRow(u"Δικαστήριο:"_s, pickerRow(CourtB, clearCourt));
    form->addRow(u"Περιοχή:"_s, pickerRow(RegionB, clearRegion));
    form->addRow(u"Ημερομηνία:"_s, DateE);
    form->addRow(u"Αριθμ.Ημερών:"_s, DaysE);
    form->addRow(u"Τρόπος Υπολογισμού:"_s, DirectionCB);
    form->addRow(InfoL);
    form->addRow(WorkingCB);
    form->addRow(NoAugustCB);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(DoCalcB);
    buttons->addWidget(ExportB);
    buttons->addStretch();
    auto *left = new QVBoxLayout;
    left->addLayout(form);
    left->addLayout(buttons);
    left->addWidget(ResultL);
    left->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(left);
    layout->addWidget(Grid, 1);
    resize(820, 460);
}

// The date, its text and its number show; the class paints the row.
void TCalcDatesLim::buildColumns()
{
    const auto add = [this](const QString &field, const QString &caption, int width) {
        TOxalGridColumn *column = View1->createColumn(u"Col_"_s + field);
        column->fieldName = field;
        column->caption = caption;
        column->width = width;
        return column;
    };
    TOxalGridColumn *date = add(u"C_DATE"_s, u"Ημερομηνία"_s, 130);
    // A value that does not convert to a valid date gives an empty cell.
    date->onGetDisplayText = [](const TOxalGridColumn &, int, const QVariant &value, QString &text) {
        const QDate day = value.toDate();
        text = day.isValid() ? Oxal_FormatDateTime(u"dd.mm.yyyy, ddd"_s, Oxal_FromQDate(day)) : QString();
    };
    add(u"C_DESCR"_s, u"Περιγραφή"_s, 220);
    add(u"C_NUM"_s, u"Νο Ημέρας"_s, 80);
    for (const QString &hiddenField : {u"C_ATTR"_s, u"C_ID"_s}) {
        TOxalGridColumn *column = add(hiddenField, hiddenField, 40);
        column->visible = false;
        column->hidden = true;
    }
    // Looked up once and captured by value in the painters, so the field order of CalcDatesT must
    // not change after this.
    const int classField = CalcDatesT->fieldIndex(u"C_ATTR"_s);
    // The same painter goes on every column, which colours the row as a whole. The loop therefore
    // has to follow the last add().
    for (int i = 0; i < View1->columnCount(); ++i)
        View1->column(i)->onCustomDrawCell = [this, classField](const TOxalGridColumn &, TOxalGridCellDraw &cell) {
            const int dayClass = CalcDatesT->valueAt(cell.row, classField).toInt();
            // A weekend row turns light blue (206, 206, 255), or grey with yellow text when
            // selected; a selected holiday is red with yellow text. Other classes leave through
            // the else branch with the cell's colours untouched.
            if (dayClass == DayWeekend)
                cell.background = cell.selected ? SelectedWeekendColor : WeekendColor;
            else if (dayClass == DayHoliday)
                cell.background = cell.selected ? QColor(Qt::red) : HolidayColor;
            else
                return false;
            if (cell.selected)
                cell.textColor = Qt::yellow;
            return false;
        };
    View1->columnsChanged();
    SetViewArray({View1});
    SetViewNameArray({u"View1"_s});
}

void TCalcDatesLim::Init_Language()
{
    TVell_FormF::Init_Language();
    SetBasCaption(u"Υπολογισμός Χρονικών Προθεσμιών"_s);
}

QList<QWidget *> TCalcDatesLim::storedControls() const
{
    return {CourtB, RegionB, DaysE, DateE};
}

void TCalcDatesLim::RestoreSettings()
{
    ReadPosSize_FromIni();
    // With nothing stored yet the window starts without court or region, with 15 days and today's
    // date.
    IniReadMultiVal(storedControls(), calcStoredNames, {0, 0, 15, Oxal_Today()}, false);
    WorkingCB->setChecked(IniReadBool(u"WorkingDays"_s, false));
    NoAugustCB->setChecked(IniReadBool(u"NoAugust"_s, false));
    // Only the stored value 2 selects index 1; an unknown number in the settings falls back to
    // forwards.
    const int direction = IniReadInteger(u"Direction"_s, Forwards);
    DirectionCB->setCurrentIndex(direction == Backwards ? 1 : 0);
    showCourt();
    showRegion();
    TheGridIniName = Appl_Info ? Appl_Info->FilesInfo->Private_Path + u"CalcDatesLim_Grid.ini"_s : QString();
    Custom_ReStore_Views();
    // Setting a combo box or check box to the state it already has emits no signal, so both
    // handlers are called directly. They follow the layout restore, which gives WorkingCB the last
    // word on the C_NUM column.
    DirectionChanged();
    WorkingChanged();
}

void TCalcDatesLim::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    IniWriteMultiVal(storedControls(), calcStoredNames, false);
    iniWriteBool(u"WorkingDays"_s, WorkingCB->isChecked());
    iniWriteBool(u"NoAugust"_s, NoAugustCB->isChecked());
    // Stores the enum value, 1 or 2, which RestoreSettings() compares against, not the combo
    // index.
    IniWriteInteger(u"Direction"_s, DirectionCB->currentData().toInt());
    Custom_Store_Views();
    TVell_FormF::FormClose(Action);
}

void TCalcDatesLim::showCourt()
{
    // An ID of 0 skips the lookup and blanks the button.
    CourtB->setText(CourtB->IntValue ? Get_MPL_Descr(CourtB->IntValue) : QString());
}

void TCalcDatesLim::showRegion()
{
    RegionB->setText(RegionB->IntValue ? Get_VC_FullDescr(RegionB->IntValue) : QString());
}

void TCalcDatesLim::CallBack(TOxalFormF *W, int What, void *P)
{
    TVell_FormF::CallBack(W, What, P);
    // Copied out before anything else, because showCourt() calls Get_MPL_Descr(), which leaves its
    // own results in the same Var_Arr.
    const int chosen = Appl_Info->Var_Arr[0].toInt();
    if (What == CourtAnswer) {
        CourtB->IntValue = chosen;
        showCourt();
    } else if (What == RegionAnswer) {
        RegionB->IntValue = chosen;
        showRegion();
    }
}

void TCalcDatesLim::DirectionChanged()
{
    InfoL->setText(DirectionCB->currentData().toInt() == Backwards ? calcBackwardsInfo : calcForwardsInfo);
}

void TCalcDatesLim::WorkingChanged()
{
    // The day number goes with the working-day count. Without it the column is also withdrawn from
    // customization, so the user cannot bring it back by hand.
    if (TOxalGridColumn *number = View1->columnByFieldName(u"C_NUM"_s)) {
        number->visible = WorkingCB->isChecked();
        number->visibleForCustomization = WorkingCB->isChecked();
        View1->columnsChanged();
    }
}

int TCalcDatesLim::EffectiveRegion() const
{
    // A chosen region wins over the court: region 7 with court 3 gives 7. With neither set the
    // result is 0; only a court without a region goes on to the lookup.
    if (RegionB->IntValue || !CourtB->IntValue)
        return RegionB->IntValue;
    // Called for its side effect: the returned text is dropped and the court's region is read from
    // Var_Arr[2] straight after, before another lookup can overwrite it. A negative entry counts
    // as 0.
    Get_MPL_Descr(CourtB->IntValue);
    return qMax(0, Appl_Info->Var_Arr[2].toInt());
}

int TCalcDatesLim::Flags() const
{
    // Forwards has no bit of its own; it is the absence of DateLimit_Backwards. Backwards in
    // working days with August counted gives DateLimit_WorkingDays | DateLimit_Backwards.
    return (WorkingCB->isChecked() ? DateLimit_WorkingDays : 0) |
           (DirectionCB->currentData().toInt() == Backwards ? DateLimit_Backwards : 0) |
           (NoAugustCB->isChecked() ? DateLimit_NoAugust : 0);
}

void TCalcDatesLim::DoCalcBClick()
{
    TDateTime typed = 0;
    // Without an accepted date the method ends here, and the previous result text and day rows
    // stay on screen.
    if (!Oxal_TakeDate(DateE, typed, Oxal_NoDateText))
        return;
    const QDate start = Oxal_ToQDate(typed);
    // Lives until the method returns, so it spans the whole time Calc_DateLimit() works on the
    // table the grid is bound to.
    const TVell_ControlsPause pause(*CalcDatesT);
    const QDate result = Calc_DateLimit(*HolidaysQ, int(DaysE->Value()), EffectiveRegion(), CalcDatesT, Flags(), start);
    ResultL->SetHTMLText({u"Η προσθεσμία λήγει την <br>   <b>"_s + Oxal_FormatDateTime(u"dddd, dd.mm.yyyy"_s, Oxal_FromQDate(result)) +
                          u"</b>"_s});
}

void Vell_ShowCalcDateLimits()
{
    if (TOxalFormF *open = Find_WindowForm(TCalcDatesLim::WindowKind, 0)) {
        open->BringToFront();
        return;
    }
    auto *form = TOxalFormF::CreateMDI<TCalcDatesLim>(TCalcDatesLim::WindowKind, 0, false, false);
    if (!form)
        return;
    // The settings go in before show(), so the window appears with its stored size and values
    // already in place.
    form->RestoreSettings();
    form->AcceptMessages = true;
    form->show();
    form->BringToFront();
}
