#pragma once

#include <QString>
#include <QStringList>

class TOxalGridDBBandedTableView;
class TOxalGridDBTableView;
class TOxalGridTableView;
class TOxalIniFile;

// Grid layouts in a window's layout file: for the layout name N, the row
// height in section N, one record per column ("|"-separated fields) in
// N + "_COLS" and, for banded views, one per band in N + "_Bands". A record
// finds its column again by bound field name (plain views: component name),
// so a newer window whose columns moved still gets each layout right; a
// field that is not a number leaves its property as designed, and surplus
// records are ignored.
//
// Ini and List may be given to share one open file and one work list
// across views; without them each call makes its own. Writing the file may
// raise EOxalIniFileError.
void Store_TableViewLayout(TOxalGridDBTableView *View, const QString &File, const QString &N,
                           TOxalIniFile *Ini = nullptr, QStringList *List = nullptr);
void ReStore_TableViewLayout(TOxalGridDBTableView *View, const QString &File, const QString &N,
                             TOxalIniFile *Ini = nullptr, QStringList *List = nullptr);
void Store_PlainTableViewLayout(TOxalGridTableView *View, const QString &File, const QString &N,
                                TOxalIniFile *Ini = nullptr, QStringList *List = nullptr);
void ReStore_PlainTableViewLayout(TOxalGridTableView *View, const QString &File, const QString &N,
                                  TOxalIniFile *Ini = nullptr, QStringList *List = nullptr);
void Store_BandedViewLayout(TOxalGridDBBandedTableView *View, const QString &File, const QString &N,
                            TOxalIniFile *Ini = nullptr, QStringList *List = nullptr);
void ReStore_BandedViewLayout(TOxalGridDBBandedTableView *View, const QString &File, const QString &N,
                              TOxalIniFile *Ini = nullptr, QStringList *List = nullptr);
