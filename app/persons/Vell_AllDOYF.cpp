/*
 * Lists the tax offices from T_MPL, narrowed by the search box, and opens their cards. The two
 * creators differ in window type, and both call the_init once the window exists, since the
 * settings section depends on the mode it was created in.
 */
#include "Vell_MPlacesF.h"

#include "Vell_PlaceFamilies.h"
#include "Vell_PlaceRecF.h"

#include <Oxal_KbmClientQuery.h>

#include <QLineEdit>

using namespace Qt::StringLiterals;

TAllDOYF::TAllDOYF(QWidget *parent)
    : TVell_MPlacesF(Vell_TaxOfficesFamily(), parent)
{
}

TAllDOYF *TAllDOYF::CreateMDI_AllDOY(int windowKind)
{
    auto *window = CreateMDI<TAllDOYF>(windowKind, 0, false, false);
    if (window)
        window->the_init();
    return window;
}

TAllDOYF *TAllDOYF::CreateSDI_AllDOY(int windowKind)
{
    auto *window = CreateSDI<TAllDOYF>(windowKind, 0, false);
    if (window) {
        window->bool_FreeAfterUse = true;
        window->the_init();
    }
    return window;
}

// The section is chosen before the base initialises, so that the base runs with the right one for
// register or picker.
void TAllDOYF::the_init()
{
    IniSection = IsRegisterMode() ? Family().RegisterSection : Family().PickerSection;
    TVell_MPlacesF::the_init();
}

void TAllDOYF::Do_prepare()
{
    // With an empty search box the whole kind is listed; a single space already counts as a
    // search.
    if (KeyAsk->text().isEmpty()) {
        VQ->setSQL(u"select * from T_MPL where MPL_Kind=%1 order by MPL_SName"_s.arg(Family().Kind));
        return;
    }
    VQ->setSQL(u"select * from T_MPL where MPL_Kind=%1 and MPL_SName like '%2' order by MPL_SName"_s
                   .arg(QString::number(Family().Kind), SearchPattern()));
}

void TAllDOYF::OpenCard(int id, const QString &name)
{
    Vell_ShowTaxOfficeCard(id, u"Δ.Ο.Υ: "_s + u" [%1] %2"_s.arg(QString::number(id), name));
}

void TAllDOYF::OpenNewCard()
{
    Vell_ShowTaxOfficeCard(TVell_OneRecF::NewRecordID, QString());
}
