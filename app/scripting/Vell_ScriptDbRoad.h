#pragma once

#include <QList>
#include <QString>

class QObject;
class TOxalDbConnection;
class TOxalQuery;
class TOxalQueryUpd;
class TOxalTransaction;

// One updatable set of a direct road: its object name and the table and key
// its write SQL is made for (empty: the script sets them).
struct TScriptUpdSet
{
    const char *name;
    const char *table;
    const char *key;
};

// How a direct road names and sets up its data sets: the updatable sets
// given by name first, the rest named `updatablePrefix` + 1, 2 ...; the
// read-only and general sets `readOnlyPrefix` and `generalPrefix` + 1, 2 ...
struct TScriptDbRoadLayout
{
    QList<TScriptUpdSet> updatable;
    QString updatablePrefix;
    QString readOnlyPrefix;
    QString generalPrefix;
    bool generalWritable = false;
};

// The objects of one direct database road of a script run (the office's
// database or one the script chooses): five transactions, the updatable,
// general and read-only sets and the generator query, all on one connection.
// They are made when a run lacks them and live until Release, so that the
// next run finds them as the last one left them. Failures of the database
// throw, as the direct SQL layer does.
class TScriptDbRoad
{
public:
    // `prefix` names the transactions ("ApplDb" gives "ApplDb_UTrans" ...).
    TScriptDbRoad(QObject &owner, TOxalDbConnection &connection, QString prefix, QString generatorQueryName);
    ~TScriptDbRoad();
    TScriptDbRoad(const TScriptDbRoad &) = delete;
    TScriptDbRoad &operator=(const TScriptDbRoad &) = delete;

    TOxalDbConnection &Connection() const { return m_connection; }
    TOxalTransaction *GenIDTrans() const { return m_genIdTrans; }
    TOxalTransaction *RTrans() const { return m_rTrans; }
    TOxalTransaction *RTrans2() const { return m_rTrans2; }
    TOxalTransaction *UTrans() const { return m_uTrans; }
    TOxalTransaction *GTrans() const { return m_gTrans; }
    TOxalQuery *GeneratorQ() const { return m_generatorQ; }
    const QList<TOxalQueryUpd *> &UDataSets() const { return m_uDataSets; }
    const QList<TOxalQuery *> &GDataSets() const { return m_gDataSets; }
    const QList<TOxalQuery *> &RDataSets() const { return m_rDataSets; }

    // The description of the last multi-table write: empty after a good one.
    QString ResDescr;

    // Places for the sets, all empty; what was made before is released.
    void NilObjects(int updatable, int general, int readOnly);
    // Each missing transaction, then each set whose place is empty, then the
    // generator query; what exists stays as it is.
    void CreateMissing(const TScriptDbRoadLayout &layout);
    // Frees the sets, the generator query, then the transactions, each ended
    // first when active, and closes the connection.
    void Release();

    // The next value of the database's generator `seqName`; a name the
    // database has no generator of throws, and never reaches SQL.
    int GetNewRecID(const QString &seqName);
    // Writes the pending changes (or, with a mode, the current rows: 1
    // insert, 2 update, 3 whichever) of the sets in one run of the update
    // transaction; 0 when all was written. ResDescr holds the description.
    int MultiUpd(const QList<TOxalQueryUpd *> &sets);
    int MultiUpdCurrData(const QList<TOxalQueryUpd *> &sets, int mode);
    // Sets generator `name` to the largest value `maxSql` selects, 0 when it
    // selects none, in one run of the generator transaction.
    void UpdateGenerator(const QString &name, const QString &maxSql);

private:
    TOxalTransaction *newTransaction(const char *suffix, bool readOnly);
    // The generator as the database stores it, quoted for SQL; throws when missing.
    QString quotedGenerator(const QString &name);
    void endTransaction(TOxalTransaction *&transaction);

    QObject &m_owner;
    TOxalDbConnection &m_connection;
    QString m_prefix;
    QString m_generatorQueryName;
    TOxalTransaction *m_genIdTrans = nullptr;
    TOxalTransaction *m_rTrans = nullptr;
    TOxalTransaction *m_rTrans2 = nullptr;
    TOxalTransaction *m_uTrans = nullptr;
    TOxalTransaction *m_gTrans = nullptr;
    TOxalQuery *m_generatorQ = nullptr;
    QList<TOxalQueryUpd *> m_uDataSets;
    QList<TOxalQuery *> m_gDataSets;
    QList<TOxalQuery *> m_rDataSets;
};
