#pragma once

#include "Oxal_DataKinds.h"

#include <Oxal_FormF.h>

class QDateTime;
class QLabel;
class TOxalBitBtn;
class TOxalHTMLabel;

// The window that tells a refused user who holds the lock and since when.
class TOxalOneLockF : public TOxalFormF
{
    Q_OBJECT
public:
    static constexpr int WindKind = OxalKind_LockHolder;

    TOxalOneLockF();

    // The holder's text comes from the product's lock-text hook.
    void ShowHolder(int tableId, int userId, const QString &station, const QDateTime &whenDone, const QString &ip,
                    const QString &applCode);
    // "dddd, dd.mm.yyyy hh:mm" of the framework's date patterns.
    static QString WhenText(const QDateTime &whenDone);

    TOxalHTMLabel *HTMLabel1;
    QLabel *Label22;
    QLabel *Label2;
    TOxalBitBtn *CloseB;
    TOxalBitBtn *DispB;

private:
    void DispBClick();
};

// Shows TOxalOneLockF modally; it frees itself after use.
void Oxal_ShowLockHolder(int tableId, int userId, const QString &station, const QDateTime &whenDone,
                         const QString &ip, const QString &applCode);
