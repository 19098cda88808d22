#pragma once

#include <QString>

struct TRecSet_InfoType;

// What the set lists show of their set in the set box, and its hint.
QString Vell_RecSetEditText(const TRecSet_InfoType &set);
QString Vell_RecSetEditHint(const TRecSet_InfoType &set);
