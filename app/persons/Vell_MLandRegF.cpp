#include "Vell_MPlacesF.h"

#include "Vell_CategButton.h"
#include "Vell_PlaceFamilies.h"
#include "Vell_PlaceRecF.h"

#include <Oxal_ApplLib.h>
#include <Oxal_Field.h>
#include <Oxal_FileLib.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_Menus.h>
#include <OxalStrHlder.h>
#include <Vell_Lookups.h>
#include <Vell_ReportHooks.h>
#include <Vell_SchemaLevel.h>

#include <QCheckBox>
#include <QDateTime>
#include <QGuiApplication>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

const QString LandRegSheetTemplate = u"Vell_LandReg.xlsx"_s;
const QString LandRegSheetName = u"Αναφορά Υποθηκοφυλακείων / Κτηματολογικών Γραφείων"_s;

QString landRegAppTitle()
{
    const QString title = QGuiApplication::applicationDisplayName();
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

} // namespace

TMLandRegF::TMLandRegF(QWidget *parent)
    : TVell_MPlacesF(Vell_LandRegsFamily(), parent)
{
    AddFilter(CategOn, CategB, u"Κατηγορία:"_s, 12, QString());
    CategOn->setObjectName(u"CategOn"_s);
    CategB->setObjectName(u"CategB"_s);
    ExpExcelL = AddListAction(u"ExpExcelL"_s, u"Excel"_s, {});
    ExpExcelL->setToolTip(u"Εξαγωγή σε MsExcel"_s);
    AddColumn(u"MPL_EXTCODE1"_s, u"Εξωτ.Κωδ. 1"_s);
    AddColumn(u"MPL_EXTCODE2"_s, u"Εξωτ.Κωδ. 2"_s);
    AddColumn(u"MPL_CATEG"_s, u"Κατηγορία"_s);
    TOxalGridColumn *categ = View->columnByFieldName(u"MPL_CATEG"_s);
    categ->onGetDisplayText = [](const TOxalGridColumn &, int, const QVariant &value, QString &text) {
        text = Get_VC_Descr(value.toInt());
    };
    categ->onGetDataText = categ->onGetDisplayText;
    connect(CategOn, &QCheckBox::clicked, this, [this] { CategOnClick(); });
    connect(CategB, &QPushButton::clicked, this, [this] { CategBClick(); });
    connect(ExpExcelL, &QAction::triggered, this,
            [this] { Oxal_GuardedRun(ExpExcelL->text(), [this] { ExpExcelLExecute(); }); });
}

TMLandRegF *TMLandRegF::CreateMDIMLandReg(int windowKind)
{
    auto *window = CreateMDI<TMLandRegF>(windowKind, 0, false, false);
    if (window)
        window->the_init();
    return window;
}

TMLandRegF *TMLandRegF::CreateSDIMLandReg(int windowKind)
{
    auto *window = CreateSDI<TMLandRegF>(windowKind, 0, false);
    if (window) {
        window->bool_FreeAfterUse = true;
        window->the_init();
    }
    return window;
}

void TMLandRegF::the_init()
{
    IniSection = Family().RegisterSection;
    TVell_MPlacesF::the_init();
    // The codes show by the schema level, whatever layout was stored.
    const QList<std::pair<QString, QString>> gates = {{u"MPL_EXTCODE1"_s, u"04.078"_s}, {u"MPL_EXTCODE2"_s, u"04.081"_s}};
    for (const auto &[field, level] : gates)
        View->columnByFieldName(field)->visible = Vell_DbSchemaAbove(level);
    View->columnsChanged();
}

QStringList TMLandRegF::ConditionLines() const
{
    QStringList lines = {u"(MPL_SName like '%1') "_s.arg(SearchPattern()), u"(MPL_KIND=%1)"_s.arg(Family().Kind)};
    if (CategOn->isChecked())
        lines << u"(vt_categ.vc_kod starting with '%1')"_s.arg(FilterPrefix(*CategB));
    return lines;
}

// The join on the category is always there: a row whose category is gone
// is not listed.
void TMLandRegF::Do_prepare()
{
    QStringList where = ConditionLines();
    Oxal_MakeItWhereSQL(where);
    VQ->setSQL(QStringList{u"select T_MPL.* from T_MPL"_s, u"join T_VARCATEG vt_categ on vt_categ.vc_id=MPL_CATEG"_s}
               + where + QStringList{u"order by MPL_SName"_s});
}

void TMLandRegF::HandBackMore()
{
    if (Vell_DbSchemaAbove(u"04.078"_s))
        Appl_Info->Var_Arr[5] = VQ->fieldByName(u"MPL_EXTCODE1"_s).asString();
}

void TMLandRegF::CategBClick()
{
    CategB->Pick(this);
}

void TMLandRegF::CategOnClick()
{
    QueryPrepared = false;
}

void TMLandRegF::CallBack(TOxalFormF *W, int What, void *P)
{
    TVell_FormF::CallBack(W, What, P);
    if (!Appl_Info || What != CategB->PickerReason())
        return;
    CategB->SetChoice(Appl_Info->Var_Arr[0].toInt(), Appl_Info->Var_Arr[1].toString());
    CategOn->setChecked(true);
    QueryPrepared = false;
}

QString TMLandRegF::ExportFileName(const QDateTime &when) const
{
    const QString folder = Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Temp_Path : QString();
    return Oxal_UnusedFileName(folder + u"Made_by_"_s + landRegAppTitle() + u"_"_s
                               + when.toString(u"yyyy_MM_dd__HH_mm_ss"_s) + u".xlsx"_s);
}

// The rows of the search, in the order of their IDs, for the spreadsheet. The
// category's condition needs its join, or the statement would fail; without
// it every row of the search is exported, categorised or not. One long run:
// a second press while the rows are read and written would write the
// workbook twice.
void TMLandRegF::ExpExcelLExecute()
{
    const TOxalLongRun run(this);
    Do_prepare();
    QueryPrepared = true;
    QStringList where = ConditionLines();
    Oxal_MakeItWhereSQL(where);
    QStringList sql = {CategOn->isChecked() ? u"select T_MPL.* from T_MPL"_s : u"select * from T_MPL "_s};
    if (CategOn->isChecked())
        sql << u"join T_VARCATEG vt_categ on vt_categ.vc_id=MPL_CATEG"_s;
    PrQ->setSQL(sql + where + QStringList{u"order by MPL_ID"_s});
    PrQ->OxalOpen();
    const QDateTime now = QDateTime::currentDateTime();
    TVell_SheetReportRequest request;
    const QString templates = Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->XLSTempl_Path : QString();
    request.Template = templates + u"ApplDefined/"_s + LandRegSheetTemplate;
    request.OutputFile = ExportFileName(now);
    request.Tables.insert(u"LandReg"_s, PrQ->SqlText());
    const QString office = Appl_Info ? Appl_Info->CompanyName : QString();
    const QString kind = Appl_Info ? Appl_Info->CompanyKind : QString();
    request.Values = {{u"WhenStamp"_s, now},      {u"OfficeName"_s, office}, {u"CompanyName"_s, office},
                      {u"OfficeKind"_s, kind},    {u"CompanyKind"_s, kind},  {u"RepName"_s, LandRegSheetName}};
    Vell_MakeSheetReport(request);
}

void TMLandRegF::OpenCard(int id, const QString &)
{
    Vell_ShowLandRegCard(id);
}

void TMLandRegF::OpenNewCard()
{
    Vell_ShowLandRegCard(TVell_OneRecF::NewRecordID);
}
