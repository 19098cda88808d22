#pragma once

#include "Vell_DiaryKinds.h"
#include "Vell_HolListF.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// The holiday definitions editor: fixed-date holidays and movable feasts at a
// distance from Orthodox Easter, each for all courts or for one region, from
// which the holiday calendar generates the dated holidays. One window per
// client (kind 624, key 0).
class THolDefF : public TVell_HolListF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_HolDef;

    explicit THolDefF(QWidget *parent = nullptr);
    ~THolDefF() override;

    void CustomizeByLevel();
    void Init_Language() override;
    QString ReportValue(const QString &name) const override;
    // Day, month and year are for fixed holidays, the distance for movable ones.
    void MobileChanged();

    QLineEdit *DescrE;
    QSpinBox *DayE;
    QComboBox *MonthCB;
    QSpinBox *YearE;
    QCheckBox *MobileCB;
    QSpinBox *OffsetE;
    QCheckBox *ActiveCB;

protected:
    QString TableName() const override { return QStringLiteral("T_HOLIDAYS_DEF"); }
    QString IdField() const override { return QStringLiteral("HOLDEF_ID"); }
    QString DescrField() const override { return QStringLiteral("HOLDEF_DESCR"); }
    QString UserInsField() const override { return QStringLiteral("HOLDEF_USER_INS"); }
    QString UserUpdField() const override { return QStringLiteral("HOLDEF_USER_UPD"); }
    QStringList ListSQL() const override;
    QString RefreshQuestion() const override;
    QString TemplateName() const override { return QStringLiteral("Vell_HolDef.fr3"); }
    QString ReportName() const override { return QStringLiteral("Ορισμός Αργιών"); }
    void PresetNewRow() override;
    void ShowCurrentRow() override;
    bool CheckPanel() override;
    void WritePanel(bool isNew) override;
    void BuildColumns() override;

private:
    QWidget *buildFields();
};

// The names of the months 1 to 12 as the editor lists them; empty outside.
QString Vell_HolMonthName(int month);

// Opens the editor, or brings the open one forward.
void Vell_ShowHolDef();
