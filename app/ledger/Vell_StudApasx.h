#pragma once

#include "Vell_LedgerKinds.h"
#include "Vell_StudyPrExF.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class TOxalCheckedComboBox;
class TOxalDataSet;
class TOxalDateFromTo;
class TOxalKbmClientQuery;

// The time the handlers recorded on the actions of all three action tables,
// summed per handler and action category (561, print only), per handler and
// case (562) or per customer and case (563), over a period, for checked
// handlers and one customer if asked; Word and workbook outputs for 562 and
// 563, the workbook in hours.
class TStudApasxF : public TVell_StudyPrExF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_StudApasx;
    static constexpr int CustomerPickerKind = 150;
    enum TMode { WorkedTime = 0, ChargeableTime = 1 };

    explicit TStudApasxF(QWidget *parent = nullptr);

    // Made ready on every opening, also of the open window.
    void Prepare();
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void LBClick() override;
    bool PrintBClick() override;
    bool WordBClick() override;
    bool ExcelBClick() override;
    void CustBClick();

    QString Get_Where();
    QString Get_SQL_561();
    // Hours instead of minutes with `hours`.
    QString Get_SQL_562_3(bool hours);
    bool Get_Data_561();
    bool Get_Data_562_3(bool hours);
    // The result table of the chosen kind.
    TOxalDataSet *ResultTable() const;

    int CustID = 0;
    QString CustName;

    TOxalCheckedComboBox *UsersCB;
    QRadioButton *GeneralRB;
    QRadioButton *PeriodRB;
    TOxalDateFromTo *DateRange;
    QCheckBox *CustOn;
    QPushButton *CustB;
    QComboBox *ModeCB;
    QComboBox *LevelCB;
    TOxalKbmClientQuery *Q;
    TOxalDataSet *MT561;
    TOxalDataSet *MT562;
    // The print's copy of the chosen result table.
    TOxalDataSet *MT;

protected:
    bool Gather_ReportData(QList<TOxalDataSet *> &dataSets) override;
    void ReadSettings(TOxalIniFile &ini) override;
    void WriteSettings(TOxalIniFile &ini) override;

private:
    void buildOptions();
    QString unionOf(const std::function<QString(const QString &table)> &select) const;
    bool readInto(TOxalDataSet &target, const QString &sql);
    bool readKind(bool hours);
    void showCustomer();
    // The IDs of the checked users, in the list's order.
    QStringList checkedUsers() const;
};

// Opens the window or brings the open one forward, and prepares it.
void Vell_ShowStudyApasx();
