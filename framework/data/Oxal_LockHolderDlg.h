#pragma once

#include <QDialog>

class QDateTime;
class QLabel;
class QPushButton;
class TOxalHTMLabel;

// The window that tells a refused user who holds the lock and since when.
class TOxalOneLockF : public QDialog
{
    Q_OBJECT
public:
    explicit TOxalOneLockF(QWidget *parent = nullptr);

    // The holder's text comes from the product's lock-text hook.
    void ShowHolder(int tableId, int userId, const QString &station, const QDateTime &whenDone, const QString &ip,
                    const QString &applCode);
    // "dddd, dd.mm.yyyy hh:mm" of the framework's date patterns.
    static QString WhenText(const QDateTime &whenDone);

    TOxalHTMLabel *HTMLabel1;
    QLabel *Label22;
    QLabel *Label2;
    QPushButton *CloseB;
    QPushButton *DispB;

private:
    void DispBClick();
};

// Shows TOxalOneLockF modally; it frees itself after use.
void Oxal_ShowLockHolder(int tableId, int userId, const QString &station, const QDateTime &whenDone,
                         const QString &ip, const QString &applCode);
