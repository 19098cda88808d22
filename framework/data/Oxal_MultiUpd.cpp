/*
 * Writes several queries back through one transaction, so that they are stored together or not at
 * all. Both public functions hand multiUpdRun the write step to use: the recorded changes or the
 * current rows. The checkpoint of the queries waits for a good commit, which keeps their changes
 * for another attempt after a failure.
 */
#include "Oxal_MultiUpd.h"

#include "Oxal_DbConnection.h"
#include "Oxal_DbCurrentStep.h"
#include "Oxal_Query.h"
#include "Oxal_QueryUpd.h"
#include "Oxal_SqlCursor.h"
#include "Oxal_Transaction.h"

#include <exception>
#include <functional>
#include <stdexcept>

namespace {

void multiUpdRollBack(TOxalTransaction &transaction)
{
    try {
        // A failure may come before the transaction was started, and then there is nothing to roll
        // back.
        if (transaction.InTransaction())
            transaction.RollBack();
    } catch (const std::exception &) {
        // The failure that led here is the one reported.
    }
}

int multiUpdRun(TOxalTransaction *transaction, const QList<TOxalQueryUpd *> &queries, QString &description,
                bool start, const std::function<void(TOxalQueryUpd &)> &write)
{
    TOxalSqlCursor cursor;
    try {
        // Thrown inside the try, so a missing transaction is shown and answered with -2 like a
        // failed write.
        if (!transaction || !transaction->RealTrans())
            throw std::runtime_error("Uncreated transaction cannot start!");
        if (start) {
            transaction->setActive(false);
            transaction->StartTransaction();
        }
        for (TOxalQueryUpd *query : queries) {
            // The transaction must be set before the write, which goes through it. If the second
            // of three queries throws, the first one's writes are rolled back, the third is not
            // sent, and none is checkpointed.
            query->setUpdTransaction(transaction);
            write(*query);
            query->ReadQuery()->Close();
        }
        if (!transaction->CommitOk()) {
            description = transaction->CommitErrDescr();
            return -1;
        }
    } catch (const std::exception &error) {
        if (transaction)
            multiUpdRollBack(*transaction);
        description = QString::fromUtf8(error.what());
        OxalDb_ShowMessage(description);
        return -2;
    }
    description.clear();
    // Stands outside the try because the data is already committed: an exception here must not be
    // answered as a failed write.
    for (TOxalQueryUpd *query : queries)
        query->OxalCheckPoint();
    return 0;
}

} // namespace

int Oxal_MultiUpd(TOxalDbConnection *, TOxalTransaction *transaction, const QList<TOxalQueryUpd *> &queries,
                  QString &description, bool start, bool)
{
    return multiUpdRun(transaction, queries, description, start,
                       [](TOxalQueryUpd &query) { query.Apply_Changes(); });
}

int Oxal_MultiUpdCurrData(TOxalDbConnection *, TOxalTransaction *transaction, const QList<TOxalQueryUpd *> &queries,
                          int mode, QString &description, bool start)
{
    return multiUpdRun(transaction, queries, description, start,
                       [mode](TOxalQueryUpd &query) { query.CurrentDataInsertUpdate(nullptr, mode); });
}
