#include "Vell_MPlacesF.h"

#include "Vell_CategButton.h"
#include "Vell_PlaceFamilies.h"
#include "Vell_PlaceRecF.h"

#include <Oxal_ApplLib.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Vell_Lookups.h>

#include <QCheckBox>

using namespace Qt::StringLiterals;

TMDikastF::TMDikastF(QWidget *parent)
    : TVell_MPlacesF(Vell_CourtsFamily(), parent)
{
    AddFilter(PlaceOn, PlaceB, u"Περιοχή:"_s, 1, u"Επιλογή Χώρας/Περιοχής"_s);
    AddFilter(LevelOn, LevelB, u"Είδος:"_s, 6, u"Επιλογή Είδους Δικαστηρίου"_s);
    PlaceOn->setObjectName(u"PlaceOn"_s);
    PlaceB->setObjectName(u"PlaceB"_s);
    LevelOn->setObjectName(u"LevelOn"_s);
    LevelB->setObjectName(u"LevelB"_s);
    AddColumn(u"MPL_COUNTRY"_s, u"Χώρα/Περιοχή"_s);
    AddColumn(u"MPL_LEVEL"_s, u"Είδος"_s);
    for (const QString &field : {u"MPL_COUNTRY"_s, u"MPL_LEVEL"_s}) {
        TOxalGridColumn *column = View->columnByFieldName(field);
        column->onGetDisplayText = [this](const TOxalGridColumn &, int, const QVariant &value, QString &text) {
            View1MPL_COUNTRYGetDataText(value, text);
        };
        column->onGetDataText = column->onGetDisplayText;
    }
    connect(PlaceOn, &QCheckBox::clicked, this, [this] { PlaceOnClick(); });
    connect(PlaceB, &QPushButton::clicked, this, [this] { PlaceBClick(); });
    connect(LevelB, &QPushButton::clicked, this, [this] { LevelBClick(); });
    connect(LevelOn, &QCheckBox::clicked, this, [this] { LevelOnClick(); });
}

TMDikastF *TMDikastF::CreateMDIMDikast(int windowKind)
{
    auto *window = CreateMDI<TMDikastF>(windowKind, 0, false, false);
    if (window)
        window->the_init();
    return window;
}

TMDikastF *TMDikastF::CreateSDIMDikast(int windowKind)
{
    auto *window = CreateSDI<TMDikastF>(windowKind, 0, false);
    if (window) {
        window->bool_FreeAfterUse = true;
        window->the_init();
    }
    return window;
}

void TMDikastF::the_init()
{
    IniSection = Family().RegisterSection;
    TVell_MPlacesF::the_init();
}

// Both category columns show the category's description; a value that is no
// number counts as 0.
void TMDikastF::View1MPL_COUNTRYGetDataText(const QVariant &value, QString &text) const
{
    text = Get_VC_Descr(value.toInt());
}

void TMDikastF::Do_prepare()
{
    QStringList sql = {u"select T_MPL.* from T_MPL"_s};
    if (PlaceOn->isChecked())
        sql << u"join T_VARCATEG vt_places on vt_places.vc_id=MPL_COUNTRY"_s;
    if (LevelOn->isChecked())
        sql << u"join T_VARCATEG vt_level on vt_level.vc_id=MPL_LEVEL"_s;
    sql << u"where"_s << u"MPL_SName like '%1' and MPL_KIND=%2"_s.arg(SearchPattern(), QString::number(Family().Kind));
    if (PlaceOn->isChecked())
        sql << u"and vt_places.vc_kod starting with '%1'"_s.arg(FilterPrefix(*PlaceB));
    if (LevelOn->isChecked())
        sql << u"and vt_level.vc_kod starting with '%1'"_s.arg(FilterPrefix(*LevelB));
    sql << u"order by MPL_SName"_s;
    VQ->setSQL(sql);
}

void TMDikastF::PlaceBClick()
{
    PlaceB->Pick(this);
}

void TMDikastF::LevelBClick()
{
    LevelB->Pick(this);
}

void TMDikastF::PlaceOnClick()
{
    QueryPrepared = false;
}

void TMDikastF::LevelOnClick()
{
    QueryPrepared = false;
}

void TMDikastF::CallBack(TOxalFormF *W, int What, void *P)
{
    TVell_FormF::CallBack(W, What, P);
    if (!Appl_Info)
        return;
    for (const auto &[on, button] : {std::pair{PlaceOn, PlaceB}, std::pair{LevelOn, LevelB}})
        if (What == button->PickerReason()) {
            button->SetChoice(Appl_Info->Var_Arr[0].toInt(), Appl_Info->Var_Arr[1].toString());
            on->setChecked(true);
            QueryPrepared = false;
        }
}

void TMDikastF::OpenCard(int id, const QString &)
{
    Vell_ShowCourtCard(id);
}

void TMDikastF::OpenNewCard()
{
    Vell_ShowCourtCard(TVell_OneRecF::NewRecordID);
}
