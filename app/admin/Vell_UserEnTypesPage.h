#pragma once

#include "Vell_RoleEnTypesPage.h"

#include <QColor>

// The user card's page of action-type restrictions: the user's rights on
// each type beside his role's. A type the user's own line names is bold
// when only he has a line for it, and a right that differs from the role's
// is painted on the difference background. Only the rows that differ from
// the role are written back as the user's lines.
class TVell_UserEnTypesPage : public TVell_RoleEnTypesPage
{
    Q_OBJECT
public:
    static constexpr int RoleHasLine = 1;
    static constexpr int UserHasLine = 2;

    explicit TVell_UserEnTypesPage(TVell_FormF *card, QWidget *parent = nullptr);

    // Columns in the Part's order, with their captions and painting.
    void PrepareColumns();
    void LoadAgainstRole(const QString &roleLines, const QString &userLines);
    // The user's own lines: the rows that differ from the role.
    QString Lines() override;

    QColor DifferBackground;

protected:
    void appendType(int typeID) override;
    void beforePost() override;
};
