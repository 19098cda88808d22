#pragma once

#include <QMap>

class TOxal_ClientKbm_DM;
class TVellGlobF;
struct TOxal_UserInfo;

// What the reload of the logged-in user learns besides the form's tables.
struct TVell_UserReload
{
    QMap<int, int> maxRecs; // row limits by selection ID, when read from the rights
    int unreadIEmails = 0;
};

// After every login or reconnect: the user's row into `user` and the form's
// restriction texts, the settings rows, PermT (the role's and the user's
// rights in one request), the role's restrictions, the standard-field rights
// and, when `readMaxRecsFromDb`, the row limits; then the current user of the
// settings rows and the count of unread internal e-mail. The busy indicator
// is the caller's. A failed read throws EOxalServerError.
TVell_UserReload Vell_ReLoad_CurrUser(TVellGlobF &form, TOxal_ClientKbm_DM &dm, TOxal_UserInfo &user,
                                      bool isRemote, bool readMaxRecsFromDb);
