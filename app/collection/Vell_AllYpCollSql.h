#pragma once

#include "Vell_CollAggr.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <array>

struct TOxalFbNamedSql;

// How many rows' debtors one request of the workbench's phones brings.
constexpr int Vell_CollPhonePageDebtors = 16;

class TOxalDataSet;
class TOxalKbmClientQuery;
class TOxalKbmClientSP;

// The check boxes of the workbench's settings that switch optional pieces of
// the composed texts on.
struct TVell_AllYpCollSwitches
{
    bool CaseAgeOn = false;
    bool LastEnergOn = false;
    bool CustOn = false;
    bool AddCnt_3_6_On = false;
    bool UserAnathOn = false;
    bool OnlyCCCUSEROn = false;
    bool AlsoRelFilesOn = false;
    bool AutoNewTelOn = true;
    bool OnlyForTheseCustOn = false;
    bool OtherPersonsOnlyMainOn = false;
    // The date of the last action: 0 its date, 1 the day it was entered, 2
    // the moment it was entered.
    int LastEnergCB = 0;
    // A phone entered fewer days ago than this is new.
    int Day_Diff_ED = 15;
};

// The texts of the collection workbench: the one "execute block" that brings
// every figure of every case and debtor of a set, its one-row variant, the
// detail queries below the current row and the one-row refreshes. Only whole
// IDs, counts and days are written into them; the set, case, debtor and
// phone of a query reach it as parameters, and field names come from the
// field dictionary.
class TVell_AllYpCollSql
{
public:
    // Loads the debt column and the 39 descriptors from the cached settings
    // rows and groups (section "COLL_SETTINGS" of DbIniT, CollCaseAggrT), and
    // prepares the user-field pieces; `noCallFieldId` is the debtors' no-call
    // field of the collection information (0 for none).
    void ReadFromMemIni(TOxalDataSet &dbIni, TOxalDataSet &groups, int noCallFieldId);
    void Prepare_UsrFldsSQL();

    // Composes FSetCaseSQL and FOneCaseSQL; false with the message to show
    // when the debt field is not among the displayed case fields.
    bool Make_Case_SQL(QString &refusal);
    // The refusal of the debt field, empty when the field list admits it.
    QString DebtFieldRefusal() const;
    // Composes the detail queries, then the other cases' and other debtors'.
    void Make_Detail_SQL();
    void SmallSQL_Make_OtherCases();
    void SmallSQL_Make_OtherPersons();

    // The refreshes after a call: the phone row, and the case row's last call.
    QString UpdCTESQL(int phoneId) const;
    QString UpdACaseTelSQL(int setId, int caseId, int debtorId) const;

    // The groups' action types the case query reads the kept figures of, in
    // the order PR_COLL_CASEFIG_KEEP takes them: each group's comma list
    // by its number, the joined groups 3 and 6 left to the server.
    QVariantList FiguresLists() const;

    // The case query is composed again at the next display.
    void Set_SQL_AsNeeded() { SetCaseSQLNeedrecalc = true; }
    bool SetCaseSQLNeedrecalc = true;

    TVell_AllYpCollSwitches Switches;
    // The displayed user fields: "NONE", "DEFAULT", "ALL" or a comma list of IDs.
    QString Case_UDF_IDs = QStringLiteral("DEFAULT");
    QString Anti_UDF_IDs = QStringLiteral("DEFAULT");
    // The phone kinds of other sources are listed only when this is on.
    bool Show_OtherInfos = false;
    QString RunUserName;
    int RunUserId = 0;
    // The customers of the other-cases filter, a comma list.
    QString OnlyTheseCustIDs;

    // By slot, 1 to 39; slot 0 is unused.
    std::array<TCollAggrInfo, Vell_CollAggrSlots + 1> Aggr{};
    int OfeiliFldID = 0;
    QString OfeiliFldName;
    QString AllOfeiles_and_Debits_IDs;
    QString AntiNeededInAnyCaseIds;
    QString CaseUserDefFields;
    QString CaseUserDefFieldsAsParams;
    QString CaseUserDefFieldsSqlDef;
    QString AntiUserDefFields;
    QString AntiUserDefFieldsAsParams;
    QString AntiUserDefFieldsSqlDef;

    QString FSetCaseSQL;
    QString FOneCaseSQL;
    QString TelSQL;
    // The phones of the debtors of several rows at once, :SYNALL1 to
    // :SYNALL<Vell_CollPhonePageDebtors>, each phone with its debtor (CTE_SYNALL).
    QString TelPageSQL;
    QString YpoSQL;
    QString PaySQL;
    QString EpiSQL;
    QString TrySQL;
    QString AlmostAllSQL;
    QString RestCasesSQL;
    QString RestPersonSQL;

private:
    QString composeCase(bool oneRow) const;
    QStringList caseWalkSQL(bool oneRow) const;
    QList<std::pair<QString, QString>> keptFigures() const;
    QStringList caseFiguresSQL() const;
    QString currentDebtSQL() const;
    QString customerFilter() const;
};

// Opens a client query on a composed text: the text goes to the SQL history,
// and the ":NAME" parameters of its own text (the header of an execute
// block) are bound by name from `values`. EOxalServerError as OxalOpen.
void Vell_AllYpColl_Open(TOxalKbmClientQuery &query, const QString &sql, const QVariantMap &values);
// The same with the text's positional form already made: for a window that
// opens one text again and again, as at every move of its rows.
void Vell_AllYpColl_Open(TOxalKbmClientQuery &query, const QString &sql, const TOxalFbNamedSql &named,
                         const QVariantMap &values);

// Has the server keep the cases' figures for the composer's groups, which
// the case query reads; computes them anew when the groups' types changed.
// EOxalServerError as ExecProc.
void Vell_AllYpColl_KeepFigures(TOxalKbmClientSP &keep, const TVell_AllYpCollSql &sql);
