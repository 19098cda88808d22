#pragma once

#include "Ek_BaseReport.h"
#include "Ek_CommandCompiler.h"
#include "Ek_Exceptions.h"
#include "Ek_ExpressionEvaluator.h"
#include "Ek_ReportVariable.h"

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"

#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

// Compiles one value command as the template compiler does and runs it,
// returning the printed text of its result (or the error's message).
struct EkEvaluation {
    QString text;
    TEkDataType type = ekdtUnknown;
    QString error;
};

inline EkEvaluation evaluateCommand(TEkBaseReport &report, const QString &command)
{
    EkEvaluation evaluation;
    try {
        EkCommandBuffer &buffer = report.commandBuffer();
        buffer.create();
        EkCommandCompiler compiler(report, eoDotAsColon);
        QString text = command;
        TEkFieldFormat format{0, 0, 0};
        const int kind = compiler.ClassifyCommand(text, format);
        const bool compiled = kind == ckExpression ? compiler.CompileExpressionCommand(text, QString(), format)
                                                   : compiler.CompileCall(text, text, QString(), format);
        if (!compiled) {
            evaluation.error = QStringLiteral("not compiled");
            return evaluation;
        }
        buffer.rewind();
        int pos = 0;
        buffer.ReadCmHeader(pos);
        const EkExpressionHead head = buffer.ReadCmExpression();
        EkExpressionEvaluator evaluator(report);
        int resultKind = 0;
        const EkValue value = evaluator.evaluate(head, resultKind);
        if (value.isVariable()) {
            evaluation.text = value.variable->AsString();
            evaluation.type = value.variable->DataType();
        }
    } catch (const EkException &e) {
        evaluation.error = e.message();
    }
    return evaluation;
}

// Sets the default locale for the reports created while it lives.
class EkLocaleScope {
public:
    explicit EkLocaleScope(const QLocale &locale) : m_saved(QLocale()) { QLocale::setDefault(locale); }
    ~EkLocaleScope() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

inline QLocale greekLocale() { return QLocale(QLocale::Greek, QLocale::Greece); }
inline QLocale englishLocale() { return QLocale(QLocale::English, QLocale::UnitedStates); }

// A data set "People" of one text field NAME, a row per name, at its first row.
inline std::unique_ptr<TOxalDataSet> peopleDataSet(const QStringList &names)
{
    auto dataSet = std::make_unique<TOxalDataSet>();
    dataSet->setObjectName(QStringLiteral("People"));
    dataSet->addField(QStringLiteral("NAME"), TOxalFieldType::String, 60);
    dataSet->open();
    for (const QString &name : names) {
        dataSet->append();
        dataSet->field(0)->setString(name);
        dataSet->post();
    }
    dataSet->first();
    return dataSet;
}
