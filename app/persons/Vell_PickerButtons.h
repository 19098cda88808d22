#pragma once

#include <QList>
#include <QString>

#include <utility>

class TOxalBitBtn;

// The picker buttons of the windows: a button keeps the ID of the chosen
// record in IntValue (0: not set) and shows its name; its hint shows where
// the record sits and its ID. Each routine puts an ID on the button (the
// keep value leaves IntValue as it is) and derives caption and hint from the
// globals' caches; none raises or shows a message.

inline constexpr int Vell_BtnKeepValue = -1001;

// "Μ.Ο." in the Greek display language, "N.D." otherwise.
QString Vell_NotSetText();

void Vell_BtnShowVarCateg(TOxalBitBtn *button, int ID, bool withHint);
void Vell_BtnShowVarCategFull(TOxalBitBtn *button, int ID, bool withHint);
void Vell_BtnShowEnType(TOxalBitBtn *button, int ID, bool withHint);
void Vell_BtnShowEnTypeFull(TOxalBitBtn *button, int ID, bool withHint);
void Vell_BtnShowLGAccount(TOxalBitBtn *button, int ID, bool withHint);
void Vell_BtnShowMPL(TOxalBitBtn *button, int ID, bool withHint);
void Vell_BtnShowPriceList(TOxalBitBtn *button, int ID, bool withHint);
void Vell_BtnShowUser(TOxalBitBtn *button, int ID, bool withHint);
// Hint mode 0 none, 1 the ID; any other mode leaves the hint.
void Vell_BtnShowPerson(TOxalBitBtn *button, int ID, int hintMode);
// The person that the latest person pick left in the last-lookup slots.
void Vell_BtnShowLastPerson(TOxalBitBtn *button, int hintMode);
// A hint of exactly "!=" leaves the hint as it was.
void Vell_BtnSetValue(TOxalBitBtn *button, int ID, const QString &caption, const QString &hint);

// The case statuses (list 8) in tree-code order, each with its ID, after the
// not-set entry with ID 0; the category cache is read, not re-indexed or
// filtered.
using TVell_TextIdList = QList<std::pair<QString, int>>;
void Vell_FillCaseStatusList(TVell_TextIdList &list);
