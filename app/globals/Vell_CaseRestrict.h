#pragma once

class QString;

// The conditions that limit a search to the cases and actions the logged-in
// user may see, by the office's department control and the user's case and
// action rules (Vell_DeptAccessSettings). Each leaves `where` empty when
// nothing restricts. The text names the joins the caller must provide:
// VT_RESTRICT_CASEDEPT (T_VARCATEG on the case's YP_PLACE) and, when the
// handler rule is set, VT_CROSS_CASEDEPTUSER_RESTRICT (T_CROSSYP on the
// case with CRY_KIND 512).
void Vell_MakeCaseRestrictWhere(QString &where);
// Action-scope rules 1 (the case condition), 3 (or handled by the user),
// 5 (or inserted by him) and 7 (either); any other gives no condition.
void Vell_MakeEnergRestrictWhere(QString &where);
