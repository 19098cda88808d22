#pragma once

#include "Oxal_TableImage.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QCborStreamWriter;
class QCborValue;

// What one client query sends to be written back: its pending changes, or
// (for a query whose operation is "execute") its statement. Both ends read
// it through this one form.
//
// `after` holds the field definitions (with each field's table and origin)
// and, per change, the row as it is now; `before` has the same fields and,
// per change, the row as it was read (all NULL for an inserted row).
// `kinds` gives each change's kind: 1 inserted, 2 modified, 4 deleted.
// Read back, the rows keep their timestamps as the texts they travel as (see
// TOxalTableImageBuilder): a write-back of many rows
// mostly compares them, and a QDateTime of each would cost more than all the
// rest of the reading.
struct TOxalResolveDelta
{
    QString name;          // the query's name, for the error text
    QString table;         // the table a resolve by table writes to
    QStringList keyFields; // the fields that find a stored row
    QString executeSql;    // non-empty: run this statement instead
    QVariantList executeParameters;
    TOxalTableImage after;
    TOxalTableImage before;
    QList<qint64> kinds;  // as the client sent them, so that an error names the very number

    // Writes the row of change `change` as it is now (`before` false) or as
    // it was read: an array of the images' values.
    using RowWriter = std::function<void(QCborStreamWriter &writer, qsizetype change, bool before)>;

    // The delta written straight into a stream. With `rows` the changes'
    // rows come from it in place of those of `after` and `before`, so that a
    // client writes them from its own store without rows of QVariants or a
    // tree in between; `kinds` still names every change. The bytes are those
    // of toCbor().
    void write(QCborStreamWriter &writer, const RowWriter &rows = {}) const;
    // The delta that `bytes` hold whole, read where its values lie, without
    // a tree or a stream reader in between.
    static bool fromBytes(QByteArrayView bytes, TOxalResolveDelta &out, QString *error = nullptr);

    QCborValue toCbor() const;
    static bool fromCbor(const QCborValue &value, TOxalResolveDelta &out, QString *error = nullptr);
};

// Positional statement parameters as an image of one row, so that each value
// travels with its type (dates stay dates). A NULL goes as a text NULL.
QCborValue Oxal_ParamsToCbor(const QVariantList &parameters);
bool Oxal_ParamsFromCbor(const QCborValue &value, QVariantList &parameters, QString *error = nullptr);
bool Oxal_ParamsFromImage(const TOxalTableImage &image, QVariantList &parameters, QString *error = nullptr);

// The error table of a rejected delta: one row per rejected change.
inline const QString OxalResolveErrorMessage = QStringLiteral("KBMMW_ERRORMESSAGE");
inline const QString OxalResolveErrorData = QStringLiteral("KBMMW_ERRORDATA");
TOxalTableImage Oxal_ResolveErrorTable();
