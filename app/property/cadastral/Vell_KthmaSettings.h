#pragma once

#include <QString>

class TOxalDataSet;

// Which case categorisation fields hold the bank branch and the cadastral
// office of a case, as section "KTHMA_MAIN" of the database settings says.
// Cases have five categorisation columns, YP_USRCAT1 to YP_USRCAT5 for the
// fields 10301 to 10305; a stored ID outside them reads as 10301, so that no
// other text ever becomes a column name.
inline constexpr int Vell_KthmaFirstCateg = 10301;
inline constexpr int Vell_KthmaLastCateg = 10305;
inline const QString Vell_KthmaSection = QStringLiteral("KTHMA_MAIN");
inline const QString Vell_KthmaBranchKey = QStringLiteral("BRANCH_USED_CATEG");
inline const QString Vell_KthmaOfficeKey = QStringLiteral("OFFICE_USED_CATEG");

int Vell_KthmaUsedCateg(TOxalDataSet &settings, const QString &key);
// The case column of a field that Vell_KthmaUsedCateg answered.
QString Vell_KthmaCaseColumn(int fieldId);
// The same from the globals form's cached settings; 10301 without them.
int Vell_KthmaBranchCateg();
int Vell_KthmaOfficeCateg();
