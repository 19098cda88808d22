#include "Oxal_FbQuery.h"

#include "Oxal_FbReadAhead.h"
#include "Oxal_FbResultBudget.h"
#include "Oxal_FbStatement.h"
#include "Oxal_TableImage.h"

TOxalTableImage Oxal_FbQueryImage(TOxalFbTransaction &transaction, const QString &sql,
                                  const QList<QVariant> &parameters, TOxalFbResultBudget *budget)
{
    TOxalFbStatement statement(transaction, sql);
    TOxalTableImage image;
    image.fields = statement.imageFields();
    statement.execute(parameters);
    QList<QVariant> row;
    while (statement.fetch(row)) {
        if (budget)
            budget->take(row);
        image.rows.append(row);
    }
    return image;
}

void Oxal_FbWriteQueryImage(QCborStreamWriter &writer, TOxalFbTransaction &transaction, const QString &sql,
                            const QList<QVariant> &parameters, TOxalFbResultBudget *budget)
{
    TOxalFbStatement statement(transaction, sql);
    Oxal_FbWriteQueryImage(writer, statement, parameters, budget);
}

// A result this long is taken for a long one, whose later rows are fetched
// ahead while the earlier ones are written; a thread more costs nothing
// beside the rows after these.
constexpr int RowsBeforeReadingAhead = 2000;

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
    int rows = 0;
    while (rows < RowsBeforeReadingAhead && statement.fetchInto(writer, bytes)) {
        take();
        ++rows;
    }
    if (rows == RowsBeforeReadingAhead && statement.canReadAhead()) {
        TOxalFbReadAhead ahead(statement);
        while (const unsigned char *message = ahead.next()) {
            statement.writeMessage(message, writer, bytes);
            take();
        }
    } else {
        while (statement.fetchInto(writer, bytes))
            take();
    }
    Oxal_EndImage(writer);
}

qint64 Oxal_FbExecute(TOxalFbTransaction &transaction, const QString &sql,
                      const QList<QVariant> &parameters)
{
    TOxalFbStatement statement(transaction, sql);
    statement.execute(parameters);
    return statement.affectedRows();
}
