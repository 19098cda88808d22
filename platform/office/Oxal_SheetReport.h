#pragma once

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <stdexcept>

class TOxalDataSet;
class TOxalWorkbook;
class TOxalSheetFiller;

// Thrown by a template function that cannot answer its call: the run stops
// with the text as its reason (any std::exception does the same).
class EOxalSheetFunctionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One table a sheet report fills its bands from: the field names and the
// rows, each row's values in the order of the names.
struct TOxalSheetTable
{
    QStringList fields;
    QList<QVariantList> rows;
};

// Fills an ".xlsx" template with named values, tables and data sets; the
// rules for template authors are in TEMPLATES.md beside this file. In a
// text cell "<#Name>" stands for a named value and "<#Table.Field>" for a
// field of a table or data set. A template row that names a field of one
// (or one as a function's first parameter) is its band: written once for
// every row (not at all for none), with the template row's look, height and
// merges; the rows below move down with theirs. A data set's band right
// under another data set's band, when the lower one is filtered, is written
// after each row of the upper one with the rows its filter then leaves (the
// window filters it on the upper one's scroll). Formulas in a band move with
// their rows; a range below a band that spans the band's template rows
// grows to the written rows. Names are compared without regard to case. A
// cell that holds nothing but one tag takes the value with its kind, so
// numbers and dates stay numbers; inside a longer text the value is written
// as text. "<#Name(a;b)>" calls the template function of that name with its
// parameters, a whole number as an integer and anything else as a text. An
// unknown named value leaves its place empty; an unknown field, an unknown
// function or a function that throws stops the run.
class TOxalSheetReport
{
public:
    // Forgets the values, the tables and the data sets; the functions stay.
    void clear();
    void setValue(const QString &name, const QVariant &value);
    QVariant value(const QString &name) const;
    void setTable(const QString &name, const TOxalSheetTable &table);
    // A live data set, walked through its cursor during the run (its
    // afterScroll fires on every row) and put back on its row afterwards.
    void setDataSet(const QString &name, TOxalDataSet *dataSet);
    // A table or a data set of that name.
    bool hasTable(const QString &name) const;

    using TFunction = std::function<QVariant(const QVariantList &parameters)>;
    void setFunction(const QString &name, TFunction function);
    // While a function runs: the value of a field at the row being written
    // (a table outside its band at its first row, a data set at its current
    // row); null for an unknown table or field.
    QVariant currentValue(const QString &table, const QString &field) const;

    // Offered every value that is not null before it is written, with its
    // field name: the value's name, or the table's name, "##" and the field's
    // name. It may change the value.
    std::function<void(const QString &field, QVariant &value)> OnCellValue;

    // The template read, filled and written to `outputFile`, through a
    // temporary file beside it that takes its place only when all went well;
    // a failed run leaves no file of that name. The template itself is never
    // written. False with the reason in `error`.
    bool run(const QString &templateFile, const QString &outputFile, QString &error) const;
    // The filling alone. False with the reason in `error`.
    bool fill(TOxalWorkbook &book, QString &error) const;

private:
    struct TNamedTable
    {
        QString name;
        TOxalSheetTable table;
    };
    struct TNamedDataSet
    {
        QString name;
        QPointer<TOxalDataSet> dataSet;
    };
    QMap<QString, std::pair<QString, QVariant>> m_values; // by upper-case name
    QMap<QString, TNamedTable> m_tables;                  // by upper-case name
    QMap<QString, TNamedDataSet> m_dataSets;              // by upper-case name
    QMap<QString, TFunction> m_functions;                 // by upper-case name
    // The run under way, which the functions ask for current values.
    mutable const TOxalSheetFiller *m_running = nullptr;

    friend class TOxalSheetFiller;
};

// Whether two names lead to one file, links and relative parts resolved.
bool Oxal_IsSameFile(const QString &one, const QString &other);
