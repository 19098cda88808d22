#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class TOxalFbStatement;
class TOxalFbTransaction;
class TTavrionTableColumns;
struct TOxalImageField;
struct TOxalResolveDelta;
struct TOxalTableImage;

// Writes the changes of client queries into the database, inside the
// caller's transaction. Tables and columns come from the client, so each is
// taken only when the database's metadata has it and every value is bound as
// a parameter. By table, a query's fields go to the columns of the same name
// of its table; by origin, each field goes to the table and column its
// origin names, and fields without one are left alone. The names are looked
// up in the attachment's kept metadata.
class TTavrionResolver
{
public:
    enum class Mode { ByTable, ByOrigin };

    TTavrionResolver(TOxalFbTransaction &transaction, Mode mode, TTavrionTableColumns &metadata);
    ~TTavrionResolver();

    // Applies one delta. A name the database does not have throws
    // ETavrionRequestError; a change the database refuses stops the delta and
    // answers false with one row in `errors` (the message and the row's data).
    bool apply(const TOxalResolveDelta &delta, TOxalTableImage &errors);

private:
    struct Target;

    QList<Target> targetsOf(const TOxalResolveDelta &delta);
    static void prepare(Target &target, const QList<TOxalImageField> &fields);
    static QVariant databaseValue(const Target &target, const QList<QVariant> &row, int field);
    Target byTable(const TOxalResolveDelta &delta);
    QList<Target> byOrigin(const TOxalResolveDelta &delta);
    QString checkedTable(const QString &name);
    QString checkedColumn(const QString &table, const QString &name);
    // The column as stored, or none after the table's columns were read again.
    std::optional<QString> storedColumn(const QString &table, const QString &name);
    void checkInsertable(const TOxalResolveDelta &delta, const QList<Target> &targets, const QList<QVariant> &row) const;
    void applyChange(Target &target, qint64 kind, const QList<QVariant> &after, const QList<QVariant> &before);
    TOxalFbStatement &statementFor(Target &target, int kind, const QList<int> &columns);
    TOxalFbStatement &prepared(const QString &sql);
    qint64 run(const QString &sql, const QList<QVariant> &parameters);

    TOxalFbTransaction &m_transaction;
    Mode m_mode;
    TTavrionTableColumns &m_metadata;
    QSet<QString> m_reread; // tables whose columns this write-back read again
    QHash<QString, std::shared_ptr<TOxalFbStatement>> m_statements;
};
