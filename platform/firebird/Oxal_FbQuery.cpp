#include "Oxal_FbQuery.h"

#include "Oxal_FbReadAhead.h"
#include "Oxal_FbResultBudget.h"
#include "Oxal_FbStatement.h"
#include "Oxal_TableImage.h"

namespace {

// Past this many rows a result is a long one, beside whose reading a thread
// of its own to fetch ahead costs little; short results keep to one thread.
constexpr int RowsBeforeReadingAhead = 2000;

// Each row of the executed statement: the first ones fetched by
// `takeFetched` (false after the last), those of a long result as their
// messages fetched ahead by `takeMessage`.
template <typename TakeFetched, typename TakeMessage>
void takeEachRow(TOxalFbStatement &statement, TakeFetched takeFetched, TakeMessage takeMessage)
{
    int rows = 0;
    while (rows < RowsBeforeReadingAhead && takeFetched())
        ++rows;
    if (rows < RowsBeforeReadingAhead)
        return;
    if (!statement.canReadAhead()) {
        while (takeFetched()) {
        }
        return;
    }
    TOxalFbReadAhead ahead(statement);
    while (const unsigned char *message = ahead.next())
        takeMessage(message);
}

} // namespace

TOxalTableImage Oxal_FbQueryImage(TOxalFbTransaction &transaction, const QString &sql,
                                  const QList<QVariant> &parameters, TOxalFbResultBudget *budget)
{
    TOxalFbStatement statement(transaction, sql);
    TOxalTableImage image;
    image.fields = statement.imageFields();
    statement.execute(parameters);
    QList<QVariant> row;
    const auto take = [&] {
        if (budget)
            budget->take(row);
        image.rows.append(row);
    };
    takeEachRow(
        statement,
        [&] {
            if (!statement.fetch(row))
                return false;
            take();
            return true;
        },
        [&](const unsigned char *message) {
            statement.readMessage(message, row);
            take();
        });
    return image;
}

void Oxal_FbWriteQueryImage(QCborStreamWriter &writer, TOxalFbTransaction &transaction, const QString &sql,
                            const QList<QVariant> &parameters, TOxalFbResultBudget *budget)
{
    TOxalFbStatement statement(transaction, sql);
    Oxal_FbWriteQueryImage(writer, statement, parameters, budget);
}

void Oxal_FbWriteQueryImage(QCborStreamWriter &writer, TOxalFbStatement &statement,
                            const QList<QVariant> &parameters, TOxalFbResultBudget *budget)
{
    statement.execute(parameters);
    Oxal_StartImage(writer, statement.imageFields());
    qint64 bytes = 0;
    const auto take = [&] {
        if (budget)
            budget->takeRow(bytes);
    };
    takeEachRow(
        statement,
        [&] {
            if (!statement.fetchInto(writer, bytes))
                return false;
            take();
            return true;
        },
        [&](const unsigned char *message) {
            statement.writeMessage(message, writer, bytes);
            take();
        });
    Oxal_EndImage(writer);
}

qint64 Oxal_FbExecute(TOxalFbTransaction &transaction, const QString &sql,
                      const QList<QVariant> &parameters)
{
    TOxalFbStatement statement(transaction, sql);
    statement.execute(parameters);
    return statement.affectedRows();
}
