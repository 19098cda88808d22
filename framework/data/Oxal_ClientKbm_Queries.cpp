// The data module's client queries: binding, several queries in one
// request, writing changes back, and the node's login row.
#include "Oxal_ClientKbm_DM.h"

#include "Oxal_KbmClientQuery.h"
#include "Oxal_KbmClientSP.h"
#include "Oxal_ServerError.h"
#include "Oxal_ServerRefusal.h"

#include <Oxal_ApplLib.h>
#include <Oxal_DateTime.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Protocol.h>
#include <Oxal_ReplyForms.h>
#include <Oxal_ResolveDelta.h>
#include <Oxal_TableImage.h>

#include <QCborStreamWriter>
#include <QElapsedTimer>

namespace {

const QString SessionName = QStringLiteral("VELL_CL_SESSION");

// An error reply, or a value that does not read as table images, leaves as EOxalServerError, so
// callers go on only with a list that was read in full.
QList<TOxalTableImage> images(const TOxalReply &reply)
{
    if (reply.isError())
        throw EOxalServerError(reply.error);
    QList<TOxalTableImage> result;
    QString error;
    if (!Oxal_ReplyImages(reply, result, &error))
        throw EOxalServerError(error);
    return result;
}

// The index counts from 0 and the message from 1: a gap at index 2 is reported as query 3.
QString noResultFor(qsizetype query)
{
    return QStringLiteral("the multi-query reply has no result for query %1").arg(query + 1);
}

// Results belong to queries by position. Surplus results are ignored; too few throw at the first
// query without one, after the queries before it have been loaded.
void loadImages(const QList<TOxalKbmClientQuery *> &queries, const QList<TOxalTableImage> &results, double duration)
{
    for (qsizetype i = 0; i < queries.size(); ++i) {
        if (i >= results.size())
            throw EOxalServerError(noResultFor(i));
        queries.at(i)->LoadImage(results.at(i), duration);
    }
}

// The images go straight into the queries as they are read; the queries
// before one that fails keep their rows, those after stay closed.
void loadEncoded(const QList<TOxalKbmClientQuery *> &queries, const QByteArray &encoded, double duration)
{
    qsizetype count = 0;
    QString error;
    bool read = Oxal_ReadEncodedImages(
        encoded,
        [&](int index, QByteArrayView image, QString *why) {
            ++count;
            // An image beyond the last query is accepted and dropped, so surplus results do not
            // make the read fail.
            return index >= queries.size() || queries.at(index)->LoadImageFromBytes(image, duration, why);
        },
        &error);
    // A read can succeed and still bring too few images: with 3 queries and 2 images count ends at
    // 2, and the error names query 3.
    if (read && count < queries.size()) {
        error = noResultFor(count);
        read = false;
    }
    if (!read)
        throw EOxalServerError(error);
}

} // namespace

void TOxal_ClientKbm_DM::Assign_Queries(const QList<TOxalKbmClientQuery *> &DArr)
{
    bind(DArr, OxalService::Main);
}

void TOxal_ClientKbm_DM::Assign_Queries_WOrigin(const QList<TOxalKbmClientQuery *> &DArr)
{
    bind(DArr, OxalService::MainWithOrigin);
}

// Binding again replaces the service and the error handler set before, so a caller with a handler
// of its own must set it after this call.
void TOxal_ClientKbm_DM::bind(const QList<TOxalKbmClientQuery *> &queries, const QString &service)
{
    for (TOxalKbmClientQuery *query : queries) {
        query->setSessionName(SessionName);
        query->setClient(this);
        // The handler keeps a pointer to this module, so the module has to outlive any resolve of
        // the query that may call it.
        query->OnResolveError = [this](TOxalKbmClientQuery &failed, const TOxalTableImage &errors) {
            Oxal_Table_ResolveErr(failed, errors);
        };
        query->setQueryService(service);
        query->setQueryServiceVersion(OxalQueryServiceVersion);
    }
}

// Procedures go to the main service and, unlike the queries in bind, get no session name and no
// resolve handler here.
void TOxal_ClientKbm_DM::Assign_SP(const QList<TOxalKbmClientSP *> &DArr)
{
    for (TOxalKbmClientSP *procedure : DArr) {
        procedure->setClient(this);
        procedure->setQueryService(OxalService::Main);
        procedure->setQueryServiceVersion(OxalQueryServiceVersion);
    }
}

TOxalKbmClientQuery *TOxal_ClientKbm_DM::NewQuery()
{
    return NewFormQuery(this);
}

// The query comes back bound to the main service but without a statement; the caller sets the SQL.
TOxalKbmClientQuery *TOxal_ClientKbm_DM::NewFormQuery(QObject *AForm)
{
    auto *query = new TOxalKbmClientQuery(AForm);
    Assign_Queries({query});
    return query;
}

// Sends the SQL of all the queries in one request and loads the results by position. Failures
// leave as exceptions, so the result is true whenever the call returns.
bool TOxal_ClientKbm_DM::GetMulti(const QList<TOxalKbmClientQuery *> &DataSetArr)
{
    QCborArray args{m_applInfo.NodeID, MultiQueryPassText, m_applInfo.NodeID, LoggedInUserID()};
    for (TOxalKbmClientQuery *query : DataSetArr) {
        // Closing comes before the request, so after a failed request the queries hold no rows of
        // an earlier run. Only the SQL text is added to the arguments; Params() is not read here.
        query->close();
        args.append(query->SqlText());
    }
    QElapsedTimer timer;
    timer.start();
    const TOxalReply reply =
        Request(OxalService::Multi, OxalFunction::MultiSql, args, TOxalClientTransport::ReplyValue::Encoded);
    // A reply without encoded bytes takes the decoded path, where images() also turns an error
    // reply into an exception. On both paths the duration is a fraction of a day, not
    // milliseconds.
    if (reply.encodedValue.isEmpty())
        loadImages(DataSetArr, images(reply), double(timer.elapsed()) / Oxal_MSecsPerDay);
    else
        loadEncoded(DataSetArr, reply.encodedValue, double(timer.elapsed()) / Oxal_MSecsPerDay);
    return true;
}

void TOxal_ClientKbm_DM::DataSetsFieldsAsNoRequired(const QList<TOxalKbmClientQuery *> &DataSetArr)
{
    for (TOxalKbmClientQuery *query : DataSetArr)
        query->SetAllFieldsAsNoRequired();
}

// Takes only the open queries; a closed one is left out even if its operation is Execute, which is
// where the OxalSmartResolve pair differs.
bool TOxal_ClientKbm_DM::SmartResolve(const QList<TOxalKbmClientQuery *> &PossibleDataSets)
{
    return resolve(PossibleDataSets, false, false, OxalService::Main);
}

bool TOxal_ClientKbm_DM::SmartResolve_WOrigin(const QList<TOxalKbmClientQuery *> &PossibleDataSets)
{
    return resolve(PossibleDataSets, false, false, OxalService::MainWithOrigin);
}

bool TOxal_ClientKbm_DM::OxalSmartResolve(const QList<TOxalKbmClientQuery *> &PossibleDataSets, bool AlsoClosed)
{
    return resolve(PossibleDataSets, AlsoClosed, true, OxalService::Main);
}

bool TOxal_ClientKbm_DM::OxalSmartResolve_WOrigin(const QList<TOxalKbmClientQuery *> &PossibleDataSets,
                                                  bool AlsoClosed)
{
    return resolve(PossibleDataSets, AlsoClosed, true, OxalService::MainWithOrigin);
}

// Sends the deltas of the chosen queries in one request and pairs the error images with them by
// position. The change logs are cleared only when no query has an error row. An exception on the
// way leaves them as they were, so the same changes can be sent again.
bool TOxal_ClientKbm_DM::resolve(const QList<TOxalKbmClientQuery *> &queries, bool alsoClosed, bool withExecute,
                                 const QString &service)
{
    QList<TOxalKbmClientQuery *> taking;
    for (TOxalKbmClientQuery *query : queries) {
        const bool executes = query->TransactionOperation() == TOxalKbmClientQuery::TTransactionOperation::Execute;
        // Example: a closed query with operation Execute is taken by OxalSmartResolve and skipped
        // by SmartResolve, while alsoClosed takes every query in the list.
        if (query->isActive() || alsoClosed || (withExecute && executes))
            taking.append(query);
    }
    QByteArray args;
    {
        QCborStreamWriter writer(&args);
        writer.startArray(1); // one argument: the array of deltas
        // The length is announced up front, so each WriteDelta must write exactly one CBOR item.
        // With no query taken an empty array is still sent.
        writer.startArray(quint64(taking.size()));
        for (const TOxalKbmClientQuery *query : std::as_const(taking))
            query->WriteDelta(writer, service == OxalService::MainWithOrigin);
        writer.endArray();
        writer.endArray();
    }
    const QList<TOxalTableImage> errors =
        images(RequestEncoded(service, OxalFunction::Resolve, args, TOxalClientTransport::ReplyValue::Encoded));
    // The pairing by position holds only if both lists are equally long, so this check must stay
    // before the loop.
    if (errors.size() != taking.size())
        throw EOxalServerError(QStringLiteral("the resolve reply does not answer every query"));
    bool stored = true;
    for (qsizetype i = 0; i < taking.size(); ++i) {
        // An image without rows means that query had no errors. If only the second of three has a
        // row, its handler alone is called, the result is false and all three keep their change
        // logs.
        if (errors.at(i).rows.isEmpty())
            continue;
        stored = false;
        if (taking.at(i)->OnResolveError)
            taking.at(i)->OnResolveError(*taking.at(i), errors.at(i));
    }
    if (stored)
        for (TOxalKbmClientQuery *query : taking)
            query->clearChangeLog();
    return stored;
}

// Both sides are upper-cased, so the prefix "lin_" matches LIN_NODEID. An empty prefix matches
// every name the query offers.
void TOxal_ClientKbm_DM::SetOrigins_ByPrefix(TOxalKbmClientQuery &AQuery, const QString &TblName,
                                            const QString &WantedPrefix)
{
    const QString prefix = WantedPrefix.toUpper();
    AQuery.SetOriginsWhere(TblName, [&](const QString &name) { return name.toUpper().startsWith(prefix); });
}

void TOxal_ClientKbm_DM::Oxal_Table_ResolveErr(TOxalKbmClientQuery &query, const TOxalTableImage &errors)
{
    const int message = errors.fieldIndex(OxalResolveErrorMessage);
    const int data = errors.fieldIndex(OxalResolveErrorData);
    QStringList refusals;
    QString technical = QStringLiteral("Error in Table's Resolving") + query.objectName();
    // Each row adds one refusal to the list and two lines to the technical text, the message and
    // then its data. QList::value gives an empty QVariant for an index outside the row, so a
    // missing column yields empty text.
    for (const QList<QVariant> &row : errors.rows) {
        refusals.append(row.value(message).toString());
        technical += u'\n' + refusals.constLast() + QStringLiteral("\n<> ") + row.value(data).toString();
    }
    OxalDb_ShowServerRefusal(refusals, technical);
}

// Binds a local query and runs the delete with the node as a positional parameter. Only
// EOxalServerError is swallowed; any other exception reaches the caller.
void TOxal_ClientKbm_DM::Remove_Login(const QString &NodeID)
{
    TOxalKbmClientQuery GQ1;
    Assign_Queries({&GQ1});
    GQ1.setSQL(QStringLiteral("delete from T_LOGINS where LIN_NODEID = ?"));
    GQ1.setParams({NodeID});
    try {
        GQ1.ExecSQL();
    } catch (const EOxalServerError &) {
        // the row goes with the node anyway when the server sees it leave
    }
}

int TOxal_ClientKbm_DM::LoggedInUserID() const
{
    return m_userInfo.User_id;
}
