#pragma once

class QCheckBox;
class QString;
class QWidget;
class TOxalDateFromTo;

// The controls the ledger's move criteria are made of, named for their
// settings: a tick box, and a date range on a column that offers the main
// window's periods.
QCheckBox *Vell_NewLGTick(QWidget *Parent, const QString &Name, const QString &Caption);
TOxalDateFromTo *Vell_NewLGDateRange(QWidget *Parent, const QString &Name, const QString &Field);
