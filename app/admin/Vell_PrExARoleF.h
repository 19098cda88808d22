#pragma once

#include "Vell_AccessTexts.h"
#include "Vell_AdminKinds.h"

#include <Vell_PrExF.h>

#include <QString>

class TOxalCheckedComboBox;
class TOxalDataSet;
class TOxalStrings;
class TOxalKbmClientQuery;

// The print of one role's complete rights: the role row, its rights rows by
// kind (tables, help tables, functions, record limits), its access codes in
// words and its action-type restrictions. One window (kind 315, key 0),
// reused for the next role.
class TVell_PrExARoleF : public TVell_PrExF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_RolePrint;
    static constexpr auto Section = u"PREXP_AROLE";
    static constexpr auto NothingToPrintText = u"Δεν βρέθηκαν εγγραφές για εκτύπωση!";

    explicit TVell_PrExARoleF(QWidget *parent = nullptr);

    void Apply_Role(int roleID, const QString &roleName);
    // Fetches the role and its rights and makes the access texts; false,
    // with the user told, when the role is no longer there.
    bool Get_Data();
    bool PrintBClick() override;
    void FormClose(TOxalCloseAction &Action) override;

    int RoleID = 0;
    // The kind of rights rows ("T", "S", "F", "Q") the report asked for last.
    QString DetKind = QStringLiteral("T");
    TOxalKbmClientQuery *RoleQ;
    TOxalKbmClientQuery *RoleDetQ;
    TOxalDataSet *EnTypesM;
    // The restricted user-defined fields and the restrictable standard
    // fields, with the role's show, edit (and required) values.
    TOxalDataSet *UsrFieldsT;
    TOxalDataSet *StdFieldsT;
    // Hidden: makes the text of the contacts' ticked options.
    TOxalCheckedComboBox *ContactsCB;

protected:
    QVariant FRepGetValue(const QString &name) override;
    void Prepare_LoadedReport(TOxalReport &report) override;
    bool Gather_ReportData(QList<TOxalDataSet *> &dataSets) override;

private:
    bool passes(const TOxalDataSet &row) const;
    void makeAccessTexts();
    void fillFieldRestrictions();
    void fillEnTypes();
    qint64 selectionValue(int selection, int column, bool &found) const;

    TVell_AccessTexts m_access;
};

// Opens the print of a role, or brings the open one forward for this role.
void Vell_ShowRolePrint(int roleID, const QString &roleName);
