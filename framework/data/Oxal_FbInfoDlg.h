#pragma once

#include "Oxal_DataKinds.h"

#include <Oxal_FormF.h>

class QToolButton;
class TOxalHTMLabel;

// A window about the database server (Firebird) and where to learn more.
class TFbInfoF : public TOxalFormF
{
    Q_OBJECT
public:
    static constexpr int WindKind = OxalKind_DatabaseServer;

    TFbInfoF();

    void FormClose(TOxalCloseAction &Action) override;

    QToolButton *Image2;
    TOxalHTMLabel *HTMLabel2;
    TOxalHTMLabel *HTMLabel1;
};

// Brings the open window forward, or shows a new one modally at its stored
// position; it frees itself after use.
void Oxal_ShowDbServerInfo();
