/*
 * Gives each parameter grid window its named, still empty settings panel.
 */
#include "Vell_ParamGridForm.h"

#include <QWidget>

using namespace Qt::StringLiterals;

TGridParamFormF::TGridParamFormF(QWidget *parent)
    : TVell_FormF(parent)
    , SettPanel(new QWidget(this))
{
    SettPanel->setObjectName(u"SettPanel"_s);
}
