#pragma once

#include <QList>
#include <QString>

class TOxalDbConnection;
class TOxalQueryUpd;
class TOxalTransaction;

// Several updatable queries written back in one transaction. With `start`
// the transaction is ended (committing what was left open) and started
// anew. Each query writes through `transaction`; only a good commit of them
// all empties their deltas.
//
// The answer: 0 committed (`description` empty); -1 the commit was refused
// (`description` the database's text, the transaction rolled back); -2 a
// write failed or there is no transaction of a usable library (the message
// shown, `description` holding it, the transaction rolled back). On -1 and
// -2 every delta stays as it was, so that the same changes can be sent again.
// `connection` and `reRaise` are kept for the scripts and not read.
int Oxal_MultiUpd(TOxalDbConnection *connection, TOxalTransaction *transaction, const QList<TOxalQueryUpd *> &queries,
                  QString &description, bool start, bool reRaise);
// The same for the rows as they stand, by `mode` (1 insert, 2 update, 3
// update or insert).
int Oxal_MultiUpdCurrData(TOxalDbConnection *connection, TOxalTransaction *transaction,
                          const QList<TOxalQueryUpd *> &queries, int mode, QString &description, bool start);
