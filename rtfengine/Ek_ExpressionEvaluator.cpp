/*
 * Runs a compiled expression as a postfix program: operand records push a value on m_stack, and
 * call records take their arguments off its top and push a result. Reading goes on at the report's
 * template position, which evaluate and skipTo use by reference, so both move the same cursor. A
 * conditional is a test followed by its two branches, each closed by a marker call; skipTo passes
 * over the branch not taken yet keeps the stack depth as if it had run. Results may point to
 * objects the evaluator owns, so they must be used before the next evaluate, prepareOnly or
 * release.
 */
#include "Ek_ExpressionEvaluator.h"

#include "Ek_BaseReport.h"
#include "Ek_DataSet.h"
#include "Ek_Exceptions.h"
#include "Ek_FunctionTable.h"
#include "Ek_ReportVariable.h"
#include "Ek_UDF.h"

#include <QtGui/QImage>

using namespace EkFunctionTable;

namespace {

// Stored in a record after a failed lookup; being negative, it makes later passes return nullptr
// without searching again.
constexpr qint32 fieldNotFound = -2;

bool isAggregate(int index)
{
    return index == fnSum || index == fnCtn || index == fnCts;
}

int fieldIndexOf(EkDataSet *dataSet, const QString &name)
{
    // "(2)" picks the field at zero-based position 2, so it needs at least three fields. A
    // bracketed text that is no number, or is out of range, gives -1 without a search by name.
    if (name.startsWith(QLatin1Char('(')) && name.endsWith(QLatin1Char(')'))) {
        bool ok = false;
        const int position = name.mid(1, name.size() - 2).toInt(&ok);
        return ok && position >= 0 && position <= dataSet->fieldCount() - 1 ? position : -1;
    }
    for (int i = 0; i < dataSet->fieldCount(); ++i)
        if (dataSet->field(i)->name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

EkExpressionEvaluator::EkExpressionEvaluator(TEkBaseReport &report)
    : m_report(report),
      m_buffer(report.commandBuffer()),
      m_functions(report.UDFList(), report.formatSettings().currencyDecimals),
      m_operations(report)
{
}

EkExpressionEvaluator::~EkExpressionEvaluator() = default;

void EkExpressionEvaluator::release()
{
    // The stack holds plain pointers into the three lists below, so all four are emptied together.
    m_stack.clear();
    m_variables.clear();
    m_pictures.clear();
    m_streams.clear();
}

TEkReportVariable *EkExpressionEvaluator::newVariable(bool local)
{
    // Held by unique_ptr so that the address already given to a stack value stays valid when the
    // vector grows.
    m_variables.push_back(std::make_unique<TEkReportVariable>(&m_report));
    m_variables.back()->SetLocal(local);
    return m_variables.back().get();
}

EkField *EkExpressionEvaluator::resolveField(TEkRowContent &row, int recordStart)
{
    EkDataSet *dataSet = m_report.dataSetByName(row.Dalias);
    // The lookup runs once per record; a failure is remembered just like a hit.
    if (!row.Defined) {
        const int index = dataSet ? fieldIndexOf(dataSet, row.Field) : -1;
        row.NField = index < 0 ? fieldNotFound : index;
        row.DefinedType = index < 0 ? rcnottext : rcsimple;
        row.Defined = true;
        // Patching works at recordStart, so the read position is put back afterwards for the loop
        // to go on behind the operand. The template position is passed as a copy, which keeps the
        // report's own cursor where it is.
        const int resume = m_buffer.position();
        int templatePos = m_report.templatePos();
        m_buffer.PatchCmOperand(recordStart, row.NField, row.DefinedType, row.Defined, templatePos);
        m_buffer.seek(resume);
    }
    // The index may come from the record rather than from a lookup just made, so it is checked
    // against the dataset's present field count.
    if (!dataSet || row.NField < 0 || row.NField >= dataSet->fieldCount())
        return nullptr;
    return dataSet->field(row.NField);
}

EkValue EkExpressionEvaluator::operandValue(qint32 kind, TEkRowContent &row, int recordStart, const QString &expression)
{
    if (kind == ckField || kind == ckDotField) {
        EkField *field = resolveField(row, recordStart);
        if (!field)
            throw EIllegalFunctionUse(QStringLiteral("Illegal function use: %1 - dataset field %2 not found").arg(expression, row.Field));
        return EkValue::ofField(field);
    }
    if (kind == ckVariable) {
        // Only the name is set here; the called function gets a named reference, not a value
        // copied at this point.
        TEkReportVariable *variable = newVariable(false);
        variable->SetVarName(row.Field);
        return EkValue::ofVariable(variable);
    }
    TEkReportVariable *literal = newVariable(true);
    switch (kind) {
    case ckNumber: literal->setValueText(row.Field, ekdtNumber); break;
    case ckString: literal->setValueText(row.Field, ekdtString); break;
    // Any text other than TRUE, in whatever case, becomes false.
    case ckBoolean: literal->SetAsBoolean(row.Field.toUpper() == QLatin1String("TRUE")); break;
    // From evaluate only ckDate gets here, as it lets no other kind through.
    default: literal->setValueText(row.Field, ekdtDateTime); break;
    }
    return EkValue::ofVariable(literal);
}

EkValue EkExpressionEvaluator::resultHolder(int index, int &resultKind)
{
    // The holder is made before the call because the function writes its result into it. The kind
    // is reported to the caller, so after a whole expression it is that of the last call run, and
    // udfrNone when there were only operands.
    resultKind = m_functions.FunctionResultType(index);
    switch (resultKind) {
    case udfrNone:
        return EkValue{};
    case udfrTEkReportVariable:
        return EkValue::ofVariable(newVariable(true));
    case udfrPicture:
        m_pictures.push_back(std::make_unique<QImage>());
        return EkValue::ofPicture(m_pictures.back().get());
    case udfrStream:
        m_streams.push_back(std::make_unique<QByteArray>());
        return EkValue::ofStream(m_streams.back().get());
    default:
        throw EIllegalFunctionUse(QStringLiteral("Result type defined in function%1 is not supported").arg(m_functions.FunctionName(index)));
    }
}

TEkUDFArgs EkExpressionEvaluator::takeArguments(const EkCallRecord &call)
{
    // Copies the arguments without removing them; the caller shortens the stack by args.size(),
    // which can be below argCount when the stack holds fewer values.
    const int count = std::min<int>(call.argCount, int(m_stack.size()));
    TEkUDFArgs args = m_stack.mid(m_stack.size() - count);
    // The bare word NORESET arrives as a variable of that name; as the third argument of an
    // aggregate it stands for False.
    if (isAggregate(call.function) && args.size() == 3 && args.at(2).isVariable()
        && args.at(2).variable->Name().trimmed().toUpper() == QLatin1String("NORESET")) {
        TEkReportVariable *noReset = newVariable(true);
        noReset->SetAsBoolean(false);
        args[2] = EkValue::ofVariable(noReset);
    }
    return args;
}

void EkExpressionEvaluator::runCall(const EkCallRecord &call, const QString &expression, int &resultKind)
{
    const TEkUDFArgs args = takeArguments(call);
    // The branch markers compute nothing: stack and resultKind stay as the branch left them.
    if (call.function == fnIifTrue || call.function == fnIifFalse)
        return;
    const EkValue result = resultHolder(call.function, resultKind);
    m_operations.CallFunction(call.function, args, expression, result);
    m_stack.resize(m_stack.size() - args.size());
    m_stack.append(result);
}

void EkExpressionEvaluator::skipTo(qint32 target, qint32 iif, const QString &expression)
{
    int &templatePos = m_report.templatePosRef();
    for (;;) {
        const EkRecordHeader header = m_buffer.ReadCmHeader(templatePos);
        if (header.kind == ckCall) {
            const EkCallRecord call = m_buffer.ReadCmCall();
            if (call.function == fnIifTrue || call.function == fnIifFalse) {
                // Conditionals can nest, so the marker must also carry the same iif number;
                // markers of inner conditionals are passed over.
                if (call.function == target && call.iif == iif)
                    return;
                continue;
            }
            const TEkUDFArgs args = takeArguments(call);
            // Functions with a negative index still get their arguments prepared although the call
            // itself is not run.
            if (call.function < 0)
                m_operations.PrepareFunctionArgs(call.function, args, expression);
            // Same stack effect as a real call: with four values and two arguments, 4 - 2 + 1 = 3
            // remain, so later calls still find their arguments in place.
            m_stack.resize(m_stack.size() - args.size());
            m_stack.append(EkValue{});
        } else if (header.kind == ckExpressionEnd && target == 0) {
            // Target 0 means the whole list is passed over, so the end record is consumed here as
            // evaluate does. With a marker as target, reaching the end means the marker is missing
            // and raises the error below.
            m_buffer.ReadCmLink();
            return;
        } else if (header.kind == ckExpressionEnd || header.kind == ckEnd || m_buffer.atEnd()) {
            throw EIOError(QStringLiteral("Undefined argument in UDF"));
        } else {
            // Variable references are kept so that VAR and the aggregates still see their names.
            TEkRowContent row = m_buffer.ReadCmOperand();
            if (header.kind == ckVariable) {
                TEkReportVariable *variable = newVariable(false);
                variable->SetVarName(row.Field);
                m_stack.append(EkValue::ofVariable(variable));
            } else {
                m_stack.append(EkValue{});
            }
        }
    }
}

EkValue EkExpressionEvaluator::evaluate(const EkExpressionHead &head, int &resultKind)
{
    release();
    resultKind = udfrNone;
    const QString &expression = head.row.Field;
    int &templatePos = m_report.templatePosRef();
    for (;;) {
        const EkRecordHeader header = m_buffer.ReadCmHeader(templatePos);
        switch (header.kind) {
        case ckExpressionEnd:
            m_buffer.ReadCmLink();
            // An expression without records yields an empty value.
            return m_stack.isEmpty() ? EkValue{} : m_stack.last();
        case ckCall: {
            const EkCallRecord call = m_buffer.ReadCmCall();
            runCall(call, expression, resultKind);
            // The test's result was just pushed by runCall and is read as a variable. When false,
            // the first branch is skipped up to its fnIifTrue marker; when true, that branch runs
            // and its marker then triggers the skip of the second one.
            if (call.function == fnIifTest && !m_stack.last().variable->AsBoolean())
                skipTo(fnIifTrue, call.iif, expression);
            else if (call.function == fnIifTrue)
                skipTo(fnIifFalse, call.iif, expression);
            break;
        }
        case ckVariable: case ckNumber: case ckString: case ckBoolean: case ckDate: case ckField: case ckDotField: {
            TEkRowContent row = m_buffer.ReadCmOperand();
            m_stack.append(operandValue(header.kind, row, m_buffer.recordStart(), expression));
            break;
        }
        default:
            throw EIOError(QStringLiteral("Undefined argument in UDF"));
        }
    }
}

void EkExpressionEvaluator::prepareOnly(const EkExpressionHead &head)
{
    release();
    // Leaves the cursor behind the expression, as evaluate would; the release after it drops the
    // placeholders.
    skipTo(0, 0, head.row.Field);
    release();
}
