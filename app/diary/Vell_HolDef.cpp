/*
 * Maintains the holiday definitions from which the dated holidays of the calendar are generated. A
 * definition is either fixed, with a day and a month, or movable, with an offset in days from
 * Easter; MobileCB decides which of the fields can be edited. PresetNewRow or ShowCurrentRow fills
 * the panel, CheckPanel tests it and WritePanel copies it into the current row of ListQ. The list
 * has no filters, so it is loaded as soon as the window opens.
 */
#include "Vell_HolDef.h"
#include "Vell_HolReportTexts.h"

#include <Oxal_ApplLib.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>
#include <Oxal_Alert.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace {

const QStringList holDefMonths = {u"Ιανουάριος"_s, u"Φεβρουάριος"_s, u"Μάρτιος"_s,  u"Απρίλιος"_s,
                                  u"Μάϊος"_s,      u"Ιούνιος"_s,     u"Ιούλιος"_s,  u"Αύγουστος"_s,
                                  u"Σεπτέμβριος"_s, u"Οκτώβριος"_s,  u"Νοέμβριος"_s, u"Δεκέμβριος"_s};

// A spin box pulls a value outside its range to the nearest limit, so a stored day of 0 would show
// as 1.
QSpinBox *holDefNumber(QWidget *parent, const QString &name, int from, int to)
{
    auto *edit = new QSpinBox(parent);
    edit->setObjectName(name);
    edit->setRange(from, to);
    return edit;
}

} // namespace

// Months count from 1 and the list from 0: month 4 takes entry 3. Any number outside 1 to 12, such
// as the 0 of an empty field, gives an empty string.
QString Vell_HolMonthName(int month)
{
    return month >= 1 && month <= 12 ? holDefMonths.at(month - 1) : QString();
}

THolDefF::THolDefF(QWidget *parent)
    : TVell_HolListF(VellTable_HolidaysDef, parent)
{
    BuildWindow(buildFields(), {u"Νέα Αργία"_s, u"Μεταβολή Αργίας"_s, u"Ανανέωση απο την Βάση"_s});
    IniSection = u"HOLIDAYS_DEF"_s;
}

THolDefF::~THolDefF() = default;

QWidget *THolDefF::buildFields()
{
    auto *fields = new QWidget(EditPanel);
    DescrE = new QLineEdit(fields);
    DescrE->setObjectName(u"DescrE"_s);
    DescrE->setMaxLength(80);
    DayE = holDefNumber(fields, u"DayE"_s, 1, 31);
    MonthCB = new QComboBox(fields);
    MonthCB->setObjectName(u"MonthCB"_s);
    // Each item carries its month number as data; the panel is read and filled through that
    // number, not through the position in the list.
    for (int month = 1; month <= 12; ++month)
        MonthCB->addItem(Vell_HolMonthName(month), month);
    YearE = holDefNumber(fields, u"YearE"_s, 0, 2200);
    // The special text replaces the lowest value, so year 0, which stands for every year, shows as
    // blank. It has to be a space, because an empty text would switch the feature off and show 0.
    YearE->setSpecialValueText(u" "_s);
    YearE->setToolTip(u"Συμπληρώνεται άν ισχύει μόνο για ένα συγκεκριμένο έτος"_s);
    MobileCB = new QCheckBox(u"Πρόκειται για Κινητή Εορτή"_s, fields);
    MobileCB->setObjectName(u"MobileCB"_s);
    // Negative offsets lie before Easter: -2 is Good Friday.
    OffsetE = holDefNumber(fields, u"OffsetE"_s, -360, 360);
    ActiveCB = new QCheckBox(u"Ενεργός"_s, fields);
    ActiveCB->setObjectName(u"ActiveCB"_s);
    connect(MobileCB, &QCheckBox::toggled, this, &THolDefF::MobileChanged);
    auto *layout = new QFormLayout(fields);
    layout->addRow(u"Περιγραφή:"_s, DescrE);
    layout->addRow(u"Ημέρα:"_s, DayE);
    layout->addRow(u"Μήνας:"_s, MonthCB);
    layout->addRow(u"Έτος:"_s, YearE);
    layout->addRow(MobileCB);
    layout->addRow(u"Απόσταση από Πάσχα:"_s, OffsetE);
    layout->addRow(ActiveCB);
    layout->addRow(BuildRegionRow());
    return fields;
}

void THolDefF::CustomizeByLevel()
{
    TheGridIniName = Appl_Info ? Appl_Info->FilesInfo->Private_Path + u"HolDef_Grid.ini"_s : QString();
    SetViewArray({View1});
    SetViewNameArray({u"HOLDEF"_s});
    ApplyRights();
}

void THolDefF::Init_Language()
{
    TVell_HolListF::Init_Language();
    SetBasCaption(u"Ορισμός Αργιών"_s);
}

QStringList THolDefF::ListSQL() const
{
    return {u"select * from T_HOLIDAYS_DEF where HOLDEF_ID>1000"_s, u"order by HOLDEF_ID"_s};
}

QString THolDefF::RefreshQuestion() const
{
    return u"Έχετε προβεί σε αλλαγές στον Πίνακα!.<br>Άν προχωρήσετε στην Ανανέωση από την βάση, οι μεταβολές αυτές "
           u"θα χαθούν!..."_s;
}

void THolDefF::BuildColumns()
{
    // No list of unwanted fields is passed here, so no field is left out. As the columns are made
    // only once, later loads keep the user's layout.
    if (View1->columnCount() == 0) {
        Create_cxView_Fields(View1, nullptr, {}, false);
        Custom_ReStore_Views();
    }
    // Changes only the text shown; the row keeps the month number.
    if (TOxalGridColumn *month = View1->columnByFieldName(u"HOLDEF_MONTH"_s))
        month->onGetDisplayText = [](const TOxalGridColumn &, int, const QVariant &value, QString &text) {
            text = Vell_HolMonthName(value.toInt());
        };
}

// Disabling a field does not clear it: WritePanel still stores the values of the disabled fields,
// and they return if the box is switched back.
void THolDefF::MobileChanged()
{
    const bool fixed = !MobileCB->isChecked();
    DayE->setEnabled(fixed);
    MonthCB->setEnabled(fixed);
    YearE->setEnabled(fixed);
    OffsetE->setEnabled(!fixed);
}

void THolDefF::PresetNewRow()
{
    DescrE->clear();
    DayE->setValue(1);
    MonthCB->setCurrentIndex(0);
    YearE->setValue(0);
    MobileCB->setChecked(false);
    OffsetE->setValue(0);
    ActiveCB->setChecked(true);
    SetRegion(DefaultRegion());
    // Called by hand because toggled is sent only when the box really changes; if it was already
    // unticked, the fields would keep their earlier state.
    MobileChanged();
}

void THolDefF::ShowCurrentRow()
{
    const auto number = [this](const char *name) { return ListQ->fieldByName(QString::fromLatin1(name)).asInteger(); };
    DescrE->setText(ListQ->fieldByName(u"HOLDEF_DESCR"_s).asString());
    DayE->setValue(number("HOLDEF_DAY"));
    // A month outside 1 to 12 is not found and gives -1, which is raised to 0, so the box shows
    // January instead of nothing.
    MonthCB->setCurrentIndex(qMax(0, MonthCB->findData(number("HOLDEF_MONTH"))));
    YearE->setValue(number("HOLDEF_YEAR"));
    MobileCB->setChecked(number("HOLDEF_ISMOBILE") != 0);
    OffsetE->setValue(number("HOLDEF_DAYSOFFSET"));
    ActiveCB->setChecked(ListQ->fieldByName(u"HOLDEF_ACT"_s).asString() != u"-"_s);
    SetRegion(number("HOLDEF_PLACE"));
    // Needed for the same reason as in PresetNewRow: moving between two rows of the same sort
    // sends no toggled signal.
    MobileChanged();
}

// A fixed holiday must name a day of some year: checked in the leap year 2000,
// so that 29 February passes.
bool THolDefF::CheckPanel()
{
    // A movable holiday skips the test, since its date comes from the offset. For a fixed one, 31
    // April or 30 February is refused.
    if (!MobileCB->isChecked() && !QDate(2000, MonthCB->currentData().toInt(), DayE->value()).isValid()) {
        OxalMessageDlg(u"Μη αποδεκτή Ημέρα / Μήνας!"_s, mkStop, {OxalCap_Ok}, 1);
        return false;
    }
    return true;
}

// The flag for a new row is ignored: new and edited definitions are written in the same way, and
// the key is not set here.
void THolDefF::WritePanel(bool)
{
    const auto set = [this](const char *name, int value) {
        ListQ->fieldByName(QString::fromLatin1(name)).setInteger(value);
    };
    ListQ->fieldByName(u"HOLDEF_DESCR"_s).setString(DescrE->text());
    set("HOLDEF_DAY", DayE->value());
    set("HOLDEF_MONTH", MonthCB->currentData().toInt());
    set("HOLDEF_YEAR", YearE->value());
    set("HOLDEF_ISMOBILE", MobileCB->isChecked() ? 1 : 0);
    set("HOLDEF_DAYSOFFSET", OffsetE->value());
    set("HOLDEF_PLACE", Region());
    // The generation of the calendar selects definitions by this '+'.
    ListQ->fieldByName(u"HOLDEF_ACT"_s).setString(ActiveCB->isChecked() ? u"+"_s : u"-"_s);
}

// Supplies the values the report asks for by name; an unknown name gives an empty string.
QString THolDefF::ReportValue(const QString &name) const
{
    if (name == u"REP_TITLE")
        return ReportName();
    if (name == u"REP_INFO")
        return u"Zeph_HolDef"_s;
    if (name == u"CALC_DESCR") {
        // Read from PrintQ and not from ListQ, so the text belongs to the row being printed,
        // whichever row is current in the list.
        const auto number = [this](const char *field) {
            return PrintQ->fieldByName(QString::fromLatin1(field)).asInteger();
        };
        return Vell_HolDefCalcDescr(number("HOLDEF_ISMOBILE") != 0, number("HOLDEF_DAYSOFFSET"), number("HOLDEF_DAY"),
                                    number("HOLDEF_MONTH"), number("HOLDEF_YEAR"));
    }
    return {};
}

void Vell_ShowHolDef()
{
    // An open window is brought forward without a reload, so changes not yet stored in it are
    // kept.
    if (TOxalFormF *open = Find_WindowForm(THolDefF::WindowKind, 0)) {
        open->BringToFront();
        return;
    }
    auto *form = TOxalFormF::CreateMDI<THolDefF>(THolDefF::WindowKind, 0, false, false);
    if (!form)
        return;
    // Names the view and the grid's ini file, so it comes before ReloadList fills the list.
    form->CustomizeByLevel();
    form->ReadPosSize_FromIni();
    form->ReloadList();
    form->AcceptMessages = true;
    form->show();
    form->BringToFront();
}
