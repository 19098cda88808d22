#pragma once

#include <QDialog>

class QToolButton;
class TOxalHTMLabel;

// A window about the database server (Firebird) and where to learn more.
class TFbInfoF : public QDialog
{
    Q_OBJECT
public:
    explicit TFbInfoF(QWidget *parent = nullptr);

    QToolButton *Image2;
    TOxalHTMLabel *HTMLabel2;
    TOxalHTMLabel *HTMLabel1;
};

// Shows TFbInfoF modally; it frees itself after use.
void Oxal_ShowDbServerInfo();
