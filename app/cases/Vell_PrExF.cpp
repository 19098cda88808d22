#include "Vell_PrExF.h"

#include <Ek_RTF.h>
#include <Ek_ReportVariable.h>
#include <Ek_Types.h>
#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_IniFiles.h>
#include <Oxal_MessageHook.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int TemplateNameRole = Qt::UserRole;
constexpr int TemplateFileRole = Qt::UserRole + 1;

QString officeName()
{
    return Appl_Info ? Appl_Info->CompanyName : QString();
}

QString officeKind()
{
    return Appl_Info ? Appl_Info->CompanyKind : QString();
}

QString whenStamp()
{
    return QLocale().toString(QDateTime::currentDateTime(), u"ddd, dd.MM.yyyy HH:mm"_s);
}

QString settingsFile()
{
    return Appl_Info->FilesInfo->Local_IniFName;
}

} // namespace

QString Vell_PrExWordOutFile()
{
    const QString stamp = QDateTime::currentDateTime().toString(u"yy_MM_dd_HH_mm_ss"_s);
    return Appl_Info->FilesInfo->Temp_Path + u"Made_by_"_s + QCoreApplication::applicationName() + u'_' + stamp
        + u".doc"_s;
}

TVell_PrExF::TVell_PrExF(QWidget *parent)
    : TVell_FormF(parent)
    , LB(new QListWidget(this))
    , TitleEd(new QLineEdit(this))
    , PGType(new QTabWidget(this))
    , PagePr(new QWidget(PGType))
    , PageDoc(new QWidget(PGType))
    , PageEx(new QWidget(PGType))
    , PrinterCB(new QComboBox(this))
    , TemplLB(new QListWidget(this))
    , ShowZerosOn(new QCheckBox(u"Εκτύπ. Μηδεν. Αξιών"_s, this))
    , WordB(new QPushButton(u"Εξαγωγή σε Word"_s, this))
    , OptionsPanel(new QWidget(this))
    , LocalTemplT(new TOxalDataSet(this))
    , wrep(std::make_unique<TEkRTF>())
{
    LB->setObjectName(u"LB"_s);
    TitleEd->setObjectName(u"TitleEd"_s);
    PrinterCB->setObjectName(u"PrinterCB"_s);
    TemplLB->setObjectName(u"TemplLB"_s);
    ShowZerosOn->setObjectName(u"ShowZerosOn"_s);
    ShowZerosOn->setVisible(false);
    WordB->setObjectName(u"WordB"_s);
    LocalTemplT->setObjectName(u"LocalTemplT"_s);
    wrep->SetOutFile(u"outfile.doc"_s);
    wrep->SetTrueValue(u"ΝΑΙ"_s);
    wrep->SetFalseValue(u"ΟΧΙ"_s);
    wrep->SetLang(1048);
    wrep->SetUnicodeByDefault(true);
    wrep->SetOptions(TEkRTFOptions(wrep->Options() | eoGraphicsBinary | eoDotAsColon));
    buildWindow();
}

TVell_PrExF::~TVell_PrExF() = default;

void TVell_PrExF::buildWindow()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"Επιλογή Είδους Εκτύπωσης / Εξαγωγής"_s, this));
    layout->addWidget(LB);
    layout->addWidget(new QLabel(u"Τίτλος"_s, this));
    layout->addWidget(TitleEd);
    layout->addWidget(OptionsPanel);
    auto *printerLayout = new QVBoxLayout(PagePr);
    printerLayout->addWidget(PrinterCB);
    auto *docLayout = new QVBoxLayout(PageDoc);
    docLayout->addWidget(TemplLB);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ShowZerosOn);
    buttons->addStretch();
    buttons->addWidget(WordB);
    docLayout->addLayout(buttons);
    PGType->addTab(PagePr, u"Εκτύπωση"_s);
    PGType->addTab(PageDoc, u"Δημιουργία Κειμένου"_s);
    PGType->addTab(PageEx, u"Δημιουργία Λογιστ.Φύλλου"_s);
    layout->addWidget(PGType);
    PrinterCB->addItems(QPrinterInfo::availablePrinterNames());
    connect(LB, &QListWidget::currentRowChanged, this, [this] { LBClick(); });
    connect(WordB, &QPushButton::clicked, this, [this] { WordBClick(); });
}

void TVell_PrExF::Init_Form()
{
    Copy_Templates_Locally();
    PGType->setTabVisible(PagePrinter, Hasreport);
    PGType->setTabVisible(PageWord, HasWReport);
    PGType->setTabVisible(PageExcel, HasXReport);
}

void TVell_PrExF::Copy_Templates_Locally()
{
    TOxalGlobF *globals = Oxal_GlobalsForm();
    if (globals && globals->TemplT->isActive())
        LocalTemplT->copyFrom(*globals->TemplT);
    refreshTemplates();
}

// The template of a kind is named W, A or U (application or user), the
// kind's code and "_"; before a kind is chosen only kind 9999 shows.
bool TVell_PrExF::templatePasses(const QString &baseName) const
{
    QString kind = Local_WRep_Kind.isEmpty() ? u"W?9999"_s : Local_WRep_Kind;
    QString application = kind;
    QString user = kind;
    application[1] = u'A';
    user[1] = u'U';
    const QString upper = baseName.toUpper();
    return upper.startsWith(application) || upper.startsWith(user);
}

void TVell_PrExF::refreshTemplates()
{
    const QString chosen = ChosenTemplateBaseName();
    TemplLB->clear();
    if (!LocalTemplT->isActive())
        return;
    const int name = LocalTemplT->fieldIndex(u"TE_BNAME"_s);
    const int file = LocalTemplT->fieldIndex(u"TE_FNAME"_s);
    const int descr = LocalTemplT->fieldIndex(u"TE_DESCR"_s);
    for (int row = 0; row < LocalTemplT->recordCount(); ++row) {
        const QString baseName = LocalTemplT->valueAt(row, name).toString();
        if (!templatePasses(baseName))
            continue;
        auto *item = new QListWidgetItem(baseName + u" - "_s + LocalTemplT->valueAt(row, descr).toString(), TemplLB);
        item->setData(TemplateNameRole, baseName);
        item->setData(TemplateFileRole, LocalTemplT->valueAt(row, file).toString());
    }
    if (!SelectTemplate(chosen) && TemplLB->count() > 0)
        TemplLB->setCurrentRow(0);
}

bool TVell_PrExF::SelectTemplate(const QString &baseName)
{
    for (int row = 0; row < TemplLB->count(); ++row) {
        if (TemplLB->item(row)->data(TemplateNameRole).toString() == baseName) {
            TemplLB->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

QString TVell_PrExF::ChosenTemplateBaseName() const
{
    const QListWidgetItem *item = TemplLB->currentItem();
    return item ? item->data(TemplateNameRole).toString() : QString();
}

void TVell_PrExF::LBClick()
{
    if (LB->count() == 0)
        return;
    if (LB->currentRow() < 0) {
        LB->setCurrentRow(0);
        return;
    }
    const QString text = LB->currentItem()->text();
    RepKind = text.mid(1, 4);
    RepIKind = RepKind.toInt();
    if (HasWReport)
        Local_WRep_Kind = u"W?"_s + RepKind + u'_';
    refreshTemplates();
}

void TVell_PrExF::Create_WordVars()
{
    wrep->OxalVarByName(u"cnt"_s).SetAsInteger(0);
    wrep->OxalVarByName(u"cntb"_s).SetAsInteger(0);
    Init_Wordvars();
    wrep->OxalVarByName(u"Time_Period"_s).SetAsString(QString());
}

void TVell_PrExF::Init_Wordvars()
{
    wrep->OxalVarByName(u"WhenStamp"_s).SetAsString(whenStamp());
    wrep->OxalVarByName(u"CompanyName"_s).SetAsString(officeName());
    wrep->OxalVarByName(u"CompanyKind"_s).SetAsString(officeKind());
    wrep->OxalVarByName(u"OfficeName"_s).SetAsString(officeName());
    wrep->OxalVarByName(u"OfficeKind"_s).SetAsString(officeKind());
    wrep->OxalVarByName(u"RepName"_s).SetAsString(TitleEd->text());
    wrep->OxalVarByName(u"FormName"_s).SetAsString(ChosenTemplateBaseName());
}

bool TVell_PrExF::WordBClick()
{
    const QListWidgetItem *item = TemplLB->currentItem();
    if (!item) {
        OxalInfoMessage(u"Δεν έχει επιλεγεί Πρότυπο Κειμένου."_s);
        return false;
    }
    wrep->SetOutFile(Vell_PrExWordOutFile());
    Init_Wordvars();
    WRepName = item->data(TemplateFileRole).toString();
    wrep->SetInFile(WRepName);
    const TEkRTFOptions options = wrep->Options();
    wrep->SetOptions(ShowZerosOn->isChecked() ? TEkRTFOptions(options & ~eoNumericFormatClearZero)
                                              : TEkRTFOptions(options | eoNumericFormatClearZero));
    return true;
}

void TVell_PrExF::IniRead_Defaultprinter()
{
    const QString printer = TOxalIniFile(settingsFile()).ReadString(PrExSection, u"Printer"_s, QString());
    if (!printer.isEmpty() && PrinterCB->findText(printer) >= 0)
        PrinterCB->setCurrentText(printer);
    else if (PrinterCB->findText(QPrinterInfo::defaultPrinterName()) >= 0)
        PrinterCB->setCurrentText(QPrinterInfo::defaultPrinterName());
}

void TVell_PrExF::IniWrite_Defaultprinter()
{
    TOxalIniFile(settingsFile()).WriteString(PrExSection, u"Printer"_s, PrinterCB->currentText());
}

void TVell_PrExF::IniRead_DefPage()
{
    const QString page = TOxalIniFile(settingsFile()).ReadString(PrExSection, u"Def_Page"_s, QString());
    int index = PagePrinter;
    if (page == u"RTF"_s)
        index = PageWord;
    else if (page == u"XLS"_s)
        index = PageExcel;
    if (PGType->isTabVisible(index))
        PGType->setCurrentIndex(index);
    else if (PGType->isTabVisible(PageWord))
        PGType->setCurrentIndex(PageWord);
}

void TVell_PrExF::IniWrite_DefPage()
{
    static const QStringList names = {u"PRINTER"_s, u"RTF"_s, u"XLS"_s};
    const int page = PGType->currentIndex();
    TOxalIniFile(settingsFile()).WriteString(PrExSection, u"Def_Page"_s, names.value(page, u"OTHER"_s));
}
