#pragma once

#include <QDateTime>
#include <QString>

class TOxalKbmClientQuery;
class TOxal_ClientKbm_DM;

// What the real-estate and property cards do alike.

// The framework's empty date, which the cards write as the last change made
// by the program.
QDateTime Vell_PropertyEmptyDate();
// Runs the deletion statement and tells the user how it went: 1 deleted,
// -1 refused by the database, told with the database's answer.
int Vell_DeletePropertyRow(TOxal_ClientKbm_DM &dm, const QString &statement);
// The statement that keeps a real estate and its properties in step, ready to
// go with the rows in the same write-back.
void Vell_PrepareKeepInStep(TOxalKbmClientQuery &statement, int id, int mode);
