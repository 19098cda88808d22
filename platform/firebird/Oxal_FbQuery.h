#pragma once

#include <QList>
#include <QVariant>

class QCborStreamWriter;
struct TOxalTableImage;
class TOxalFbResultBudget;
class TOxalFbStatement;
class TOxalFbTransaction;

// One-shot forms of TOxalFbStatement, with the same parameters and values.
// Failures throw EOxalFbError. The later rows of a long result without blobs
// are fetched on a thread of their own while the earlier ones are taken
// (TOxalFbReadAhead).

// Every row of a query, with each field's `table` and `origin` filled in from
// the result's metadata. With a `budget`, reading stops at the first row
// beyond it: the cursor is closed, which ends the query on the database, and
// EOxalFbResultTooLarge is thrown.
TOxalTableImage Oxal_FbQueryImage(TOxalFbTransaction &transaction, const QString &sql,
                                  const QList<QVariant> &parameters = {}, TOxalFbResultBudget *budget = nullptr);
// The same image written into `writer` as the rows come (Oxal_StartImage),
// for a reply that carries it: no row is kept in memory on the way.
void Oxal_FbWriteQueryImage(QCborStreamWriter &writer, TOxalFbTransaction &transaction, const QString &sql,
                            const QList<QVariant> &parameters = {}, TOxalFbResultBudget *budget = nullptr);
// The same for a statement already prepared (and checked by its caller).
void Oxal_FbWriteQueryImage(QCborStreamWriter &writer, TOxalFbStatement &statement,
                            const QList<QVariant> &parameters = {}, TOxalFbResultBudget *budget = nullptr);
// Runs a statement that returns no rows; the rows it inserted, updated or deleted.
qint64 Oxal_FbExecute(TOxalFbTransaction &transaction, const QString &sql,
                      const QList<QVariant> &parameters = {});
