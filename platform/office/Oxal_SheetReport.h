#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <stdexcept>

class TOxalWorkbook;

// Thrown by a template function that cannot answer its call: the run stops
// with the text as its reason.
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

// Fills an ".xlsx" template with named values and tables. In a text cell of
// the template "<#Name>" stands for the named value and "<#Table.Field>" for
// a field of a table. A template row that names a field of a table (or a
// table as a function's first parameter) is that table's band: it is written once for every row of the table (not at all for
// an empty one), and the rows below it move down. Names are compared without
// regard to case. A cell that holds nothing but one tag takes the value with
// its kind, so numbers and dates stay numbers; inside a longer text the value
// is written as text. "<#Name(a;b)>" calls the template function of that
// name with its parameters, a whole number as an integer and anything else
// as a text. A tag that names nothing known stops the run, and so does a
// function that throws EOxalSheetFunctionError.
class TOxalSheetReport
{
public:
    void clear();
    void setValue(const QString &name, const QVariant &value);
    QVariant value(const QString &name) const;
    void setTable(const QString &name, const TOxalSheetTable &table);
    bool hasTable(const QString &name) const;

    using TFunction = std::function<QVariant(const QVariantList &parameters)>;
    void setFunction(const QString &name, TFunction function);
    // While a function runs: the value of a table's field at the row being
    // written (its band's row inside its band, else its first row); null for
    // an unknown table or field.
    QVariant currentValue(const QString &table, const QString &field) const;

    // Offered every value that is not null before it is written, with its
    // field name: the value's name, or the table's name, "##" and the field's
    // name. It may change the value.
    std::function<void(const QString &field, QVariant &value)> OnCellValue;

    // The template read, filled and written to `outputFile`. False with the
    // reason in `error` when any of the three fails.
    bool run(const QString &templateFile, const QString &outputFile, QString &error) const;
    // The filling alone. False with the reason in `error` for an unknown tag.
    bool fill(TOxalWorkbook &book, QString &error) const;

private:
    struct TNamedTable
    {
        QString name;
        TOxalSheetTable table;
    };
    QMap<QString, std::pair<QString, QVariant>> m_values; // by upper-case name
    QMap<QString, TNamedTable> m_tables;                  // by upper-case name
    QMap<QString, TFunction> m_functions;                 // by upper-case name
    // Where the run is, for the functions.
    mutable QString m_band;
    mutable int m_bandRow = 0;

    friend class TOxalSheetFiller;
};
