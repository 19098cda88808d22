// The creditor's invoice workbook of the print of actions: its settings and
// its script in the user's template folder, its settings button, its
// workbook functions answered by the script, and its rows, one to each
// amount kind the script's settings give an action's type.

#include "Vell_PrExEnerg.h"

#include "Vell_PrExWidgets.h"

#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_IniFiles.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptData.h>
#include <Oxal_ScriptModules.h>
#include <Oxal_ScriptObjects.h>
#include <Oxal_ScriptStrings.h>
#include <Oxal_SheetReport.h>
#include <Vell_PrExTemplGrid.h>

#include <QAction>
#include <QBoxLayout>
#include <QFile>
#include <QIcon>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

const QString InvoiceSheet = u"EU0409_CORVANE_INV"_s;
const QString InvoiceScriptError = u"Σφαλμα στο Script:<br>"_s;
const QString InvoiceMissingFile = u"Δεν βρέθηκε το αρχείο:<br>"_s;
const QString InvoiceNotFound = u"ΔΕΝ ΒΡΕΘΗΚΕ"_s;
const QString InvoiceFee = u"ΑΜΟΙΒΗ"_s;
const QString InvoiceExpenses = u"ΕΞΟΔΑ"_s;
// The bits of an action type's value in the EXAM settings.
constexpr int InvoiceFeeBit = 1;
constexpr int InvoiceExpensesBit = 2;

QString withOneSlash(const QString &folder)
{
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

// The value of the first "name=value" line with that name (letter case
// aside), trimmed; 0 when there is none or it is no whole number.
int namedNumber(const QStringList &lines, const QString &name)
{
    for (const QString &line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0 && line.left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1).trimmed().toInt();
    }
    return 0;
}

} // namespace

void TPrExEnergF::buildInvoiceParts()
{
    MTLoan->addFields({{u"LOANDESCR"_s, TOxalFieldType::String, 40}, {u"AA"_s, TOxalFieldType::Integer}});
    MTLoan->addIndex(u"IDXMTLoan"_s, u"LOANDESCR"_s);
    MTBranch->addFields({{u"AA"_s, TOxalFieldType::Integer}, {u"Branch"_s, TOxalFieldType::String, 20}});
    CustomParamsL->setText(u"Ρυθμίσεις για Custom Αναφορές"_s);
    CustomParamsL->setToolTip(u"Ρυθμίσεις για Custom Αναφορές"_s);
    CustomParamsL->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    CustomParamsB->setDefaultAction(CustomParamsL);
    CustomParamsB->setToolButtonStyle(Qt::ToolButtonIconOnly);
    if (auto *buttons = qobject_cast<QBoxLayout *>(PageEx->layout()->itemAt(1)->layout()))
        buttons->insertWidget(buttons->indexOf(ExcelB), CustomParamsB);
    CustomParamsL->setEnabled(false);
    CustomParamsB->setVisible(false);
    connect(CustomParamsL, &QAction::triggered, this, [this] { CustomParamsLExecute(); });
    connect(ExTemplLB, &TOxalGridTableView::focusedRowChanged, this, [this] { ExTemplLBClick(); });
}

void TPrExEnergF::ExTemplLBClick()
{
    CurrentSheetName = ChosenExcelTemplateBaseName();
    const bool settings = CurrentSheetName == InvoiceSheet;
    CustomParamsL->setEnabled(settings);
    CustomParamsB->setVisible(settings);
}

bool TPrExEnergF::InvoiceRowsWanted() const
{
    return CurrentSheetName.startsWith(InvoiceSheet);
}

// Only the fixed names in the user's own folder of workbook templates.
QString TPrExEnergF::invoiceFile(const QString &extension) const
{
    const TFiles_Info &files = *Appl_Info->FilesInfo;
    return files.XLSTempl_Path + u"UserDefined/"_s + withOneSlash(files.Templ_UserSubFolder) + InvoiceSheet
           + extension;
}

void TPrExEnergF::Load_CorvaneInv_CustomIni()
{
    const TOxalIniFile ini(invoiceFile(u".ini"_s));
    ini.ReadStrings(u"LOAN"_s, AInv_Loan);
    ini.ReadStrings(u"MOVES"_s, AInv_Moves);
    ini.ReadStrings(u"EXAM"_s, AInv_ExAm);
}

void TPrExEnergF::Save_CorvaneInv_CustomIni()
{
    TOxalIniFile ini(invoiceFile(u".ini"_s));
    ini.WriteStrings(u"LOAN"_s, AInv_Loan);
    ini.WriteStrings(u"MOVES"_s, AInv_Moves);
    ini.WriteStrings(u"EXAM"_s, AInv_ExAm);
}

// The settings and the script anew; a script that does not compile is told
// and the output goes on without its answers.
void TPrExEnergF::loadInvoiceScript()
{
    Load_CorvaneInv_CustomIni();
    const QString scriptFile = invoiceFile(u".ipas"_s);
    QFile source(scriptFile);
    if (!source.open(QIODevice::ReadOnly)) {
        PrintFS->clear();
        OxalInfoMessage(InvoiceScriptError + InvoiceMissingFile + scriptFile);
        return;
    }
    PrintFS->clear();
    PrintFS->setSource(QString::fromUtf8(source.readAll()));
    Oxal_AddRegisteredModules(*PrintFS);
    // The script edits the window's own lists.
    const auto list = [this](QStringList &lines) {
        return TOxalScriptStrings::objectList(
            *PrintFS, this, [&lines] { return lines; }, [&lines](const QStringList &changed) { lines = changed; });
    };
    PrintFS->addVariable(u"AINV_MOVES"_s, u"TStringList"_s, list(AInv_Moves));
    PrintFS->addVariable(u"AINV_EXAM"_s, u"TStringList"_s, list(AInv_ExAm));
    if (!PrintFS->compile())
        OxalInfoMessage(InvoiceScriptError + PrintFS->error().text());
}

void TPrExEnergF::CustomParamsLExecute()
{
    loadInvoiceScript();
    if (!PrintFS->isCompiled())
        return;
    const TOxalScriptValue answer =
        PrintFS->call(u"Show_Params"_s, QList<TOxalScriptValue>{TOxalScriptObjects::of(*PrintFS)->wrap(this)});
    if (answer.toInteger() == 1)
        Save_CorvaneInv_CustomIni();
}

QString TPrExEnergF::invoiceMoveDescr(int type)
{
    return PrintFS->call(u"FSGet_Move_Descr"_s, QList<TOxalScriptValue>{TOxalScriptValue(type)}).toString();
}

// The workbook's functions answered by the script; they sit beside the
// window's other workbook functions.
void TPrExEnergF::registerInvoiceFunctions()
{
    const auto fieldOf = [this](const QVariant &dataSet, const QVariant &field) {
        return sheetFieldValue(dataSet, field);
    };
    const auto scriptAnswer = [this](const QString &routine, const QList<TOxalScriptValue> &args) {
        return OxalScriptData::toVariant(PrintFS->call(routine, args));
    };
    Ex->setFunction(u"XGet_LoanKind"_s, [fieldOf, scriptAnswer](const QVariantList &p) -> QVariant {
        if (p.size() != 4)
            return {};
        return scriptAnswer(u"FSGet_Loan_Descr"_s,
                            {OxalScriptData::fromVariant(fieldOf(p[0], p[1])),
                             TOxalScriptValue(Uni_UpperCase(fieldOf(p[0], p[2]).toString())),
                             OxalScriptData::fromVariant(fieldOf(p[0], p[3]))});
    });
    Ex->setFunction(u"XGet_MoveKind"_s, [fieldOf, scriptAnswer](const QVariantList &p) -> QVariant {
        if (p.size() != 2)
            return {};
        return scriptAnswer(u"FSGet_Move_Descr"_s, {TOxalScriptValue(fieldOf(p[0], p[1]).toInt())});
    });
    Ex->setFunction(u"XGet_AmountKind"_s, [scriptAnswer](const QVariantList &p) -> QVariant {
        if (p.size() != 2)
            return {};
        return scriptAnswer(u"FSGet_Amount_Descr"_s, {TOxalScriptValue(p[0].toInt())});
    });
}

// Each action once without an amount kind, or once as a fee and once as
// expenses as its type's EXAM bits say (the fee first), numbered in the
// order they are added.
void TPrExEnergF::buildInvoiceRows()
{
    MT2->detach();
    MT->close();
    MT->copyStructureFrom(*VQ);
    MT->open();
    MT2->attachTo(*MT);
    MT2->open();
    for (TOxalDataSet *help : {MTLoan, MTBranch}) {
        help->close();
        help->open();
    }
    const int amountKind = MT->fieldIndex(u"AMOUNTKIND"_s);
    const int serial = MT->fieldIndex(u"AA"_s);
    int added = 0;
    const auto add = [&](const QString &kind) {
        MT->append();
        for (int i = 0; i < VQ->fieldCount(); ++i)
            MT->field(i)->setValue(VQ->field(i)->value());
        MT->field(amountKind)->setString(kind);
        MT->field(serial)->setInteger(++added);
        MT->post();
    };
    MT->disableControls();
    for (VQ->first(); !VQ->eof(); VQ->next()) {
        const int exam = namedNumber(AInv_ExAm, invoiceMoveDescr(VQ->fieldByName(u"EN_CATEG"_s).asInteger()));
        if (exam == 0)
            add(InvoiceNotFound);
        if (exam & InvoiceFeeBit)
            add(InvoiceFee);
        if (exam & InvoiceExpensesBit)
            add(InvoiceExpenses);
    }
    MT->enableControls();
    MT->first();
}
