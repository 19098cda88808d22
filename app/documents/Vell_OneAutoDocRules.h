#pragma once

#include "Vell_AutoDocDefinition.h"

#include <Ek_RTF.h>
#include <Oxal_Script.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <functional>
#include <memory>

class TEkImageFormat;
class TOxalDataSet;
class TOxalFormF;
class TOxalKbmClientQuery;

// One line of the variables sheet: a template variable and what it holds.
struct TOneAutoDocVarLine
{
    QString name;
    QString value;
    bool operator==(const TOneAutoDocVarLine &) const = default;
};

// The rules of the composer of earlier-generation documents, apart from its
// window: the parameter rows of a document type (eight texts a row), the
// gendered word pairs, the case and its opponents, the proposals of values
// from them, the row scripts, and the template variables set on the RTF
// report with the sheet that lists them. The window shows the rows and
// drives these operations; the boxes go through the framework's message box.
class TOneAutoDocRules
{
public:
    // The columns of a parameter row.
    enum TRowColumn {
        ColPerson = 0,
        ColKind = 1,
        ColKey = 2,
        ColDescr = 3,
        ColParams = 4,
        ColSource = 5,
        ColValue = 6,
        ColScript = 7,
        RowColumns = 8
    };
    // The opened document: stored (1) or new (2).
    enum TOpenMode { OpenStored = 1, OpenNew = 2 };
    // The number formats of the parameter sheet's cells.
    static constexpr int NumberCellFormat = 4;
    static constexpr int DateCellFormat = 14;

    TOneAutoDocRules();
    ~TOneAutoDocRules();
    TOneAutoDocRules(const TOneAutoDocRules &) = delete;
    TOneAutoDocRules &operator=(const TOneAutoDocRules &) = delete;

    // The rows of an earlier-generation definition: opponent and lawyer word
    // pairs apart (their field 5 split at the first "|" into the masculine
    // and the feminine text), every other non-blank line a parameter row.
    void Load_Definition(const QString &definition);
    // Reads the case and its opponents again (main ones first) and copies
    // the main and the other opponents into Anti1Q and Anti2Q.
    void Open_CaseData();

    // Computes every row's proposal, then the lawyer rows of the case's
    // handler; a stored document asks first.
    void CalcValuesLExecute();
    // The value of a row read from a column: "YP_" ones of the case, the
    // others of the row's opponent.
    void Calc_By_Db(int row, const QString &name);
    // The value of a row from a built-in function of that name.
    void Calc_By_Function(int row, const QString &name);
    // The lawyer rows for the user as the lawyer who signs.
    void Calc_lawyer_Strings(int userId);
    // The lawyer picked through the user picker; true when one was picked.
    bool SelectDikigL(TOxalFormF *caller);
    // Runs the row's script.
    void Call_FS_RowCode(int row);
    // The template variables of TheDoc and the variables sheet from the rows.
    bool Prepare_DocFile();
    // The picture-format event of TheDoc.
    static void TheDocImageFormat(int formatIndex, TEkImageFormat &format);

    // The stored values laid over the rows: a line's value goes to the
    // first row of the same person number and key, lines without a row are
    // dropped. Line breaks come back from their marker.
    void Fill_TableA_ByStoredValues(const QString &stored);
    // The rows' values as stored: person number, key and value a line, the
    // value's line breaks written as the marker.
    QString StoredValues() const;

    // The row of that key, -1 when none.
    int RowOfKey(const QString &key) const;

    int CaseID = 0;
    int OpenMode = OpenNew;
    QList<TVell_AutoDocRow> Table_A;
    QList<TVell_AutoDocRow> Anti_Lekts;
    QList<TVell_AutoDocRow> Lawyer_Lekts;
    // The split parameters of the memo search.
    QStringList ForMemoArr;
    std::unique_ptr<TOxalKbmClientQuery> YpQ;
    std::unique_ptr<TOxalKbmClientQuery> SyQ;
    std::unique_ptr<TOxalDataSet> Anti1Q;
    std::unique_ptr<TOxalDataSet> Anti2Q;
    TEkRTF TheDoc;
    TOxalScript RowPas;
    // The variables sheet.
    QList<TOneAutoDocVarLine> X2;

    // The window shows the rows again after a computation, and a value that
    // a row script set in the row's cell (a number, a date or a text with
    // its cell format, 0 for a text).
    std::function<void()> OnRowsShown;
    std::function<void(int row, const QVariant &value, int format)> OnValueCell;

private:
    void proposeRow(int row);
    void showRows();
    QString &value(int row) { return Table_A[row][ColValue]; }
    // The opponent of the row's person number made current; false when the
    // case has no such opponent.
    bool locateOpponent(int row);
    QString opponentText(const QString &column) const;
    int opponentSex() const;
    QString caseText(const QString &column) const;
    bool naturalPerson() const;
    void storeValue(int row, const TOxalScriptValue &value);
    TOxalScriptValue typedValue(int row) const;
    TOxalScriptValue scriptCall(TOxalScriptCall &call);
    void declareRowFunctions();
    void showRowError(int row, const QString &error) const;
    bool opponentNameFunction(const QString &name, int row);
    QString opponentFullName(const QString &name) const;
    QString opponentParents() const;
    bool opponentAddressFunction(const QString &name, int row);
    void caseFunction(const QString &name, int row);
    void addVariable(const QString &name, const QString &value, QString &lastName);
    void addRowVariables(int row);
    void addGenderVariables(int row, QString &lastName);
    void addWordsVariables(const QString &key, double number, const QStringList &suffixes);

    bool m_hasOpponent = false;
    QString m_caseMemo;
};
