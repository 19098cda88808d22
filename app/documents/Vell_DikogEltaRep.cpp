/*
 * Prints labels and a dispatch list for documents that carry a postal code. Both prints go through
 * openSelection, which checks the day, has Prepare_Where build the SQL from the filter controls
 * and opens the query. The label print then fills CopyT and MissT from the opened rows. The list
 * print relies on ListQ's afterScroll, which keeps m_recipient in step with the current row so
 * that ListValue can answer the report. Each step that fails ends the print before a report is
 * shown.
 */
#include "Vell_DikogEltaRep.h"

#include "Vell_EltaCode.h"

#include <OxalStrHlder.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateCheck.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_SqlDateCondition.h>
#include <Vell_ReportHooks.h>

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString CodeField = u"ADOC_ELTA_CODE"_s;
const QString MissingCodeField = u"ACode"_s;
constexpr int CodeLength = 13;

// The button only triggers the action, so a click takes the same path through RunCommand. Its name
// is the action's plus "B": PrintLabelsL gives PrintLabelsLB.
QPushButton *actionButton(QAction *action, QWidget *parent)
{
    auto *button = new QPushButton(action->text(), parent);
    button->setObjectName(action->objectName() + u"B"_s);
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}

TOxalDataSet *codeTable(const QString &name, QObject *owner)
{
    auto *table = new TOxalDataSet(owner);
    table->setObjectName(name);
    table->addField(MissingCodeField, TOxalFieldType::String, CodeLength);
    table->open();
    return table;
}

// A print of the window's rows, under the print's own name.
TVell_ReportRequest reportOf(const QString &fileName, const QAction &print, TOxalDataSet &rows,
                             const QString &dataSetName)
{
    TVell_ReportRequest request;
    request.ReportFile = Vell_ReportPath(fileName);
    request.Title = print.text();
    request.Rows = &rows;
    request.DataSetName = dataSetName;
    return request;
}

void appendCode(TOxalDataSet &table, const QString &code)
{
    table.append();
    table.fieldByName(MissingCodeField).setValue(code);
    table.post();
}

} // namespace

TDikogEltaRepF::TDikogEltaRepF(TOxal_ClientKbm_DM &dm, QWidget *parent) : TEltaBaseF(parent)
{
    // The actions must exist before buildWidgets, which makes its buttons from their texts and
    // names.
    buildActions();
    buildWidgets();
    EtiQ = dm.NewFormQuery(this);
    EtiQ->setObjectName(u"EtiQ"_s);
    ListQ = dm.NewFormQuery(this);
    ListQ->setObjectName(u"ListQ"_s);
    // The report moves through the list row by row; each move reads the
    // recipient of the row it reaches.
    ListQ->afterScroll = [this](TOxalDataSet &rows) {
        // An empty list resets the recipient, so ListValue can't answer with a name left from an
        // earlier print.
        m_recipient = rows.isEmpty() ? TEltaRecipient{} : Elta_RecipientOf(rows.fieldByName(u"ADOC_DATA"_s).asString());
    };
    CopyT = codeTable(u"CopyT"_s, this);
    MissT = codeTable(u"MissT"_s, this);
}

void TDikogEltaRepF::buildActions()
{
    PrintLabelsL = new QAction(u"Εκτύπωση Ετικεττών"_s, this);
    PrintLabelsL->setObjectName(u"PrintLabelsL"_s);
    PrintListL = new QAction(u"Εκτύπωση Λίστας"_s, this);
    PrintListL->setObjectName(u"PrintListL"_s);
    connect(PrintLabelsL, &QAction::triggered, this,
            [this] { RunCommand(PrintLabelsL->text(), [this] { PrintLabelsLExecute(); }); });
    connect(PrintListL, &QAction::triggered, this,
            [this] { RunCommand(PrintListL->text(), [this] { PrintListLExecute(); }); });
}

void TDikogEltaRepF::buildWidgets()
{
    PrintGroup = new QGroupBox(u"Αντικείμενο Εκτύπωσης:"_s, this);
    BarCodeOn = new QGroupBox(u"Φίλτρο Βάσει BarCode"_s, PrintGroup);
    BarCodeOn->setObjectName(u"BarCodeOn"_s);
    // Qt disables the two edits while the box is unticked, but their texts stay and are still
    // saved.
    BarCodeOn->setCheckable(true);
    FromEd = new QLineEdit(BarCodeOn);
    FromEd->setObjectName(u"FromEd"_s);
    UpToEd = new QLineEdit(BarCodeOn);
    UpToEd->setObjectName(u"UpToEd"_s);
    auto *range = new QFormLayout(BarCodeOn);
    range->addRow(u"Από:"_s, FromEd);
    range->addRow(u"Μέχρι:"_s, UpToEd);
    EltaDateOn = new QCheckBox(u"Φίλτρο Βάσει Ημερ.ΕΛΤΑ"_s, PrintGroup);
    EltaDateOn->setObjectName(u"EltaDateOn"_s);
    TheDateEd = new TOxalDateEdit(PrintGroup);
    TheDateEd->setObjectName(u"TheDateEd"_s);
    auto *day = new QHBoxLayout;
    day->addWidget(EltaDateOn);
    day->addWidget(TheDateEd);
    day->addStretch(1);
    auto *group = new QVBoxLayout(PrintGroup);
    group->addWidget(BarCodeOn);
    group->addLayout(day);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(actionButton(PrintLabelsL, this));
    buttons->addWidget(actionButton(PrintListL, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PrintGroup);
    layout->addLayout(buttons);
    layout->addStretch(1);
    SetClientSize(420, 260);
}

// Parameters are bound by position, so the values in params must follow the order of the question
// marks in the conditions. The day goes into the SQL as a literal and adds no question mark.
void TDikogEltaRepF::Prepare_Where(TOxalKbmClientQuery &query, const QString &select, TDateTime day) const
{
    // A document without a code has no item to label or to list.
    QStringList conditions{u"ADOC_ELTA_CODE > ''"_s};
    QVariantList params;
    if (BarCodeOn->isChecked()) {
        // Both limits belong to the range, and the comparison is one of text. A lower limit that
        // sorts after the upper one selects nothing.
        conditions << u"ADOC_ELTA_CODE between ? and ?"_s;
        params << FromEd->text().trimmed() << UpToEd->text().trimmed();
    }
    if (EltaDateOn->isChecked())
        conditions << u"cast(ADOC_ELTA_DATE as date) = %1"_s.arg(Oxal_SQLDateLiteral(diFirebird, day));
    Oxal_MakeItWhereSQL(conditions);
    query.close();
    query.setSQL(QStringList{select} + conditions + QStringList{u"order by ADOC_ELTA_CODE"_s});
    query.setParams(params);
}

bool TDikogEltaRepF::openSelection(TOxalKbmClientQuery &query, const QString &select)
{
    // A day the user cannot read back would select another day's items.
    TDateTime day = 0;
    // With the date filter off the edit isn't read at all; day stays 0 and Prepare_Where doesn't
    // use it.
    if (EltaDateOn->isChecked() && !Oxal_TakeDate(TheDateEd, day, Oxal_NoDateText))
        return false;
    Prepare_Where(query, select, day);
    query.OxalOpen();
    // An active query may still have no rows: only a failed opening stops the print here, not an
    // empty selection.
    return query.isActive();
}

bool TDikogEltaRepF::fillCodeTables()
{
    QStringList codes;
    // The codes are read by row number, which leaves the query's current row alone. They arrive
    // sorted, since Prepare_Where orders by the code.
    for (int row = 0; row < EtiQ->recordCount(); ++row)
        codes << EtiQ->stringAt(row, EtiQ->fieldIndex(CodeField));
    QStringList missing;
    // The missing codes are worked out before either table is emptied, so a range that is too wide
    // leaves both tables as the last print filled them.
    if (!Elta_MissingCodes(codes, missing)) {
        OxalMessageDlg(u"Ο πρώτος και ο τελευταίος κωδικός της επιλογής απέχουν περισσότερους από %1 αριθμούς:<br>"
                       "περιορίστε την επιλογή (Από - Έως) ώστε να βγει ο κατάλογος των κωδικών που λείπουν."_s
                           .arg(QLocale().toString(Elta_MaxMissingRange)),
                       mkWarning, {u"&OK"_s}, 1);
        return false;
    }
    // Both tables live as long as the window; without emptying them a second print would add its
    // codes to those of the first.
    CopyT->emptyTable();
    for (const QString &code : std::as_const(codes))
        appendCode(*CopyT, code);
    MissT->emptyTable();
    for (const QString &code : std::as_const(missing))
        appendCode(*MissT, code);
    // Appending leaves the table on its last row, so it is set back to the start for the report.
    MissT->first();
    return true;
}

void TDikogEltaRepF::PrintLabelsLExecute()
{
    if (!openSelection(*EtiQ, u"select ADOC_ELTA_CODE from T_AUTODOCS"_s))
        return;
    if (!fillCodeTables())
        return;
    EtiQ->first();
    TVell_ReportRequest request = reportOf(u"Zeph_ELTA_Labels.fr3"_s, *PrintLabelsL, *EtiQ, u"EtiSet"_s);
    // The report gets two row sets: the selected codes as its main rows and the missing ones
    // beside them under the name MissSet.
    request.MoreRows = {{u"MissSet"_s, MissT}};
    // The text becomes [EtiSet."ADOC_ELTA_CODE"]. The name before the dot must equal the data set
    // name given to reportOf one step earlier.
    request.ObjectTexts = {{u"BC1"_s, u"[EtiSet.\"%1\"]"_s.arg(CodeField)}};
    Vell_ShowReport(request);
}

void TDikogEltaRepF::PrintListLExecute()
{
    // The select must bring ADOC_DATA, because ListQ's afterScroll reads the recipient from that
    // field.
    if (!openSelection(*ListQ, u"select * from T_AUTODOCS"_s))
        return;
    ListQ->first();
    TVell_ReportRequest request = reportOf(u"Zeph_ELTA_List.fr3"_s, *PrintListL, *ListQ, u"ListSet"_s);
    // The report asks for values while it walks through ListQ, so the answer belongs to the row it
    // has reached at that moment.
    request.GetValue = [this](const QString &name) { return ListValue(name); };
    Vell_ShowReport(request);
}

// Names are matched without regard to case; a name not known here gets an invalid QVariant.
QVariant TDikogEltaRepF::ListValue(const QString &name) const
{
    if (name.compare(u"SENT_NAME"_s, Qt::CaseInsensitive) == 0)
        return m_recipient.Name;
    if (name.compare(u"SENT_PLACE"_s, Qt::CaseInsensitive) == 0)
        return m_recipient.Place;
    return {};
}

// With nothing saved yet, both filters are off and the date is today's.
void TDikogEltaRepF::ReadSettings()
{
    BarCodeOn->setChecked(IniReadBool(u"BarCodeOn"_s, false));
    EltaDateOn->setChecked(IniReadBool(u"EltaDateOn"_s, false));
    FromEd->setText(IniReadString(u"FromEd"_s, {}));
    UpToEd->setText(IniReadString(u"UpToEd"_s, {}));
    TheDateEd->SetDate(IniReadDate(u"TheDateEd"_s, Oxal_Today()));
}

// The keys must stay the same as in ReadSettings, or a saved value is not found again. The limits
// are saved as typed; Prepare_Where trims them when it uses them.
void TDikogEltaRepF::WriteSettings()
{
    TheDateEd->DoDate();
    iniWriteBool(u"BarCodeOn"_s, BarCodeOn->isChecked());
    iniWriteBool(u"EltaDateOn"_s, EltaDateOn->isChecked());
    IniWriteString(u"FromEd"_s, FromEd->text());
    IniWriteString(u"UpToEd"_s, UpToEd->text());
    IniWriteDate(u"TheDateEd"_s, TheDateEd->Date());
}

QWidget *TDikogEltaRepF::FirstControl() const
{
    return BarCodeOn;
}

void Vell_ShowEltaReports()
{
    TEltaBaseF::Show<TDikogEltaRepF>(u"ELTA_REPORTS"_s, u"Αναφορές για ΕΛΤΑ"_s);
}
