/*
 * Builds the tick boxes and date ranges of the ledger criteria, giving each its object name and
 * leaving its deletion to the Qt parent it is created under.
 */
#include "Vell_LGCriteriaControls.h"

#include <Oxal_DateFromTo.h>
#include <Oxal_MainFormF.h>

#include <QCheckBox>

QCheckBox *Vell_NewLGTick(QWidget *Parent, const QString &Name, const QString &Caption)
{
    auto *box = new QCheckBox(Caption, Parent);
    box->setObjectName(Name);
    return box;
}

TOxalDateFromTo *Vell_NewLGDateRange(QWidget *Parent, const QString &Name, const QString &Field)
{
    auto *range = new TOxalDateFromTo(Parent);
    range->setObjectName(Name);
    range->SQLField = Field;
    range->SetPopupMenu(Oxal_MainPeriodMenu());
    return range;
}
