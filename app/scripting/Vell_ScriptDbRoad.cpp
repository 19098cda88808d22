/*
 * Keeps the transactions, data sets and generator query that scripts use on one database
 * connection, and runs the generator and multi-table work on them. NilObjects fixes how many
 * places there are, CreateMissing fills the empty ones, and Release empties them and closes the
 * connection. Generator work has its own transaction and query, so it does not touch the one the
 * updatable sets write in. The connection is only referred to and must outlive the road.
 */
#include "Vell_ScriptDbRoad.h"

#include <Oxal_DbConnection.h>
#include <Oxal_DbRealConn.h>
#include <Oxal_FbMetadata.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_Field.h>
#include <Oxal_MultiUpd.h>
#include <Oxal_Query.h>
#include <Oxal_QueryUpd.h>
#include <Oxal_SqlQuote.h>
#include <Oxal_Transaction.h>

#include <QObject>

#include <exception>
#include <optional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

template <class T>
void resizeEmpty(QList<T *> &sets, int count)
{
    // Deletes the old sets before the list is replaced, so pointers taken from it earlier are no
    // longer valid. A negative count gives an empty list.
    qDeleteAll(sets);
    sets = QList<T *>(qMax(count, 0), nullptr);
}

template <class T>
void freeAll(QList<T *> &sets)
{
    // Each place is set to null but the list keeps its length, so that a later CreateMissing can
    // fill the same places again.
    for (T *&set : sets) {
        delete set;
        set = nullptr;
    }
}

QString numberedName(const QString &prefix, int number)
{
    return prefix + QString::number(number);
}

} // namespace

TScriptDbRoad::TScriptDbRoad(QObject &owner, TOxalDbConnection &connection, QString prefix, QString generatorQueryName)
    : m_owner(owner)
    , m_connection(connection)
    , m_prefix(std::move(prefix))
    , m_generatorQueryName(std::move(generatorQueryName))
{
}

TScriptDbRoad::~TScriptDbRoad()
{
    Release();
}

// Must come before CreateMissing, which goes by the length of these lists and makes no sets while
// they are empty. The transactions and the generator query are left as they are.
void TScriptDbRoad::NilObjects(int updatable, int general, int readOnly)
{
    resizeEmpty(m_uDataSets, updatable);
    resizeEmpty(m_gDataSets, general);
    resizeEmpty(m_rDataSets, readOnly);
}

TOxalTransaction *TScriptDbRoad::newTransaction(const char *suffix, bool readOnly)
{
    auto *transaction = new TOxalTransaction(&m_owner);
    transaction->setObjectName(m_prefix + QLatin1StringView(suffix));
    transaction->setIsolationLevel(TOxalSnapShot);
    transaction->setReadOnly(readOnly);
    transaction->setConnection(&m_connection);
    return transaction;
}

// The transactions come first because the updatable sets are given m_uTrans and the generator
// query m_genIdTrans as they are made.
void TScriptDbRoad::CreateMissing(const TScriptDbRoadLayout &layout)
{
    if (!m_genIdTrans)
        m_genIdTrans = newTransaction("_GenID_Trans", false);
    if (!m_rTrans)
        m_rTrans = newTransaction("_RTrans", true);
    if (!m_rTrans2)
        m_rTrans2 = newTransaction("_RTrans2", true);
    if (!m_uTrans)
        m_uTrans = newTransaction("_UTrans", false);
    if (!m_gTrans)
        m_gTrans = newTransaction("_GTrans", false);
    for (int i = 0; i < m_uDataSets.size(); ++i) {
        if (m_uDataSets[i])
            continue;
        auto *set = new TOxalQueryUpd(&m_owner);
        const bool named = i < layout.updatable.size();
        // Numbering restarts after the named sets: with 2 named sets and 4 places, index 2 gets
        // the prefix with 1 and index 3 the prefix with 2.
        set->setObjectName(named ? QString::fromLatin1(layout.updatable[i].name)
                                 : numberedName(layout.updatablePrefix, int(i - layout.updatable.size()) + 1));
        set->setConnection(&m_connection);
        set->setUpdTransaction(m_uTrans);
        if (named) {
            set->setUpDTable(QString::fromLatin1(layout.updatable[i].table));
            set->setKeyFields(QString::fromLatin1(layout.updatable[i].key));
        }
        set->setCrInsSQLOnce(false);
        set->setCrUpdSQLOnce(false);
        set->setInsert_NullIgnore(true);
        m_uDataSets[i] = set;
    }
    // Serves both the read-only and the general sets. These queries are given the connection but
    // no transaction here.
    auto makeQueries = [this](QList<TOxalQuery *> &sets, const QString &prefix, bool readOnly) {
        for (int i = 0; i < sets.size(); ++i) {
            if (sets[i])
                continue;
            auto *set = new TOxalQuery(&m_owner);
            set->setObjectName(numberedName(prefix, i + 1));
            set->setConnection(&m_connection);
            set->setReadOnly(readOnly);
            set->setShowSQLCursor(true);
            sets[i] = set;
        }
    };
    makeQueries(m_rDataSets, layout.readOnlyPrefix, true);
    makeQueries(m_gDataSets, layout.generalPrefix, !layout.generalWritable);
    if (!m_generatorQ) {
        m_generatorQ = new TOxalQuery(&m_owner);
        m_generatorQ->setObjectName(m_generatorQueryName);
        m_generatorQ->setConnection(&m_connection);
        m_generatorQ->setTransaction(m_genIdTrans);
    }
}

// Closing the window must not fail on what a script left open: a
// transaction that cannot commit is rolled back.
void TScriptDbRoad::endTransaction(TOxalTransaction *&transaction)
{
    if (!transaction)
        return;
    try {
        if (transaction->Active())
            transaction->setActive(false);
    } catch (const std::exception &) {
        try {
            transaction->RollBack();
        } catch (const std::exception &) {
            // The connection is closed below either way.
        }
    }
    delete transaction;
    transaction = nullptr;
}

// The sets and the generator query go before the transactions they refer to, and the connection is
// closed last. Calling it again is harmless for the objects, since deleted pointers are null by
// then.
void TScriptDbRoad::Release()
{
    freeAll(m_uDataSets);
    freeAll(m_gDataSets);
    freeAll(m_rDataSets);
    delete m_generatorQ;
    m_generatorQ = nullptr;
    // The members are passed by address so that endTransaction can set them to null, which is what
    // CreateMissing tests.
    for (TOxalTransaction **transaction : {&m_genIdTrans, &m_rTrans, &m_rTrans2, &m_uTrans, &m_gTrans})
        endTransaction(*transaction);
    try {
        m_connection.setConnected(false);
    } catch (const std::exception &) {
        // A connection that cannot close cleanly is dropped with the window.
    }
}

QString TScriptDbRoad::quotedGenerator(const QString &name)
{
    // The lookup needs an open connection, so the first generator call of a run may be what opens
    // it.
    if (!m_connection.Connected())
        m_connection.setConnected(true);
    std::optional<QString> stored;
    if (m_connection.RealConn()) {
        // A separate short transaction does the lookup, so m_genIdTrans is not disturbed. With no
        // real connection, `stored` stays empty and the name is reported as not found.
        TOxalFbTransaction lookup(m_connection.RealConn()->attachment());
        stored = Oxal_FbFindGenerator(lookup, name.trimmed());
        lookup.commit();
    }
    if (!stored)
        throw std::runtime_error(u"Generator '%1' not found in the database"_s.arg(name).toStdString());
    // SQL cannot take an identifier as a parameter, so the name must go into the statement's text.
    // What goes in is the database's own spelling, not the caller's.
    return Oxal_FbQuoteIdentifier(*stored);
}

int TScriptDbRoad::GetNewRecID(const QString &seqName)
{
    // Done first, so an unknown name throws before the query or its transaction is changed.
    const QString generator = quotedGenerator(seqName);
    // Also ends a run that an earlier call left open when it failed halfway.
    m_genIdTrans->setActive(false);
    m_generatorQ->Close();
    // RDB$DATABASE has exactly one row, so GEN_ID is evaluated once and steps the generator by 1.
    // Generators stand outside transaction control: a number drawn here is used up even if the
    // caller never stores it.
    m_generatorQ->setSQL({u"select GEN_ID(%1,%2) from RDB$DATABASE"_s.arg(generator).arg(1)});
    m_genIdTrans->StartTransaction();
    m_generatorQ->Open();
    const QList<TOxalField *> fields = m_generatorQ->Fields();
    if (fields.isEmpty() || m_generatorQ->Eof())
        throw std::runtime_error(u"Generator '%1' gave no value"_s.arg(seqName).toStdString());
    const int id = fields.first()->asInteger();
    m_generatorQ->Close();
    m_genIdTrans->setActive(false);
    return id;
}

// Writes through m_uTrans, so CreateMissing must have run before this or MultiUpdCurrData.
int TScriptDbRoad::MultiUpd(const QList<TOxalQueryUpd *> &sets)
{
    return Oxal_MultiUpd(&m_connection, m_uTrans, sets, ResDescr, true, false);
}

int TScriptDbRoad::MultiUpdCurrData(const QList<TOxalQueryUpd *> &sets, int mode)
{
    return Oxal_MultiUpdCurrData(&m_connection, m_uTrans, sets, mode, ResDescr, true);
}

void TScriptDbRoad::UpdateGenerator(const QString &name, const QString &maxSql)
{
    const QString generator = quotedGenerator(name);
    if (m_genIdTrans->Active())
        m_genIdTrans->setActive(false);
    m_generatorQ->Close();
    // The block's own :LASTID is no parameter of the statement.
    const bool paramCheck = m_generatorQ->ParamCheck();
    m_generatorQ->setParamCheck(false);
    // `maxSql` is followed directly by "into :LASTID;", so it must be a select of one value and at
    // most one row, with no semicolon at its end. The generator is set through execute statement
    // because a block cannot contain set generator itself, and quotes in the name are doubled
    // because it stands inside a string literal. If the select gives 41, the generator is set to
    // 41 and the next GetNewRecID returns 42.
    m_generatorQ->setSQL({u"execute block as declare variable LastID integer; "_s, u"begin"_s, maxSql,
                          u" into :LASTID; if (LASTID is null) then LASTID=0;  "_s,
                          u"execute statement '"_s, u"set generator "_s + Oxal_SqlDoubleQuotes(generator) + u" to "_s,
                          u"'||:LASTID;"_s, u"end"_s});
    m_genIdTrans->StartTransaction();
    try {
        m_generatorQ->ExecSQL();
    } catch (...) {
        // GetNewRecID shares this query, so parameter checking is put back before the failure is
        // passed on.
        m_genIdTrans->RollBack();
        m_generatorQ->setParamCheck(paramCheck);
        throw;
    }
    m_genIdTrans->Commit();
    m_generatorQ->setParamCheck(paramCheck);
}
