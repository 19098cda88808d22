/*
 * Computes default interest on a single amount between two dates, shows it period by period, and
 * can put the result into a Word document made from a template. The rates are read from the
 * database into MT, which feeds both the rates grid and the calculation; adding or deleting a rate
 * changes the database and then reloads MT. CalcClick fills the result grid and DeT side by side
 * and keeps the total and the dates, and WordBClick runs it again before handing them to the
 * document engine. Sums are carried in whole cents and turned into decimals only for display and
 * output.
 */
#include "Vell_MTokoi.h"

#include "Vell_InterestRates.h"
#include "Vell_NewRatePanel.h"

#include <Ek_RTF.h>
#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_Alert.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Colors.h>
#include <Oxal_ControlColors.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateCheck.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FormatFloat.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>
#include <Oxal_ServerError.h>
#include <Oxal_WindLib.h>
#include <Vell_PrExF.h>
#include <Vell_ProducedDocument.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The kind is fixed in the statement; the parameters are the date and then the percentage, in the
// order OkBClick passes them.
const QString InsertSQL = u"insert into Tokoi (kind,hmer,posos) values (1,?,?)"_s;
const QString DeleteSQL = u"delete from Tokoi where tokid=?"_s;
const QString InsertFailed = u"Η ενημέρωση των επιτοκίων απέτυχε!"_s;
const QString RatesKindName = u"Υπερημερίας"_s;
const QString TemplateName = u"Zeph_SingleAmountInterests"_s;
const QString MissingTemplate = u"Δεν βρέθηκε το πρότυπο<br><b>%1</b>"_s;
const QString PeriodDate = u"dd.MM.yyyy"_s;

QPushButton *button(QWidget *parent, const QString &name, const QString &caption, const QString &hint = {})
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}

TOxalDateEdit *dateEdit(QWidget *parent, const QString &name, const QString &hint)
{
    auto *edit = new TOxalDateEdit(parent);
    edit->setObjectName(name);
    edit->setToolTip(hint);
    // Tab goes on to the next field; the buttons stay a click away.
    edit->SetOptions(edit->Options() & ~TDateOptions(doButtonTabStop));
    return edit;
}

// Cents of an amount the edit shows with two decimals.
qint64 centsOf(double amount)
{
    // Rounded and not cut, because 0.29 * 100 is slightly below 29 in floating point and would
    // lose a cent.
    return qRound64(amount * 100);
}

} // namespace

TMTokoiF::TMTokoiF(QWidget *parent)
    : TVell_FormF(parent)
    , RatesQ(new TOxalKbmClientQuery(this))
    , MT(new TOxalDataSet(this))
    , DeT(new TOxalDataSet(this))
    , numformat(u"###,###,##0.00"_s)
    , wrep(std::make_unique<TEkRTF>())
{
    IniSection = u"TOKOI"_s;
    Mess_IsChanged = u"Κλείνοντας το παράθυρο τα στοιχεία υπολογισμού των τόκων θα χαθούν!"_s;
    SetBasCaption(u"Υπολογισμός Τόκων Υπερημερίας [Ένα ποσό] "_s);
    Set_GridIniName(u"TKOI_Grids"_s);
    // The columns of MT are defined before buildRates binds the grid view to it.
    Vell_DefineRatesTable(*MT);
    DeT->setObjectName(u"DeT"_s);
    // addResultRow fills these columns by name and the document engine receives the table, so a
    // renamed column must be changed there and in the template as well.
    DeT->addFields({{u"ID"_s, TOxalFieldType::Integer}, {u"Period"_s, TOxalFieldType::String, 50},
                    {u"Interest"_s, TOxalFieldType::Float}, {u"IntAmount"_s, TOxalFieldType::Float},
                    {u"Days"_s, TOxalFieldType::Integer}});
    DeT->open();
    // Greek texts go into the document as Unicode, whatever its code page.
    wrep->SetLang(1032);
    wrep->SetUnicodeByDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildInputs());
    auto *middle = new QHBoxLayout;
    middle->addWidget(buildRates());
    ResultGrid = new QTableWidget(0, 4, this);
    ResultGrid->setObjectName(u"ResultGrid"_s);
    ResultGrid->horizontalHeader()->setVisible(false);
    ResultGrid->verticalHeader()->setVisible(false);
    ResultGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ResultGrid->setColumnWidth(0, 170);
    middle->addWidget(ResultGrid, 1);
    layout->addLayout(middle, 1);
    ResultLabel = new TOxalHTMLabel(this);
    ResultLabel->setObjectName(u"ResultLabel"_s);
    ResultLabel->setMinimumHeight(44);
    layout->addWidget(ResultLabel);
    resize(820, 460);
    // Needs Oldvalue, so it can run only after buildInputs.
    UseDecOnClick();
}

// Defined here, where Ek_RTF.h is included, because the unique_ptr that holds wrep needs the
// complete type to delete it.
TMTokoiF::~TMTokoiF() = default;

QWidget *TMTokoiF::buildInputs()
{
    auto *inputs = new QWidget(this);
    Oldvalue = new TOxalNumEdit(inputs);
    Oldvalue->setObjectName(u"Oldvalue"_s);
    Oldvalue->SetDecimals(2);
    Oldvalue->SetThousands(true);
    Oldvalue->setToolTip(u"Το αρχικά οφειλόμενο ποσό"_s);
    Oldvalue->SetValue(0);
    FromDate = dateEdit(inputs, u"FromDate"_s, u"Ημερ. Έναξης υπολογισμού των τόκων"_s);
    UpDate = dateEdit(inputs, u"UpDate"_s, u"Ημερ.Λήξης υπολογισμού των τόκων"_s);
    UseDecOn = new QCheckBox(u"Χρήση Δεκαδικών"_s, inputs);
    UseDecOn->setObjectName(u"UseDecOn"_s);
    UseDecOn->setChecked(true);
    Calc = button(inputs, u"Calc"_s, u"Υπολόγισε"_s);
    WordB = button(inputs, u"WordB"_s, u"MSWord"_s);
    // Clicking the box does not recompute anything; the shown results keep the old setting until
    // the next calculation.
    connect(UseDecOn, &QCheckBox::clicked, this, &TMTokoiF::UseDecOnClick);
    // An exception must not leave a Qt slot, so work that may throw runs through Oxal_GuardedRun
    // under the button's caption.
    connect(Calc, &QPushButton::clicked, this, [this] { Oxal_GuardedRun(Calc->text(), [this] { CalcClick(); }); });
    connect(WordB, &QPushButton::clicked, this, [this] { Oxal_GuardedRun(WordB->text(), [this] { WordBClick(); }); });
    auto *form = new QFormLayout;
    form->addRow(u"Ποσό:"_s, Oldvalue);
    form->addRow(u"Από:"_s, FromDate);
    form->addRow(u"Έως:"_s, UpDate);
    auto *row = new QHBoxLayout(inputs);
    row->addLayout(form);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(UseDecOn);
    buttons->addWidget(Calc);
    buttons->addWidget(WordB);
    row->addLayout(buttons);
    row->addStretch();
    return inputs;
}

QWidget *TMTokoiF::buildRates()
{
    auto *rates = new QWidget(this);
    RatesGrid = new TOxalGrid(rates);
    RatesGrid->setObjectName(u"RatesGrid"_s);
    RatesView = new TOxalGridDBTableView;
    RatesView->setObjectName(u"RatesView"_s);
    RatesGrid->addView(RatesView);
    RatesView->setDataSet(MT);
    buildRatesColumns();
    AddNew = button(rates, u"AddNew"_s, u"Πρόσθεση Nέου"_s, u"Ξεκινά τη διαδικασία \r\nπρόσθεσης νέου επιτόκιου"_s);
    DelOld = button(rates, u"DelOld"_s, u"Διαγραφή"_s, u"Διαγράφεται το επιλεγμένο επιτόκιο"_s);
    connect(AddNew, &QPushButton::clicked, this, &TMTokoiF::AddNewClick);
    connect(DelOld, &QPushButton::clicked, this, [this] { Oxal_GuardedRun(DelOld->text(), [this] { DelOldClick(); }); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(AddNew);
    buttons->addWidget(DelOld);
    auto *layout = new QVBoxLayout(rates);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(RatesGrid, 1);
    layout->addLayout(buttons);
    // Comes after the two buttons are created, because the panel is given AddNew and DelOld.
    layout->addWidget(buildNewRatePanel());
    rates->setFixedWidth(300);
    return rates;
}

void TMTokoiF::buildRatesColumns()
{
    Vell_BuildRatesColumns(*RatesView, u"Επιτόκιο"_s);
    RatesView->footerSummaryItems().append({0, TOxalGridSummaryKind::Count, TOxalGridSummaryPosition::Footer, {}, {}});
    RatesView->summariesChanged();
    RatesView->setFooterVisible(true);
    SetViewArray({RatesView});
    SetViewNameArray({u"RatesView"_s});
    // The stored layout is restored last, when the columns exist and the view and its name are
    // registered.
    Custom_ReStore_Views();
}

QWidget *TMTokoiF::buildNewRatePanel()
{
    NewPanel = new TVell_NewRatePanel(this, {AddNew, DelOld});
    // These members only point to the panel's own controls, so that the form can reach them
    // directly.
    NewDate = NewPanel->NewDate;
    NewRate = NewPanel->NewRate;
    UndoB = NewPanel->UndoB;
    OkB = NewPanel->OkB;
    connect(OkB, &QPushButton::clicked, this, [this] { Oxal_GuardedRun(OkB->text(), [this] { OkBClick(); }); });
    return NewPanel;
}

void TMTokoiF::LoadRates()
{
    Vell_LoadInterestRates(*RatesQ, *MT, RatesKind);
}

// The calculation uses the rates as last loaded into MT; a change made elsewhere in the database
// counts only after the next LoadRates.
QList<TVell_InterestRate> TMTokoiF::rates() const
{
    return Vell_InterestRatesOf(*MT);
}

void TMTokoiF::UseDecOnClick()
{
    // The box decides only the truncation: the shown forms stay two decimals.
    numformat = u"###,###,##0.00"_s;
    Oldvalue->SetDecimals(2);
}

QString TMTokoiF::formatted(double value) const
{
    return Oxal_FormatFloat(numformat, value, {});
}

// The grid and the document's table are emptied together, so that the two list the same periods.
void TMTokoiF::clearResults()
{
    TotTok = 0;
    ResultGrid->setRowCount(0);
    DeT->close();
    DeT->open();
}

// The interest is computed for the dates the user sees, or not at all.
bool TMTokoiF::takePeriod(QDate &start, QDate &end)
{
    TDateTime from = 0, upTo = 0;
    // The second date is not looked at when the first is refused, and start and end are set only
    // when both have been taken.
    if (!Oxal_TakeDate(FromDate, from, Oxal_NoDateText) || !Oxal_TakeDate(UpDate, upTo, Oxal_NoDateText))
        return false;
    start = Oxal_ToQDate(from);
    end = Oxal_ToQDate(upTo);
    return true;
}

bool TMTokoiF::CalcClick()
{
    UseDecOnClick();
    // Cleared before the dates are checked, so a refused date leaves no rows of an earlier
    // calculation in the grid.
    clearResults();
    QDate start, end;
    if (!takePeriod(start, end))
        return false;
    const qint64 amount = centsOf(Oldvalue->Value());
    qint64 total = 0;
    for (const TVell_InterestPeriod &period : Vell_CutInterestPeriods(rates(), start, end)) {
        // A period without days bears no interest and gets no row.
        if (period.days() == 0)
            continue;
        // Each period's interest is already in whole cents before it is summed, so the total
        // equals the sum of the shown rows: 12.34 and 5.67 are 1234 + 567 = 1801, which is 18.01.
        const qint64 interest = Vell_InterestOf(amount, period.rate, period.days(), UseDecOn->isChecked());
        addResultRow(period, interest);
        total += interest;
    }
    TotTok = double(total) / 100;
    showTotals(amount, total);
    // Kept for the document, and only once the calculation has gone through.
    m_start = start;
    m_end = end;
    return true;
}

void TMTokoiF::addResultRow(const TVell_InterestPeriod &period, qint64 interestCents)
{
    const QString text = period.start.toString(PeriodDate) + u'-' + period.end.toString(PeriodDate);
    // The rate arrives scaled by 10000: 875 becomes 0.0875, the fraction for 8.75%.
    const double rate = double(period.rate) / 10000;
    const double interest = double(interestCents) / 100;
    // Read before the insertion, so it is the index of the new row; the ID in DeT is one more and
    // starts from 1.
    const int row = ResultGrid->rowCount();
    ResultGrid->insertRow(row);
    const QStringList cells = {text, QString::number(period.days()), Oxal_FormatFloat(u"##.00%"_s, rate, {}),
                               formatted(interest)};
    const QColor shade = row % 2 == 0 ? QColor(254, 237, 218) : Oxal_ToQColor(clInfoBk);
    for (int column = 0; column < cells.size(); ++column) {
        auto *item = new QTableWidgetItem(cells.at(column));
        item->setBackground(shade);
        if (column > 0)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The table takes ownership of the item.
        ResultGrid->setItem(row, column, item);
    }
    DeT->append();
    DeT->fieldByName(u"ID"_s).setInteger(row + 1);
    DeT->fieldByName(u"Period"_s).setString(text);
    DeT->fieldByName(u"Interest"_s).setFloat(rate);
    DeT->fieldByName(u"IntAmount"_s).setFloat(interest);
    DeT->fieldByName(u"Days"_s).setInteger(period.days());
    DeT->post();
}

void TMTokoiF::showTotals(qint64 amountCents, qint64 totalCents)
{
    // Amount and interest are added as cents before formatting: 100000 and 1801 give a total debt
    // of 1018.01.
    ResultLabel->SetHTMLText({u"Τόκοι : <IND x=\"50\"><b>%1</b><br>"_s.arg(formatted(double(totalCents) / 100)),
                              u"Συν.Οφειλή: <IND x=\"75\">%1"_s.arg(formatted(double(amountCents + totalCents) / 100))});
}

void TMTokoiF::setWordVariables()
{
    // Without Appl_Info the office's texts are left empty and the document is still made.
    wrep->OxalVarByName(u"OfficeName"_s).SetAsString(Appl_Info ? Appl_Info->CompanyName : QString());
    wrep->OxalVarByName(u"OfficeKind"_s).SetAsString(Appl_Info ? Appl_Info->CompanyKind : QString());
    wrep->OxalVarByName(u"Amount"_s).SetAsFloat(Oldvalue->Value());
    // A QDateTime made from a valid date and an empty QTime stands at midnight, so the variable
    // carries just the day.
    wrep->OxalVarByName(u"DateFrom"_s).SetAsDateTime(QDateTime(m_start, QTime()));
    wrep->OxalVarByName(u"DateUpTo"_s).SetAsDateTime(QDateTime(m_end, QTime()));
    wrep->OxalVarByName(u"TotalInterest"_s).SetAsFloat(TotTok);
    // The Greek locale is named explicitly, so the weekday is in Greek whatever the system's
    // language.
    wrep->OxalVarByName(u"WhenStamp"_s)
        .SetAsString(QLocale(QLocale::Greek).toString(QDateTime::currentDateTime(), u"ddd, dd.MM.yyyy hh:mm"_s));
    wrep->OxalVarByName(u"RepName"_s).SetAsString(u"Υπολογισμός Τόκων Yπερημερίας Μεμονωμένου Ποσού "_s);
    wrep->OxalVarByName(u"FormName"_s).SetAsString(TemplateName);
}

bool TMTokoiF::WordBClick()
{
    // Calculated anew so that the document matches the amount, dates and box as they stand now,
    // even if they were changed after the last calculation. A refused date ends the export here.
    if (!CalcClick())
        return false;
    const QString folder = Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->RtfTempl_Path : QString();
    // The folder is joined without a separator, so RtfTempl_Path has to end with one.
    const QString templateFile = folder + u"ApplDefined/"_s + TemplateName + u".rtf"_s;
    if (!QFileInfo::exists(templateFile)) {
        OxalMessageDlg(MissingTemplate.arg(templateFile), mkStop, {Oxal_MsgOKCaption()}, 1);
        return false;
    }
    setWordVariables();
    wrep->SetInFile(templateFile);
    wrep->SetOutFile(Vell_PrExWordOutFile());
    try {
        wrep->Execute({DeT});
    } catch (const std::exception &) {
        // The engine keeps the failure's text as its error, told below.
    }
    // Success is asked of the engine itself, which covers both a thrown failure and one it only
    // recorded.
    if (!wrep->ExecuteSuccessful()) {
        OxalInfoMessage(wrep->LastErrMsg());
        return false;
    }
    Vell_OpenProducedDocument(wrep->OutFile());
    return true;
}

void TMTokoiF::AddNewClick()
{
    NewPanel->Open();
}

void TMTokoiF::UndoBClick()
{
    NewPanel->Close();
}

void TMTokoiF::OkBClick()
{
    QDate from;
    double percent = 0;
    // Refused input leaves the panel open for correction.
    if (!NewPanel->TakeRate(from, percent))
        return;
    try {
        Vell_ExecuteRateStatement(InsertSQL, {from, percent});
    } catch (const EOxalServerError &) {
        OxalMessageDlg(InsertFailed, mkStop, {Oxal_MsgOKCaption()}, 1);
        // Thrown on to the guarded run of the button after the user has been told. The reload and
        // the closing are skipped, so the panel keeps what was typed.
        throw;
    }
    // Read back from the database and not added to MT by hand, so the new row comes with its
    // TokID, which deletion needs.
    LoadRates();
    NewPanel->Close();
}

void TMTokoiF::DelOldClick()
{
    if (MT->isEmpty())
        return;
    // The question and the deletion both work on the current row of MT, the one selected in the
    // grid.
    const QString question = Vell_RateDeleteQuestion(*MT, RatesKindName);
    // Only answer 1, the Yes button, deletes; every other answer leaves the rate in place.
    if (OxalMessageDlg(question, mkQuestion, {OxalCap_Yes, OxalCap_No}, 2) != 1)
        return;
    try {
        Vell_ExecuteRateStatement(DeleteSQL, {MT->fieldByName(u"TokID"_s).asInteger()});
    } catch (const EOxalServerError &) {
        // What the reload shows tells whether the rate is gone.
    }
    LoadRates();
}

void TMTokoiF::FormClose(TOxalCloseAction &Action)
{
    // The grid layout and the window's place are stored while the form still exists, before the
    // base class handles the closing.
    Custom_Store_Views();
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

void Vell_ShowMTokoi()
{
    // One window is enough: kind and key 1 identify it, and a second call only brings it forward
    // with its inputs intact.
    if (TOxalFormF *open = Find_WindowForm(TMTokoiF::WindowKind, 1)) {
        open->BringToFront();
        return;
    }
    auto *form = TOxalFormF::CreateMDI<TMTokoiF>(TMTokoiF::WindowKind, 1, false, false);
    if (!form)
        return;
    form->ReadPosSize_FromIni();
    // The rates are loaded before the window is shown. If that fails the form is closed unseen, so
    // the user does not calculate with an empty rate list.
    if (!Oxal_GuardedRun(form->BasCaption(), [form] { form->LoadRates(); })) {
        form->CloseWindow();
        return;
    }
    form->show();
    form->BringToFront();
}
