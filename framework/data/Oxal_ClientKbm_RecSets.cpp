// The data module's new IDs, server-side record sets and the last-opened
// record.
#include "Oxal_ClientKbm_DM.h"

#include "Oxal_ServerError.h"

#include <Oxal_ApplLib.h>
#include <Oxal_PlainMessage.h>
#include <Oxal_Protocol.h>
#include <Oxal_ReplyForms.h>

namespace {

// The three levels are what the short RecSet methods pass for their callers; the _Plus forms take
// the level as a parameter instead.
constexpr int VisibilityOfMake = 0;
constexpr int VisibilityOfCopy = -1;
constexpr int VisibilityOfCombination = 1;
// Sent right after the record type in the union, intersect and minus requests, where it holds a
// fixed argument position.
constexpr int OneConstant = 1;
constexpr int ZeroConstant = 0;

// The outputs are filled one after another, so when a later number is missing the exception leaves
// the earlier ones already changed.
void readCounts(const QString &lines, int &RecSetID, int &Recs, int &Recs_Act)
{
    RecSetID = TOxal_ClientKbm_DM::setReplyNumber(lines, QStringLiteral("SET_ID"));
    Recs = TOxal_ClientKbm_DM::setReplyNumber(lines, QStringLiteral("SET_RECS"));
    Recs_Act = TOxal_ClientKbm_DM::setReplyNumber(lines, QStringLiteral("SET_RECS_ACT"));
}

} // namespace

namespace {

// The marker lies inside the int range, so a server answer of -1 counts as a failure too.
constexpr int NoNewID = -1;

// A first ID as the server answered it, or NoNewID for none that fits a key.
int fittingId(qint64 first)
{
    // The check must come before the cast: 3000000000 is above INT32_MAX (2147483647) and gives
    // NoNewID instead of a wrapped number.
    return first < INT32_MIN || first > INT32_MAX ? NoNewID : int(first);
}

} // namespace

// An error reply, a value that is no integer and an ID that does not fit all end the same way: a
// message to the user and -1. No exception is raised for them here, so the caller has to test the
// result.
int TOxal_ClientKbm_DM::Get_NewRec_ID(const QString &SeqName, int NeededRecsCount)
{
    const TOxalReply reply = Request(OxalService::Advf, OxalFunction::NewId, {SeqName, NeededRecsCount});
    const int first = reply.isError() || !reply.value.isInteger() ? NoNewID : fittingId(reply.value.toInteger());
    if (first == NoNewID)
        ShowNewIdFailure(SeqName);
    return first;
}

// All or nothing: the first block without a usable ID is named in a message and the whole result
// is empty, even if earlier blocks had theirs. An empty Blocks also gives an empty list, but
// without a message.
QList<int> TOxal_ClientKbm_DM::Get_NewRec_IDs(const QList<std::pair<QString, int>> &Blocks)
{
    const QList<qint64> drawn = Draw_NewRec_IDs(Blocks);
    QList<int> firsts;
    for (qsizetype i = 0; i < Blocks.size(); ++i) {
        // Draw_NewRec_IDs returns an empty list for an error reply, so the size test then makes
        // the first block the one reported.
        const int first = i < drawn.size() ? fittingId(drawn.at(i)) : NoNewID;
        if (first == NoNewID) {
            ShowNewIdFailure(Blocks.at(i).first);
            return {};
        }
        firsts.append(first);
    }
    return firsts;
}

// Gives the answers as 64-bit numbers without a range check and without a message. The list is
// empty for an error reply; otherwise it has one entry per block, in the order of Blocks, with -1
// where the answer is absent or no integer.
QList<qint64> TOxal_ClientKbm_DM::Draw_NewRec_IDs(const QList<std::pair<QString, int>> &Blocks)
{
    QCborArray pairs;
    for (const auto &[name, count] : Blocks)
        pairs.append(QCborArray{name, count});
    QCborArray args; // the pairs as the one argument, not as the arguments
    // Appending nests the array for certain, while braces around a single QCborArray could be
    // taken as a copy. Blocks (A,2) and (B,1) become [[["A",2],["B",1]]].
    args.append(pairs);
    const TOxalReply reply = Request(OxalService::Advf, OxalFunction::NewIds, args);
    if (reply.isError())
        return {};
    const QCborArray answered = reply.value.toArray();
    QList<qint64> firsts;
    for (qsizetype i = 0; i < Blocks.size(); ++i)
        firsts.append(i < answered.size() && answered.at(i).isInteger() ? answered.at(i).toInteger() : NoNewID);
    return firsts;
}

void TOxal_ClientKbm_DM::ShowNewIdFailure(const QString &SeqName)
{
    Oxal_ShowPlainMessage(QStringLiteral("Σφάλμα στο Νέο ID: ") + SeqName);
}

// A missing key, an unreadable number and one outside the int range raise the same error, so a
// caller never gets a cut-off value.
int TOxal_ClientKbm_DM::setReplyNumber(const QString &lines, const QString &key)
{
    const std::optional<qint64> value = Oxal_LineInteger(lines, key);
    if (!value || *value < INT32_MIN || *value > INT32_MAX)
        throw EOxalServerError(QStringLiteral("the reply has no number %1").arg(key));
    return int(*value);
}

// The common path of the record set methods: it returns the reply's text for setReplyNumber to
// search, and an error reply or a value of another type throws before any output is touched.
QString TOxal_ClientKbm_DM::setRequest(const QString &function, const QCborArray &args)
{
    const TOxalReply reply = Request(OxalService::Set, function, args);
    if (reply.isError())
        throw EOxalServerError(reply.error);
    if (!reply.value.isString())
        throw EOxalServerError(QStringLiteral("%1 did not answer lines").arg(function));
    return reply.value.toString();
}

void TOxal_ClientKbm_DM::RecSet_make(int ASetType, int ACateg, const QString &ADescr, const QString &ASql,
                                     int &RecSetID, int &Recs)
{
    RecSet_make_Plus(ASetType, ACateg, VisibilityOfMake, ADescr, ASql, RecSetID, Recs);
}

// Stores a record set from ASql under the logged-in user. The server reads the arguments by
// position, so the two empty strings must stay in their places.
void TOxal_ClientKbm_DM::RecSet_make_Plus(int ASetType, int ACateg, int VisibilityLevel, const QString &ADescr,
                                          const QString &ASql, int &RecSetID, int &Recs, bool ReadOnlySql)
{
    QCborArray args{LoggedInUserID(), ASetType, VisibilityLevel, ASql, ADescr, QString(), ACateg, QString()};
    // The flag travels as a ninth argument only when it is true; otherwise the request keeps its
    // eight arguments.
    if (ReadOnlySql)
        args.append(true);
    const QString lines = setRequest(OxalFunction::RecSetMake, args);
    RecSetID = setReplyNumber(lines, QStringLiteral("SET_ID"));
    Recs = setReplyNumber(lines, QStringLiteral("SET_RECS"));
}

void TOxal_ClientKbm_DM::RecSet_Copy(int SourceSetID, int ACateg, bool OnlyAct, const QString &ADescr, int &RecSetID,
                                     int &Recs, int &Recs_Act)
{
    RecSet_Copy_Plus(SourceSetID, ACateg, VisibilityOfCopy, OnlyAct, ADescr, RecSetID, Recs, Recs_Act);
}

// OnlyAct goes out as the integer 1 or 0, not as a CBOR boolean, and the visibility level comes
// last, unlike in RecSet_make_Plus where it is third.
void TOxal_ClientKbm_DM::RecSet_Copy_Plus(int SourceSetID, int ACateg, int VisibilityLevel, bool OnlyAct,
                                          const QString &ADescr, int &RecSetID, int &Recs, int &Recs_Act)
{
    readCounts(setRequest(OxalFunction::RecSetCopy,
                          {LoggedInUserID(), SourceSetID, ADescr, OnlyAct ? 1 : 0, ACateg, VisibilityLevel}),
               RecSetID, Recs, Recs_Act);
}

int TOxal_ClientKbm_DM::RecSet_Set_RecsAttr(int SourceSetID, int NewRecAttr, int, const QString &ADescr,
                                            const QString &RecIDs, int &Recs, int &Recs_Act)
{
    return setAttrRequest(OxalFunction::RecSetAttr, SourceSetID, NewRecAttr, ADescr, RecIDs, Recs, Recs_Act);
}

int TOxal_ClientKbm_DM::RecSet_Set_MultiKeysRecsAttr(int SourceSetID, int NewRecAttr, int, const QString &ADescr,
                                                     const QString &RecIDs, int &Recs, int &Recs_Act)
{
    return setAttrRequest(OxalFunction::RecSetMultiKeysAttr, SourceSetID, NewRecAttr, ADescr, RecIDs, Recs,
                          Recs_Act);
}

// The category of the attribute operations is accepted and not sent.
int TOxal_ClientKbm_DM::setAttrRequest(const QString &function, int setId, int newAttr, const QString &descr,
                                       const QString &recIds, int &recs, int &recsAct)
{
    // The constant zero stands between the set and the new attribute, so the attribute is the
    // fourth argument.
    const QString lines = setRequest(function, {LoggedInUserID(), setId, ZeroConstant, newAttr, descr, recIds});
    int done = 0;
    // IS_DONE is read first: if it is missing, the exception leaves recs and recsAct as the caller
    // had them. Its value is returned as it came, without being judged here.
    done = setReplyNumber(lines, QStringLiteral("IS_DONE"));
    recs = setReplyNumber(lines, QStringLiteral("SET_RECS"));
    recsAct = setReplyNumber(lines, QStringLiteral("SET_RECS_ACT"));
    return done;
}

void TOxal_ClientKbm_DM::RecSet_Union(const QString &TheSets, const QString &ADescr, int SetRecType, int ACateg,
                                      int &RecSetID, int &Recs, int &Recs_Act)
{
    RecSet_Union_Plus(TheSets, ADescr, SetRecType, ACateg, VisibilityOfCombination, RecSetID, Recs, Recs_Act);
}

// TheSets is passed on as the caller wrote it; nothing here splits or checks the list.
void TOxal_ClientKbm_DM::RecSet_Union_Plus(const QString &TheSets, const QString &ADescr, int SetRecType, int ACateg,
                                           int VisibilityLevel, int &RecSetID, int &Recs, int &Recs_Act)
{
    readCounts(setRequest(OxalFunction::RecSetUnion, {LoggedInUserID(), TheSets, ADescr, SetRecType, OneConstant,
                                                           QString(), ACateg, VisibilityLevel}),
               RecSetID, Recs, Recs_Act);
}

void TOxal_ClientKbm_DM::RecSet_Intersect(const QString &TheSets, const QString &ADescr, int SetRecType, int ACateg,
                                          int &RecSetID, int &Recs, int &Recs_Act)
{
    RecSet_Intersect_Plus(TheSets, ADescr, SetRecType, ACateg, VisibilityOfCombination, RecSetID, Recs, Recs_Act);
}

// The arguments have the same order as in RecSet_Union_Plus; only the function name differs, so a
// change to one layout usually concerns the other.
void TOxal_ClientKbm_DM::RecSet_Intersect_Plus(const QString &TheSets, const QString &ADescr, int SetRecType,
                                               int ACateg, int VisibilityLevel, int &RecSetID, int &Recs, int &Recs_Act)
{
    readCounts(setRequest(OxalFunction::RecSetIntersect, {LoggedInUserID(), TheSets, ADescr, SetRecType,
                                                               OneConstant, QString(), ACateg, VisibilityLevel}),
               RecSetID, Recs, Recs_Act);
}

void TOxal_ClientKbm_DM::RecSet_A_minus_B(int SetA_ID, int SetB_ID, int SetRecType, int ACateg, const QString &ADescr,
                                          int &RecSetID, int &Recs, int &Recs_Act)
{
    RecSet_A_minus_B_Plus(SetA_ID, SetB_ID, SetRecType, ACateg, VisibilityOfCombination, ADescr, RecSetID, Recs,
                          Recs_Act);
}

// The two sets are separate arguments here, which moves the description and all that follows one
// place further than in the union request. A must stay ahead of B, since a difference depends on
// the order.
void TOxal_ClientKbm_DM::RecSet_A_minus_B_Plus(int SetA_ID, int SetB_ID, int SetRecType, int ACateg,
                                               int VisibilityLevel, const QString &ADescr, int &RecSetID, int &Recs,
                                               int &Recs_Act)
{
    readCounts(setRequest(OxalFunction::RecSetMinus, {LoggedInUserID(), SetA_ID, SetB_ID, ADescr, SetRecType,
                                                               OneConstant, QString(), ACateg, VisibilityLevel}),
               RecSetID, Recs, Recs_Act);
}

// Reports the record twice, first as a published message and then as a request. Only the request
// carries the user's ID, as its third argument.
void TOxal_ClientKbm_DM::UpdDb_for_LastOpenRec(int RecType, int RecID, int MaxRecs, bool IsEdited)
{
    // The node's ID is part of the subject, and the two dots in a row leave one part of it empty;
    // both belong to the name the message is published under.
    Publish(QStringLiteral("SRV.%1.%2.ADVFSERVICE..WRITE_LAST_ASYNC").arg(Oxal_ClusterName, m_applInfo.NodeID),
            {RecType, RecID, MaxRecs, IsEdited});
    // The reply is not looked at, so an error reply has no effect on the caller.
    Request(OxalService::Advf, OxalFunction::WriteLast, {RecType, RecID, LoggedInUserID(), MaxRecs, IsEdited});
}
