#pragma once

#include "Vell_AccessTexts.h"
#include "Vell_AdminKinds.h"

#include <Vell_PrExF.h>

#include <QString>

class QCheckBox;
class QListWidget;
class TOxalCheckedComboBox;
class TOxalDataSet;
class TOxalKbmClientQuery;

// The print of users with their effective rights against their role: 9111
// a summary of several users, 9112 each user's details, rights, field and
// action-type restrictions and access settings, the places where he
// differs from his role marked. One window (kind 312, key 0), reused for
// the next condition.
class TVell_PrExAUserF : public TVell_PrExF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_UserPrint;
    static constexpr auto Section = u"PREXP_USER";
    enum TPart { BasicPart, OtherPart, DefinedPart, AccessPart, PartCount };

    explicit TVell_PrExAUserF(QWidget *parent = nullptr);

    // Only the conditions the program's callers make: the users list's two
    // and one user's " USR_ID=<number>".
    static bool ConditionAllowed(const QString &condition);
    // The statements: every user the condition selects with his role's
    // texts, in the chosen order (0 ID, 1 name, 2 role); and one row per
    // user and selection of his role up to `level`, the user's values where
    // he has his own, else the role's, beside the role's.
    static QString UsersSql(const QString &condition, int sortType);
    static QString RightsSql(const QString &condition, int level, bool onlyDifferences);

    void Apply_Condition(const QString &condition, const QString &caption);
    bool Several() const { return m_several; }
    void LBClick() override;
    // Reads the users (and for 9112 their rights); false, with the user
    // told, when the condition selects nobody.
    bool Get_Data();
    bool PrintBClick() override;
    void FormClose(TOxalCloseAction &Action) override;
    // What the print shows of the current user of UserSet.
    void UserQAfterScroll();

    int CurrentUser = 0;
    // The kind of rights rows the report asked for last; empty: every kind.
    QString DetKind;
    TOxalKbmClientQuery *UserQ;
    TOxalKbmClientQuery *DetQ;
    TOxalDataSet *RestT;
    TOxalDataSet *StdRestT;
    TOxalDataSet *EnTypesM;
    QListWidget *PartsLB;
    QCheckBox *NewPageOn;
    QCheckBox *OnlyDiffOn;
    TOxalCheckedComboBox *ContactsCB;
    TVell_AccessTexts RoleAccess;
    TVell_AccessTexts UserAccess;
    bool DeptDataFound = false;

protected:
    QVariant FRepGetValue(const QString &name) override;
    void Prepare_LoadedReport(TOxalReport &report) override;
    bool Gather_ReportData(QList<TOxalDataSet *> &dataSets) override;

private:
    QWidget *buildOptions();
    bool isDetailed() const;
    bool partChosen(TPart part) const;
    bool rowPasses(const TOxalDataSet &row) const;
    qint64 rightValue(int selection, const QString &prefix, int column, bool &found) const;
    void prepareUserFields();
    void prepareStdFields();
    void prepareEnTypes();
    void prepareAccess();
    void paintAccessMemos();
    QString userValue(const char *field) const;
    QString yesNo(const QString &caption, const char *field) const;

    QString m_condition;
    QString m_caption;
    bool m_several = false;
    QStringList m_stdFieldList;
    TOxalReport *m_report = nullptr;
};

// Opens the print of the users the condition selects, or brings the open
// one forward for them; any other condition than the program's is refused.
void Vell_ShowUserPrint(const QString &Condition, const QString &Caption);
