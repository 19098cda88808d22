#pragma once

#include <Vell_FormF.h>

#include <QString>

class QWidget;

// A product grid window whose display is steered by parameters: the panel
// that holds their controls and the file they are kept in.
class TGridParamFormF : public TVell_FormF
{
    Q_OBJECT
public:
    explicit TGridParamFormF(QWidget *parent = nullptr);

    QWidget *SettPanel;
    QString DispParamsIniFName;
};
