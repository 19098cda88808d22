#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TOxalContact;
class TOxalDataSet;

// One line of a field mapping: the source expression and the contact
// property that receives it, or two properties, the first for natural
// persons and the second for legal persons.
struct TMoveRec
{
    bool Single = true;
    QString Dest1;
    QString Dest2;
    QString Sou;

    bool operator==(const TMoveRec &) const = default;
};

// At most this many mappings are taken from one text.
constexpr int Vell_MaxContactMappings = 101;

// The mappings of a text, one per line: a line that begins with "REM" is a
// comment and one without "," is ignored, every line upper-cased first.
QList<TMoveRec> Vell_ParseContactMapping(const QStringList &lines);

// The window's text before any file is read, and the one "Αρχικές
// Ρυθμίσεις" brings back.
QStringList Vell_BuiltInContactMapping();
QStringList Vell_InitialContactMapping();

// What a source gives on the current row: a value (null ends the mapping),
// or nothing obtained when the expression names a column the row lacks.
struct TVell_MappedValue
{
    bool Obtained = false;
    QVariant Value;
};

// A mapping names only columns of the row and the eight functions; its text
// never reaches the server.
TVell_MappedValue Vell_ContactSourceValue(const QString &source, const TOxalDataSet &row);

// Fills a contact from the current row through the mappings, then its
// identity, ID and categories; each failure adds a line to `problems`.
// `latin` writes every text in Latin capitals.
void Vell_FillContact(TOxalContact &contact, const TOxalDataSet &row, const QList<TMoveRec> &mappings, bool latin,
                      QStringList &problems);
