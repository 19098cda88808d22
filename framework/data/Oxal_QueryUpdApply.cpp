// Writing the updatable query back: the rows of the change delta, or the
// current rows as they stand, each as one generated statement run by the
// write query in its transaction.
#include "Oxal_QueryUpd.h"

#include "Oxal_DbConnection.h"
#include "Oxal_DbCurrentStep.h"
#include "Oxal_DbParam.h"
#include "Oxal_Query.h"
#include "Oxal_Transaction.h"

#include <Oxal_Field.h>

#include <QDateTime>

#include <functional>
#include <stdexcept>

namespace {

constexpr int queryUpdLogStatement = 1;
constexpr int queryUpdLogValues = 2;
constexpr int queryUpdLogTable = 4;

// The controls of a dataset stop following it while it is walked, and the
// statement texts count as not built afterwards, however the walk ends.
class TQueryUpdWalk
{
public:
    TQueryUpdWalk(TOxalDataSet &walked, std::function<void()> finish) : m_walked(walked), m_finish(std::move(finish))
    {
        m_walked.disableControls();
    }
    ~TQueryUpdWalk()
    {
        m_finish();
        m_walked.enableControls();
    }
    TQueryUpdWalk(const TQueryUpdWalk &) = delete;
    TQueryUpdWalk &operator=(const TQueryUpdWalk &) = delete;

private:
    TOxalDataSet &m_walked;
    std::function<void()> m_finish;
};

// A row of the delta that the table no longer holds; its message has been
// shown already.
class EOxalQueryUpdRowMissing : public std::runtime_error
{
public:
    explicit EOxalQueryUpdRowMissing(const QString &message) : std::runtime_error(message.toStdString()) {}
};

bool queryUpdApplyBlobLike(TOxalFieldType type)
{
    return type == TOxalFieldType::Blob || type == TOxalFieldType::Memo;
}

TOxalDbParamType queryUpdApplyParamType(TOxalFieldType type)
{
    switch (type) {
    case TOxalFieldType::Blob: return TOxalDbParamType::Blob;
    case TOxalFieldType::Memo: return TOxalDbParamType::Memo;
    default: return TOxalDbParamType::Unknown;
    }
}

} // namespace

void TOxalQueryUpd::markTextsNotBuilt()
{
    FInsertSQL_Created = false;
    FUpdateSQL_created = false;
    FDeleteSQL_Created = false;
}

bool TOxalQueryUpd::Apply_Changes(TOxalTransaction *transaction)
{
    if (transaction)
        FUpdQuery->setTransaction(transaction);
    TQueryUpdWalk walk(*FOxalDelta, [this] { markTextsNotBuilt(); });
    for (FOxalDelta->first(); !FOxalDelta->eof(); FOxalDelta->next())
        Apply_DeltaRow();
    return false;
}

bool TOxalQueryUpd::CurrentDataInsertUpdate(TOxalTransaction *transaction, int mode)
{
    if (transaction)
        FUpdQuery->setTransaction(transaction);
    TQueryUpdWalk walk(*this, [this] { markTextsNotBuilt(); });
    for (first(); !eof(); next())
        Write_CurrentRow(mode);
    return false;
}

// Without a wrapped write query (no connection of the Firebird road) there
// is nothing that could write, and saying nothing would read as success.
void TOxalQueryUpd::requireWriteQuery() const
{
    if (!FUpdQuery->DataSet())
        throw std::runtime_error("FRealQuery is nil!");
}

void TOxalQueryUpd::Apply_DeltaRow()
{
    requireWriteQuery();
    FFields_LogValue.clear();
    Fill_KeyValues(*FOxalDelta);
    switch (FOxalDelta->fieldByName(QString::fromLatin1(OXAL_IRECI)).asInteger()) {
    case int(TOxalChangeKind::Deleted): writeDeletedRow(); break;
    case int(TOxalChangeKind::Inserted): guardedWrite(&TOxalQueryUpd::writeInsertedRow); break;
    case int(TOxalChangeKind::Modified): guardedWrite(&TOxalQueryUpd::writeModifiedRow); break;
    default: break;
    }
}

// A failing delete passes on without a message of its own; the caller
// reports it.
void TOxalQueryUpd::writeDeletedRow()
{
    if (!FDeleteSQL_Created)
        Make_DeleteSQL();
    FUpdQuery->setSQL(FSQL_delete);
    logStatement();
    for (int index = 0; index < FKeyFields_Arr.size(); ++index) {
        const QString &name = FKeyFields_Arr.at(index);
        TOxalDbParam *param = FUpdQuery->ParamByName(name);
        param->setValue(FKeyValues_Arr.at(index));
        if (!queryUpdApplyBlobLike(FOxalDelta->fieldByName(name).type()))
            logValue(*param);
    }
    execute(true);
}

void TOxalQueryUpd::writeInsertedRow()
{
    if (!FCrInsSQLOnce || !insertTextFits(*FOxalDelta))
        Make_InsertSQL();
    FUpdQuery->setSQL(FSQL_Insert);
    logStatement();
    locateTableRow(QStringLiteral("Not Found new Rec Data in Memtable!"));
    fillParams(*this);
    execute(true);
}

// A row whose columns all hold their old values again writes nothing.
void TOxalQueryUpd::writeModifiedRow()
{
    locateTableRow(QStringLiteral("Not Found Rec Data in Memtable!"));
    if (!FCrUpdSQLOnce || !updateTextFits(changedColumns()))
        Make_UpdateSQL();
    if (FSQL_update.isEmpty())
        return;
    FUpdQuery->setSQL(FSQL_update);
    logStatement();
    fillParams(*this);
    execute(true);
}

// Each row is written from itself: the walk needs no search by key.
void TOxalQueryUpd::Write_CurrentRow(int mode)
{
    requireWriteQuery();
    FFields_LogValue.clear();
    Fill_KeyValues(*this);
    switch (mode) {
    case 1: guardedWrite(&TOxalQueryUpd::writeCurrentInsert); break;
    case 2: guardedWrite(&TOxalQueryUpd::writeCurrentUpdate); break;
    case 3: guardedWrite(&TOxalQueryUpd::writeCurrentUpdateInsert); break;
    default: break;
    }
}

void TOxalQueryUpd::writeCurrentInsert()
{
    if (!insertTextFits(*this))
        Make_InsertAllSQL();
    FUpdQuery->setSQL(FSQL_Insert);
    logStatement();
    fillParams(*this);
    execute(false);
}

void TOxalQueryUpd::writeCurrentUpdate()
{
    if (!FCrUpdSQLOnce || !updateTextFits(writableColumns()))
        Make_UpdateAllSQL();
    if (FSQL_update.isEmpty())
        return;
    FUpdQuery->setSQL(FSQL_update);
    fillParams(*this);
    execute(false);
}

void TOxalQueryUpd::writeCurrentUpdateInsert()
{
    if (!updateInsertTextFits())
        Make_UpdateInsertSQL();
    FUpdQuery->setSQL(FSQL_UpdateInsert);
    logStatement();
    fillParams(*this);
    execute(false);
}

// A failing statement shows the database's message with its text and
// passes the failure on, so that the write-back stops there.
void TOxalQueryUpd::guardedWrite(void (TOxalQueryUpd::*write)())
{
    try {
        (this->*write)();
    } catch (const EOxalQueryUpdRowMissing &) {
        throw;
    } catch (const std::exception &error) {
        OxalDb_ShowMessage(QString::fromUtf8(error.what()) + u'\r' + FUpdQuery->SQL().join(QStringLiteral("\r\n")));
        throw;
    }
}

// The table's row of the delta row's key. One the table no longer holds (its
// key was edited) is a failure: the change would otherwise be lost while the
// rest commits.
void TOxalQueryUpd::locateTableRow(const QString &missing)
{
    if (locate(FKeyFields, FKeyValues_Arr))
        return;
    const QString message = QStringLiteral("Error in ") + FUpDTable + u'\r' + missing + u'\r'
                            + QStringLiteral("Values: ") + KeyValues_Info();
    OxalDb_ShowMessage(message);
    throw EOxalQueryUpdRowMissing(message);
}

void TOxalQueryUpd::logStatement()
{
    if (FLogAttr & queryUpdLogTable)
        OxalDb_LogStringsHolder.append(QStringLiteral("=== Table: %1  %2")
                                           .arg(FUpDTable, QDateTime::currentDateTime().toString(
                                                               QStringLiteral("dd.MM.yy hh:mm:ss"))));
    if (FLogAttr & queryUpdLogStatement)
        OxalDb_LogStringsHolder += FUpdQuery->SQL();
}

void TOxalQueryUpd::logValue(const TOxalDbParam &param)
{
    if (FLogAttr & queryUpdLogValues)
        FFields_LogValue.append(QStringLiteral("%1 <- %2").arg(param.Name().leftJustified(15), param.Value().toString()));
}

// Each parameter takes the row's column of its name: a blob its bytes, a
// memo its text, others the value; a null stays null. A parameter's type,
// when it has none yet, is its column's.
void TOxalQueryUpd::fillParams(const TOxalDataSet &row)
{
    for (const TOxalDbParam &listed : FUpdQuery->Params()) {
        if (isReadOnlyColumn(listed.Name()))
            continue;
        TOxalDbParam &param = *FUpdQuery->ParamByName(listed.Name());
        const TOxalField &column = row.fieldByName(listed.Name());
        if (param.DataType() == TOxalDbParamType::Unknown)
            param.setDataType(queryUpdApplyParamType(column.type()));
        if (column.isNull())
            param.Clear();
        else if (param.DataType() == TOxalDbParamType::Blob)
            param.setValue(column.asBytes());
        else if (param.DataType() == TOxalDbParamType::Memo)
            param.setValue(column.asString());
        else
            param.setValue(column.value());
        if (!queryUpdApplyBlobLike(column.type()))
            logValue(param);
    }
}

// The value lines of a delta row go to the log with its statement; those of
// the current rows stay in the value lines alone.
void TOxalQueryUpd::execute(bool addValueLines)
{
    if (addValueLines && (FLogAttr & queryUpdLogValues))
        OxalDb_LogStringsHolder += FFields_LogValue;
    FUpdQuery->ExecSQL();
}
