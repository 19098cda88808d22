#pragma once

#include "Vell_DiaryKinds.h"
#include "Vell_HolListF.h"

#include <QDate>

class QCheckBox;
class QLineEdit;
class TOxalDateEdit;
class TOxalDateFromTo;

// The holiday calendar: the dated holidays that deadlines skip. The office
// generates them from the definitions for a run of whole years and adds
// strikes and other extraordinary days by hand; a generated holiday can be
// deleted but not edited. The list loads only when asked, through the date
// and extraordinary-days filters. One window per client (kind 625, key 0).
class THolCalF : public TVell_HolListF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_HolCalendar;
    // Rows painted pink: holidays entered by hand (origin 1 to 999).
    static inline const QColor HandEnteredColor = QColor(253, 206, 231);

    explicit THolCalF(QWidget *parent = nullptr);
    ~THolCalF() override;

    void CustomizeByLevel();
    void Init_Language() override;
    void RestoreFilters();
    QString ReportValue(const QString &name) const override;
    void FormClose(TOxalCloseAction &Action) override;

    // Asks for the first year, the number of years and whether the
    // extraordinary holidays go too, then generates.
    void CalcLExecute();
    // Refuses, with the user told, a first year outside ten years back to
    // twenty on, or a number of years outside 1 to 20; else generates.
    bool CalculateChecked(int firstYear, int years, bool alsoExtraordinary);
    // Regenerates the holidays of whole years from the active definitions.
    void Do_Calculate_Holidays(int firstYear, int years, bool alsoExtraordinary);

    QCheckBox *DateFilterCB;
    TOxalDateFromTo *DateRange;
    QCheckBox *ExtraOnlyCB;
    QLineEdit *DescrE;
    TOxalDateEdit *DateE;
    QAction *CalcL;
    TOxalKbmClientQuery *DefQ;

protected:
    QString TableName() const override { return QStringLiteral("T_HOLIDAYS"); }
    QString IdField() const override { return QStringLiteral("HOL_ID"); }
    QString DescrField() const override { return QStringLiteral("HOL_DESCR"); }
    QString UserInsField() const override { return QStringLiteral("HOL_USER_INS"); }
    QString UserUpdField() const override { return QStringLiteral("HOL_USER_UPD"); }
    QStringList ListSQL() const override;
    QString RefreshQuestion() const override;
    QString TemplateName() const override { return QStringLiteral("Vell_HolCalendar.fr3"); }
    QString ReportName() const override { return QStringLiteral("Ημερόλογιο Αργιών"); }
    void PresetNewRow() override;
    void ShowCurrentRow() override;
    bool CheckPanel() override;
    void WritePanel(bool isNew) override;
    bool MayEditCurrent() override;
    void BuildColumns() override;

private:
    QWidget *buildFields();
    QWidget *buildFilters();
    QString dateCondition(const QDate &from, const QDate &to) const;
    void deleteRowsOfRange(bool alsoExtraordinary);
    void appendGeneratedYear(int year, int &nextId);
    void showRange(const QDate &from, const QDate &to);
};

// Opens the calendar, or brings the open one forward.
void Vell_ShowHolCalendar();
