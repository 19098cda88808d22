#pragma once

#include "Vell_DocumentsKinds.h"

#include <Oxal_DataSet.h>
#include <Oxal_Strings.h>
#include <Oxal_Types.h>
#include <Vell_ExtCriteria.h>
#include <Vell_PrExF.h>

#include <QString>
#include <QStringList>

#include <memory>

class QCheckBox;
class QFrame;
class QGroupBox;
class TGet_ZephEnerg_Info;
class TOxalCheckedComboBox;
class TOxalDataSet;
class TOxalDateFromTo;
class TOxalIniFile;
class TOxalKbmClientQuery;
class TOxalTextListBoxWBtn;

// The file of one customer or one opponent as a Word document: the person,
// the cases in which the person stands (all, or where the person is the main
// one, by status and start date), the other persons and the handlers of each
// case, and the economic moves with totals of expenses, fees and the rest.
// The cases and the moves are chosen on the server into two record sets;
// the links come in one query and are split on the client. One window per
// person (kind 330, key the person).
class TVellPrExAPersonF : public TVell_PrExF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_PrExAPerson;
    static constexpr int FeesRight = 100003;
    static constexpr int MaxTypes = 50;
    static constexpr int CaseSetKind = 34;

    explicit TVellPrExAPersonF(QWidget *parent = nullptr);
    ~TVellPrExAPersonF() override;

    // The person printed, its settings and the report kinds of its kind.
    void Open_Person(int personId);
    void Init_Form() override;
    void Init_Form_ByKind();
    void Create_WordVars() override;
    bool WordBClick() override;
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void FormClose(TOxalCloseAction &Action) override;

    // What the chosen kind needs; false when the output stops (no case
    // matched, or the person is neither customer nor opponent).
    bool Get_Data();
    void Get_Cases(TOxalKbmClientQuery &query, int setId);
    void Get_Moves(TOxalKbmClientQuery &query, int setId);
    void Get_EcoTotals(TOxalKbmClientQuery &query, int setId);
    void Set_Sy_Vars(int personId);
    // The list's buttons: 1 add, 2 remove the chosen, 3 remove all.
    void EnergKindListListBoxButtonClicked(int button);
    TOxalIntegerArray TypeIDs() const;
    QString VarText(const QString &name) const;
    // The datasets the engine gets for the chosen kind, in their order.
    QList<TOxalDataSet *> WordDataSets() const;

    int PersonID = 0;
    int PersonKind = 0;
    QString PersonName;
    int YpCnt = 0;
    int EcoCnt = 0;
    int Cnt2 = 0;
    int CasesSet_ID = 0;
    int CasesSet_Recs = 0;
    int EnergSet_ID = 0;
    int EnergSet_Recs = 0;
    int LastEncateg = 0;
    QString EnTypesSection;
    QString ecofltstr;
    bool See_Amoibes = false;
    bool AskforYpothes = false;
    bool AskforEco = false;
    bool Criterio_Dept = false;
    std::unique_ptr<TGet_ZephEnerg_Info> GetEnergInfo;
    TExtCriteria EXCriteria;
    QStringList PlusSQL;

    QGroupBox *CriteriaPage;
    QCheckBox *OnlyBasicOn;
    QCheckBox *CaseStatOn;
    TOxalCheckedComboBox *CaseStatusCB;
    QCheckBox *CaseDateOn;
    TOxalDateFromTo *CaseBegDate;
    QCheckBox *EnergDateOn;
    TOxalDateFromTo *EnergDate;
    QCheckBox *EnTypesOn;
    TOxalTextListBoxWBtn *EnergKindList;
    QFrame *Shape1;

    TOxalKbmClientQuery *MPersonQ;
    TOxalKbmClientQuery *Yp;
    TOxalKbmClientQuery *SynallQ;
    TOxalKbmClientQuery *AllCrossQ;
    TOxalKbmClientQuery *Eco;
    TOxalKbmClientQuery *EcoTotalsQ;
    TOxalDataSet *Users;
    TOxalDataSet *Cust;
    TOxalDataSet *Anti;
    TOxalDataSet *EcoEx;
    TOxalDataSet *EcoAm;

private:
    void buildCriteriaPage();
    void wireRowEvents();
    void Restore_Settings_ByKind(TOxalIniFile &ini);
    void Store_Settings_ByKind(TOxalIniFile &ini);
    void setProgressText(const QString &text);
    void fetchCases();
    void fetchLinks();
    void fetchMoves();
    void splitMoves();
    void setCaseCriteriaText();
    void setTotalVariable(const QString &name, double value);
    int currentCase() const;
    // The rows of the case Yp stands on.
    TOxalDataSet::Filter ofCurrentCase(const QString &field) const;
    bool byDate() const;

    // The economic types handed to the move search, as the list holds them.
    TOxalStrings m_types;
    int m_case = 0;
};

// Opens the print of the person or brings the open one forward.
void Vell_ShowPrExAPerson(int personId);
