#pragma once

#include "Vell_LedgerKinds.h"
#include "Vell_StudyPrExF.h"

#include <Oxal_Types.h>

class QCheckBox;
class QComboBox;
class TOxalDateFromTo;
class TOxalKbmClientQuery;
class TOxalTextListBoxWBtn;

// The economic moves of the cases summed per customer, or per opponent, of
// the case: charged, paid, how many moves and the balance, limited to a
// period and to listed action types (each with its subtypes), printed,
// written into Word or into a workbook. A user who may not see fees never
// gets a fee move into the sums.
class TStudCustEcoF : public TVell_StudyPrExF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_StudCustEco;
    static constexpr int FeesRight = 100003;
    static constexpr int MaxTypes = 50;
    enum TSort { BalanceAscending = 0, BalanceDescending = 1, ByName = 2, ByID = 3 };

    explicit TStudCustEcoF(QWidget *parent = nullptr);

    void Prepare();
    void CallBack(TOxalFormF *W, int What, void *P) override;
    bool PrintBClick() override;
    bool WordBClick() override;
    bool ExcelBClick() override;

    // The statement of the chosen kind and the criteria.
    QString Get_SQL();
    // Runs it into VQ; false, with the user told, when the server failed.
    bool Get_Data();
    // The listed action types, in their order.
    TOxalIntegerArray TypeIDs() const;
    void AddType(int typeID);
    // The list's buttons: 1 add, 2 remove the selected, 3 remove all.
    void TypeListButton(int button);

    bool See_Fees = false;
    int LastType = 0;

    QCheckBox *PeriodOn;
    TOxalDateFromTo *DateRange;
    QCheckBox *NonZeroOn;
    QComboBox *SortCB;
    TOxalTextListBoxWBtn *TypesL;
    TOxalKbmClientQuery *VQ;

protected:
    bool Gather_ReportData(QList<TOxalDataSet *> &dataSets) override;
    void ReadSettings(TOxalIniFile &ini) override;
    void WriteSettings(TOxalIniFile &ini) override;

private:
    void buildOptions();
    QString whereClause();
};

// Opens the window or brings the open one forward.
void Vell_ShowStudCustEco();
